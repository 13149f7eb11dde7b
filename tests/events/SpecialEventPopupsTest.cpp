/*
 * Opens the special-event popups on the fixture's harness and checks their body texts, what their
 * buttons do and which analytics events they send. The first suite sets the player counters, the
 * event's config or the next start, loads a panel into the popup scene and reads its body; the
 * second reads what the sink and the hub recorded. A panel is unloaded, and frames stepped, before
 * the next one opens. The counters, handler flags and recorded calls are static, so a test sets or
 * clears those it depends on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <string>

#include "content/ServerTimeManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/ui/Label.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventPopupPanels.h"
#include "core/SpecialEventProgression.h"
#include "events/SpecialEventSet.h"
#include "events/SpecialEventFixture.h"

namespace {

class SpecialEventPopups : public SpecialEventFixture {};

// Both countdown popups read the localised prefix, a blank and the time to the next event,
// and follow the clock each second while shown.
TEST_F(SpecialEventPopups, CountdownPopupsFollowTheNextEventStart) {
    struct Case {
        const char* panel;
        const char* prefix;
    };
    for (const Case c :
         {Case{"SpecialEventEnd", "Starts in"}, Case{"SpecialEventUnLockedComingSoon", "The next event starts in"}}) {
        SCOPED_TRACE(c.panel);
        NextStartIn(2 * kDay + 3 * kHour);
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, c.panel);
        harness.Step(2);
        // The number part is two digits per unit: 2 days and 3 hours read 02d:03h, with the empty
        // minutes and seconds still shown.
        EXPECT_EQ(Body(c.panel), std::string(c.prefix) + " 02d:03h:00m:00s");
        // The next start moves a second closer; the next refresh shows it.
        NextStartIn(2 * kDay + 3 * kHour - kSecond);
        // Slightly more than a second, so that a once-a-second refresh has surely come round;
        // exactly 1.0 could fall just short through rounding of the frame times.
        harness.StepSeconds(1.05f);
        // Taking one second from 2 d 3 h 0 min 0 s borrows through minutes and hours, so a refresh
        // that touched the seconds alone would fail here.
        EXPECT_EQ(Body(c.panel), std::string(c.prefix) + " 02d:02h:59m:59s");
        // Once the start has passed, the prefix stands alone.
        NextStartIn(-kHour);
        harness.StepSeconds(1.05f);
        // The blank goes away together with the time: the body equals the prefix exactly, with no
        // trailing blank and no negative or zero countdown.
        EXPECT_EQ(Body(c.panel), c.prefix);
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        harness.Step(2);
    }
}

TEST_F(SpecialEventPopups, LockedLineCountsTheLevelsStillToPlay) {
    struct Case {
        int remaining;
        const char* key;
        int count;
    };
    // Threshold 6. A count of 0 or less never asks the player to play "0 more levels".
    const Case cases[] = {{6, "se_playXlevels", 6},
                          {3, "se_playXmorelevels", 3},
                          {1, "se_play1morelevel", 1},
                          {0, "se_play1morelevel", 1},
                          {-2, "se_play1morelevel", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        // With 6 of 6 levels remaining nothing has been played, so the line has no "more"; 3 gives
        // the plural "more" line, and 1 the singular. For 0 and -2 both the key and the count are
        // held at the singular.
        const auto [key, count] = SpecialEventsLockedHandler::UnlockLine(c.remaining, 6);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(count, c.count);
    }
    QLNGameConstants::LevelsPlayed(2);
    QLNGameConstants::MultiPlayerLevelsPlayed(1);
    Open("SpecialEventLocked");
    // Single-player and multiplayer levels count together towards the threshold: 6 - (2 + 1) = 3
    // more levels. The 20 diamonds and 500 coins are the event's super prize.
    EXPECT_EQ(Body("SpecialEventLocked"),
              "Play 3 more levels to unlock\n\nPlay special event levels, collect stars and win 20 diamonds and 500 "
              "coins!");
    EXPECT_TRUE(QLNGameConstants::isShowingSpecialEventLockedPopup);
}

TEST_F(SpecialEventPopups, UnlockedPopupNamesTheSuperPrizeAndLetsPlayOpensTheHub) {
    Open("SpecialEventUnLocked");
    EXPECT_EQ(Body("SpecialEventUnLocked"), "Special events are open! Collect stars to win 20 diamonds and 500 coins.");
    // No super prize: both amounts read 0.
    m_event->config.milestoneRewards.clear();
    // The popup is loaded again after the rewards are cleared, so the second text is built from
    // the changed config.
    LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
    harness.Step(2);
    Open("SpecialEventUnLocked");
    EXPECT_EQ(Body("SpecialEventUnLocked"), "Special events are open! Collect stars to win 0 diamonds and 0 coins.");
    Panel("SpecialEventUnLocked")->GetComponent<SpecialEventUnlockedHandler>()->OnClickLetsPlaySpecialEventUnlocked();
    harness.Step(3);
    // The button closes the popup and passes the request on through shared state: the game
    // manager's flag asks for the special event, and level info is recorded as the previous scene.
    EXPECT_FALSE(PopUpOpen());
    EXPECT_TRUE(QLN::GameManager::Instance().doEnterSpecialEvent);
    EXPECT_EQ(LevelLoader::PreviousScene, Strings::SCENE_LEVEL_INFO);
}

TEST_F(SpecialEventPopups, HowToPlayReportsTheAutomaticShowingOnce) {
    SpecialEventHowToPlayHandler::FTUESpecialEvent = true;
    Open("SpecialEventFTUE");
    auto* help = Panel("SpecialEventFTUE")->GetComponent<SpecialEventHowToPlayHandler>();
    // The first button press takes the source from the flag and clears it, so the second press on
    // the same panel already counts as opened by the player. The panel is used again after the
    // close call, with no frame stepped in between.
    help->onSpecialEventHowToPlayButtonClose();
    EXPECT_EQ(help->source, "auto");
    EXPECT_FALSE(SpecialEventHowToPlayHandler::FTUESpecialEvent);
    help->onSpecialEventHowToPlayButtonGotIt();
    EXPECT_EQ(help->source, "levelselect");
}

}  // namespace

namespace {

class SpecialEventPopupAnalytics : public SpecialEventFixture {};

// Opened over the hub: shown with the hub's source; continue reports its button and opens
// the list of the mode last played; close reports its own button.
TEST_F(SpecialEventPopupAnalytics, LockedPopupReportsItsButtonsAndContinueOpensTheModeLastPlayed) {
    struct Case {
        GameMode lastPlayed;
        const char* opened;
    };
    for (const Case c : {Case{GameMode::Multiplayer, "onlineEvents:se_chapter_locked_popup"},
                         Case{GameMode::SinglePlayer, "styleDiary:se_chapter_locked_popup"}}) {
        SCOPED_TRACE(c.opened);
        // The sink and the hub's call list gather entries over the whole test. Without these two
        // clears the second case would also see the first one's events and calls.
        sink.Clear();
        RecordingHub::calls.clear();
        QLNGameConstants::GetLastPlayedData().gameMode = c.lastPlayed;
        Open("SpecialEventLocked");
        auto* locked = Panel("SpecialEventLocked")->GetComponent<SpecialEventsLockedHandler>();
        EXPECT_EQ(locked->playNowSource, "se_chapter_locked_popup_home");
        locked->onClickContinueSpecialEventUnlock();
        harness.Step(2);
        EXPECT_FALSE(PopUpOpen());
        EXPECT_EQ(RecordingHub::calls, std::vector<std::string>{c.opened});
        const auto events = Events("display_special_events_popup");
        // A fatal check, because the lines below index both entries; the order matters too, with
        // the showing first and the tap second.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0]->Param("action"), "shown");
        EXPECT_EQ(events[0]->Param("source"), "se_chapter_locked_popup_home");
        EXPECT_EQ(events[0]->Param("state"), "locked");
        EXPECT_EQ(events[1]->Param("action"), "tap");
        // The button name is the same in both cases, even when the last mode was multiplayer and
        // the online events list opens.
        EXPECT_EQ(events[1]->Param("button_name"), "play_stylediary");
    }
    sink.Clear();
    Open("SpecialEventLocked");
    Panel("SpecialEventLocked")->GetComponent<SpecialEventsLockedHandler>()->onClickCloseSpecialEventLocked();
    // Two events again: the showing at index 0 and the close tap at index 1.
    ASSERT_EQ(Events("display_special_events_popup").size(), 2u);
    EXPECT_EQ(Events("display_special_events_popup")[1]->Param("button_name"), "close");
}

// Shown twice: the congratulation each time, the unlock and its user property only the first.
TEST_F(SpecialEventPopupAnalytics, UnlockedPopupReportsTheUnlockOnlyTheFirstTime) {
    // Zero means the unlock has not been reported yet; the popup sets it to 1, and later showings
    // then skip the unlock event.
    QLNGameConstants::TriggeredUnlockSpecialEvent(0);
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        Open("SpecialEventUnLocked");
        // The sink is not cleared between showings, so the congratulations add up to 1 and then 2
        // while the unlock count has to stay at 1.
        EXPECT_EQ(static_cast<int>(Events("display_congratulation_popup").size()), showing);
        EXPECT_EQ(Events("display_congratulation_popup").back()->Param("action"), "shown");
        EXPECT_EQ(Events("display_congratulation_popup").back()->Param("source"), "Level info");
        EXPECT_EQ(Events("unlock_item").size(), 1u);
        EXPECT_EQ(sink.UserProperty("unlock_special_event"), "1");
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        harness.Step(2);
    }
    EXPECT_EQ(QLNGameConstants::TriggeredUnlockSpecialEvent(), 1);
    Open("SpecialEventUnLocked");
    Panel("SpecialEventUnLocked")->GetComponent<SpecialEventUnlockedHandler>()->OnClickLetsPlaySpecialEventUnlocked();
    // The expected label holds the typographic apostrophe U+2019, so a plain ' in the reported
    // name would not match.
    EXPECT_EQ(Events("display_congratulation_popup").back()->Param("button_name"), "let\u2019s play");
    // The source handed to the hub is built from the showing's source with its blank turned into
    // an underscore: "Level info" becomes "Level_info".
    EXPECT_EQ(QLNFireBaseEvents::DisplaySpecialEventsSource, "congratulation_popup_specialevent_Level_info");
}

TEST_F(SpecialEventPopupAnalytics, HowToPlayReportsEachButtonWithTheShowingsSource) {
    SpecialEventHowToPlayHandler::FTUESpecialEvent = true;
    Open("SpecialEventFTUE");
    auto* help = Panel("SpecialEventFTUE")->GetComponent<SpecialEventHowToPlayHandler>();
    help->onSpecialEventHowToPlayButtonClose();
    help->onSpecialEventHowToPlayButtonGotIt();
    // The flag selects the event's name as well as its source: the press that finds it set goes to
    // the ftue event, the next one to the ordinary event. Each list must therefore hold exactly
    // one entry.
    const auto first = Events("display_ftue_spl_evnt_how_to_play");
    const auto later = Events("display_spl_evnt_how_to_play");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(first[0]->Param("button_name"), "close");
    EXPECT_EQ(first[0]->Param("source"), "auto");
    EXPECT_EQ(later[0]->Param("button_name"), "got_it");
    EXPECT_EQ(later[0]->Param("source"), "levelselect");
}

}  // namespace
