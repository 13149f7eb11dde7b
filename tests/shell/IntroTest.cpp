// The intro: the timed bar and its hand-over to the hub, the later visits' tap control,
// the offline panel and its retries, the exit panel on the back key, the art layout.
#include <string>

#include "StartUpFixture.h"
#include "core/NetworkStatus.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "shell/IntroScene.h"
#include "shell/IntroScript.h"
#include "core/Strings.h"

namespace {

using C = QLNGameConstants;

// Every test opens the intro through Open, then moves time on with the harness and looks at the
// scene, the recorded events and the static game state. That state outlives a single test, which
// is why SetUp and TearDown both put parts of it back.
class Intro : public StartUpFixture {
protected:
    void SetUp() override {
        Boot(true);
        // The counter decides between the timed bar and the tap control, so a value left by an
        // earlier test would open the wrong variant. Zero gives the first visit with the bar.
        FillProgressBar::SessionCounter = 0;
        C::isLoading = false;
        engine::SceneManager::Register(Strings::SCENE_INTRO, BuildIntroScene);
        Scenes({Strings::SCENE_MAIN_MENU});
    }
    void TearDown() override {
        // An empty optional takes the override away, so a test that forced the network on or off
        // does not decide what the next one sees.
        NetworkStatus::SetOverrideForTests(std::nullopt);
        FillProgressBar::SessionCounter = 0;
        StartUpFixture::TearDown();
    }
    // The load is only a request until the next frame, so the step has to come before the check on
    // the instance. The return type must stay void, because ASSERT_NE leaves the function with a
    // plain return.
    void Open() {
        LevelLoader::LoadLevel(Strings::SCENE_INTRO, Strings::SCENE_PRELOADER);
        harness.Step();
        ASSERT_NE(IntroScript::instance, nullptr);
    }
    // Reads the slider on its scale of 0 to 100. The object is used without a null check, so call
    // this only while the intro is open, not after the hub has replaced it.
    float Bar() const {
        return harness.Find("Intro/Canvas/ProgressBarHolder/ProgressBar")->GetComponent<engine::Slider>()->Value();
    }
    // The path is relative to the intro's canvas. An object that is not found gives false just
    // like one that is switched off, so false alone does not prove that the object exists.
    bool Shown(const char* path) const {
        auto* go = harness.Find(std::string("Intro/Canvas/") + path);
        return go && go->ActiveSelf();
    }
    static bool OnHub() { return LevelLoader::GetActiveSceneName() == Strings::SCENE_MAIN_MENU; }
    // Adds one for each event in which action, status and source all match. Status is "1" with a
    // network and "0" without, and the fixed source leaves out the same event when another screen
    // sends it.
    int NoInternetEvents(const std::string& action, const std::string& status) const {
        int n = 0;
        for (const auto& e : Events("display_no_internet"))
            n += e.Param("action") == action && e.Param("status") == status && e.Param("source") == "IntroScreen";
        return n;
    }
};

TEST_F(Intro, TheBarFillsBy35ASecondAndTheHubOpensAfterTheOnlineCheck) {
    NetworkStatus::SetOverrideForTests(NetworkStatus::ReachableViaLocalAreaNetwork);
    auto& gm = QLN::GameManager::Instance();
    // All of these flags start as true so that the check near the end can show that the intro
    // clears them.
    gm.doOpenStyleDiary = gm.fromIngame = gm.doOpenVoting = true;
    GameDatas::isSetting = true;
    Open();
    // Each sample lies a tenth of a second before or after a whole second, so it does not depend
    // on the exact frame of a change. The bar gains 35 at about 2, 3 and 4 s: 35, 70, then 105,
    // which is capped at 100.
    const struct { float at, bar; } timeline[] = {{1.9f, 0}, {2.1f, 35}, {3.1f, 70}, {4.1f, 100}};
    float now = 0;
    for (auto t : timeline) {
        // The harness takes a duration and not a point in time, so the steps here are 1.9, 0.2,
        // 1.0 and 1.0 seconds.
        harness.StepSeconds(t.at - now);
        now = t.at;
        EXPECT_FLOAT_EQ(Bar(), t.bar) << "at " << t.at << " s";
    }
    // From 4.1 s this steps 1.3 s to 5.4 s, just short of the hand-over at 5.5 s. The next 0.2 s
    // passes it.
    harness.StepSeconds(5.4f - now);  // the check at 5 s, the hub half a second later
    EXPECT_FALSE(OnHub());
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(OnHub());
    EXPECT_EQ(LevelLoader::PreviousScene, Strings::SCENE_INTRO);
    EXPECT_EQ(FillProgressBar::SessionCounter, 1);
    EXPECT_FALSE(gm.doOpenStyleDiary || gm.fromIngame || gm.doOpenVoting || GameDatas::isSetting);
    EXPECT_EQ(C::FTUEIntro(), 1);
    EXPECT_EQ(C::ftue_intro_shown(), 1);
    const auto ftue = Events("display_ftue_intro_screen");
    // The size is asserted first because the next lines index both entries. The second one has the
    // action "tap" although nobody taps here: the bar's own hand-over is recorded that way.
    ASSERT_EQ(ftue.size(), 2u);
    EXPECT_EQ(ftue[0].Param("action"), "shown");
    EXPECT_EQ(ftue[1].Param("action"), "tap");
    EXPECT_EQ(Events("screen").at(0).Param("tap_to_continue"), "tap");
}

TEST_F(Intro, ALaterVisitShowsTheTapControlInsteadOfTheBar) {
    NetworkStatus::SetOverrideForTests(NetworkStatus::ReachableViaLocalAreaNetwork);
    // One is the value that a finished first visit leaves behind, and together with the stored
    // intro flag it makes this a later visit.
    FillProgressBar::SessionCounter = 1;
    C::FTUEIntro(1);
    Open();
    EXPECT_TRUE(Shown("TapToContinueHolder/TapToContinue"));
    EXPECT_FALSE(Shown("ProgressBarHolder/ProgressBar"));
    // Eight seconds is well past the 5.5 s at which the bar would have opened the hub.
    harness.StepSeconds(8.0f);
    EXPECT_FALSE(OnHub());  // nothing leads on by itself
    ASSERT_TRUE(harness.Tap("Intro/Canvas/TapToContinueHolder/TapToContinue"));
    harness.StepSeconds(0.6f);
    EXPECT_TRUE(OnHub());
    EXPECT_TRUE(Events("display_ftue_intro_screen").size() == 1);  // the tap is not a first-time tap
}

TEST_F(Intro, OfflineItShowsItsPanelAndRetryPollsThreeTimesThenWaitsForAnotherTap) {
    NetworkStatus::SetOverrideForTests(NetworkStatus::NotReachable);
    Open();
    // The network check runs at 5 s, so the panel is up by 5.2 s.
    harness.StepSeconds(5.2f);
    EXPECT_TRUE(Shown("NoInternetUI"));
    EXPECT_EQ(NoInternetEvents("shown", "0"), 1);
    ASSERT_TRUE(harness.Tap("Intro/Canvas/NoInternetUI/Panel/Retry"));
    EXPECT_TRUE(Shown("NoInternetUI/Panel/CheckingInternetUI"));
    // The checking sign is still up 2.5 s after the tap and gone at 3.5 s, so the two samples
    // enclose the moment when polling ends.
    harness.StepSeconds(2.5f);
    EXPECT_TRUE(Shown("NoInternetUI/Panel/CheckingInternetUI"));
    harness.StepSeconds(1.0f);  // the fourth poll gives up
    EXPECT_FALSE(Shown("NoInternetUI/Panel/CheckingInternetUI"));
    EXPECT_FLOAT_EQ(IntroScript::instance->time, 0.0f);
    EXPECT_TRUE(Shown("NoInternetUI"));
    // One tap gives one event, however many polls follow it.
    EXPECT_EQ(NoInternetEvents("tap", "0"), 1);
    EXPECT_FALSE(OnHub());
    // Back online, the next retry leads on two seconds later.
    NetworkStatus::SetOverrideForTests(NetworkStatus::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(harness.Tap("Intro/Canvas/NoInternetUI/Panel/Retry"));
    EXPECT_EQ(NoInternetEvents("tap", "1"), 1);
    // The samples at 1.8 s and 2.2 s after the tap enclose the two-second delay.
    harness.StepSeconds(1.8f);
    EXPECT_FALSE(OnHub());
    harness.StepSeconds(0.4f);
    EXPECT_TRUE(OnHub());
}

TEST_F(Intro, ARetryOnlineAfterTheNormalHandOverStillLoadsTheHubOnce) {
    NetworkStatus::SetOverrideForTests(NetworkStatus::ReachableViaLocalAreaNetwork);
    Open();
    harness.StepSeconds(5.1f);  // the hand-over is scheduled
    // The normal hand-over is due at about 5.5 s, and this retry at 5.1 s would lead on at about
    // 7.1 s. Stepping three more seconds, to 8.1 s, gives both the time to load the hub, so a
    // count of one shows that the second does not load it again.
    IntroScript::instance->retryClicked();
    int hubLoads = 0;
    LevelLoader::AddOnSceneLoadedAction([&](const std::string& s) { hubLoads += s == Strings::SCENE_MAIN_MENU; });
    harness.StepSeconds(3.0f);
    EXPECT_EQ(hubLoads, 1);
}

TEST_F(Intro, TheBackKeyTogglesTheExitPanelUnlessASceneIsLoading) {
    Open();
    EXPECT_FALSE(Shown("ExitPanel"));
    // The key press is followed by a step because the panel is checked after the frame that
    // handles it.
    harness.PressBack();
    harness.Step();
    EXPECT_TRUE(Shown("ExitPanel"));
    harness.PressBack();
    harness.Step();
    EXPECT_FALSE(Shown("ExitPanel"));
    C::isLoading = true;
    harness.PressBack();
    harness.Step();
    EXPECT_FALSE(Shown("ExitPanel"));
    C::isLoading = false;
    // Had the blocked press still flipped the panel's state, this one would close the panel
    // instead of opening it.
    harness.PressBack();
    harness.Step();
    ASSERT_TRUE(Shown("ExitPanel"));
    ASSERT_TRUE(harness.Tap("Intro/Canvas/ExitPanel/Panel/No"));
    EXPECT_FALSE(Shown("ExitPanel"));
}

TEST_F(Intro, EnablingMovesTheFirstTimeStage) {
    struct Case {
        int levels, before, after;
    };
    // Levels played count only at stage 0, where 3 levels move it to 10 and none leave it at 0.
    // Stage 4 goes to 5 with or without levels, and stage 7 stays.
    for (Case c : {Case{3, 0, 10}, Case{0, 4, 5}, Case{0, 0, 0}, Case{2, 4, 5}, Case{1, 7, 7}}) {
        C::LevelsPlayed(c.levels);
        C::FTUE(c.before);
        Open();
        EXPECT_EQ(C::FTUE(), c.after) << c.levels << " levels, stage " << c.before;
        // Another scene has to replace the intro, so that the next Open builds a new script and
        // its enabling step runs again with the next case's values.
        Scenes({"Away"});
        engine::SceneManager::LoadScene("Away");
        harness.Step(2);
    }
}

TEST(IntroLayout, TheScreenShapeChoosesTheArtAndWhereTheBarSits) {
    struct Case {
        int w, h;
        bool tall, phone;
        bool movedToPhoneSpots;
        float scale;
    };
    // The first two rows differ by one pixel of height: 1600 / 1000 is exactly 1.6 and moves the
    // controls, 1601 / 1000 is 1.601 and does not.
    const Case cases[] = {
        {1000, 1600, false, false, true, 1.0f},   // exactly 1.6 on a tablet: the phone layout
        {1000, 1601, false, false, false, 1.0f},  // a tablet
        {1080, 1920, false, true, true, 1.0f},    // a phone
        {1080, 2340, true, true, false, 0.724f},  // tall and notched
    };
    for (const Case& c : cases) {
        // Each case has its own harness, which is shut down at the end of the pass with the
        // registry cleared, so no layout carries over to the next shape.
        engine::Harness h;
        engine::SceneManager::Register("Empty", [](engine::Scene&) {});
        engine::Scene& scene = *engine::SceneManager::LoadSceneNow("Empty");
        auto& root = scene.CreateObject("Root");
        auto& image = root.CreateChild("Image").AddComponent<engine::Image>();
        auto& tap = root.CreateChild("Tap");
        auto& bar = root.CreateChild("Bar");
        auto& layout = root.AddComponent<iOSIntroScreenManager>();
        layout.introImage = &image;
        layout.tapToContinue = &tap;
        layout.progressBar = &bar;
        // Size and device kind are passed in, so the layout can be tested without a real screen of
        // that shape.
        layout.LayOut(c.w, c.h, c.tall, c.phone);
        // All three coordinates must match to count as moved. Comparing floats with == works here
        // because whole numbers of this size are held exactly.
        const bool moved = tap.Rect().anchoredPosition.y == -569 && bar.Rect().anchoredPosition.x == 2 &&
                           bar.Rect().anchoredPosition.y == -549;
        EXPECT_EQ(moved, c.movedToPhoneSpots) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(image.gameObject().Rect().localScale.x, c.scale) << c.w << "x" << c.h;
        h.App().Shutdown();
        engine::SceneManager::ClearRegistry();
    }
}

}  // namespace
