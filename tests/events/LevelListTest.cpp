// An event's level list: rows of 440 units opening one after the other, the offset of the
// last played level, the stars of the last play flying into the header, play next with
// every level played, the level start, the how-to-play popup and the device back key.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "events/SpecialEventPopupPanels.h"
#include "events/SpecialEventProgressBar.h"
#include "events/SpecialEventRewardPopups.h"
#include "events/EventsHeaderReference.h"
#include "events/LevelInfoPanel.h"
#include "events/SeSetFixture.h"
#include "shell/BackButtonScript.h"
#include "tools/SampleArt.h"
#include "ui/Devices.h"

namespace {

// Each test starts with the levels of event index 0 loaded, describes the player's progress with
// Played and PendingStars, and then makes the list with OpenList. That order matters because the
// list reads the progress while it is being created. Rows are looked up by a zero-based index with
// SeRow, while the labels and AddStars count levels from 1. Whether a level was started is read
// from the static OnLevelAssetsReady, so tests clear it before they act.
class LevelList : public SeSetFixture {
protected:
    void SetUp() override {
        SeSetFixture::SetUp();
        LoadLevels(0);  // event 101, six levels
    }
    // The key belongs to event 101, so this has an effect on lists opened with index 0. The list
    // picks the value up as inGameScore.
    static void PendingStars(int stars) { PrefsWrapper::SetInt("101_inGameScoreSE", stars); }
};

TEST_F(LevelList, RowsOpenOneAfterTheOtherAndShowTheirBestScore) {
    Played(0, 3, {9.2f, 7, 0});
    // The first level alone gets its result through levelComplete, which is why row 0 is the one
    // row expected to show a score below.
    EventInfoFile::GetEventInfo(EventCategory::SpecialEvents, 0).levelComplete(9.2f);
    SpecialEventsListManager& list = OpenList(0);
    EXPECT_EQ(QLNGameConstants::GetMaxLevel(GameMode::SpecialEvents), 6);
    // Six rows make 2640 units, and a margin that depends on the device comes on top: 2855 on an
    // iPhone X, 2980 on other phones and 3440 elsewhere.
    EXPECT_FLOAT_EQ(list.scrollContent->Size().y, 6 * 440.0f + (Devices::IsIPhoneX() ? 215
                                                                : Devices::IsPhone() ? 340
                                                                                     : 800));
    // With three levels played, rows 0 to 2 are open for replay, row 3 is the next one with its
    // play prompt, and row 4 is still closed.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        SpecialEventLevelUtility* row = SeRow(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->levelNo->text, "0" + std::to_string(i + 1));
        EXPECT_EQ(row->isActive(), i <= 3);
        EXPECT_EQ(Shown(row->inActivePanel), i > 3);
        EXPECT_EQ(Shown(row->letsPlay), i == 3);
        EXPECT_EQ(Shown(row->m_tapToStyle), i == 0);
        EXPECT_FALSE(row->txtEvent->text.empty());
        // Levels before the next one count as played; only a scored one shows its score.
        EXPECT_EQ(EventInfoFile::GetEventInfo(EventCategory::SpecialEvents, i).isCracked, i < 3);
        EXPECT_EQ(Shown(row->scorePatch), i == 0);
    }
    EXPECT_EQ(SeRow(0)->txtScore->text, "10");  // rounded up
    // Rows sit 440 apart.
    EXPECT_FLOAT_EQ(Row(list, 0)->Rect().anchoredPosition.y - Row(list, 1)->Rect().anchoredPosition.y, 440.0f);
}

TEST_F(LevelList, EveryRowShowsItsThemesHeaderAndTheBriefNamesTheLevelAsTheRowDoes) {
    EventsHeaderReference headers;
    headers.LoadPackagedHeaders();
    // Event 101 replays diary and style-events levels (the first replays level 1); event 102
    // has levels of its own.
    for (int event : {0, 1}) {
        SCOPED_TRACE(event);
        LoadLevels(event);
        OpenList(event);
        int rows = 0;
        for (int i = 0; i < handler->gettMaxLevels(); ++i) {
            SCOPED_TRACE(i);
            SpecialEventLevelUtility* row = SeRow(i);
            if (!row) continue;  // past the rows the list has made so far
            ++rows;
            // Header numbers start at 1, so a smaller result means the theme tag has no header.
            const int header = sample_art::EventHeaderNumber(handler->getThemeTagName(i));
            ASSERT_GE(header, 1) << handler->getThemeTagName(i);
            ASSERT_NE(row->mySprite->sprite, nullptr);
            EXPECT_EQ(row->mySprite->sprite->Name(), headers.ByNumber(header)->Name());
            EXPECT_TRUE(row->mySprite->gameObject().ActiveSelf());

            // ForCurrentLevel takes the level from the shared game data, so contestId has to be
            // set before the brief is made.
            GameDatas::instance->contestId = i;
            LevelBrief brief = LevelBrief::ForCurrentLevel();
            ASSERT_TRUE(brief.HandleEventsData);
            // The brief writes its name and description into labels it is handed. This throwaway
            // object carries two of them for one pass and is destroyed at the end of it.
            auto& holder = engine::SceneManager::PersistentScene().CreateObject("BriefTexts");
            auto& name = holder.AddComponent<engine::Label>();
            auto& details = holder.AddComponent<engine::Label>();
            brief.HandleEventsData(name, details);
            EXPECT_EQ(name.text, row->txtEvent->text);
            EXPECT_EQ(details.text, row->txtDescription->text);
            EXPECT_FALSE(name.text.empty());
            EXPECT_FALSE(details.text.empty());
            engine::GameObject::Destroy(&holder);
        }
        // Missing rows are skipped above, so without this count a list with no rows would pass
        // unnoticed.
        EXPECT_GE(rows, 4);
    }
}

