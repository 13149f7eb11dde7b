// What a player sees of the local ad simulator: an interstitial counting down and then
// with its close button, a rewarded video with its hint, and the banner strip, in English,
// Arabic, Hindi and Thai. Headless frames against the reference pictures beside this file
// (LOOKDUEL_WRITE_REFERENCES=1 writes them afresh); the marks are checked as texts too.
#include <filesystem>

#include "AdsFixture.h"
#include "core/GameVariables.h"
#include "engine/HarnessDraw.h"
#include "platform/AdSimulatorScene.h"
#include "support/ReferencePicture.h"
#include "ui/TextLocalization.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
constexpr long kMaxDifferingPixels = 1500;

class AdScreenshots : public AdsFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        const std::string language = GetParam();
        TextLocalization::Init();
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(language));
        TextLocalization::SelectLanguage(language);
        m_screen.Attach();
        m_simulator.SetEvents({});
        m_simulator.Init("key",
                         {platform::kAdUnitRewardedVideo, platform::kAdUnitInterstitial, platform::kAdUnitBanner});
        engine::SceneManager::LoadScene(Strings::SCENE_MAIN_MENU);
        harness.StepSeconds(1.5f);  // the start-up and first loads answer
    }
    void Check(const std::string& name) {
        harness.Step(2);
        const engine::PixelImage got = m_draw.CaptureFrame();
        ASSERT_EQ(got.width, kWidth);
        const auto file =
            std::filesystem::path(__FILE__).parent_path() / "reference" / (name + "_" + GetParam() + ".png");
        testing_support::ExpectMatchesReference(got, file, kChannelTolerance, kMaxDifferingPixels);
    }
    std::string Shown(const std::string& path) { return TextOf(path); }
    platform::AdSimulator m_simulator;
    platform::AdSimulatorScreen m_screen{m_simulator};
    engine::HarnessDraw m_draw{harness, kWidth, kHeight};
};

TEST_P(AdScreenshots, TheInterstitialTheVideoAndTheBanner) {
    const std::string canvas = std::string(platform::kAdSimulatorSceneName) + "/AdCanvas/";
    m_simulator.LoadInterstitial();
    m_simulator.LoadBanner();
    harness.StepSeconds(1.5f);
    ASSERT_TRUE(m_simulator.IsInterstitialReady());
    m_simulator.DisplayBanner();
    m_simulator.ShowInterstitial("int_sp_endscrn_sp");
    harness.StepSeconds(1.2f);
    EXPECT_EQ(Shown(canvas + "Countdown/Seconds"), "4");
    EXPECT_FALSE(Showing(canvas + "Close"));
    EXPECT_EQ(Shown(canvas + "SampleMark"), TextLocalization::Get("adsim_sample_mark"));
    Check("ad_interstitial_countdown");
    harness.StepSeconds(4.0f);
    EXPECT_TRUE(Showing(canvas + "Close"));
    EXPECT_FALSE(Showing(canvas + "Countdown"));
    Check("ad_interstitial_close");
    ASSERT_TRUE(harness.Tap(canvas + "Close"));
    harness.Step(2);
    EXPECT_FALSE(IsOpen(platform::kAdSimulatorSceneName));
    EXPECT_TRUE(m_simulator.BannerVisible());
    Check("ad_banner");
    m_simulator.ShowRewardedVideo("rv_rewards_video");
    harness.StepSeconds(0.5f);
    EXPECT_TRUE(Showing(canvas + "VideoHint"));
    EXPECT_TRUE(Showing(canvas + "Close"));  // a video can be skipped
    EXPECT_EQ(Shown(canvas + "VideoHint"), TextLocalization::Get("adsim_video_hint"));
    Check("ad_video");
}

INSTANTIATE_TEST_SUITE_P(Languages, AdScreenshots, testing::Values("English", "Arabic", "Hindi", "Thai"));

}  // namespace
