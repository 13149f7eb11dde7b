/*
 * Forwards questions from the data and content layers to the current SpecialEventHandler. Two
 * adapters implement the two interfaces, and the functions at the end hand out one shared object
 * of each. The adapters hold no state and look up the handler on every call, so a handler that is
 * created, replaced or removed later is noticed without installing them again.
 */
#include "events/SpecialEventAnswers.h"

#include "analytics/QLNFireBaseEvents.h"
#include "content/SpecialEventLevels.h"
#include "core/SpecialEventQueries.h"
#include "events/SpecialEventHandler.h"

namespace {

// Dereferences the instance without a check, so a handler must exist when this is called.
SpecialEventHandler& Handler() { return *SpecialEventHandler::instance; }

// The answers fall into two groups: those returning an optional that check for a manager
// themselves, and those from IsSpecialEventAvailable on, which need HasManager to be true before
// the call.
class ManagerQueries final : public SpecialEventQueries {
public:
    bool HasManager() override { return SpecialEventHandler::instance != nullptr; }
    std::optional<int> CurrentEventProgressionID() override {
        return HasManager() ? Handler().currentEventProgressionID() : std::nullopt;
    }
    std::optional<int64_t> NextEventStartTime() override {
        return HasManager() ? Handler().getNextEventStartTime() : std::nullopt;
    }
    // Empty in two cases, no manager or a manager without a mega reward; the caller cannot tell
    // them apart.
    std::optional<int> MegaRewardStars() override {
        if (!HasManager()) return std::nullopt;
        const std::optional<EventMilestoneRewards> mega = Handler().getMegaReward();
        return mega ? std::optional<int>(mega->starsRequired) : std::nullopt;
    }
    // The name comes from the analytics layer, but it is still withheld while no manager exists.
    std::optional<std::string> AnalyticsEventName() override {
        if (!SpecialEventHandler::instance) return std::nullopt;
        return QLNFireBaseEvents::GetSpecialEventName();
    }

    // From here down nothing stands in for a missing manager, so ask HasManager first.
    bool IsSpecialEventAvailable() override { return Handler().isSpecialEventAvailable(); }
    float CoinMultiplier(int level) override { return Handler().getCoinMultiplier(level); }
    std::optional<LockedItemCategory> ItemCost(MyGame::Category category, const std::string& itemName) override {
        return Handler().GetItemCost(category, itemName);
    }
    // The mode is fixed to special events, here and in EventContest, since the interface passes
    // none.
    std::vector<std::string> TaggedItemsForLevel(int level, const std::string& tag) override {
        return Handler().GetTaggedItemsForLevel(level, MyGame::GameMode::SpecialEvents, tag);
    }
    std::vector<int> LevelOrder() override { return Handler().getLevelOrder(); }
    std::string ScoringDataForLevel(int level) override { return Handler().GetScoringDataForLevel(level); }
    EventsContestDataObject* EventContest(int level) override {
        return Handler().getEventContest(MyGame::GameMode::SpecialEvents, level);
    }
    const OutfitDatas* OutfitData(MyGame::Category category) override { return Handler().getOutfitData(category); }
    std::vector<Table>* SourceTable(TableType type) override { return Handler().GetSourceTable(type); }
    const OutfitFilter* OutfitFilterOf(int level, MyGame::Category category) override {
        return Handler().getOutfitFilterForCateogory(level, category);
    }
};

// Unlike the second half of ManagerQueries, each answer here checks for the manager and has a
// neutral result without one: false, nullptr, nullopt or an empty list.
class ManagerLevels final : public SpecialEventLevels {
public:
    // True only when the manager exists and its levels data is there as well.
    bool HasLevelsData() override { return SpecialEventHandler::instance && Handler().LevelsData(); }
    const LevelInfo* LevelInfoOf(int level) override {
        return SpecialEventHandler::instance ? Handler().getAssetBundleLevelInfo(level) : nullptr;
    }
    std::optional<MyGame::SubCategory> SubCategoryOf(int level) override {
        if (!SpecialEventHandler::instance) return std::nullopt;
        return Handler().getSubCategory(level);
    }
    std::vector<MyGame::Category> CategoriesOf(int level) override {
        return SpecialEventHandler::instance ? Handler().getCategory(level) : std::vector<MyGame::Category>{};
    }
    bool IsMultiplayerGame(int level) override {
        return SpecialEventHandler::instance && Handler().isMultiplayerGame(level);
    }
};

}  // namespace

// The object is created on the first call and lives until the program ends, so the returned
// reference can be kept.
SpecialEventQueries& SpecialEventManagerQueries() {
    static ManagerQueries queries;
    return queries;
}

SpecialEventLevels& SpecialEventManagerLevels() {
    static ManagerLevels levels;
    return levels;
}
