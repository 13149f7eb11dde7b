#pragma once
// What the analytics catalogue asks of the level context (the items worn in the level,
// where the level was started from) and of the content pack's download; and the
// bookkeeping it hands the context when it reports an abandoned look. Answered by the
// shell over the level context and the bundle service (shell/AnalyticsFacts.cpp).
#include <string>
#include <vector>

// What the level context holds about the applied items of the level.
struct AppliedItemsReport {
    std::string freeIds, lockedIds, hotIds, perfectIds, closetIds, closetType, useOnceIds;
    int freeCount = 0, lockedCount = 0, hotCount = 0, perfectCount = 0, closetCount = 0, useOnceCount = 0, total = 0;
};

class LevelContextFacts {
public:
    virtual ~LevelContextFacts() = default;
    // The source the level was started from, as the level context recorded it ("" when none).
    virtual std::string StartLevelEventSource() = 0;
    // The level context's closet-item count of the level.
    virtual int ClosetItem() = 0;
    // The applied items of the level, by kind, with their counts.
    virtual AppliedItemsReport AppliedItems() = 0;
    // Records the abandoned look: item k of items goes to category k of the level's
    // category list (items beyond that list are dropped).
    virtual void InitModelAppliedItems(const std::vector<std::string>& items) = 0;
    // Forgets every applied item of the level.
    virtual void ResetModelAppliedItem() = 0;
    // Every bundle of the content pack is in the data folder (starts the bundle service if
    // needed; false without one).
    virtual bool IsAllBundleDownloaded() = 0;
};
