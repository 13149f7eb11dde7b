/*
 * Checks the stored progress of single special events and of a whole set: stars, claims, plays,
 * time rules, and what happens when a new set replaces the old one. Most tests work on a record
 * directly; the time and star-cap tests also need an event set, which they supply through a local
 * handler placed in SpecialEventHandler::instance and taken out again at the end. Saves are
 * noticed through the captured log. The set replacement test also works with bundle files and
 * stored versions in the persistent folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/BundleLocations.h"
#include "core/PrefsWrapper.h"
#include "engine/Log.h"
#include "content/ServerTimeManager.h"
#include "events/SpecialEventHandler.h"
#include "core/SpecialEventProgression.h"
#include "events/SpecialEventSet.h"
#include "support/TempDir.h"
#include "ui/TextLocalization.h"

namespace {

class SpecialEventProgressionTest : public ::testing::Test {
protected:
    testing_support::TempDataDir data;
    engine::LogCapture log;
    // Whether the player state was saved since the last look.
    bool Saved() {
        // A save is recognised by its log line, so these tests depend on that wording. Looking
        // also clears the log: a second call straight after the first returns false, and other
        // captured lines are lost.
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
    record.initProgression(5, 1'800'000'000'000LL, SPECIAL_EVENT_TYPE::EXISTING_SPECIAL_EVENT_LEVELS, true,
                           "se5_levels");
    EXPECT_EQ(record.eventID, 5);
    EXPECT_EQ(record.eventEndTime, 1'800'000'000'000LL);
    EXPECT_EQ(record.specialEventType, SPECIAL_EVENT_TYPE::EXISTING_SPECIAL_EVENT_LEVELS);
    EXPECT_TRUE(record.useNewEventHeadersAndTitles);
    EXPECT_EQ(record.bundleName, "se5_levels");
    record.initStars(3);
    EXPECT_EQ(record.currentStars, (std::vector<float>{0, 0, 0}));
    // Neither initProgression nor initStars saves the player state, so a caller that needs the new
    // record kept has to save it separately.
    EXPECT_FALSE(Saved());
}

TEST_F(SpecialEventProgressionTest, AddStarsKeepsTheBestAndSavesOnlyWhenTaken) {
    SpecialEventProgression record;
    record.initStars(3);
    EXPECT_TRUE(record.addStars(8, 2));
    EXPECT_TRUE(Saved());
    // 7 is below the 8 already held for level 2, so the result is refused: false is returned, the
    // 8 stays and nothing is saved.
    EXPECT_FALSE(record.addStars(7, 2));
    EXPECT_FALSE(Saved());
    EXPECT_EQ(record.currentStars[2], 8);
    EXPECT_TRUE(record.addStars(8, 2));  // an equal replay counts and saves again
    EXPECT_TRUE(Saved());
    // A newer levels bundle with more levels: the array grows instead of writing past it.
    EXPECT_TRUE(record.addStars(4, 5));
    // Index 5 lies past the three entries, so the array grows to 5 + 1 = 6 and the skipped levels
    // 3 and 4 are filled with 0.
    EXPECT_EQ(record.currentStars, (std::vector<float>{0, 0, 8, 0, 0, 4}));
    // A negative index is refused and leaves the array's size alone.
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
    // The calculation is a preview: it neither stores the stars nor grows the array for level 4.
    EXPECT_EQ(record.currentStars, (std::vector<float>{8, 9, 0}));
    // With three star entries, two plays are not enough and three are, although the last level
    // still has 0 stars: plays decide here, not stars.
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
    // Claiming the same index twice leaves one entry, so the list can be read as a set of claimed
    // rewards.
    EXPECT_EQ(record.rewardsClaimed, std::vector<int>{2});
    EXPECT_TRUE(record.isRewardClaimedForIndex(2));
    EXPECT_FALSE(record.isRewardClaimedForIndex(1));
    record.addUnlockedDress("dress_4");
    EXPECT_TRUE(Saved());
    EXPECT_TRUE(record.isDressUnlocked("dress_4"));
    // "dress_40" begins with the unlocked "dress_4", so this fails if names are compared by prefix
    // instead of as a whole.
    EXPECT_FALSE(record.isDressUnlocked("dress_40"));
}

TEST_F(SpecialEventProgressionTest, PropertyWritesSaveAtOnce) {
    SpecialEventProgression record;
    SpecialEventSetProgression set;
    // The lambdas capture by reference, so the writes land in the two records above and their
    // fields can be checked after the loop.
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"LevelsPlayed", [&] { record.LevelsPlayed(2); }},
        {"TotalLevelsPlayed", [&] { record.TotalLevelsPlayed(5); }},
        {"LastLevelsPlayed", [&] { record.LastLevelsPlayed(3); }},
        {"HasUserEnteredEvent", [&] { record.HasUserEnteredEvent(true); }},
        {"EndPopupShown", [&] { record.EndPopupShown(true); }},
        {"SetHelpShown", [&] { set.HelpShown(true); }},
        {"SetEndPopupShown", [&] { set.EndPopupShown(true); }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        log.Clear();
        write();
        EXPECT_TRUE(Saved());
    }
    EXPECT_EQ(record.levelsPlayed, 2);
    EXPECT_EQ(record.totalLevelPlayed, 5);
    EXPECT_EQ(record.LastLevelsPlayed(), 3);
    EXPECT_TRUE(record.hasUserEntered);
    EXPECT_TRUE(record.endPopupShown);
    EXPECT_TRUE(set.helpShown);
    EXPECT_TRUE(set.endPopupShown);
}

TEST_F(SpecialEventProgressionTest, SetRecordFindsEventsByIdAndSumsPlays) {
    SpecialEventSetProgression set;
    // An empty set gives null even for -1, the id that a new record carries.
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
    // The sum runs over all records, the repeated id included: 4 + 2 + 1 = 7, although a lookup of
    // 5 sees just the first of the two.
    EXPECT_EQ(set.TotalLevelsPlayed(), 7);
}

TEST_F(SpecialEventProgressionTest, TimeRulesFollowTheEndAndTheNextStart) {
    constexpr int64_t kHour = 3'600'000;
    // Taken once, while the code under test reads the clock again later. The extra 500 ms in the
    // cases absorbs that delay: the shown time is cut to whole seconds, so an hour plus 500 ms
    // reads 01h:00m:00s until half a second has gone by.
    const int64_t now = ServerTimeManager::NOW();
    SpecialEventHandler handler;
    // The next start is not part of the record; the time rules reach it through this instance, so
    // it must be set before they are called.
    SpecialEventHandler::instance = &handler;
    auto set = std::make_shared<SpecialEventSet>();
    set->specialEvents.resize(1);
    handler.SetEventSet(set);
    struct Case {
        const char* name;
        int64_t end;  // relative to now, except kNeverEnds
        bool endPopupShown;
        std::optional<int64_t> next;  // relative to now; nothing: no next start known
        bool running, endedNextStarted, endedNextNotStarted;
        std::string remaining, untilNext;
    };
    // A marker that cannot be mistaken for a real offset; the loop turns it into the stored end
    // time -1 instead of adding it to now.
    constexpr int64_t kNeverEnds = std::numeric_limits<int64_t>::min();
    // A shown end popup stops an event from running even with an hour left, yet the event does not
    // count as ended. After the end, an unknown next start counts as not started. An unending
    // event still reports the next one as started once that start has passed, so the first two
    // answers can both be true. 90'061'000 ms is 86'400'000 + 3'600'000 + 60'000 + 1'000, one of
    // each unit.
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
        // The handler was given this same set, so changing its config here is enough for the next
        // case and no new SetEventSet call is needed.
        set->specialEvents[0].config.nextEventStartTime = c.next ? std::to_string(now + *c.next) : "";
        EXPECT_EQ(record.isCurrentEventRunning(), c.running);
        EXPECT_EQ(record.isEventCompletedAndNewEventStarted(), c.endedNextStarted);
        EXPECT_EQ(record.isEventCompletedAndNewEventNotStartedYet(), c.endedNextNotStarted);
        EXPECT_EQ(record.getRemainingTime1(), c.remaining);
        EXPECT_EQ(record.getRemainingTimeForNextEventStart(), c.untilNext);
    }
    // Only -1 stands for an event without an end; 0 is an ordinary time long past.
    SpecialEventProgression zeroEnd;
    zeroEnd.eventEndTime = 0;
    EXPECT_FALSE(zeroEnd.isCurrentEventRunning());
    // The handler is a local object, so the shared pointer to it has to be cleared before it goes
    // out of scope, or later tests would reach a destroyed handler.
    SpecialEventHandler::instance = nullptr;
}

}  // namespace

namespace {

// A set whose events have these ids; the first has a super prize of megaStars when given.
std::shared_ptr<SpecialEventSet> SetOf(const std::vector<int>& ids, std::optional<int> megaStars = std::nullopt) {
    auto set = std::make_shared<SpecialEventSet>();
    for (int id : ids) {
        SpecialEvent event;
        event.config.eventId = id;
        // The config holds the end as text in milliseconds; a record made from it must hold the
        // same number as an integer.
        event.config.endTime = "1893456000000";
        event.config.levelsBundleName = "se_event" + std::to_string(id) + "_levels";
        event.config.specialEventType = SPECIAL_EVENT_TYPE::NEW_SPECIAL_EVENT_LEVELS;
        set->specialEvents.push_back(event);
    }
    // The ordinary reward at 5 stars is there to show that only the mega reward sets the cap. The
    // ids must not be empty when megaStars is given, because the first event is written to.
    if (megaStars) {
        EventMilestoneRewards small, mega;
        small.starsRequired = 5;
        mega.starsRequired = *megaStars;
        mega.isMegaReward = true;
        set->specialEvents[0].config.milestoneRewards = {small, mega};
    }
    return set;
}

TEST_F(SpecialEventProgressionTest, TotalIsCappedAtTheSuperPrizeOnlyWhenThereIsOne) {
    SpecialEventHandler handler;
    SpecialEventHandler::instance = &handler;
    SpecialEventProgression record;
    record.currentStars = {8, 9, 0};
    EXPECT_EQ(record.TotatlStars(), 17);  // no set: no super prize, no cap
    handler.SetEventSet(SetOf({5}));
    EXPECT_EQ(record.TotatlStars(), 17);  // an event without a super prize
    handler.SetEventSet(SetOf({5}, 15));
    // 8 + 9 = 17 is cut to the super prize's 15. The record still has event id -1 while the
    // event's id is 5, so the cap comes from the handler's event and not from a match by id.
    EXPECT_EQ(record.TotatlStars(), 15);
    EXPECT_EQ(record.TotatlStarsActual(), 17);
    EXPECT_EQ(record.TotalStarsBeforeAdding(10, 0), 19);  // never capped
    SpecialEventHandler::instance = nullptr;
}

TEST_F(SpecialEventProgressionTest, RemainingTimeLeadsWithTheLocalisedWord) {
    SpecialEventProgression record;
    record.eventEndTime = ServerTimeManager::NOW() + 3'600'000 + 500;
    // No text for the key in this test: the key itself stands, then the two blanks.
    EXPECT_EQ(record.getRemainingTime(), "endsin  00d:01h:00m:00s");
}

TEST_F(SpecialEventProgressionTest, TheTimeLeftIsMarkedWithTheUnitsOfTheSelectedLanguage) {
    TextLocalization::Init();
    SpecialEventProgression record;
    record.eventEndTime = ServerTimeManager::NOW() + 90'061'000 + 500;  // 1 d 1 h 1 min 1 s
    const struct {
        const char* language;
        const char* shown;
    } cases[] = {
        {"English", " 01d:01h:01m:01s"},        {"French", " 01j:01h:01min:01s"}, {"German", " 01T:01Std:01Min:01Sek"},
        {"Japanese", " 01日:01時間:01分:01秒"}, {"Arabic", " 01ي:01س:01د:01ث"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(TextLocalization::SelectLanguage(c.language));
        // The text is put together on each call, so selecting another language is enough and the
        // record needs no change. The digits and colons stay the same in all five.
        EXPECT_EQ(record.getRemainingTime1(), c.shown) << c.language;
    }
    // The selected language is shared by the whole process; the reset keeps it from reaching other
    // tests, such as the one above that expects the bare key.
    TextLocalization::ResetForTests();
}

TEST_F(SpecialEventProgressionTest, NewSetKeepsStayingEventsDropsLeftOnesAndAddsNewOnes) {
    SpecialEventSetProgression set;
    EXPECT_EQ(set.eventSetID, -1);
    set.bundleName = "se_set_old";
    set.eventSetID = 1;
    set.eventSetsProgression.resize(3);
    // This reference and the one to the second record are taken after the resize, since growing
    // the vector would invalidate them.
    SpecialEventProgression& stays = set.eventSetsProgression[0];
    stays.initProgression(5, 1000, SPECIAL_EVENT_TYPE::EXISTING_SPECIAL_EVENT_LEVELS, false, "se_event5_levels");
    stays.currentStars = {3, 4};
    stays.claimReward(0);
    stays.hasUserEntered = true;
    SpecialEventProgression& leaves = set.eventSetsProgression[1];
    leaves.initProgression(3, 1000, SPECIAL_EVENT_TYPE::NEW_SPECIAL_EVENT_LEVELS, false, "se_event3_levels");
    leaves.currentStars = {9};
    // set.eventSetsProgression[2] is an empty record: it stays.
    const SpecialEventProgression staysBefore = stays;

    // The left event's cached levels bundle and its version; another bundle that must stay.
    std::filesystem::create_directories(bundle_locations::PersistentFolder());
    // The stored version is kept under the bundle's own name, so file and key can be checked as a
    // pair for the leaving and the staying event.
    for (const char* name : {"se_event3_levels", "se_event5_levels"}) {
        std::ofstream(bundle_locations::PersistentFolder() / name) << "bundle";
        PrefsWrapper::SetInt(name, 2);
    }
    // claimReward above has already saved once; without this clear the count of a single save for
    // the whole reset would be wrong.
    log.Clear();
    set.resetProgression(*SetOf({7, 5, 8}), 2, "se_set_new");
    EXPECT_EQ(log.Count("Saving State"), 1);
    EXPECT_EQ(set.eventSetID, 2);
    EXPECT_EQ(set.bundleName, "se_set_new");
    // Of three records, event 3 goes and 7 and 8 come, which makes four. Kept records stay in
    // front in their old order, and the new ones follow in the order of the set.
    ASSERT_EQ(set.eventSetsProgression.size(), 4u);
    // The whole record is compared, so the staying event keeps its stars and claims and also its
    // old end time of 1000, although the new set gives a later one.
    EXPECT_EQ(set.eventSetsProgression[0], staysBefore);
    EXPECT_EQ(set.eventSetsProgression[1].eventID, -1);
    EXPECT_EQ(set.eventSetsProgression[2].eventID, 7);
    EXPECT_EQ(set.eventSetsProgression[3].eventID, 8);
    const SpecialEventProgression& added = set.eventSetsProgression[2];
    EXPECT_EQ(added.eventEndTime, 1893456000000LL);
    EXPECT_EQ(added.bundleName, "se_event7_levels");
    EXPECT_EQ(added.specialEventType, SPECIAL_EVENT_TYPE::NEW_SPECIAL_EVENT_LEVELS);
    EXPECT_TRUE(added.currentStars.empty());
    EXPECT_FALSE(added.hasUserEntered);
    // Dropping an event removes both its cached bundle and the stored version, while event 5 keeps
    // both.
    EXPECT_FALSE(std::filesystem::exists(bundle_locations::PersistentFolder() / "se_event3_levels"));
    EXPECT_FALSE(PrefsWrapper::HasKey("se_event3_levels"));
    EXPECT_TRUE(std::filesystem::exists(bundle_locations::PersistentFolder() / "se_event5_levels"));
    EXPECT_EQ(PrefsWrapper::GetInt("se_event5_levels", -1), 2);

    // A time text that is not a number counts as ended; a bundle name with a path is never
    // followed out of the data folder.
    auto odd = SetOf({9});
    odd->specialEvents[0].config.endTime = "tomorrow";
    // Event 5 is not in the new set, so this reset drops it and its clean-up runs with this name.
    // From the persistent folder the name leads two levels up, to the file written below.
    set.eventSetsProgression[0].bundleName = "../../outside";
    const std::filesystem::path outside = bundle_locations::PersistentFolder().parent_path().parent_path() / "outside";
    std::ofstream(outside) << "keep";
    set.resetProgression(*odd, 3, "se_set_3");
    EXPECT_TRUE(std::filesystem::exists(outside));
    const SpecialEventProgression* nine = set.getEventProgression(9);
    ASSERT_NE(nine, nullptr);
    // Unreadable text becomes 0 and not -1, which would have made the event run without end.
    EXPECT_EQ(nine->eventEndTime, 0);
    EXPECT_FALSE(nine->isCurrentEventRunning());
    EXPECT_EQ(set.getEventProgression(5), nullptr);
}

}  // namespace
