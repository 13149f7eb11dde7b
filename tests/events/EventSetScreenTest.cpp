// The event-set screen on the shipped sample set: one card per event with its stars and
// levels progress, the level count, play or replay and the completed tick; the closing card
// once every super prize is claimed; a card entering its event; the way back to the hub.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "events/SeSetFixture.h"
#include "support/TempDir.h"

namespace {

class EventSetScreen : public SeSetFixture {};

TEST_F(EventSetScreen, CardsShowProgressCountsAndTheCompletedTick) {
    LoadLevels(0);  // event 101's six levels are in; event 102's are not
    Played(0, 2, {10, 20});
    Played(1, 4, {10, 10, 10, 10});
    ClaimSuperPrize(1);
    SpecialEventsListUIHandler& screen = OpenSet();
    ASSERT_EQ(screen.eventsList.size(), 2u);

    const SpecialEventUI& running = *screen.eventsList[0];
    EXPECT_EQ(running.levelNumberText->text, "2/6");
    EXPECT_TRUE(Shown(&running.levelNumberText->gameObject()));
    EXPECT_FLOAT_EQ(running.FillImage->fillAmount, 2.0f / 6.0f);
    EXPECT_FLOAT_EQ(running.sliderValue, 30.0f / 60.0f);
    EXPECT_FALSE(running.isCompleted);
    EXPECT_TRUE(Shown(running.playButtonTextUI));
    EXPECT_FALSE(Shown(running.ReplayButtonTextUI));
    EXPECT_FALSE(Shown(running.tickImage));
    EXPECT_EQ(running.title->text, "Style Week");

    // Not entered yet, its four packaged levels count all the same; its claimed super prize
    // completes it.
    const SpecialEventUI& done = *screen.eventsList[1];
    EXPECT_EQ(done.levelNumberText->text, "4/4");
    EXPECT_FALSE(Shown(&done.levelNumberText->gameObject()));
    EXPECT_TRUE(done.isCompleted);
    EXPECT_TRUE(Shown(done.tickImage));
    EXPECT_TRUE(Shown(done.ReplayButtonTextUI));
    EXPECT_FALSE(Shown(done.playButtonTextUI));
    EXPECT_FLOAT_EQ(done.FillImage->fillAmount, 1.0f);
    EXPECT_EQ(done.FillImage->color, done.completeColor);
    EXPECT_EQ(running.FillImage->color, running.incompleteColor);

    EXPECT_FALSE(screen.allEvnetsCompleted);
    ASSERT_NE(screen.instaObjectRef, nullptr);
    EXPECT_FALSE(Shown(screen.instaObjectRef));
    const auto* shown = Last("display_special_event_select_screen");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Param("status"), "incomplete");
}

// Before any list was opened the cards count the levels the bundles on this machine hold;
// an event whose levels are nowhere on it yet counts 3.
TEST_F(EventSetScreen, AnEventNotYetEnteredShowsNoProgressAndItsRealLevelCount) {
    testing_support::TempDir noBundles;
    struct Case {
        const char* what;
        bool packaged;
        std::vector<std::string> counts;
    };
    for (const Case& c :
         {Case{"levels packaged", true, {"0/6", "0/4"}}, Case{"levels not on this machine", false, {"0/3", "0/3"}}}) {
        SCOPED_TRACE(c.what);
        engine::Paths::SetBundles(c.packaged ? std::filesystem::path() : noBundles.Path());
        SpecialEventsListUIHandler& screen = OpenSet();
        ASSERT_EQ(screen.eventsList.size(), c.counts.size());
        for (size_t i = 0; i < c.counts.size(); ++i) {
            const SpecialEventUI& card = *screen.eventsList[i];
            EXPECT_EQ(card.levelNumberText->text, c.counts[i]);
            EXPECT_FLOAT_EQ(card.FillImage->fillAmount, 0.0f);
            EXPECT_FLOAT_EQ(card.sliderValue, 0.0f);
        }
        EXPECT_EQ(handler->LevelsData(), nullptr) << "counting loads no event";
    }
    engine::Paths::SetBundles({});
}

TEST_F(EventSetScreen, EveryEventCompletedShowsTheClosingCard) {
    ClaimSuperPrize(0);
    ClaimSuperPrize(1);
    SpecialEventsListUIHandler& screen = OpenSet();
    EXPECT_TRUE(screen.allEvnetsCompleted);
    EXPECT_TRUE(Shown(screen.instaObjectRef));
    EXPECT_EQ(Last("display_special_event_select_screen")->Param("status"), "complete");
}

