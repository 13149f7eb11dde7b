// What a player sees of buying: the store's top and its video tiles, the store's confirm
// dialog, the purchase-failed popup, and the buy-these-items screen with its panel and the
// out-of-currency packs, in English, Arabic, Hindi and Thai. Headless frames against the
// reference pictures beside this file (LOOKDUEL_WRITE_REFERENCES=1 writes them afresh).
#include <cmath>
#include <filesystem>

#include "StoreRunFixture.h"
#include "core/GameVariables.h"
#include "core/ItemTables.h"
#include "core/ContentContext.h"
#include "core/Wallet.h"
#include "economy/PromotionsManager.h"
#include "economy/SpecialOfferHandler.h"
#include "promo/PromoCaching.h"
#include "engine/HarnessDraw.h"
#include "engine/ui/ScrollView.h"
#include "support/ReferencePicture.h"

namespace {

// The reference pictures belong to this frame size, so changing it means writing them all afresh.
constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
// The budget is 1500 of the frame's 518,400 pixels, under 0.3 percent.
constexpr long kMaxDifferingPixels = 1500;

// The parameter is a language name. It selects the texts and also ends up in the reference file's
// name, so each language is compared with its own pictures.
class StoreScreenshots : public StoreRun, public testing::WithParamInterface<const char*> {
protected:
    // AddServices copies mode into the store's options when it builds the store, so it has to be
    // set before the first boot. Afterwards only SetMode on the store itself changes it.
    void BeforeFirstBoot() override { mode = platform::StoreMode::Ask; }
    void AfterBoot() override {
        StoreRun::AfterBoot();
        const std::string language = GetParam();
        // The language is kept in two places, the player's state and the loaded texts, and both
        // are set so that they agree.
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(language));
        TextLocalization::SelectLanguage(language);
    }
    // Settles for two frames, captures one and compares it with the file for this name and
    // language: store_top in English reads reference/store_top_English.png.
    void Check(const std::string& name) {
        harness.Step(2);
        const engine::PixelImage got = m_draw.CaptureFrame();
        // A failed assertion ends only this helper; the calling test carries on with its next
        // step.
        ASSERT_EQ(got.width, kWidth);
        const auto file =
            std::filesystem::path(__FILE__).parent_path() / "reference" / (name + "_" + GetParam() + ".png");
        testing_support::ExpectMatchesReference(got, file, kChannelTolerance, kMaxDifferingPixels);
    }
    // It holds on to the base fixture's harness. Members of a derived class are built after the
    // base and destroyed before it, so the harness outlives it.
    engine::HarnessDraw m_draw{harness, kWidth, kHeight};
};

// Every text of a shown discount badge ("10% MORE", "20% OFF") keeps to the burst's round face.
void ExpectBadgeTextsInsideTheirFace(engine::GameObject& go, int& badges) {
    // A hidden object ends the walk for its whole subtree, so badges counts only what a player can
    // see.
    if (!go.ActiveInHierarchy()) return;
    if (go.name == "MoreTag" || go.name == "OffTag") {
        ++badges;
        const engine::Rect face = go.Rect().WorldRect();
        // The round face is taken as 0.36 of the badge's width: a badge 100 wide allows 36 from
        // its centre, well inside the 50 to its edge.
        const float radius = face.w * 0.36f, cx = face.x + face.w / 2, cy = face.y + face.h / 2;
        for (engine::GameObject* child : go.Children()) {
            if (!child->GetComponent<engine::Label>()) continue;
            const engine::Rect r = child->Rect().WorldRect();
            // The point of a rectangle farthest from any centre is one of its corners, so testing
            // four points covers the whole text box.
            for (const engine::Vec2 corner : {engine::Vec2{r.x, r.y}, engine::Vec2{r.xMax(), r.y},
                                              engine::Vec2{r.x, r.yMax()}, engine::Vec2{r.xMax(), r.yMax()}})
                EXPECT_LE(std::hypot(corner.x - cx, corner.y - cy), radius) << child->Path();
        }
    }
    for (engine::GameObject* child : go.Children()) ExpectBadgeTextsInsideTheirFace(*child, badges);
}

