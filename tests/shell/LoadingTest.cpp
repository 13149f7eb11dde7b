// The loading screens: the gameplay loading sequence and its time-out, the "Loading"
// overlay's texts and hand-over, and the two loading widgets.
#include <string>

#include "StartUpFixture.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "shell/GameplayLoading.h"
#include "shell/LoadingScenes.h"
#include "shell/LoadingScript.h"
#include "shell/LoadingWidgets.h"
#include "core/Strings.h"
#include "ui/TextLocalize.h"

namespace {

// A target scene that reports ready in its start step, as the event lists do.
class ReportsReady : public engine::Component {
public:
    // This flag is what the gameplay loading screen waits for. It lives in the game manager and
    // not in the scene, so it has to be cleared before a test starts.
    void Start() override { QLN::GameManager::Instance().IsSceneLoadingDone = true; }
};

// A profile with no data to wait for: it takes the loading overlay away in its start step.
class TakesTheOverlayAway : public engine::Component {
public:
    // Closes the overlay by scene name, so the component needs no link to the overlay that opened
    // its scene.
    void Start() override { LevelLoader::UnloadAdditive(Strings::SCENE_LOADING); }
};

// The loading screens come from their real builders, while their targets are small scenes whose
// only part is to report ready, to stay silent or to take the overlay away. Each test starts on
// "Lists", the screen to be left.
class Loading : public StartUpFixture {
protected:
    void SetUp() override {
        Boot(true);
        // These values sit in a singleton and in statics, so they outlast a test. A ready flag
        // left at true would end the next loading before its target had reported.
        QLN::GameManager::Instance().IsSceneLoadingDone = false;
        QLN::GameManager::Instance().MainMenuScreenNum = 0;
        QLNGameConstants::openProfile = false;
        engine::SceneManager::Register(Strings::SCENE_GAMEPLAY_LOADER, BuildGameplayLoadingScene);
        engine::SceneManager::Register(Strings::SCENE_LOADING, BuildLoadingScene);
        engine::SceneManager::Register("Ready",
                                       [](engine::Scene& s) { s.CreateObject("Root").AddComponent<ReportsReady>(); });
        Scenes(
            {"Silent", "Lists", Strings::SCENE_MAIN_MENU, Strings::SCENE_ONLINE_EVENTS_LISTS, Strings::SCENE_PROFILE});
        // The step is needed for the load to take effect, so that "Lists" is really open when a
        // test replaces it.
        LevelLoader::LoadLevel("Lists", "");
        harness.Step();
    }
    // Opens nothing, it tells whether the scene is open. It asks the engine and not LevelLoader's
    // own list, so the answer does not depend on that bookkeeping.
    static bool Open(const char* scene) { return engine::SceneManager::GetSceneByName(scene) != nullptr; }
};

TEST_F(Loading, GameplayLoadingReplacesTheScreenLoadsTheTargetAndLeavesWhenItIsReady) {
    int done = 0;
    GameplayLoading::LoadScene("Ready", "Lists", [&] { ++done; });
    harness.Step();
    EXPECT_TRUE(Open(Strings::SCENE_GAMEPLAY_LOADER));
    EXPECT_FALSE(Open("Lists"));
    // The target is already named as the current scene while the loading screen is still up.
    EXPECT_EQ(LevelLoader::CurrentScene, "Ready");
    EXPECT_EQ(LevelLoader::PreviousScene, "Lists");
    // Holds the scenes that were open when the loading began, here only the one being left.
    EXPECT_EQ(GameplayLoading::m_ActiveScenes, (std::vector<std::string>{"Lists"}));
    ASSERT_EQ(Events("display_loading_screen").size(), 1u);
    EXPECT_EQ(Events("display_loading_screen")[0].Param("source"), "ingame_back_button");
    ASSERT_TRUE(harness.StepUntil([&] { return done > 0; }, 30));
    // Two more frames let the loading screen's unload take effect, and would also show a callback
    // that runs twice.
    harness.Step(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Open(Strings::SCENE_GAMEPLAY_LOADER));
    EXPECT_TRUE(Open("Ready"));
    EXPECT_EQ(LevelLoader::GetActiveSceneName(), "Ready");
    // The target set this to true and the loading screen has set it back, so the next loading
    // waits for its own target.
    EXPECT_FALSE(QLN::GameManager::Instance().IsSceneLoadingDone);
    // The text number is not fixed, so the test checks only its range of 1 to 5.
    EXPECT_GE(GameplayLoading::LoadingTextID, 1);
    EXPECT_LE(GameplayLoading::LoadingTextID, 5);
}

TEST_F(Loading, ATargetThatNeverReportsReadyIsShownAfterTheTimeOutWithALogLine) {
    int done = 0;
    GameplayLoading::LoadScene("Silent", "Lists", [&] { ++done; });
    harness.StepSeconds(1.0f);
    ASSERT_NE(GameplayLoading::instance, nullptr);
    // The bar holds at 0.9 while the target has not reported.
    EXPECT_FLOAT_EQ(GameplayLoading::instance->m_ProgressImage->Value(), 0.9f);
    EXPECT_EQ(done, 0);
    engine::LogCapture log;
    // One second has already gone by, so a full time-out on top of it ends safely past the limit.
    harness.StepSeconds(GameplayLoading::kReadyTimeoutSeconds);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Open(Strings::SCENE_GAMEPLAY_LOADER));
    EXPECT_TRUE(Open("Silent"));
    EXPECT_TRUE(log.Contains("Silent did not report ready"));
}

