// The scene loader: panel slots, the list of open scenes, the active scene, duplicate and
// same-frame loads, and its notifications.
#include <gtest/gtest.h>

#include <functional>

#include "ShellFixture.h"
#include "engine/Log.h"
#include "core/Strings.h"

namespace {

using engine::LoadSceneMode;
using S = Strings;
using Strs = std::vector<std::string>;

// The fixture starts with the Services scene open, so the first single load in a test also unloads
// that one.
class LevelLoaderTest : public ShellFixture {};

// Checks the slots before any frame has run, so it covers what the calls themselves set and not
// what the finished loads do.
TEST_F(LevelLoaderTest, PanelSlotsFollowAdditiveLoadsAndThePopupUnload) {
    struct Case {
        const char* name;
        // The steps capture nothing and work on LevelLoader's static state alone, so the cases can
        // stand in one table.
        std::function<void()> steps;
        const char* activePanel;
        const char* activePanel2;
        const char* previousScene;
    };
    const std::vector<Case> cases = {
        {"a popup names its panel", [] { LevelLoader::LoadLevelAdditive(S::SCENE_POPUP, S::POPUP_NOT_ENOUGH_COIN); },
         "NotEnoughCoin", "", "NotEnoughCoin"},
        {"no-internet keeps the popup slot",
         [] {
             LevelLoader::LoadLevelAdditive(S::SCENE_POPUP, S::POPUP_NOT_ENOUGH_COIN);
             // The no-internet scene has the second slot to itself, so the popup's name survives
             // in the first. PreviousScene is shared and takes the newest name, here
             // NoVideoAvailable.
             LevelLoader::LoadLevelAdditive(S::SCENE_NO_INTERNET, S::POPUP_NO_VIDEO);
         },
         "NotEnoughCoin", "NoVideoAvailable", "NoVideoAvailable"},
        {"another additive scene clears an unread panel",
         [] {
             LevelLoader::LoadLevelAdditive(S::SCENE_POPUP, S::POPUP_NOT_ENOUGH_COIN);
             // An additive load outside the popup and no-internet scenes writes its own panel
             // name, here an empty one, over the first slot and PreviousScene.
             LevelLoader::LoadLevelAdditive(S::SCENE_STORE, "");
         },
         "", "", ""},
        {"a second request overwrites the first",
         [] {
             LevelLoader::LoadLevelAdditive(S::SCENE_POPUP, S::POPUP_NOT_ENOUGH_COIN);
             LevelLoader::LoadLevelAdditive(S::SCENE_POPUP, S::POPUP_FEEDBACK);
         },
         "FeedBack", "", "FeedBack"},
        {"unloading settings keeps the panel",
         [] {
             LevelLoader::LoadLevelAdditive(S::SCENE_POPUP, S::POPUP_AD_REMOVED);
             LevelLoader::UnloadAdditive(S::SCENE_SETTINGS);
         },
         "AdRemoved", "", "AdRemoved"},
        {"unloading the popup empties it",
         [] {
             LevelLoader::LoadLevelAdditive(S::SCENE_POPUP, S::POPUP_AD_REMOVED);
             // The slot is emptied by the request itself, before the scene goes. PreviousScene
             // keeps AdRemoved, because an unload does not write it.
             LevelLoader::UnloadAdditive(S::SCENE_POPUP);
         },
         "", "", "AdRemoved"},
        {"single loads leave both slots",
         [] {
             LevelLoader::LoadLevelAdditive(S::SCENE_POPUP, S::POPUP_AD_REMOVED);
             LevelLoader::LoadLevelAdditive(S::SCENE_NO_INTERNET, S::POPUP_COIN_ADDED);
             LevelLoader::LoadLevel(S::SCENE_MAIN_MENU, S::SCENE_INTRO);
         },
         "AdRemoved", "CoinAdded", "Intro"},
    };
    Scenes({S::SCENE_POPUP, S::SCENE_NO_INTERNET, S::SCENE_STORE, S::SCENE_SETTINGS, S::SCENE_MAIN_MENU});
    for (const auto& c : cases) {
        // The slots are static and would carry over from the case before. PreviousScene needs no
        // reset, because each case makes at least one load, which sets it.
        LevelLoader::activePanel.clear();
        LevelLoader::activePanel2.clear();
        c.steps();
        EXPECT_EQ(LevelLoader::activePanel, c.activePanel) << c.name;
        EXPECT_EQ(LevelLoader::activePanel2, c.activePanel2) << c.name;
        EXPECT_EQ(LevelLoader::PreviousScene, c.previousScene) << c.name;
        // Carries out the requests of this case, so that they do not pile up in the frame of the
        // next one.
        harness.Step();
    }
}

TEST_F(LevelLoaderTest, OpenScenesAreListedInLoadOrderAndDuplicatesCount) {
    Scenes({S::SCENE_MAIN_MENU, S::SCENE_STORE, S::SCENE_SETTINGS});
    // Starts before the first load, so the counts at the end cover the whole test.
    engine::LogCapture log;
    LevelLoader::LoadLevel(S::SCENE_MAIN_MENU, S::SCENE_INTRO);
    LevelLoader::LoadLevelAdditive(S::SCENE_STORE, "");
    LevelLoader::LoadLevelAdditive(S::SCENE_STORE, "");
    EXPECT_EQ(LevelLoader::ActiveScene, Strs{"Services"}) << "loads take effect at the next frame";
    harness.Step();
    EXPECT_EQ(LevelLoader::ActiveScene, (Strs{"MainMenu", "Store", "Store"}))
        << "the single load unloaded Services, then both stores opened";
    EXPECT_EQ(LevelLoader::CurrentScene, "Store");
    // Two stores are open and one call closes just one of them.
    LevelLoader::UnloadAdditive(S::SCENE_STORE);
    harness.Step();
    EXPECT_EQ(LevelLoader::ActiveScene, (Strs{"MainMenu", "Store"}));
    EXPECT_EQ(Loaded(), (Strs{"MainMenu", "Store"}));
    // Scenes that are not open, or closed twice in one frame, are ignored without an error.
    LevelLoader::UnloadAdditive(S::SCENE_SETTINGS);
    LevelLoader::UnloadAdditive(S::SCENE_STORE);
    // One store is left by now, so this second request finds nothing to close when the frame
    // comes.
    LevelLoader::UnloadAdditive(S::SCENE_STORE);
    harness.Step();
    EXPECT_EQ(LevelLoader::ActiveScene, Strs{"MainMenu"});
    EXPECT_EQ(log.Count("QLN_ERROR"), 0);
    EXPECT_EQ(log.Count("[LevelLoader:] LoadLevel: MainMenu prevScene: Intro"), 1);
    EXPECT_EQ(log.Count("[LevelLoader:] LoadLevelAdditive: Store prevScene: "), 2);
    EXPECT_EQ(log.Count("[LevelLoader:] UnloadAdditive: Settings prevScene: "), 1);
    EXPECT_EQ(log.Count("[LevelLoader:] Loaded Scene Store"), 2);
    // The store was asked to close three times but was only open twice, so two lines are right:
    // the extra request logs no unload.
    EXPECT_EQ(log.Count("[LevelLoader:] Unloaded Scene Store"), 2);
}

TEST_F(LevelLoaderTest, PopupClosedAndReopenedInOneFrameLeavesOnlyTheNewOne) {
    int built = 0;
    // Numbers the root object of each popup it builds, so that the tests below can tell the old
    // popup from the new one by Panel1, Panel2 and Panel3.
    engine::SceneManager::Register(S::SCENE_POPUP,
                                   [&built](engine::Scene& s) { s.CreateObject("Panel" + std::to_string(++built)); });
    Scenes({S::SCENE_MAIN_MENU});
    LevelLoader::LoadLevel(S::SCENE_MAIN_MENU, S::SCENE_INTRO);
    LevelLoader::LoadLevelAdditive(S::SCENE_POPUP, S::POPUP_NOT_ENOUGH_COIN);
    harness.Step();
    ASSERT_NE(harness.Find("PopUp/Panel1"), nullptr);
    // A hub button: close the panel on screen, then open another.
    LevelLoader::UnloadAdditive(S::SCENE_POPUP);
    // The old popup is still open at this point and both requests are carried out in the next
    // frame. The unload must take Panel1 and leave the popup that is only now being asked for.
    LevelLoader::LoadLevelAdditive(S::SCENE_POPUP, S::POPUP_UNLOCK_STYLE_EVENT);
    harness.Step();
    EXPECT_EQ(Loaded(), (Strs{"MainMenu", "PopUp"}));
    EXPECT_EQ(harness.Find("PopUp/Panel1"), nullptr);
    EXPECT_NE(harness.Find("PopUp/Panel2"), nullptr);
    EXPECT_EQ(LevelLoader::ActiveScene, (Strs{"MainMenu", "PopUp"}));
    // The unload request empties the slot and the load then fills it. If the slot were emptied
    // once more when the old scene really goes, the new popup would not know which panel to show.
    EXPECT_EQ(LevelLoader::activePanel, "UnlockStyleEvent") << "the new panel's name survives the old one's unload";
    // The other order in one frame: open one more, then close one: the older goes.
    LevelLoader::LoadLevelAdditive(S::SCENE_POPUP, S::POPUP_FEEDBACK);
    // Panel2 is open and Panel3 only requested, so the close goes to Panel2 although it was asked
    // for last.
    LevelLoader::UnloadAdditive(S::SCENE_POPUP);
    harness.Step();
    EXPECT_EQ(harness.Find("PopUp/Panel2"), nullptr);
    EXPECT_NE(harness.Find("PopUp/Panel3"), nullptr);
}

TEST_F(LevelLoaderTest, ActiveSceneIsTheLastSingleLoadUntilItGoes) {
    Scenes({S::SCENE_GAMEPLAY_LOADER, S::SCENE_IN_GAME, S::SCENE_POPUP, S::SCENE_STORE});
    // This single load makes GameplayLoading the active scene, and the two additive loads after it
    // must leave that as it is.
    LevelLoader::LoadLevel(S::SCENE_GAMEPLAY_LOADER, S::SCENE_OFFLINE_EVENTS_LISTS);
    harness.Step();
    LevelLoader::LoadLevelAdditive(S::SCENE_IN_GAME, "");
    LevelLoader::LoadLevelAdditive(S::SCENE_POPUP, S::POPUP_NOT_ENOUGH_SPACE);
    harness.Step();
    EXPECT_EQ(LevelLoader::GetActiveSceneName(), "GameplayLoading") << "additive loads never change it";
    // The loading screen removes itself once its target is open.
    LevelLoader::UnloadAdditive(S::SCENE_GAMEPLAY_LOADER);
    harness.Step();
    // With the single-loaded scene gone, the earliest scene still open takes its place: Ingame was
    // opened before PopUp, so a popup on top does not become the active scene.
    EXPECT_EQ(LevelLoader::ActiveSceneName(), "Ingame");
    LevelLoader::LoadLevelAdditive(S::SCENE_STORE, "");
    harness.Step();
    EXPECT_EQ(LevelLoader::ActiveSceneName(), "Ingame") << "the styling screen's coin store reads Ingame";
}

TEST_F(LevelLoaderTest, NotificationsComeAfterEachLoadAndUnloadAndSurviveABrokenHandler) {
    Scenes({S::SCENE_MAIN_MENU, S::SCENE_SETTINGS});
    std::vector<std::string> seen;
    // Declared ahead of the first handler, which captures it by reference. The real id is filled
    // in below, before any load can raise the handlers.
    int laterId = 0;
    LevelLoader::AddOnSceneLoadedAction([&](const std::string& name) {
        seen.push_back("loaded " + name + " listed " + std::to_string(LevelLoader::ActiveScene.size()));
        // Removes a handler while the notification is still going round. That is why the expected
        // list has "later MainMenu" but no "later Settings".
        if (name == S::SCENE_SETTINGS) LevelLoader::RemoveOnSceneLoadedAction(laterId);
    });
    // Sits between the two recording handlers, so "later MainMenu" can only appear if the loader
    // catches the exception and goes on.
    LevelLoader::AddOnSceneLoadedAction([](const std::string&) { throw std::runtime_error("screen broke"); });
    laterId = LevelLoader::AddOnSceneLoadedAction([&](const std::string& name) { seen.push_back("later " + name); });
    LevelLoader::AddOnSceneUnloadedAction([&](const std::string& name) { seen.push_back("unloaded " + name); });
    engine::LogCapture log;
    LevelLoader::LoadLevel(S::SCENE_MAIN_MENU, S::SCENE_INTRO);
    harness.Step();
    LevelLoader::LoadLevelAdditive(S::SCENE_SETTINGS, "");
    harness.Step();
    LevelLoader::UnloadAdditive(S::SCENE_SETTINGS);
    harness.Step();
    // MainMenu sees 0 listed scenes because Services has already left the list and MainMenu is not
    // yet in it. Settings sees 1, which is MainMenu.
    EXPECT_EQ(seen, (Strs{"unloaded Services", "loaded MainMenu listed 0", "later MainMenu", "loaded Settings listed 1",
                          "unloaded Settings"}))
        << "raised before the list changes; a handler removed by an earlier one is skipped";
    // The broken handler runs for both loads, MainMenu and Settings, and is not dropped after the
    // first failure.
    EXPECT_EQ(log.Count("[LevelLoader:] a scene-loaded handler threw: screen broke"), 2);
}

}  // namespace
