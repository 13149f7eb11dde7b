// What a player sees of the special offers: the offer popup in each card design, the
// store's offer section, the hub's sale badge and the new-update diamond grant, in English,
// Arabic, Hindi and Thai. Headless frames against the reference pictures beside this file
// (LOOKDUEL_WRITE_REFERENCES=1 writes them afresh).
#include <filesystem>

#include "StoreRunFixture.h"
#include "economy/CarouselHandler.h"
#include "economy/PromotionsManager.h"
#include "economy/SpecialOfferHandler.h"
#include "engine/HarnessDraw.h"
#include "engine/Paths.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "support/ReferencePicture.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
constexpr long kMaxDifferingPixels = 1500;

class OfferScreenshots : public StoreRun, public testing::WithParamInterface<const char*> {
protected:
    void RegisterScenes() override {
        StoreRun::RegisterScenes();
        engine::SceneManager::Register(Strings::SCENE_PROMOTION_POP_UP, BuildPromotionPopUpScene);
    }
    void AfterBoot() override {
        StoreRun::AfterBoot();
        const std::string language = GetParam();
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(language));
        TextLocalization::SelectLanguage(language);
        // The shipped pack set as the promotion data, its pictures cached.
        SpecialOfferHandler::DeserializeSpecialOfferPack(GameDatas::instance->GetSpecialOfferData().text);
        PromotionsManager::IsRemoteDataFetched = true;
        PromotionsManager::canFetchNxtSpecialOfferOnlyOnce = true;
        PromoCaching::upsellLoaded = true;
        // The creatives as the served configuration names them (pictures of three sizes), kept
        // by the promotion cache once downloaded: each card shows its pack's picture.
        const char* pictures[] = {"offer_picture_1", "offer_picture_2", "offer_picture_3", "offer_picture_1"};
        auto& packs = SpecialOfferHandler::StoreSpecialOfferPack().specialOfferPacks;
        for (size_t i = 0; i < packs.size() && i < std::size(pictures); ++i) {
            const std::string url = std::string("http://127.0.0.1/promo/") + pictures[i] + ".png";
            packs[i].imageUrls.clear();
            for (const char* type : {"promo_creative_url", "promo_creative_url_template_b",
                                     "promo_creative_url_template_c", "store_creative_url"})
                packs[i].imageUrls.push_back({type, url});
            const std::string to = SpecialOfferHandler::GetOfferImagePath(packs[i].sku, "store_creative_url");
            std::error_code ec;
            std::filesystem::copy_file(engine::Paths::Art() / "ui" / (std::string(pictures[i]) + ".png"), to,
                                       std::filesystem::copy_options::overwrite_existing, ec);
            ASSERT_FALSE(ec) << to;
        }
    }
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

TEST_P(OfferScreenshots, ThePopupInEachDesignTheStoreSectionTheBadgeAndTheDiamondGrant) {
    OpenHub();
    for (const char* t : {"A", "B", "C"}) {
        SCOPED_TRACE(t);
        C::showOfferCreativeTemplate = t;
        LevelLoader::LoadLevelAdditive(Strings::SCENE_PROMOTION_POP_UP, "");
        harness.Step(3);
        harness.StepSeconds(1);
        // The second card shows a plain tag (no discount) on design B.
        if (std::string(t) == "B") {
            Find("PromotionPopUp/Canvas/OfferPanel")->GetComponent<CarouselHandler>()->OnClickRightButton();
            harness.StepSeconds(0.5f);
        }
        Check(std::string("offer_popup_") + t);
        // Every card of the carousel in the first design: each picture and amount in its place.
        if (std::string(t) == "A") {
            auto* carousel = Find("PromotionPopUp/Canvas/OfferPanel")->GetComponent<CarouselHandler>();
            for (int card = 2; card <= carousel->m_TotalItems; ++card) {
                carousel->OnClickRightButton();
                harness.StepSeconds(0.5f);
                Check("offer_popup_A_card" + std::to_string(card));
            }
        }
        LevelLoader::UnloadAdditive(Strings::SCENE_PROMOTION_POP_UP);
        harness.Step(3);
    }
    C::showOfferCreativeTemplate = "A";
    // The sale badge on the hub's store button.
    harness.StepSeconds(6);
    EXPECT_TRUE(Showing("MainMenu/Canvas/MainMenuPanel/NavigationBar/StoreButton/SaleTag"));
    Check("sale_badge");
    OpenStoreFromHeader();
    harness.Step(10);
    EXPECT_TRUE(Showing("Store/Canvas/Viewport/Content/SpecialOffers"));
    Check("store_offers");
    LevelLoader::UnloadAdditive(Strings::SCENE_STORE);
    harness.Step(3);
    C::InGameDiamond(150);
    LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_NEW_DIAMOND_UPDATE);
    harness.Step(3);
    harness.StepSeconds(1);
    Check("diamond_grant");
}

INSTANTIATE_TEST_SUITE_P(Languages, OfferScreenshots, testing::Values("English", "Arabic", "Hindi", "Thai"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
