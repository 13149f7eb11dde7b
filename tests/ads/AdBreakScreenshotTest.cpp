// What a player sees of the ad break and of ad-free play: the badge at 3 with its reward over
// the styling screen, the reward flying to its counter after the ad, and the ad-free panel at
// 0/400 and at its goal, in English, Arabic, Hindi and Thai. Headless frames against the
// reference pictures beside this file (LOOKDUEL_WRITE_REFERENCES=1 writes them afresh).
#include <filesystem>

#include "AdsFixture.h"
#include "ads/InterstitialAdRewardHandler.h"
#include "ads/VideoNoAds.h"
#include "core/GameVariables.h"
#include "engine/GameObject.h"
#include "engine/HarnessDraw.h"
#include "engine/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "styling/AdPanelUIHandler.h"
#include "support/ReferencePicture.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

namespace {

// Check asserts that the captured width equals kWidth, so changing the frame size means every
// reference picture has to be made again.
constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
// Out of 540 x 960 = 518400 pixels, 1500 is about 0.3 percent, so small drawing differences pass
// while a missing badge or text should not.
constexpr long kMaxDifferingPixels = 1500;
constexpr ui::Rect kModel{240, 260, 600, 1400};
// Each name is both a child object of Model and a PNG file under models/brd_a; the layers are
// created as siblings in this order.
const char* const kModelLayers[] = {"body", "undergarment_bottom", "undergarment_top", "feet", "face", "eyes", "lips",
                                    "hair"};

// Runs the whole scene once per language. The parameter is a language's enum name, which also ends
// the names of the reference pictures.
class AdBreakScreenshots : public AdsFixture, public testing::WithParamInterface<const char*> {
protected:
    void AddServices(const Keep& keep) override {
        AdsFixture::AddServices(keep);
        keep("InterstitialAdRewardHandler").AddComponent<InterstitialAdRewardHandler>();
    }
    // The place in the reward cycle is static and would carry over from one language's run to the
    // next; the reset makes each run offer the first reward, the 50 coins the test expects.
    void ForgetRunFlags() override {
        AdsFixture::ForgetRunFlags();
        InterstialAdConstant::ResetForTests();
    }
    void RegisterScenes() override {
        AdsFixture::RegisterScenes();
        // Reaching the ad-free goal loads the popup scene. A bare canvas lets that load succeed
        // without drawing a popup over the panel being captured.
        engine::SceneManager::Register(Strings::SCENE_POPUP, [](engine::Scene& s) { s.CreateObject("Canvas"); });
        engine::SceneManager::Register("Screen", [this](engine::Scene& s) {
            using engine::Paths;
            auto& canvas = s.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            ui::Fill(canvas, "Background").AddComponent<engine::Image>().sprite =
                engine::Sprite::FromFile(Paths::Art() / "backgrounds" / "Party.png");
            auto& model = ui::Place(canvas, "Model", kModel);
            for (const char* layer : kModelLayers)
                ui::Fill(model, layer).AddComponent<engine::Image>().sprite =
                    engine::Sprite::FromFile(Paths::Art() / "models" / "brd_a" / (std::string(layer) + ".png"));
            AdPanelUIHandler::Create(canvas);
            ui::Dimmer(canvas, "AdFreeDimmer").gameObject().SetActive(false);
            // The pointer is set only when the scene is built, so it may be used only after
            // AfterBoot has loaded the screen.
            adFree = &VideoNoAds::Create(canvas, 110, 680);
        });
    }
    // The language is chosen before the screen loads, so its labels are built in that language.
    // With autoComplete off, the test itself raises the ad's shown and closed events and can take
    // pictures in between.
    void AfterBoot() override {
        AdsFixture::AfterBoot();
        const std::string language = GetParam();
        TextLocalization::Init();
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(language));
        TextLocalization::SelectLanguage(language);
        C::IngameInterstitial(1);
        ads.autoComplete = false;
        engine::SceneManager::LoadScene("Screen", engine::LoadSceneMode::Additive);
        harness.Step(2);
    }
    void Check(const std::string& name) {
        // One more frame is run so that the latest changes are drawn before the capture.
        harness.Step(1);
        const engine::PixelImage got = m_draw.CaptureFrame();
        // A failed ASSERT leaves only this function; the test goes on to its next step.
        ASSERT_EQ(got.width, kWidth);
        // For example, adbreak_badge_3 in Arabic is compared with
        // reference/adbreak_badge_3_Arabic.png. The path comes from __FILE__, so the source folder
        // must be present at run time.
        const auto file =
            std::filesystem::path(__FILE__).parent_path() / "reference" / (name + "_" + GetParam() + ".png");
        testing_support::ExpectMatchesReference(got, file, kChannelTolerance, kMaxDifferingPixels);
    }
    // The count is stored first, then the panel is switched off and on. On the second call it is
    // already active, so SetActive(true) alone would not enable it again with the new count.
    void ShowAdFree(int watched) {
        QLNPlayerState::WatchedVideCount_NoAds(watched);
        Find("Screen/Canvas/AdFreeDimmer")->SetActive(true);
        adFree->gameObject().SetActive(false);
        adFree->gameObject().SetActive(true);
        harness.Step(2);
    }
    VideoNoAds* adFree = nullptr;
    engine::HarnessDraw m_draw{harness, kWidth, kHeight};
};

