// Pictures of the promotion slot as the result screen shows it (a video frame, a sister
// game's creative, an offer card, the ad-free panel) and of the pause screen's offer card,
// in English, Arabic, Hindi and Thai.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/VideoNoAds.h"
#include "core/NetworkStatus.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/HarnessDraw.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "promo/EndScreenOffer.h"
#include "promo/OfferPackSource.h"
#include "promo/PauseScreenOffer.h"
#include "promo/PromoCaching.h"
#include "promo/PromotionSlot.h"
#include "support/GameBootFixture.h"
#include "support/ReferencePicture.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

namespace {

using C = QLNGameConstants;
constexpr int kWidth = 540, kHeight = 960;

// SetUp puts in place what downloads would have left behind: a creative's file, the loaded flags
// and one offer pack. It then builds a scene with the promotion slot and the pause offer. The test
// moves the slot from kind to kind and calls Check after each change to compare a whole frame.
class PromotionScreenshots : public GameBootFixture, public testing::WithParamInterface<const char*> {
protected:
    // The resets come before the loaded flags and the feed text are set, since a reset afterwards
    // could clear them. The packs and flags must also be ready before the scene loads and its
    // builder runs.
    void SetUp() override {
        GameBootFixture::SetUp();
        Boot();
        const std::string language = GetParam();
        TextLocalization::Init();
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(language));
        TextLocalization::SelectLanguage(language);
        NetworkStatus::SetOverrideForTests(2);
        PromoCaching::ResetForTests();
        AlsoPlayManager::ResetForTests();
        PromoCaching::alsoplayLoaded = PromoCaching::upsellLoaded = true;
        C::EndScreenAlsoPlay(R"({"1":{"image_url":"","click_url":"https://store.example/1","campaign":"c1"}})");
        // The feed entry has an empty image_url, so the picture comes from this file, placed at
        // the cache path of creative 1.
        std::filesystem::copy_file(engine::Paths::Art() / "promo" / "alsoplay_2.png", PromoCaching::AlsoPlayPath(1),
                                   std::filesystem::copy_options::overwrite_existing);
        promo::OfferPack pack;
        pack.sku = "com.quilloran.pmk.offers3";
        pack.offerName = "Party pack";
        pack.isActive = 1;
        pack.price = 4.99f;
        // The pack is listed for the end screen only. The pause offer is requested by its SKU in
        // the test, so the same pack serves both.
        pack.showOfferAt = {promo::OfferScreenType::EndScreen};
        pack.rewards = {{promo::IapRewardType::Coin, 500}, {promo::IapRewardType::Diamond, 12.7f}};
        promo::OfferPackSource::SetPacks(std::vector<promo::OfferPack>{pack});
        engine::SceneManager::Register("PromoShots", [this](engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            ui::Fill(canvas, "Backdrop").AddComponent<engine::Image>().color = {0.98f, 0.90f, 0.93f, 1};
            manager = &BuildPromotionSlot(canvas, 40, 8, 1000, 170);
            offer = &canvas.AddComponent<EndScreenOffer>();
            // Keeps the offer from starting by itself on the first frame, so that it appears when
            // the slot's turn reaches "iap".
            offer->startOnFirstFrame = false;
            // The offer area has the same rectangle as the slot, so an offer takes the place of
            // the other kinds.
            offer->BuildOffersArea(canvas, 40, 8, 1000, 170);
            manager->endScreenOffer = offer;
            pause = &PauseScreenOffer::Create(canvas, 140, 600, 800, 420);
        });
        engine::SceneManager::LoadScene("PromoShots");
        harness.Step(2);
    }
    // An empty optional takes the test's packs away again, and the static promotion state is reset
    // so that it cannot reach a later test.
    void TearDown() override {
        promo::OfferPackSource::SetPacks(std::nullopt);
        NetworkStatus::SetOverrideForTests(std::nullopt);
        PromoCaching::ResetForTests();
        AlsoPlayManager::ResetForTests();
        GameBootFixture::TearDown();
    }
    // The name and language form the file name, such as promo_slot_offer_Thai.png. An ASSERT in
    // this helper ends only the helper, not the test that called it.
    void Check(const std::string& name) {
        harness.Step(1);
        const engine::PixelImage got = m_draw.CaptureFrame();
        ASSERT_EQ(got.width, kWidth);
        const auto file =
            std::filesystem::path(__FILE__).parent_path() / "reference" / (name + "_" + GetParam() + ".png");
        testing_support::ExpectMatchesReference(got, file, 40, 1500);
    }
    // These three are set by the scene's builder and point to objects in that scene, so they are
    // usable only after LoadScene.
    AlsoPlayManager* manager = nullptr;
    EndScreenOffer* offer = nullptr;
    PauseScreenOffer* pause = nullptr;
    engine::HarnessDraw m_draw{harness, kWidth, kHeight};
};

// Each HandleDisplayedPromo call moves to the next name in the list. The kind is asserted before
// each picture, so a wrong turn is reported by name and not as a picture difference.
TEST_P(PromotionScreenshots, TheSlotsKindsAndThePauseOffer) {
    C::AlsoPlaySeqList = "alsoplay,iap,no_ads";
    manager->HandleDisplayedPromo();
    // Shown before the first Check and not hidden later, so the pause offer is part of the
    // compared frames too.
    pause->ShowThisSpecialOffer("com.quilloran.pmk.offers3");
    ASSERT_EQ(manager->shownKind, "alsoplay");
    Check("promo_slot_creative");
    manager->HandleDisplayedPromo();
    ASSERT_EQ(manager->shownKind, "iap");
    EXPECT_EQ(offer->LaidOut(), 1);
    Check("promo_slot_offer");
    manager->HandleDisplayedPromo();
    ASSERT_EQ(manager->shownKind, "no_ads");
    Check("promo_slot_no_ads");
    // The cached video: its frame after a second of play.
    std::filesystem::copy_file(engine::Paths::Art() / "promo" / "video_pavu_sample.mp4", PromoCaching::VideoPath(1),
                               std::filesystem::copy_options::overwrite_existing);
    // The flag and the count of 1 stand for a finished download, matching the single file copied
    // to VideoPath(1). Both are set before LoadPavu is asked to show it.
    PromoCaching::VideoPavuLoaded = true;
    engine::Prefs::SetInt("video_pavuCount", 1);
    VideoPavu::instance->LoadPavu();
    ASSERT_EQ(manager->shownKind, "video");
    // Time is advanced through the harness and not by waiting, so the video is compared at a
    // chosen moment.
    harness.StepSeconds(1.0f);
    Check("promo_slot_video");
}

INSTANTIATE_TEST_SUITE_P(Languages, PromotionScreenshots, testing::Values("English", "Arabic", "Hindi", "Thai"));

}  // namespace
