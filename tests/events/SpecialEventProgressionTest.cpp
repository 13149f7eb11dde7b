#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "content/ServerTimeManager.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventProgression.h"
#include "events/SpecialEventSet.h"
#include "support/TempDir.h"

namespace {

class SpecialEventProgressionTest : public ::testing::Test {
protected:
    testing_support::TempDataDir data;
    engine::LogCapture log;
    // Whether the player state was saved since the last look.
    bool Saved() {
        const bool saved = log.Count("Saving State") > 0;
        log.Clear();
        return saved;
    }
};

TEST_F(SpecialEventProgressionTest, NewRecordIsEmptyAndInitTakesTheEventsIdentity) {
    SpecialEventProgression record;
    EXPECT_EQ(record.eventID, -1);
    EXPECT_EQ(record.eventEndTime, -1);
    EXPECT_EQ(record.specialEventType, SPECIAL_EVENT_TYPE::NONE);
    EXPECT_TRUE(record.rewardsClaimed.empty());
    EXPECT_TRUE(record.currentStars.empty());
    record.initProgression(5, 1'800'000'000'000LL, SPECIAL_EVENT_TYPE::EXISTING_SPECIAL_EVENT_LEVELS, true, "se5_levels");
    EXPECT_EQ(record.eventID, 5);
    EXPECT_EQ(record.eventEndTime, 1'800'000'000'000LL);
    EXPECT_EQ(record.specialEventType, SPECIAL_EVENT_TYPE::EXISTING_SPECIAL_EVENT_LEVELS);
    EXPECT_TRUE(record.useNewEventHeadersAndTitles);
    EXPECT_EQ(record.bundleName, "se5_levels");
    record.initStars(3);
    EXPECT_EQ(record.currentStars, (std::vector<float>{0, 0, 0}));
    EXPECT_FALSE(Saved());
}

TEST_F(SpecialEventProgressionTest, AddStarsKeepsTheBestAndSavesOnlyWhenTaken) {
    SpecialEventProgression record;
    record.initStars(3);
    EXPECT_TRUE(record.addStars(8, 2));
    EXPECT_TRUE(Saved());
    EXPECT_FALSE(record.addStars(7, 2));
    EXPECT_FALSE(Saved());
    EXPECT_EQ(record.currentStars[2], 8);
    EXPECT_TRUE(record.addStars(8, 2));  // an equal replay counts and saves again
    EXPECT_TRUE(Saved());
    // A newer levels bundle with more levels: the array grows instead of writing past it.
    EXPECT_TRUE(record.addStars(4, 5));
    EXPECT_EQ(record.currentStars, (std::vector<float>{0, 0, 8, 0, 0, 4}));
    EXPECT_FALSE(record.addStars(4, -1));
    EXPECT_EQ(record.currentStars.size(), 6u);
}

TEST_F(SpecialEventProgressionTest, TotalsCountEveryLevel) {
    SpecialEventProgression record;
    record.currentStars = {8, 9, 0};
    EXPECT_EQ(record.TotatlStarsActual(), 17);
    EXPECT_EQ(record.TotalStarsBeforeAdding(10, 0), 19);
    EXPECT_EQ(record.TotalStarsBeforeAdding(7, 0), 17);
    EXPECT_EQ(record.TotalStarsBeforeAdding(3, 4), 20);  // a level the array does not hold yet
    EXPECT_EQ(record.currentStars, (std::vector<float>{8, 9, 0}));
    record.levelsPlayed = 2;
    EXPECT_FALSE(record.isAllLevelsPlayed());
    record.levelsPlayed = 3;
    EXPECT_TRUE(record.isAllLevelsPlayed());
}

TEST_F(SpecialEventProgressionTest, ClaimsAndDressesAreRecordedOnceAndSaved) {
    SpecialEventProgression record;
    record.claimReward(2);
    EXPECT_TRUE(Saved());
    record.claimReward(2);
    EXPECT_EQ(record.rewardsClaimed, std::vector<int>{2});
    EXPECT_TRUE(record.isRewardClaimedForIndex(2));
    EXPECT_FALSE(record.isRewardClaimedForIndex(1));
    record.addUnlockedDress("dress_4");
    EXPECT_TRUE(Saved());
    EXPECT_TRUE(record.isDressUnlocked("dress_4"));
    EXPECT_FALSE(record.isDressUnlocked("dress_40"));
}

TEST_F(SpecialEventProgressionTest, SetRecordFindsEventsByIdAndSumsPlays) {
    SpecialEventSetProgression set;
    EXPECT_EQ(set.getEventProgression(-1), nullptr);
    EXPECT_EQ(set.TotalLevelsPlayed(), 0);
    set.eventSetsProgression.resize(3);
    set.eventSetsProgression[0].eventID = 5;
    set.eventSetsProgression[0].totalLevelPlayed = 4;
    set.eventSetsProgression[1].eventID = 3;
    set.eventSetsProgression[1].totalLevelPlayed = 2;
    set.eventSetsProgression[2].eventID = 5;  // a repeat: the first record answers
    set.eventSetsProgression[2].totalLevelPlayed = 1;
    ASSERT_NE(set.getEventProgression(5), nullptr);
    EXPECT_EQ(set.getEventProgression(5), &set.eventSetsProgression[0]);
    EXPECT_EQ(set.getEventProgression(4), nullptr);
    EXPECT_TRUE(set.IsSpecialEventAvibale(3));
    EXPECT_FALSE(set.IsSpecialEventAvibale(4));
    EXPECT_EQ(set.TotalLevelsPlayed(), 7);
}

TEST_F(SpecialEventProgressionTest, TimeRulesFollowTheEndAndTheNextStart) {
    constexpr int64_t kHour = 3'600'000;
    const int64_t now = ServerTimeManager::NOW();
    SpecialEventHandler handler;
    SpecialEventHandler::instance = &handler;
    auto set = std::make_shared<SpecialEventSet>();
    set->specialEvents.resize(1);
    handler.SetEventSet(set);
    struct Case {
        const char* name;
        int64_t end;                 // relative to now, except kNeverEnds
        bool endPopupShown;
        std::optional<int64_t> next;  // relative to now; nothing: no next start known
        bool running, endedNextStarted, endedNextNotStarted;
        std::string remaining, untilNext;
    };
    constexpr int64_t kNeverEnds = std::numeric_limits<int64_t>::min();
    const Case cases[] = {
        {"NeverEndsNextPassed", kNeverEnds, false, -kHour, true, true, false, " 00d:00h:00m:00s", ""},
        {"NeverEndsNextAhead", kNeverEnds, false, kHour + 500, true, false, false, " 00d:00h:00m:00s",
         " 00d:01h:00m:00s"},
        {"HourAhead", kHour + 500, false, 2 * kHour + 500, true, false, false, " 00d:01h:00m:00s", " 00d:02h:00m:00s"},
        {"HourAheadButFlaggedEnded", kHour + 500, true, 2 * kHour + 500, false, false, false, " 00d:01h:00m:00s",
         " 00d:02h:00m:00s"},
        {"DayHourMinuteSecondAhead", 90'061'000 + 500, false, std::nullopt, true, false, false, " 01d:01h:01m:01s", ""},
        {"EndedNextAhead", -kHour, false, 2 * kHour + 500, false, false, true, " 00d:00h:00m:00s", " 00d:02h:00m:00s"},
        {"EndedNextPassed", -kHour, false, -1, false, true, false, " 00d:00h:00m:00s", ""},
        {"EndedNoNextKnown", -kHour, false, std::nullopt, false, false, true, " 00d:00h:00m:00s", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpecialEventProgression record;
        record.eventEndTime = c.end == kNeverEnds ? -1 : now + c.end;
        record.endPopupShown = c.endPopupShown;
        set->specialEvents[0].config.nextEventStartTime = c.next ? std::to_string(now + *c.next) : "";
        EXPECT_EQ(record.isCurrentEventRunning(), c.running);
        EXPECT_EQ(record.isEventCompletedAndNewEventStarted(), c.endedNextStarted);
        EXPECT_EQ(record.isEventCompletedAndNewEventNotStartedYet(), c.endedNextNotStarted);
        EXPECT_EQ(record.getRemainingTime1(), c.remaining);
        EXPECT_EQ(record.getRemainingTimeForNextEventStart(), c.untilNext);
    }
    SpecialEventProgression zeroEnd;
    zeroEnd.eventEndTime = 0;
    EXPECT_FALSE(zeroEnd.isCurrentEventRunning());
    SpecialEventHandler::instance = nullptr;
}

}  // namespace