TEST_P(StoreScreenshots, TheStoreItsConfirmStepAndTheFailedPopup) {
    OpenStoreFromHeader();
    harness.Step(10);
    Check("store_top");
    int badges = 0;
    for (engine::GameObject* root : engine::SceneManager::GetSceneByName(Strings::SCENE_STORE)->Roots())
        ExpectBadgeTextsInsideTheirFace(*root, badges);
    // Without this the walk could meet no badge, check nothing and still pass.
    EXPECT_GT(badges, 0) << "the store shows its discount badges";
    StoreScene::Instance->m_scrollRect->SetNormalizedPosition({0, 0});
    harness.Step(5);
    EXPECT_TRUE(Showing("Store/Canvas/Viewport/Content/AdsAndVideos/WatchVideo_Coin"));
    Check("store_videos");
    // Back to the top, because the coin tile tapped next has to be on screen.
    StoreScene::Instance->m_scrollRect->SetNormalizedPosition({0, 1});
    harness.Step(5);
    // In Ask mode a purchase waits for the confirm dialog, which opens as a scene of its own.
    ASSERT_TRUE(harness.Tap(Tile("coinpack4") + "/BuyButton"));
    harness.Step(3);
    ASSERT_TRUE(IsOpen(StoreConfirmDialog::kSceneName));
    Check("store_confirm");
    ASSERT_TRUE(harness.Tap(std::string(StoreConfirmDialog::kSceneName) + "/Canvas/Panel/CancelButton"));
    harness.StepSeconds(1);
    EXPECT_FALSE(IsOpen(StoreConfirmDialog::kSceneName));
    // The store already exists, so its mode is switched in place. The same tap now leads to the
    // failed popup.
    store->SetMode(platform::StoreMode::Fail);
    ASSERT_TRUE(harness.Tap(Tile("coinpack4") + "/BuyButton"));
    harness.StepSeconds(1.5f);
    ASSERT_TRUE(Showing("PopUp/Canvas/IAPResponsePopup"));
    Check("purchase_failed");
}

// The word on a discount badge ("MORE", "OFF") and its amount stay readable in every language:
// a script with a tall line box (Arabic, Thai) or a long word (Kazakh, French) is not shrunk
// far below the size the badge asks for.
TEST_F(StoreRun, TheDiscountBadgesWordsStayReadableInEveryLanguage) {
    OpenStoreFromHeader();
    harness.Step(5);
    // The labels belong to the open store scene, so these pointers hold only while it stays
    // loaded.
    struct Badge {
        engine::Label *value, *word;
        const char* key;
    };
    std::vector<Badge> badges;
    for (const char* pack : {"coinpack3", "coinpack5"}) {
        const std::string tile = Tile(pack) + "/";
        // Both tags are tried on each pack and hidden ones are skipped. That leaves MORE on
        // coinpack3 and OFF on coinpack5, the two badges asserted below.
        for (auto [tag, key] : {std::pair{"MoreTag", "moretext"}, std::pair{"OffTag", "offtext"}}) {
            if (!Showing(tile + tag)) continue;
            badges.push_back({Find(tile + tag + "/Value")->GetComponent<engine::Label>(),
                              Find(tile + tag + "/Text")->GetComponent<engine::Label>(), key});
        }
    }
    ASSERT_EQ(badges.size(), 2u) << "the store shows a MORE and an OFF badge";
    const auto& languages = TextLocalization::AvailableLanguages();
    // The count is pinned, so adding a language fails here until the number is raised.
    ASSERT_EQ(languages.size(), 27u);
    for (const std::string& language : languages) {
        TextLocalization::SelectLanguage(language);
        for (const Badge& b : badges) {
            b.word->text = TextLocalization::Get(b.key);
            // The used size may fall to 0.7 of the asked size for the word and 0.8 for the amount:
            // from 30 that is 21 and 24.
            EXPECT_GE(b.word->UsedFontSize(), 0.7f * b.word->fontSize) << language << " " << b.word->text;
            EXPECT_GE(b.value->UsedFontSize(), 0.8f * b.value->fontSize) << language << " " << b.value->text;
        }
    }
    // The selected language is static and would otherwise carry over into later tests.
    TextLocalization::SelectLanguage("English");
}