TEST_F(LevelList, TappingARowStartsItOrShowsTheOopsPanel) {
    Played(0, 3, {5, 5, 5});
    struct Case {
        int row;
        const char* source;
        bool starts;
    };
    // Three levels are played: row 2 is a replay, row 3 is the next level and row 4 lies beyond
    // it, so tapping that one brings up the oops panel and leaves the start source empty.
    for (const Case c : {Case{2, "level_select_replay", true}, Case{3, "level_select", true}, Case{4, "", false}}) {
        SCOPED_TRACE(c.row);
        SpecialEventsListManager& list = OpenList(0);
        // The callback and the source are static. Cleared for each case, they can be set again
        // only by the click that follows.
        QLN::GameManager::OnLevelAssetsReady = nullptr;
        QLNGameConstants::LEVELSTARTSOURCE.clear();
        SeRow(c.row)->clickedButton();
        EXPECT_EQ(QLN::GameManager::OnLevelAssetsReady != nullptr, c.starts);
        EXPECT_EQ(list.OopsPanelShowing(), !c.starts);
        EXPECT_EQ(QLNGameConstants::LEVELSTARTSOURCE, c.source);
        if (c.starts) {
            EXPECT_EQ(GameDatas::instance->contestId, c.row);
            EXPECT_EQ(GameDatas::instance->EventCount, std::to_string(c.row));
            EXPECT_EQ(QLNPlayerState::SelectedEventID, c.row);
        }
    }
}

// A started row's brief shows the row's header and tag and the mandatory icons of the
// level's own categories.
TEST_F(LevelList, AStartedRowsBriefShowsTheRowsHeaderTagAndTheLevelsCategories) {
    Played(0, 3, {5, 5, 5});
    OpenList(0);
    // Both rows are already played, so a click starts them and makes them the current level that
    // the brief describes.
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        SpecialEventLevelUtility* button = SeRow(row);
        ASSERT_NE(button, nullptr);
        button->clickedButton();
        const LevelBrief brief = LevelBrief::ForCurrentLevel();
        ASSERT_NE(button->mySprite->sprite, nullptr);
        EXPECT_EQ(brief.header, button->mySprite->sprite);
        EXPECT_FALSE(brief.tagText.empty());
        EXPECT_EQ(brief.tagText, button->m_TagName);
        std::vector<std::string> names;
        for (MyGame::Category c : handler->getCategory(row)) names.push_back(MyGame::GameVariables::GetCategoryName(c));
        // Keeps the comparison below from passing with two empty lists.
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(brief.eventCategories, names);
    }
}

TEST_F(LevelList, ARowBeyondTheGracePlaysNeedsTheNetwork) {
    // Five levels played make row 4 a replay and not a closed row, so the missing network is what
    // stops it.
    Played(0, 5, {5, 5, 5, 5, 5});
    OpenList(0);
    NetworkStatus::SetOverrideForTests(0);
    QLN::GameManager::OnLevelAssetsReady = nullptr;
    SeRow(4)->clickedButton();  // level 5 > 3 grace plays
    EXPECT_EQ(LevelLoader::activePanel, Strings::POPUP_GRACEPLAY);
    EXPECT_EQ(QLN::GameManager::OnLevelAssetsReady, nullptr);
}

