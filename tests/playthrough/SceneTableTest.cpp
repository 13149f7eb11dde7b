// The game's scene table: every scene has its builder, a table that lacks one is refused at
// registration, and a scene asked for by name opens where a player meets it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "core/Strings.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "shell/ShellFixture.h"

namespace {

using Strs = std::vector<std::string>;

// Tests the scene registry in two ways: what registration accepts, and what is loaded after a
// scene is opened by name. The registration tests empty the static registry before they fill it,
// so IsRegistered reports only the result of their own call, and a builder that does nothing is
// enough for them. The opening test walks one table of scenes within a single session and compares
// the loaded scenes in order, so each case has to start from the same place.
void BuildNothing(engine::Scene&) {}

TEST(SceneTable, EveryNameOfTheTableGetsItsBuilder) {
    engine::SceneManager::ClearRegistry();
    RegisterScenes(engine::SceneManager::Instance());
    for (const char* name : Strings::ALL_SCENES) EXPECT_TRUE(engine::SceneManager::IsRegistered(name)) << name;
    engine::SceneManager::ClearRegistry();
}

TEST(SceneTable, ANameWithoutABuilderIsAnErrorAtRegistrationAndNothingIsRegistered) {
    engine::SceneManager::ClearRegistry();
    const char* const names[] = {Strings::SCENE_MAIN_MENU, Strings::SCENE_STORE, Strings::SCENE_PROFILE};
    // The missing builder belongs to the middle name. A table that registered names as it went
    // would already hold the main menu when it failed, which the loop at the end would catch.
    const SceneBuilders builders = {{Strings::SCENE_MAIN_MENU, &BuildNothing}, {Strings::SCENE_PROFILE, &BuildNothing}};
    engine::LogCapture log;
    try {
        RegisterSceneTable(engine::SceneManager::Instance(), names, builders);
        ADD_FAILURE() << "a table without the store's builder was registered";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("'Store'"), std::string::npos) << e.what();
    }
    // The refusal has to be both thrown and logged, and logged exactly once.
    EXPECT_EQ(log.Count("QLN_ERROR"), 1);
    EXPECT_TRUE(log.Contains("'Store'"));
    for (const char* name : names) EXPECT_FALSE(engine::SceneManager::IsRegistered(name)) << name;
}

class SceneByName : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        for (const char* name : Strings::ALL_SCENES) Scenes({name});
    }
};

TEST_F(SceneByName, EveryScreenOpensOverWhatAPlayerSeesUnderIt) {
    struct Case {
        const char* scene;
        Strs loaded;  // the scenes loaded once it is open, in load order
    };
    const std::vector<Case> cases = {
        {"MainMenu", {"MainMenu"}},
        {"OfflineEventsLists", {"OfflineEventsLists"}},
        {"OnlineEventsLists", {"OnlineEventsLists"}},
        {"specialEventsLists", {"specialEventsLists"}},
        {"SpecialEvents", {"SpecialEvents"}},
        {"GameplayLoading", {"GameplayLoading"}},
        {"Ingame", {"Ingame"}},
        {"CompareScreen", {"CompareScreen"}},
        {"ScoreScene", {"ScoreScene"}},
        {"PopUp", {"MainMenu", "PopUp"}},
        {"NoInternet", {"MainMenu", "NoInternet"}},
        {"Store", {"MainMenu", "Store"}},
        {"Settings", {"MainMenu", "Settings"}},
        {"Loading", {"MainMenu", "Loading"}},
        {"Profile", {"MainMenu", "Profile"}},
        {"Tutorial", {"MainMenu", "Tutorial"}},
        {"DailyReward", {"MainMenu", "DailyReward"}},
        {"Rewards", {"MainMenu", "Rewards"}},
        {"PromotionPopUp", {"MainMenu", "PromotionPopUp"}},
        {"AssetPurchase", {"CompareScreen", "AssetPurchase"}},
        {"AssetDownloader", {"OfflineEventsLists", "AssetDownloader"}},
        {"OpponentSearch", {"OnlineEventsLists", "OpponentSearch"}},
        {"ConsentPopup", {"MainMenu", "ConsentPopup"}},
        {"MoreDesigns", {"MainMenu", "Profile", "MoreDesigns"}},
    };
    // The table has 24 rows, so ALL_SCENES must hold 26 names. A scene added there without a row
    // here stops the test before any scene is opened.
    ASSERT_EQ(cases.size() + 2, Strings::ALL_SCENES.size()) << "every scene but the preloader and the intro";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Going back to the intro keeps one case's scenes out of the next one's list, which is
        // compared exactly.
        LevelLoader::LoadLevel(Strings::SCENE_INTRO, Strings::SCENE_PRELOADER);
        harness.Step(2);
        OpenAsPlayer(c.scene);
        harness.Step(2);
        EXPECT_EQ(Loaded(), c.loaded);
        // More than one loaded scene means this one lies over another: Store expects a popup,
        // MainMenu alone expects null.
        EXPECT_EQ(PopupSceneOver(c.scene) != nullptr, c.loaded.size() > 1);
    }
}

}  // namespace
