// The out-of-currency row's special-offer tile: which place sells the offer, what it shows
// (its reward lines, tag and struck-through price) and that buying it credits the offer's
// rewards; and the sources the row's purchases report from each screen.
#include "OfferFixture.h"
#include "core/Wallet.h"
#include "economy/IngameCoinStore.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Label.h"
#include "ui/ScreenPresence.h"

namespace {

// Adds a bare scene with a canvas and an IngameCoinStore to the booted game. A test feeds packs
// with Intake, builds the row with Build for a locked item's currency and price, and looks at the
// result through TileAt.
class OutOfCurrencyOffer : public OfferFixture {
protected:
    // The scene callback fills row when the scene is built, so row is null until the load below
    // has run. Packs is the parent object that TileAt searches for tiles.
    void AfterBoot() override {
        OfferFixture::AfterBoot();
        engine::SceneManager::Register("Row", [this](engine::Scene& s) {
            engine::GameObject& canvas = s.CreateObject("Canvas");
            row = &canvas.AddComponent<IngameCoinStore>();
            row->ingameStorePatch = &canvas.CreateChild("Packs");
        });
        engine::SceneManager::LoadScene("Row", engine::LoadSceneMode::Additive);
        harness.Step(1);
    }
    // Video unlock is a static setting that the second test turns on; resetting it here keeps it
    // from moving the offer's place in another test.
    void ForgetRunFlags() override {
        OfferFixture::ForgetRunFlags();
        C::HandleOutfitUnlockByViedo(0);
    }
    // Finds a tile by its instanceID, not by its position among the children; places count from 1.
    // Children without a CoinPackHandler are passed over, and the result is null when no tile has
    // that place.
    CoinPackHandler* TileAt(int place) const {
        for (engine::GameObject* go : row->ingameStorePatch->Children())
            if (auto* t = go->GetComponent<CoinPackHandler>(); t && t->instanceID == place) return t;
        return nullptr;
    }
    // The price decides whether the item counts as cheap enough for videos: the coin limit is
    // 10000, so 20000 is over it and 2000 under it.
    void Build(CurrencyType currency, int price) {
        row->lockedItemCategory = LockedItemCategory("dress_7", currency, price);
        row->DisplayCoinPack();
        harness.Step(1);
    }
    IngameCoinStore* row = nullptr;
};

TEST_F(OutOfCurrencyOffer, TheOffersPlaceSellsTheOfferAndCreditsItsRewards) {
    // Both packs are known, but the sequence names kOffers2, whose place list holds 4; kOffers3
    // lists 2 and must not turn up in the row.
    Intake(Set(Pack(kOffers2, 5000, 20, 50, "[4]") + "," + Pack(kOffers3, 700, 0, 0, "[2]")), Sequences({{kOffers2}}));
    Build(CurrencyType::Coin, 20000);
    ASSERT_EQ(IngameCoinStore::IndexForOffer, 1);
    CoinPackHandler* offer = TileAt(1);
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->m_specialOfferPack) << "the first pack that lists the out-of-currency row";
    EXPECT_EQ(offer->m_specialOfferPack->sku, kOffers2);
    EXPECT_TRUE(offer->offerPatch->ActiveSelf());
    EXPECT_FALSE(offer->m_coinPanel->ActiveSelf()) << "the pack's own line gives way to the offer's";
    EXPECT_EQ(offer->actual_coin_rewarded->text, "5,000");
    EXPECT_EQ(offer->actual_diamond_rewarded->text, "20");
    EXPECT_FLOAT_EQ(offer->m_so_coinPanel->Rect().localScale.x, 0.84f) << "both lines shown: both smaller";
    EXPECT_EQ(offer->m_tagText->text, "50% " + TextLocalization::Get("off_text"));
    // The store's price of the pack with the discount put back (a drawn line strikes it through).
    const float price = offer->m_specialOfferPack->price;
    // With 50 percent off, the struck-through price is the price times 1.5, rounded to cents: 4.00
    // gives 600, then 6.00.
    EXPECT_EQ(offer->actual_price->text, QLNUtility::GetCurrencyWithSymbol(std::round(price * 150.0f) / 100.0f));
    EXPECT_EQ(offer->offer_price->text, IAPManager::GetIAPDisplayPrice(kOffers2));
    // The other places keep their packs.
    ASSERT_NE(TileAt(2), nullptr);
    EXPECT_FALSE(TileAt(2)->m_specialOfferPack);

    const int coins = Coins(), diamonds = Diamonds();
    offer->buyProduct();
    // The fake store holds the purchase open until Pay, so this confirms the SKU before anything
    // is credited.
    ASSERT_EQ(fake->purchases, (std::vector<std::string>{kOffers2}));
    fake->Pay(kOffers2);
    harness.Step(2);
    EXPECT_EQ(Coins(), coins + 5000);
    EXPECT_EQ(Diamonds(), diamonds + 20);
}