TEST_F(LevelList, TheListOpensAtTheLastPlayedLevel) {
    // The fields are the last level played, the stars still waiting to fly, the offset on opening,
    // the offset after the header's scroll and the start source left behind.
    struct Case {
        int last;
        int pending;
        float opensAt;
        float endsAt;
        const char* source;
    };
    // Six rows of 440 in a 1390-high view.
    for (const Case c :
         {Case{4, 0, 1760, 1760, ""}, Case{4, 12, 1320, 1760, ""}, Case{6, 0, 6 * 440, 6 * 440, "levelselect_replay"},
          Case{6, 12, 5 * 440, 5 * 440, "levelselect_replay"}}) {
        SCOPED_TRACE(std::to_string(c.last) + " pending " + std::to_string(c.pending));
        // The source is static, and the cases with levels left expect it to stay empty.
        QLNGameConstants::LEVELSTARTSOURCE.clear();
        Played(0, c.last, {5, 5, 5, 5}, c.last);
        PendingStars(c.pending);
        SpecialEventsListManager& list = OpenList(0);
        EXPECT_EQ(list.inGameScore, c.pending);
        list.AddButtonToContest();  // the offset as set (a view scrolled past its end springs back)
        EXPECT_FLOAT_EQ(list.ScrollOffsetY(), c.opensAt);
        EXPECT_EQ(QLNGameConstants::LEVELSTARTSOURCE, c.source);
        // The header's scroll: back to the row just played, then on to the next one (with
        // every level played nothing moves on).
        list.scrollToPos(0.5f);
        // For level 4 this is 3 * 440 = 1320, the row just played, whatever the opening offset
        // was.
        EXPECT_FLOAT_EQ(list.ScrollOffsetY(), (c.last - 1) * 440.0f);
        if (c.last >= 6) continue;  // past the scroll range: the view's own clamping
        // The condition never holds, so the call simply runs to its limit and gives the scroll
        // time to move on to the next row.
        StepUntil([] { return false; }, 90);
        EXPECT_FLOAT_EQ(list.ScrollOffsetY(), c.endsAt);
    }
}

TEST_F(LevelList, PendingStarsReachTheHeaderAndFlyFromTheRowJustPlayed) {
    // The two scores add up to 22. Of these 12 are still pending, so the header starts counting at
    // 10.
    Played(0, 2, {10, 12}, 2);
    PendingStars(12);
    SpecialEventsListManager& list = OpenList(0);
    EXPECT_EQ(list.inGameScore, 12);
    ASSERT_NE(SpecialEventProgressHandler::instance, nullptr);
    EXPECT_TRUE(SpecialEventProgressHandler::instance->Animating());  // 10 -> 22 counting up
    // The level is counted from 1 here, so level 2 means the stars leave from the score patch of
    // row 1.
    list.AddStars(2, 12);
    EXPECT_EQ(list.starsFlying, 12);
    EXPECT_EQ(list.starsFrom, SeRow(1)->scorePatch->Rect().WorldPosition());
}

TEST_F(LevelList, PlayNextWithEveryLevelPlayedReplaysTheLastLevel) {
    // With 2 levels played the next index is 2. With 6 played the index would be 6, one past the
    // end, so 5 is expected; the button is hidden then, but the call must still pick a valid
    // level.
    for (const int played : {2, 6}) {
        SCOPED_TRACE(played);
        Played(0, played, {5, 5, 5, 5, 5, 5});
        SpecialEventsListManager& list = OpenList(0);
        EXPECT_EQ(Shown(list.playNextButton), played < 6);
        QLN::GameManager::OnLevelAssetsReady = nullptr;
        list.OpenLastPlayedLevel();
        const int expected = std::min(played, 5);
        EXPECT_EQ(GameDatas::instance->contestId, expected);
        EXPECT_EQ(GameDatas::instance->EventCount, std::to_string(expected));
        EXPECT_EQ(QLNPlayerState::SelectedEventID, expected);
        EXPECT_NE(QLN::GameManager::OnLevelAssetsReady, nullptr);
    }
}

TEST_F(LevelList, PlayNextOfflineShowsTheNoInternetPromptAndStartsNothing) {
    Played(0, 2, {5, 5});
    SpecialEventsListManager& list = OpenList(0);
    NetworkStatus::SetOverrideForTests(0);
    // Cleared before the call, so a callback found afterwards could only come from a level start.
    QLN::GameManager::OnLevelAssetsReady = nullptr;
    list.OpenLastPlayedLevel();
    EXPECT_EQ(QLN::GameManager::OnLevelAssetsReady, nullptr);
}

