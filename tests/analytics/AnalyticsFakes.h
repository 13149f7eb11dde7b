/*
 * Lets a test choose the answers to the special-event, level, session and purchase questions by
 * writing plain public fields. The overrides read those fields at the moment of the call, so a
 * change made halfway through a test counts from the next question on. A few calls run the other
 * way: they record what the tested code handed over, count its resets or clear a flag, and the
 * test reads the result back. The holder at the end owns one fake of each kind and registers it
 * through Installed, where a lookup of the interface then finds it.
 */
#pragma once
// Fakes of what the analytics catalogue asks the layers above it. Until a test sets them
// they answer as the game does with nothing up: no special-event set, an empty level
// context, no screen up, no purchase in progress.
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/LevelContextFacts.h"
#include "analytics/PurchaseInProgress.h"
#include "analytics/SessionFacts.h"
#include "analytics/SpecialEventFacts.h"
#include "core/Installed.h"

struct FakeSpecialEventFacts : SpecialEventFacts {
    std::vector<std::string> eventIds;  // the event set, by index
    int selected = 0;                   // the index -1 stands for
    bool eventSetThrows = false;        // EventIdAt throws std::out_of_range
    // Nothing: the lookup throws std::out_of_range (no special-event level is being played).
    std::optional<std::string> levelTheme, levelName = std::string();
    int levelsPlayed = 0, megaRewardStars = 0, milestoneRewardCount = 0;
    bool multiplayerGame = false;

    std::optional<std::string> EventIdAt(int index) override {
        if (eventSetThrows) throw std::out_of_range("event set");
        // A negative index is replaced by selected and then checked like the rest. With two ids
        // and selected = 1, index -1 gives the second id, while index 2 gives nullopt. A negative
        // selected gives nullopt too.
        const int i = index < 0 ? selected : index;
        if (i < 0 || i >= static_cast<int>(eventIds.size())) return std::nullopt;
        return eventIds[i];
    }
    // An unset optional throws, while one holding "" returns it; a test can tell a failed lookup
    // from an empty theme.
    std::string LevelTheme() override { return levelTheme ? *levelTheme : throw std::out_of_range("theme"); }
    std::string LevelName() override { return levelName ? *levelName : throw std::out_of_range("level order"); }
    int LevelsPlayed() override { return levelsPlayed; }
    int MegaRewardStars() override { return megaRewardStars; }
    bool IsMultiplayerGame(int) override { return multiplayerGame; }
    int MilestoneRewardCount() override { return milestoneRewardCount; }
};

struct FakeLevelContextFacts : LevelContextFacts {
    std::string startSource;
    int closetItem = 0;
    AppliedItemsReport applied;
    bool allBundlesDownloaded = false;
    std::vector<std::vector<std::string>> initialised;  // every InitModelAppliedItems call
    int resets = 0;

    std::string StartLevelEventSource() override { return startSource; }
    int ClosetItem() override { return closetItem; }
    AppliedItemsReport AppliedItems() override { return applied; }
    void InitModelAppliedItems(const std::vector<std::string>& items) override { initialised.push_back(items); }
    void ResetModelAppliedItem() override { ++resets; }
    bool IsAllBundleDownloaded() override { return allBundlesDownloaded; }
};

struct FakeSessionFacts : SessionFacts {
    // The transparent comparator lets IsScreenOpen look up a string_view without first building a
    // std::string.
    std::set<std::string, std::less<>> openScreens;
    std::string lastVideoType = "video";
    bool paused = false, timeUpLoseScreen = false, autoOffer = false, floatingOffer = false, againstBot = false;
    std::string offerSku;
    std::optional<VideoUnlockScreen> styling, compare;  // the screens' locked items

    bool IsScreenOpen(std::string_view screen) override { return openScreens.count(screen) > 0; }
    std::string LastVideoType() override { return lastVideoType; }
    bool IsPaused() override { return paused; }
    bool IsShowingTimeUpLoseScreen() override { return timeUpLoseScreen; }
    bool IsAutoOffer() override { return autoOffer; }
    bool IsFloatingOffer() override { return floatingOffer; }
    std::string OfferPopupSku() override { return offerSku; }
    bool IsPlayingAgainstBot() override { return againstBot; }
    std::optional<VideoUnlockScreen> LockedItem(LockedItemScreen screen) override {
        return screen == LockedItemScreen::Styling ? styling : compare;
    }
    void ClearSearchingAdsRetry(LockedItemScreen screen) override {
        // Bound by reference, so the flag is cleared in the field the test reads afterwards; with
        // no locked item there is nothing to clear.
        std::optional<VideoUnlockScreen>& item = screen == LockedItemScreen::Styling ? styling : compare;
        if (item) item->searchingAdsRetry = false;
    }
};

struct FakePurchaseInProgress : PurchaseInProgress {
    std::vector<RewardStruct> rewards;
    std::string source;
    std::vector<RewardStruct> Rewards() override { return rewards; }
    std::string Source() override { return source; }
};

// The four fakes, fresh, installed for the holder's lifetime.
struct AnalyticsFakes {
    FakeSpecialEventFacts specialEvents;
    FakeLevelContextFacts levelContext;
    FakeSessionFacts session;
    FakePurchaseInProgress purchase;

private:
    // The scopes refer to the fakes above, so they must stay declared after them: members are
    // built in order and destroyed in reverse, which ends each registration while its fake still
    // exists.
    Installed<SpecialEventFacts>::Scoped m_specialEvents{specialEvents};
    Installed<LevelContextFacts>::Scoped m_levelContext{levelContext};
    Installed<SessionFacts>::Scoped m_session{session};
    Installed<PurchaseInProgress>::Scoped m_purchase{purchase};
};