TEST_F(Loading, TheOverlayShowsTheTextOfTheHubEntryAndHandsOverToTheStyleEvents) {
    struct Case {
        int screen;
        bool loading, vote, winner;
    };
    // Screen 3 shows the vote text, 4 the winner text and 1 the general loading text, and the
    // other two texts must be off each time.
    for (Case c : {Case{3, false, true, false}, Case{4, false, false, true}, Case{1, true, false, false}}) {
        SCOPED_TRACE(c.screen);
        QLN::GameManager::Instance().MainMenuScreenNum = c.screen;
        LevelLoader::LoadLevelAdditive(Strings::SCENE_LOADING, "");
        harness.Step();
        ASSERT_NE(LoadingScript::Instance, nullptr);
        // This reference is good only until the next step, in which the overlay closes. The checks
        // on its texts therefore come before that step.
        const LoadingScript& overlay = *LoadingScript::Instance;
        EXPECT_EQ(overlay.loadingText->gameObject().ActiveSelf(), c.loading);
        EXPECT_EQ(overlay.voteText->gameObject().ActiveSelf(), c.vote);
        EXPECT_EQ(overlay.winnerText->gameObject().ActiveSelf(), c.winner);
        int titles = 0;
        // Adds up the flags, so exactly one title must be on, whichever it is.
        for (auto* t : overlay.loadingTextAtr) titles += t->ActiveSelf();
        EXPECT_EQ(titles, 1);
        const std::string key = overlay.loadingText->gameObject().GetComponent<TextLocalize>()->key;
        // Searching backwards from position 0 can only match at the start, so this tests for the
        // prefix and leaves the rest of the key open.
        EXPECT_EQ(key.rfind("loadingtext_", 0), 0u) << key;
        harness.Step();
        EXPECT_TRUE(Open(Strings::SCENE_ONLINE_EVENTS_LISTS));
        EXPECT_FALSE(Open(Strings::SCENE_LOADING));
        EXPECT_EQ(LevelLoader::PreviousScene, Strings::SCENE_MAIN_MENU);
    }
}

TEST_F(Loading, OnTheWayToTheProfileTheOverlayOpensItAndStays) {
    QLNGameConstants::openProfile = true;
    LevelLoader::LoadLevelAdditive(Strings::SCENE_LOADING, "");
    harness.Step(2);
    EXPECT_TRUE(Open(Strings::SCENE_PROFILE));
    EXPECT_TRUE(Open(Strings::SCENE_LOADING));
    // The flag is used up by the overlay, so the next hub entry does not lead to the profile
    // again.
    EXPECT_FALSE(QLNGameConstants::openProfile);
    ASSERT_NE(LoadingScript::Instance, nullptr);
    EXPECT_TRUE(LoadingScript::Instance->loadindTxt->ActiveSelf());
    // The back key (through the dispatcher's hook) closes it.
    ASSERT_NE(ScreenPresence::Hooks(ScreenClass::LoadingScript), nullptr);
    // Calls the hook directly where other tests press the key, so what is covered here is the
    // overlay's own answer to it.
    ScreenPresence::Hooks(ScreenClass::LoadingScript)->back();
    harness.Step(2);
    EXPECT_FALSE(Open(Strings::SCENE_LOADING));
}

