// What a player sees of the start-up path: the preloader, the intro (filling, offline and
// its exit panel), the loading overlay, the gameplay loading screen and the tutorial, in
// English, Arabic, Hindi and Thai, compared with the reference pictures beside this file
// (a small tolerance covers font hinting). LOOKDUEL_WRITE_REFERENCES=1 writes them afresh.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "StartUpFixture.h"
#include "core/NetworkStatus.h"
#include "engine/HarnessDraw.h"
#include "engine/Log.h"
#include "core/GameManager.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/render/PixelImage.h"
#include "shell/IntroScene.h"
#include "shell/GameplayLoading.h"
#include "shell/IntroScript.h"
#include "shell/LoadingScenes.h"
#include "shell/PreloaderScene.h"
#include "core/Strings.h"
#include "shell/TutorialScene.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"
#include "support/ReferencePicture.h"

namespace {

using namespace engine;

// Draws the start-up screens at a fixed size and holds them against one stored picture per screen
// and language. SetUp pins what could change a picture between runs, such as the random seed, the
// network state and the language, then registers the scene builders. Each test steps the harness
// to a chosen moment, calls Check with a picture name and lets ExpectKnownKeys look through the
// labels. A log capture opened first makes an error logged on the way fail the test.
constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
// Out of 540 x 960 = 518400 pixels this allows about 0.3 percent to differ by more than the
// channel tolerance.
constexpr long kMaxDifferingPixels = 1500;

class StartUpScreens : public StartUpFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // Boot has to come first: it clears the scene registry, so builders registered earlier
        // would be lost. The loader is asked for because the tests open scenes through
        // LevelLoader.
        Boot(true);
        Random::InitState(7);
        // This counter is static and carries over from one test to the next, so it is set back
        // both here and in TearDown.
        FillProgressBar::SessionCounter = 0;
        NetworkStatus::SetOverrideForTests(NetworkStatus::ReachableViaLocalAreaNetwork);
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        TextLocalization::SelectLanguage(GetParam());
        SceneManager::Register(Strings::SCENE_INTRO, BuildIntroScene);
        SceneManager::Register(Strings::SCENE_LOADING, BuildLoadingScene);
        SceneManager::Register(Strings::SCENE_GAMEPLAY_LOADER, BuildGameplayLoadingScene);
        SceneManager::Register(Strings::SCENE_TUTORIAL, BuildTutorialScene);
        // A flat colour takes the hub's place, so pictures of overlays don't depend on how the
        // real hub looks.
        SceneManager::Register(Strings::SCENE_MAIN_MENU, [](Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            canvas.AddComponent<engine::Image>().color = {0.55f, 0.75f, 0.85f, 1};
        });
        Scenes({Strings::SCENE_ONLINE_EVENTS_LISTS, "Target"});
    }
    void TearDown() override {
        NetworkStatus::SetOverrideForTests(std::nullopt);
        FillProgressBar::SessionCounter = 0;
        TextLocalization::ResetForTests();
        StartUpFixture::TearDown();
    }
    // The language is part of the file name: "intro_filling" under Arabic becomes
    // reference/intro_filling_Arabic.png. The folder is found from this source file's own path, so
    // the source tree must be at hand when the test runs.
    void Check(const std::string& name) {
        const PixelImage got = m_draw.CaptureFrame();
        ASSERT_EQ(got.width, kWidth);
        const auto file =
            std::filesystem::path(__FILE__).parent_path() / "reference" / (name + "_" + GetParam() + ".png");
        // A writing run returns before the comparison, so its passing says only that the pictures
        // were saved. The value has to begin with 1; another value or an unset variable compares
        // as usual.
        if (const char* write = std::getenv("LOOKDUEL_WRITE_REFERENCES"); write && *write == '1') {
            ASSERT_TRUE(SavePng(got, file));
            return;
        }
        auto want = LoadPng(file);
        // A picture that can't be loaded fails the test instead of skipping it, so a new screen or
        // language needs its reference written first.
        ASSERT_TRUE(want) << file;
        ImageDiff d = CompareImages(got, *want, kChannelTolerance);
        EXPECT_TRUE(d.sameSize) << name;
        EXPECT_LE(d.differingPixels, kMaxDifferingPixels)
            << file << ": largest channel difference " << d.maxChannelDelta;
        // A short changed word can stay below the pixel limit, so the texts get a check of their
        // own.
        testing_support::ExpectTextsMatchReference(got, file, kChannelTolerance);
    }
    // Every localised label of the open scenes names a key of the table (no bare keys).
    static void ExpectKnownKeys() {
        // Passing true takes in inactive children too, so labels on panels not yet shown are
        // checked. Labels with an empty key are passed over.
        for (Scene* scene : SceneManager::LoadedScenes())
            for (GameObject* root : scene->Roots())
                for (TextLocalize* t : root->GetComponentsInChildren<TextLocalize>(true))
                    if (!t->key.empty()) {
                        EXPECT_TRUE(TextLocalization::Exists(t->key)) << t->key << " in " << scene->name();
                    }
    }
    // Holds on to the harness of the base class, which is built before this member and destroyed
    // after it.
    HarnessDraw m_draw{harness, kWidth, kHeight};
};

TEST_P(StartUpScreens, IntroFillingOfflineAndItsExitPanel) {
    LogCapture log;
    LevelLoader::LoadLevel(Strings::SCENE_INTRO, Strings::SCENE_PRELOADER);
    harness.StepSeconds(3.2f);
    Check("intro_filling");
    // The connection is dropped with the bar partly filled, and two seconds are given for the
    // offline panel to appear before Retry is tapped.
    NetworkStatus::SetOverrideForTests(NetworkStatus::NotReachable);
    harness.StepSeconds(2.0f);
    ASSERT_TRUE(harness.Tap("Intro/Canvas/NoInternetUI/Panel/Retry"));
    // No step between the tap and the picture: it is meant to catch the state while the connection
    // is being checked.
    Check("intro_offline_checking");
    harness.PressBack();
    harness.Step();
    Check("intro_exit");
    ExpectKnownKeys();
    EXPECT_FALSE(log.Contains(std::string(kErrorPrefix)));
}

TEST_P(StartUpScreens, LoadingOverlayOverTheHub) {
    LogCapture log;
    QLN::GameManager::Instance().MainMenuScreenNum = 1;
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, "");
    harness.Step();
    LevelLoader::LoadLevelAdditive(Strings::SCENE_LOADING, "");
    harness.Step();  // shown, the hand-over asked for the next frame
    Check("loading_overlay");
    ExpectKnownKeys();
    EXPECT_FALSE(log.Contains(std::string(kErrorPrefix)));
}

TEST_P(StartUpScreens, GameplayLoadingAndTheTutorial) {
    LogCapture log;
    GameplayLoading::LoadScene("Target", Strings::SCENE_MAIN_MENU);
    harness.Step(3);
    Check("gameplay_loading");
    ExpectKnownKeys();
    // Loading the hub replaces the loading screen, so the tutorial is pictured over the flat
    // colour alone.
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, "");
    harness.Step();
    LevelLoader::LoadLevelAdditive(Strings::SCENE_TUTORIAL, "");
    harness.Step();
    Check("tutorial_step1");
    ExpectKnownKeys();
    EXPECT_FALSE(log.Contains(std::string(kErrorPrefix)));
}

// The language becomes the end of the test name, where gtest accepts only letters, digits and
// underscores. Four languages with six pictures each need 24 reference files.
INSTANTIATE_TEST_SUITE_P(Languages, StartUpScreens, testing::Values("English", "Arabic", "Hindi", "Thai"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