TEST_F(EventSetScreen, ACardEntersItsEvent) {
    struct Case {
        const char* what;
        int card;
        bool online;
        bool opensList;
    };
    for (const Case c : {Case{"levels packaged", 1, true, true}, Case{"levels already in", 0, true, true},
                         Case{"offline", 0, false, false}}) {
        SCOPED_TRACE(c.what);
        if (c.card == 0) LoadLevels(0);
        NetworkStatus::SetOverrideForTests(c.online ? 2 : 0);
        SpecialEventsListUIHandler& screen = OpenSet();
        LevelLoader::activePanel.clear();
        screen.eventsList[static_cast<size_t>(c.card)]->inOnClickButton();
        StepUntil([] { return SpecialEventsListManager::instance != nullptr; }, 30);
        EXPECT_EQ(handler->selectedSpecialEventId, c.card);
        EXPECT_EQ(SpecialEventsListManager::instance != nullptr, c.opensList);
        EXPECT_EQ(Last("tap_special_event") != nullptr, true);
        if (c.opensList) {
            EXPECT_TRUE(Progress(c.card).hasUserEntered);
            EXPECT_EQ(GameDatas::instance->gameMode, GameMode::SpecialEvents);
        } else {
            EXPECT_TRUE(IsLoaded(Strings::SCENE_NO_INTERNET));
            LevelLoader::UnloadAdditive(Strings::SCENE_NO_INTERNET);
        }
        NetworkStatus::SetOverrideForTests(2);
    }
}

// The screen opened before any set is loaded: offline with nothing on its way (a first
// start without the network) it shows the no-internet panel and leaves for the hub when the
// panel closes; a set still being read, or the network there, is waited for.
TEST_F(EventSetScreen, WithoutASetItShowsTheNoInternetPanelOnlyWhenNoneCanCome) {
    struct Case {
        const char* what;
        bool online;
        bool setOnItsWay;
        bool prompts;
    };
    for (const Case c : {Case{"offline, nothing on its way", false, false, true},
                         Case{"offline, the cached set being read", false, true, false},
                         Case{"online, waiting for the configuration", true, false, false}}) {
        SCOPED_TRACE(c.what);
        handler->ClearEventSet();
        if (c.setOnItsWay) handler->initSpecialEvent("");  // the offline start's cached set
        NetworkStatus::SetOverrideForTests(c.online ? 2 : 0);
        sink.events.clear();
        SpecialEventsListUIHandler& screen = OpenSet();
        harness.Step(2);
        EXPECT_EQ(IsLoaded(Strings::SCENE_NO_INTERNET), c.prompts);
        if (c.prompts) {
            EXPECT_TRUE(screen.eventsList.empty());
            LevelLoader::UnloadAdditive(Strings::SCENE_NO_INTERNET);  // the panel's OK
            harness.Step(2);
            EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_MAIN_MENU);
            EXPECT_EQ(Last("tap_back_button_spl_events_list"), nullptr) << "the player did not tap back";
        } else if (c.setOnItsWay) {
            ASSERT_TRUE(StepUntil([] {
                return SpecialEventsListUIHandler::instance &&
                       SpecialEventsListUIHandler::instance->eventsList.size() == 2;
            }));
            EXPECT_FALSE(IsLoaded(Strings::SCENE_NO_INTERNET));
        } else {
            EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_SPECIAL_EVENTS);
        }
        NetworkStatus::SetOverrideForTests(2);
        handler->initSpecialEvent("");
        ASSERT_TRUE(StepUntil([&] { return handler->isSpecialEventAvailable(); }));
    }
}

TEST_F(EventSetScreen, BackLeavesForTheHub) {
    QLN::GameManager::Instance().doOpenSpecialEvents = true;
    QLNGameConstants::clickedOnStyleDiary = true;
    OpenSet().OnBackPressed(true);
    harness.Step(2);
    EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_MAIN_MENU);
    EXPECT_EQ(QLN::GameManager::Instance().MainMenuScreenNum, 1);
    EXPECT_FALSE(QLN::GameManager::Instance().doOpenSpecialEvents);
    EXPECT_FALSE(QLNGameConstants::clickedOnStyleDiary);
    EXPECT_NE(Last("tap_back_button_spl_events_list"), nullptr);
}

}  // namespace