TEST_F(Loading, TheProfileOverlayEndsWhenTheProfileTakesItAwayOrIsClosed) {
    struct Case {
        const char* what;
        bool takesItAway;  // a profile with no data to wait for
    };
    for (const Case c : {Case{"profile takes it away", true}, Case{"profile closes before its data", false}}) {
        SCOPED_TRACE(c.what);
        // Both branches register the profile anew. The second case needs the plain scene back, or
        // the component of the first would still take the overlay away.
        if (c.takesItAway)
            engine::SceneManager::Register(Strings::SCENE_PROFILE, [](engine::Scene& s) {
                s.CreateObject("Canvas").AddComponent<TakesTheOverlayAway>();
            });
        else Scenes({Strings::SCENE_PROFILE});
        // Has to be set in each pass, because the overlay clears it when it opens the profile.
        QLNGameConstants::openProfile = true;
        LevelLoader::LoadLevelAdditive(Strings::SCENE_LOADING, "");
        harness.Step(3);
        ASSERT_TRUE(Open(Strings::SCENE_PROFILE));
        if (!c.takesItAway) {
            EXPECT_TRUE(Open(Strings::SCENE_LOADING)) << "still waiting for the profile's data";
            // The profile goes before its data has come, so nothing is left to take the overlay
            // away and it has to end along with the profile.
            LevelLoader::UnloadAdditive(Strings::SCENE_PROFILE);
            harness.Step(3);
            EXPECT_FALSE(Open(Strings::SCENE_PROFILE));
        }
        EXPECT_FALSE(Open(Strings::SCENE_LOADING));
        EXPECT_EQ(LoadingScript::Instance, nullptr);
        // Tidies up after the first case. In the second the profile is already closed, and closing
        // a scene that is not open is ignored.
        LevelLoader::UnloadAdditive(Strings::SCENE_PROFILE);
        harness.Step(2);
    }
}

TEST_F(Loading, TheCancelControlGoesBackToTheFirstHubScreen) {
    QLNGameConstants::openProfile = true;  // so the overlay stays up
    LevelLoader::LoadLevelAdditive(Strings::SCENE_LOADING, "");
    harness.Step();
    ASSERT_TRUE(harness.Tap("Loading/Canvas/Panel/Cancel"));
    harness.Step();
    EXPECT_FALSE(Open(Strings::SCENE_LOADING));
    // SetUp put 0 here, so the 1 comes from the cancel control.
    EXPECT_EQ(QLN::GameManager::Instance().MainMenuScreenNum, 1);
}

TEST(LoadingWidgets, TheTipsCycleOneToFourFromAnyStart) {
    engine::Harness h;
    engine::SceneManager::Register("W", [](engine::Scene&) {});
    auto& root = engine::SceneManager::LoadSceneNow("W")->CreateObject("Root");
    auto& label = root.CreateChild("Text").AddComponent<engine::Label>();
    auto& tips = root.AddComponent<LoadingAssetsTextDisplay>();
    // The label is linked before the first step, so that the component has it when it starts.
    tips.textBox = &label;
    h.Step();
    ASSERT_GE(tips.iter, 1);
    ASSERT_LE(tips.iter, 4);
    // The start is only known to lie between 1 and 4, so the test fixes it at 3. Each call shows
    // the current tip and then moves on: 3, 4, back to 1, 2, 3. Five calls cover the wrap and one
    // full round.
    tips.iter = 3;
    std::vector<std::string> keys;
    for (int i = 0; i < 5; ++i) {
        tips.DisplayText();
        keys.push_back(label.gameObject().GetComponent<TextLocalize>()->key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"preloader_text_3", "preloader_text_4", "preloader_text_1",
                                              "preloader_text_2", "preloader_text_3"}));
    h.App().Shutdown();
    engine::SceneManager::ClearRegistry();
}

TEST(LoadingWidgets, TheFillGoesUpAndDownAndStandsStillAtSpeedZero) {
    engine::Harness h;
    engine::SceneManager::Register("W", [](engine::Scene&) {});
    auto& root = engine::SceneManager::LoadSceneNow("W")->CreateObject("Root");
    auto& fill = root.CreateChild("Fill").AddComponent<engine::Image>();
    fill.fillAmount = 0.25f;
    // The parent is off while the component is added and its fields are filled, so it is not
    // enabled before image, type and speed are in place.
    root.SetActive(false);
    auto& anim = root.AddComponent<LoadingAnim>();
    anim.m_loadingImage = &fill;
    anim.m_type = LoadingType::Filled;
    anim.m_speed = 0.0f;
    root.SetActive(true);
    h.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.25f);
    EXPECT_TRUE(fill.gameObject().ActiveSelf());
    // Switching the parent off and on enables the component again, this time with a speed and an
    // empty image.
    root.SetActive(false);
    anim.m_speed = 1.0f;
    fill.fillAmount = 0.0f;
    root.SetActive(true);
    // At speed 1 the image is full after about one second, so at 1.1 s the direction has just
    // turned.
    h.StepSeconds(1.1f);
    EXPECT_FALSE(anim.clockwise);  // full, now emptying
    h.StepSeconds(0.5f);
    // Half a second later the fill should be near 0.4, so the limit of 0.7 leaves room for
    // differences in frame timing while still ruling out an image that stayed full.
    EXPECT_LT(fill.fillAmount, 0.7f);
    h.App().Shutdown();
    engine::SceneManager::ClearRegistry();
}

}  // namespace