TEST_F(OutOfCurrencyOffer, NoOfferTileWithoutAPackForTheRowOrWithoutNetwork) {
    // The sequence still names the pack, but its place list holds 2 and not 4, so the first tile
    // stays an ordinary pack.
    Intake(Set(Pack(kOffers2, 5000, 20, 50, "[2]")), Sequences({{kOffers2}}));
    Build(CurrencyType::Coin, 20000);
    ASSERT_NE(TileAt(1), nullptr);
    EXPECT_FALSE(TileAt(1)->m_specialOfferPack) << "no pack lists the row";
    EXPECT_TRUE(TileAt(1)->m_coinPanel->ActiveSelf());

    Intake(Set(Pack(kOffers2, 5000, 20, 50, "[4]")), Sequences({{kOffers2}}));
    NetworkStatus::SetOverrideForTests(NetworkStatus::NotReachable);
    Build(CurrencyType::Coin, 20000);
    EXPECT_FALSE(TileAt(1)->m_specialOfferPack) << "offline";
    NetworkStatus::SetOverrideForTests(NetworkStatus::ReachableViaLocalAreaNetwork);
    // With video unlock on under the threshold the watch-videos tile takes the third place
    // and the offer the second.
    C::HandleOutfitUnlockByViedo(1);
    C::WatchVideoButtonPos(1);
    Build(CurrencyType::Coin, 2000);
    EXPECT_EQ(IngameCoinStore::IndexForOffer, 2);
    EXPECT_TRUE(TileAt(2)->m_specialOfferPack);
    EXPECT_FALSE(TileAt(1)->m_specialOfferPack);
    EXPECT_EQ(TileAt(3)->role, IngameCoinStore::Role::WatchVideos);
}

// The source every purchase of the row reports: the open screen first, then the tray of the mode.
TEST_F(OutOfCurrencyOffer, PurchasesReportTheScreenTheyWereMadeFrom) {
    Build(CurrencyType::Coin, 20000);
    // One tile serves the whole table: GetSource works out its answer at the call from the open
    // screen, the mode and the video flag, so the row needs no rebuilding.
    CoinPackHandler* tile = TileAt(1);
    ASSERT_NE(tile, nullptr);
    struct Case {
        ScreenClass open;
        MyGame::GameMode mode;
        bool withVideo;
        const char* source;
    } const cases[] = {
        {ScreenClass::ProfileScreen, MyGame::GameMode::Multiplayer, false, "profile_screen"},
        {ScreenClass::CompareScreen, MyGame::GameMode::Multiplayer, false, "comp_screen"},
        {ScreenClass::ScoreHandlerScript, MyGame::GameMode::SinglePlayer, false, "design_by_other"},
        {ScreenClass::InGameScript, MyGame::GameMode::SinglePlayer, true, "iapvideo_asset_tray_sd"},
        {ScreenClass::InGameScript, MyGame::GameMode::Multiplayer, false, "iap_asset_tray_se"},
        {ScreenClass::InGameScript, MyGame::GameMode::SpecialEvents, false, "iap_asset_tray_spl_event"},
    };
    for (const Case& c : cases) {
        ScreenPresence::Registration presence;
        presence.Set(c.open, this, {});
        GameDatas::instance->gameMode = c.mode;
        CoinPackHandler::m_iapWithVideo = c.withVideo;
        EXPECT_EQ(tile->GetSource(), c.source) << c.source;
    }
}

// The older upsell sequence's readers: the entry's products when it has one, the defaults else.
TEST_F(OutOfCurrencyOffer, TheOlderUpsellEntryNamesItsProductsAndElseTheDefaultsAnswer) {
    const char* coin4 = "com.quilloran.pmk.coinpack4";
    // The key is the offer's number as text. GetOfferIAPId answers with promoted_iap_cost and
    // GetActualIAPId with promoted_iap_id, and the coin count follows the latter.
    PromotionsManager::UpsellSequence = nlohmann::json::parse(
        R"({"1":{"promoted_iap":"coinpack4","promoted_iap_cost":"com.quilloran.pmk.offers","promoted_iap_id":")" +
        std::string(coin4) + R"(","promotion_url":""}})");
    // GetPurchaseCost takes no number; it goes by this static, so it must match the entry being
    // read.
    CoinPackHandler::currentOffer = 1;
    EXPECT_EQ(PromotionsManager::GetActualIAPId(1), coin4);
    EXPECT_EQ(PromotionsManager::GetOfferIAPId(1), "com.quilloran.pmk.offers");
    EXPECT_EQ(IAPManager::GetIAPPrize(1), IAPManager::GetIAPReward(coin4));
    EXPECT_EQ(PromotionsManager::GetCoinCount(1), IAPManager::GetIAPReward(coin4));
    EXPECT_EQ(CoinPackHandler::GetPurchaseCost(), IAPManager::GetIAPProductWithSKU(coin4)->StorePrice);
    EXPECT_EQ(IAPManager::GetPriceWithCurrencyCode(*IAPManager::GetIAPProductWithSKU(coin4)),
              IAPManager::GetIAPProductWithSKU(coin4)->StorePrice);
    // An entry that is not there, or no sequence at all.
    for (const nlohmann::json& seq : {PromotionsManager::UpsellSequence, nlohmann::json()}) {
        // The list in the loop holds copies, so this assignment does not disturb the second pass.
        // First the sequence has entry 1 but is asked for 2, then it is null; both answer with
        // empty ids and the defaults.
        PromotionsManager::UpsellSequence = seq;
        CoinPackHandler::currentOffer = 2;
        EXPECT_EQ(PromotionsManager::GetActualIAPId(2), "");
        EXPECT_EQ(PromotionsManager::GetOfferIAPId(2), "");
        EXPECT_EQ(IAPManager::GetIAPPrize(2), C::Special_Pack());
        EXPECT_EQ(CoinPackHandler::GetPurchaseCost(), "$0.99");
    }
    PromotionsManager::UpsellSequence = nullptr;
    CoinPackHandler::currentOffer = 1;
}

}  // namespace