TEST_F(LevelList, CreationClearsTheNavigationFlagsAndSetsTheMode) {
    // The flags and the mode are set to the opposite of what is expected, so the checks prove that
    // creating the list changed them.
    QLNGameConstants::clickedOnSpecialEvent = true;
    QLN::GameManager::Instance().doOpenSpecialEvents = QLN::GameManager::Instance().doEnterSpecialEvent = true;
    GameDatas::instance->gameMode = GameMode::SinglePlayer;
    OpenList(0);
    EXPECT_FALSE(QLNGameConstants::clickedOnSpecialEvent);
    EXPECT_FALSE(QLN::GameManager::Instance().doOpenSpecialEvents);
    EXPECT_FALSE(QLN::GameManager::Instance().doEnterSpecialEvent);
    EXPECT_TRUE(QLNGameConstants::SpecialEventSetProgression().unlockPopUpShown);
    EXPECT_EQ(GameDatas::instance->gameMode, GameMode::SpecialEvents);
    EXPECT_NE(Last("display_levelselect_spl_event"), nullptr);
}

TEST_F(LevelList, TheHowToPlayPopupShowsByItselfOnceAndFromTheInfoButton) {
    // The popup comes up by itself when showFtue is set and the help has not been shown. Opening
    // the list then flips both values.
    SpecialEventsListManager::showFtue = true;
    QLNGameConstants::SpecialEventSetProgression().helpShown = false;
    OpenList(0);
    EXPECT_EQ(LevelLoader::activePanel, Strings::POPUP_FTUE_SPECIAL_EVENT);
    EXPECT_TRUE(QLNGameConstants::SpecialEventSetProgression().helpShown);
    EXPECT_TRUE(SpecialEventHowToPlayHandler::FTUESpecialEvent);
    EXPECT_FALSE(SpecialEventsListManager::showFtue);
    LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
    harness.Step(2);

    // The panel name stays set after its scene is unloaded, so it is cleared to make a second
    // showing visible.
    LevelLoader::activePanel.clear();
    OpenList(0);
    EXPECT_TRUE(LevelLoader::activePanel.empty());  // not again by itself
    // The info button shows the popup although helpShown is already true.
    SpecialEventsListManager::instance->openInfoPopup();
    harness.Step(2);
    EXPECT_EQ(LevelLoader::activePanel, Strings::POPUP_FTUE_SPECIAL_EVENT);
}

TEST_F(LevelList, DeviceBackClosesWhatIsOpenFirstThenReturnsToTheEventSet) {
    Played(0, 1, {5});
    SpecialEventsListManager& list = OpenList(0);
    list.DisplayOopsPanel();
    list.HandleBackButton();
    EXPECT_FALSE(list.OopsPanelShowing());
    auto* header = SpecialEventProgressHandler::instance;
    ASSERT_NE(header, nullptr);
    // The popup is marked as shown and closable by hand, which spares the test from earning a
    // milestone.
    header->milestoneRewardPopup->shown = header->milestoneRewardPopup->canClose = true;
    list.HandleBackButton();
    EXPECT_FALSE(header->milestoneRewardPopup->shown);
    // Neither of the two presses so far may leave the list; each one closes just the thing that
    // was open.
    EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_SPECIAL_EVENTS_LISTS);

    // With nothing left open the third press goes back to the event set. The flag is raised first
    // so that its clearing can be seen.
    QLNGameConstants::clickedOnSpecialEvent = true;
    list.HandleBackButton();
    harness.Step(2);
    EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_SPECIAL_EVENTS);
    EXPECT_FALSE(QLNGameConstants::clickedOnSpecialEvent);
    EXPECT_EQ(QLNFireBaseEvents::DisplaySpecialEventsSource, "special_event_levelselect_screen");
    EXPECT_EQ(Last("display_levelselect_spl_event")->Param("button_name"), "back_button");
}

TEST_F(LevelList, AListOpenedBeforeItsLevelsLoadedShowsThemOnceTheyAreIn) {
    // Selects the event without calling LoadLevels, so the list has to cope with levels that
    // arrive after it was asked for.
    handler->selectedSpecialEventId = 1;  // event 102: levels not loaded yet
    ASSERT_EQ(handler->LevelsData(), nullptr);
    SpecialEventsListManager& list = OpenList(1);
    EXPECT_FALSE(list.WaitingForLevels());
    // Event 102 has four levels, so row 0 exists and index 4 is already past the end.
    EXPECT_EQ(QLNGameConstants::GetMaxLevel(GameMode::SpecialEvents), 4);
    EXPECT_NE(SeRow(0), nullptr);
    EXPECT_EQ(SeRow(4), nullptr);
    EXPECT_TRUE(Progress(1).hasUserEntered);
    // The star header reads the event again once its levels are in: super prize and markers.
    const auto mega = handler->getMegaReward();
    ASSERT_TRUE(mega);
    ASSERT_NE(SpecialEventProgressHandler::instance, nullptr);
    // A header that had kept what it read before the levels came in would not have the star goal
    // of the super prize.
    EXPECT_EQ(SpecialEventProgressHandler::instance->totalStars, mega->starsRequired);
    EXPECT_GT(SpecialEventProgressHandler::instance->totalStars, 0);
}

}  // namespace