TEST_P(StoreScreenshots, BuyTheseItemsItsPanelAndTheOutOfCurrencyPacks) {
    OpenHub();
    const Table* bag = ItemTables::GetTable(MyGame::Category::Bag, "bag_12");
    const Table* bg = ItemTables::GetTable(MyGame::Category::BG, "bg_9");
    const Table* acc = ItemTables::GetTable(MyGame::Category::Accessory, "accessory_10");
    ASSERT_TRUE(bag && bg && acc);
    GameDatas::instance->purchasableItems = {{*bag, *bg, *acc}};
    // The balance decides which panel a tap opens: 500 coins must be enough for bg_9 and too few
    // for bag_12. A price change in the item tables could swap the pictures taken below.
    Wallet::SetBalance(CurrencyType::Coin, 500, WalletSource::Migration);
    LevelLoader::LoadLevelAdditive(Strings::SCENE_ASSET_PURCHASE, "");
    harness.Step(5);
    Check("buy_these_items");
    ASSERT_TRUE(harness.Tap("AssetPurchase/Canvas/Panel/Items/bg_9"));
    harness.Step(3);
    Check("buy_these_items_panel");
    ASSERT_TRUE(harness.Tap("AssetPurchase/Canvas/BuyPanel/Panel/Close"));
    ASSERT_TRUE(harness.Tap("AssetPurchase/Canvas/Panel/Items/bag_12"));
    harness.Step(3);
    ASSERT_TRUE(Showing("AssetPurchase/Canvas/BuyPanel/CoinStore/Packs/coinpack4"));
    Check("out_of_currency_packs");
}

// With videos unlocking items (a style-events level): the panel's watch-video button beside
// buy now, and the out-of-currency row with the special offer first and the watch-videos tile.
TEST_P(StoreScreenshots, BuyTheseItemsWithItsVideoUnlockAndTheOfferTile) {
    OpenHub();
    // The game mode is held in two places, and both are set before the scene loads.
    GameDatas::instance->gameMode = MyGame::GameMode::Multiplayer;
    ContentContext::gameMode = MyGame::GameMode::Multiplayer;
    QLNGameConstants::HandleOutfitUnlockByViedo(1);
    QLNGameConstants::WatchVideoButtonPos(1);
    SpecialOfferHandler::DeserializeSpecialOfferPack(
        R"({"version":1,"specialOfferPacks":[{"offerName":"ooc","sku":"com.quilloran.pmk.offers2","isActive":1,)"
        R"("price":2.99,"discount":50,"showOfferAt":[4],"rewards":[{"rewardType":0,"quantity":15000},)"
        R"({"rewardType":1,"quantity":25}]}]})");
    // The pack alone is not enough to show an offer, since the promotion data must also count as
    // fetched.
    PromotionsManager::IsRemoteDataFetched = true;
    PromoCaching::upsellLoaded = true;
    const Table* bag = ItemTables::GetTable(MyGame::Category::Bag, "bag_12");
    const Table* bg = ItemTables::GetTable(MyGame::Category::BG, "bg_9");
    ASSERT_TRUE(bag && bg);
    GameDatas::instance->purchasableItems = {{*bag, *bg}};
    Wallet::SetBalance(CurrencyType::Coin, 500, WalletSource::Migration);
    LevelLoader::LoadLevelAdditive(Strings::SCENE_ASSET_PURCHASE, "");
    harness.Step(5);
    ASSERT_TRUE(harness.Tap("AssetPurchase/Canvas/Panel/Items/bg_9"));
    harness.Step(3);
    EXPECT_TRUE(Showing("AssetPurchase/Canvas/BuyPanel/Panel/WatchVideo"));
    Check("buy_these_items_video");
    ASSERT_TRUE(harness.Tap("AssetPurchase/Canvas/BuyPanel/Panel/Close"));
    ASSERT_TRUE(harness.Tap("AssetPurchase/Canvas/Panel/Items/bag_12"));
    harness.Step(3);
    // Paths in the row name slots, not what is sold in them: the videos tile sits in coinpack6 and
    // the offer in coinpack8.
    EXPECT_TRUE(Showing("AssetPurchase/Canvas/BuyPanel/CoinStore/Packs/coinpack6/WatchVideo"));
    EXPECT_TRUE(Showing("AssetPurchase/Canvas/BuyPanel/CoinStore/Packs/coinpack8/Offer"));
    Check("out_of_currency_offer_and_videos");
    // These settings are static and are switched off again for the tests that follow.
    QLNGameConstants::HandleOutfitUnlockByViedo(0);
    PromotionsManager::IsRemoteDataFetched = false;
}

// The parameterised tests take nine pictures between them, so four languages need 36 reference
// files, and a fifth would need nine more.
INSTANTIATE_TEST_SUITE_P(Languages, StoreScreenshots, testing::Values("English", "Arabic", "Hindi", "Thai"));

}  // namespace
