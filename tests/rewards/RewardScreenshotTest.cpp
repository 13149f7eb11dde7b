// What a player sees of the rewards: the daily reward as it collects and once doubled, and the
// gift box available, waiting with its countdown and counting a claim, in English, Arabic,
// Hindi and Thai. Headless frames against the reference pictures beside this file
// (LOOKDUEL_WRITE_REFERENCES=1 writes them afresh).
#include <filesystem>

#include "core/GameVariables.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "economy/RewardScenes.h"
#include "engine/HarnessDraw.h"
#include "engine/Prefs.h"
#include "RewardsFixture.h"
#include "rewards/DailyRewardsScene.h"
#include "rewards/RewardInterface.h"
#include "support/FakeAdClient.h"
#include "support/ReferencePicture.h"

namespace {

using C = QLNGameConstants;
using M = DailyRewardsManager;
constexpr int kWidth = 540, kHeight = 960;
// Two limits go together: how far a colour channel may stray, and how many pixels may differ. 1500
// of the 540 x 960 = 518,400 pixels is about 0.3 percent of the frame.
constexpr int kChannelTolerance = 40;
constexpr long kMaxDifferingPixels = 1500;

class RewardScreenshots : public RewardsFixture, public testing::WithParamInterface<const char*> {
public:
    FakeAdClient ads;
    int hubToken = 0;
    void BeforeFirstBoot() override {
        RewardsFixture::BeforeFirstBoot();
        ads.videoReady = true;
    }
    void AfterLastShutdown() override {
        RewardsFixture::AfterLastShutdown();
        // Ad state and the reward interval are static, so they outlive the fixture. 0.117 replaces
        // the 4.0 that the gift box test sets.
        QLNAdHelper::ResetState();
        C::RewardIntervalTime(0.117f);
    }
    void RegisterScenes() override {
        engine::SceneManager::Register(Strings::SCENE_DAILY_REWARDS, BuildDailyRewardScene);
        engine::SceneManager::Register(Strings::SCENE_REWARDS, BuildRewardsScene);
    }
    void AddServices(const Keep& keep) override {
        keep("RewardSystem").AddComponent<RewardSystem>().useWorldClockApi = false;
    }
    // The parameter goes in twice: turned into the enum for the player state, and as plain text
    // for the localisation.
    void AfterBoot() override {
        const std::string language = GetParam();
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(language));
        TextLocalization::SelectLanguage(language);
    }
    // Two frames run before the capture, then the name and language pick the file, such as
    // daily_reward_claim_English.png. A failed ASSERT here returns from Check alone, so the test
    // goes on to its next picture.
    void Check(const std::string& name) {
        harness.Step(2);
        const engine::PixelImage got = m_draw.CaptureFrame();
        ASSERT_EQ(got.width, kWidth);
        const auto file =
            std::filesystem::path(__FILE__).parent_path() / "reference" / (name + "_" + GetParam() + ".png");
        testing_support::ExpectMatchesReference(got, file, kChannelTolerance, kMaxDifferingPixels);
    }
    engine::HarnessDraw m_draw{harness, kWidth, kHeight};
};

TEST_P(RewardScreenshots, TheDailyRewardCollectingAndDoubled) {
    ScreenPresence::Set(ScreenClass::MainMenuScript, &hubToken, {});
    M::IsNewUser(1);
    ASSERT_TRUE(RemoteConfigManager::ActivateForTests("{}"));
    auto* scene = engine::SceneManager::GetSceneByName("Services");
    scene->CreateObject("DailyRewardsManager").AddComponent<M>();
    // Harness steps do not move nowMs. Only Advance does, so a picture's reward time does not
    // depend on how many frames ran before it.
    StepSeconds(0.6f);
    ASSERT_TRUE(IsOpen(Strings::SCENE_DAILY_REWARDS));
    Check("daily_reward_claim");
    StepSeconds(5.0f);
    Check("daily_reward_collected");
    ASSERT_TRUE(harness.Tap("DailyReward/Canvas/Panel/DoublePanel/DoubleButton"));
    StepSeconds(5.0f);
    Check("daily_reward_doubled");
}

TEST_P(RewardScreenshots, TheGiftBoxAvailableCountingAndWaiting) {
    LevelLoader::LoadLevelAdditive(Strings::SCENE_REWARDS, "");
    StepSeconds(0.5f);
    Check("gift_box_available");
    ASSERT_TRUE(harness.Tap("Rewards/Canvas/RewardScreenPanel/BoxesPanel/FreeBox/Button"));
    StepSeconds(1.0f);
    Check("gift_box_counting");
    // The coins panel must be up before its Close button can be tapped, and closed before the
    // waiting picture is taken.
    StepSeconds(3.0f);
    ASSERT_TRUE(harness.Tap("Rewards/Canvas/CoinsWonPanel/Close"));
    C::RewardIntervalTime(4.0f);
    // The clock moves 85 minutes, 5,100,000 ms, after the interval was lengthened. UpdateNowTime
    // then makes the reward system take in both changes before the capture.
    Advance(kHourMs + 25 * 60 * 1000);
    RewardSystem::instance->UpdateNowTime();
    StepSeconds(0.5f);
    Check("gift_box_waiting");
}

// Two tests of three pictures each, in four languages, need 24 reference files.
INSTANTIATE_TEST_SUITE_P(Languages, RewardScreenshots, testing::Values("English", "Arabic", "Hindi", "Thai"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
