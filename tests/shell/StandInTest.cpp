// The stand-ins of the screens not built yet: each opens where a player meets it, and its
// close button or the back key leaves it for where the player came from.
#include <gtest/gtest.h>

#include <memory>

#include "ShellFixture.h"
#include "core/DataObjectHolder.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "shell/BackButtonScript.h"
#include "shell/StandInScene.h"
#include "core/Strings.h"

namespace {

using Strs = std::vector<std::string>;

class StandInTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        DataObjectHolder::ResetForTests();
        m_holder = std::make_unique<DataObjectHolder>();
        // The static is a plain pointer while m_holder keeps ownership, so the holder has to stay
        // alive as long as a screen may look it up.
        DataObjectHolder::instance = m_holder.get();   // FTUE done: every screen takes the key
        // The object is marked to survive loads because opening a full screen replaces the scenes
        // before it. Without that, the first scene change would remove the script that answers the
        // back key.
        engine::SceneManager::Register("Dispatcher", [](engine::Scene& s) {
            auto& go = s.CreateObject("BackButtonScript");
            engine::GameObject::DontDestroyOnLoad(&go);
            go.AddComponent<BackButtonScript>();
        });
        engine::SceneManager::LoadSceneNow("Dispatcher", engine::LoadSceneMode::Additive);
        for (const char* name : Strings::ALL_SCENES)
            if (const StandInInfo* info = StandInScene::Find(name))
                engine::SceneManager::Register(name, [info](engine::Scene& s) { StandInScene::Build(s, *info); });
    }
    void TearDown() override {
        DataObjectHolder::ResetForTests();
        m_holder.reset();
        ShellFixture::TearDown();
    }
    // Puts the player on scene from the hub.
    void Open(const char* scene) {
        // The hub is loaded with the intro named as the scene it came from, which is why the
        // MainMenu row expects the intro after closing. The step in between lets the hub finish
        // loading before the next screen is opened on it.
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO);
        harness.Step();
        ASSERT_TRUE(StandInScene::OpenAsPlayer(scene)) << scene;
        harness.Step(2);
    }
    std::unique_ptr<DataObjectHolder> m_holder;
};