TEST_P(AdBreakScreenshots, TheBadgeAt3TheRewardFlyingAndTheAdFreePanel) {
    const std::string badge = "Screen/Canvas/AdPanel/ADCommingBadge/";
    QLNPlayerState::CoinBalance(1200);
    QLNPlayerState::DiamondBalance(14);
    // 95 is past the in-game threshold, so the break is due as soon as an interstitial is ready.
    QLNAdHelper::interstitialTimer = 95;
    ads.interstitialReady = true;
    ads.events.interReady();
    harness.StepSeconds(1.8f);  // the first check, then the badge slid in
    ASSERT_EQ(TextOf(badge + "Count"), "3");
    EXPECT_EQ(TextOf(badge + "Title"), TextLocalization::Get("ad_break_title"));
    EXPECT_EQ(TextOf(badge + "RewardLayout/Value"), "+50");
    Check("adbreak_badge_3");
    // 5.3 seconds after the ad became ready the countdown has passed 0, so exactly one
    // interstitial has been asked for.
    harness.StepSeconds(3.5f);
    ASSERT_EQ(ads.shownInterstitials.size(), 1u);
    ads.events.interShowSucceeded();
    ads.events.interClosed();
    // The balance is already 1200 + 50 = 1250 because the reward is credited at the close; 0.4
    // seconds in, the picture catches the coins still on their way.
    harness.StepSeconds(0.4f);
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 1250);
    Check("adbreak_paying");
    harness.StepSeconds(2.5f);
    ASSERT_TRUE(Showing("Screen/Canvas/AdPanel/NoAdsBadge"));
    Check("adbreak_no_ads");
    // Waits out the remove-ads offer so that it does not show in the ad-free pictures.
    harness.StepSeconds(9);

    ShowAdFree(0);
    EXPECT_EQ(TextOf("Screen/Canvas/VideoNoAds/VideoCount"), "0/400");
    Check("adfree_0");
    ShowAdFree(400);
    EXPECT_TRUE(Showing("Screen/Canvas/VideoNoAds/ConsumedPatch"));
    EXPECT_EQ(TextOf("Screen/Canvas/VideoNoAds/VideoCount"), "400/400");
    Check("adfree_goal");
}

// A language added here needs its own five reference pictures, one for each Check call.
INSTANTIATE_TEST_SUITE_P(Languages, AdBreakScreenshots, testing::Values("English", "Arabic", "Hindi", "Thai"));

}  // namespace