TEST_F(StandInTest, EveryScreenOpensWhereAPlayerMeetsItAndLeavesByItsButtonAndTheBackKey) {
    // The lists are compared as vectors, so the order of the names counts as well as their
    // presence.
    struct Case {
        const char* scene;
        Strs openAs;          // loaded scenes once it is open
        Strs afterClose;      // after its close button
        Strs afterBack;       // after one back press
    };
    const Strs hub{"MainMenu"};
    // A full screen replaces the hub and stands alone in openAs, while a popup is listed after the
    // scenes beneath it. Button and back key can differ: from MainMenu, Profile, MoreDesigns the
    // button removes MoreDesigns, but one back press removes Profile and leaves MoreDesigns open.
    const std::vector<Case> cases = {
        {"MainMenu", {"MainMenu"}, {"Intro"}, {"Intro"}},
        {"OfflineEventsLists", {"OfflineEventsLists"}, hub, hub},
        {"OnlineEventsLists", {"OnlineEventsLists"}, hub, hub},
        {"specialEventsLists", {"specialEventsLists"}, hub, hub},
        {"SpecialEvents", {"SpecialEvents"}, hub, hub},
        {"GameplayLoading", {"GameplayLoading"}, hub, {"GameplayLoading"}},   // a passing screen: no back
        {"Ingame", {"Ingame"}, {"OfflineEventsLists"}, {"OfflineEventsLists"}},
        {"CompareScreen", {"CompareScreen"}, hub, hub},   // the stand-in takes the key the real screen ignores
        {"ScoreScene", {"ScoreScene"}, hub, hub},
        {"PopUp", {"MainMenu", "PopUp"}, hub, hub},
        {"NoInternet", {"MainMenu", "NoInternet"}, hub, hub},
        {"Store", {"MainMenu", "Store"}, hub, hub},
        {"Settings", {"MainMenu", "Settings"}, hub, hub},
        {"Loading", {"MainMenu", "Loading"}, hub, hub},
        {"Profile", {"MainMenu", "Profile"}, hub, hub},
        {"Tutorial", {"MainMenu", "Tutorial"}, hub, hub},
        {"DailyReward", {"MainMenu", "DailyReward"}, hub, hub},
        {"Rewards", {"MainMenu", "Rewards"}, hub, hub},
        {"PromotionPopUp", {"MainMenu", "PromotionPopUp"}, hub, hub},
        {"AssetPurchase", {"CompareScreen", "AssetPurchase"}, {"CompareScreen"}, {"CompareScreen"}},
        {"AssetDownloader", {"OfflineEventsLists", "AssetDownloader"}, {"OfflineEventsLists"}, {"OfflineEventsLists"}},
        {"OpponentSearch", {"OnlineEventsLists", "OpponentSearch"}, {"OnlineEventsLists"}, {"OnlineEventsLists"}},
        {"ConsentPopup", {"MainMenu", "ConsentPopup"}, hub, {"Intro"}},   // no privacy panel: the hub's key
        {"MoreDesigns", {"MainMenu", "Profile", "MoreDesigns"}, {"MainMenu", "Profile"}, {"MainMenu", "MoreDesigns"}},
    };
    // The 24 rows plus the two scenes left out make 26, so a name added to ALL_SCENES fails here
    // until it gets a row.
    ASSERT_EQ(cases.size() + 2, Strings::ALL_SCENES.size()) << "every scene but the preloader and the intro";
    engine::LogCapture log;
    for (const auto& c : cases) {
        // Each row runs twice from a fresh hub, since the first way out has already closed the
        // screen.
        for (bool byButton : {true, false}) {
            Open(c.scene);
            EXPECT_EQ(Loaded(), c.openAs) << c.scene;
            const StandInInfo& info = *StandInScene::Find(c.scene);
            // A popup keeps its button inside a panel, as in "Store/Canvas/Panel/Close"; a full
            // screen has it directly on the canvas, as in "ScoreScene/Canvas/Close".
            const std::string close = std::string(c.scene) +
                                      (info.mode == engine::LoadSceneMode::Additive ? "/Canvas/Panel/Close" : "/Canvas/Close");
            if (byButton) EXPECT_TRUE(harness.Tap(close)) << close;
            else harness.PressBack();
            harness.Step(2);
            EXPECT_EQ(Loaded(), byButton ? c.afterClose : c.afterBack) << c.scene << (byButton ? " button" : " back");
        }
    }
    EXPECT_EQ(log.Count("QLN_ERROR"), 0);
}

TEST_F(StandInTest, TheIntroLeavesForTheHubAndItsBackKeyQuits) {
    LevelLoader::LoadLevel(Strings::SCENE_INTRO, Strings::SCENE_PRELOADER);
    harness.Step();
    // Still the intro after five seconds and the hub one second later: the two checks hold the
    // delay between those bounds, so a shorter or longer one fails.
    harness.StepSeconds(5);
    EXPECT_EQ(Loaded(), Strs{"Intro"});
    harness.StepSeconds(1);
    EXPECT_EQ(Loaded(), Strs{"MainMenu"}) << "after the intro's few seconds";
    // The first half has already left the intro, so it is opened again. The quit flag is read
    // before the press too, which ties the change to the key.
    LevelLoader::LoadLevel(Strings::SCENE_INTRO, "");
    harness.Step();
    EXPECT_FALSE(harness.App().QuitRequested());
    harness.PressBack();
    EXPECT_TRUE(harness.App().QuitRequested());
}

// A stand-in popup opened over another one adds no dimmer of its own: the screen is dimmed once.
TEST_F(StandInTest, APopupOverAnotherPopupDimsTheScreenOnce) {
    Open(Strings::SCENE_MORE_DESIGNS);
    int dimmers = 0;
    bool profileOpen = false;
    for (engine::Scene* s : engine::SceneManager::LoadedScenes()) profileOpen |= s->name() == Strings::SCENE_PROFILE;
    // Two popups must really be open, or a count of one dimmer would prove nothing.
    ASSERT_TRUE(profileOpen);
    for (engine::Scene* s : engine::SceneManager::LoadedScenes())
        for (engine::GameObject* root : s->Roots())
            for (auto* image : root->GetComponentsInChildren<engine::Image>())
                dimmers += image->gameObject().name == "Dimmer";
    // One dimmer per popup would give 2 here, and none at all would give 0; both fail.
    EXPECT_EQ(dimmers, 1);
}

}  // namespace
