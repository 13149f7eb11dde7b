// The older store screen and its slot order, opened on their own scene.
#include "OfferFixture.h"
#include "core/NetworkStatus.h"
#include "economy/LegacyStore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/LevelLoader.h"

namespace {

class OlderStore : public OfferFixture {
protected:
    void ForgetRunFlags() override {
        OfferFixture::ForgetRunFlags();
        C::StoreOrderData =
            "store_buyall,store_valuepack,store_supersale,store_hotdeal,store_steal,store_bargain,store_watchvideo,"
            "store_noads,store_moreoffers";
        C::ShowWatchVideoInStore = 1;
        int* positions[] = {&C::store_buyallPosition,    &C::store_valuepackPosition, &C::store_supersalePosition,
                            &C::store_hotdealPosition,   &C::store_stealPosition,     &C::store_bargainPosition,
                            &C::store_budgetPosition,    &C::store_noadsPosition,     &C::store_moreOfferPosition,
                            &C::store_watchVideoPosition};
        const int defaults[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 7};
        for (int i = 0; i < 10; ++i) *positions[i] = defaults[i];
    }
    void RegisterScenes() override {
        OfferFixture::RegisterScenes();
        engine::SceneManager::Register(Strings::SCENE_STORE, BuildLegacyStoreScene);
    }
    void Open() {
        LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
        harness.Step(3);
        ASSERT_NE(Store::instance, nullptr);
    }
    StoreShuffle& Shuffle() { return *StoreShuffle::instance; }
    // The slot index a tile stands at, or -1 when hidden.
    int SlotOf(engine::GameObject* tile) {
        if (!tile->ActiveSelf()) return -1;
        const auto& all = Shuffle().allSlotPositions;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == tile->Rect().anchoredPosition) return static_cast<int>(i);
        return -2;
    }
    std::vector<int> Slots() {
        StoreShuffle& s = Shuffle();
        return {SlotOf(s.slot_buyAll),  SlotOf(s.slot_valuePack),  SlotOf(s.slot_superSale),
                SlotOf(s.slot_hotDeal), SlotOf(s.slot_steal),      SlotOf(s.slot_bargain),
                SlotOf(s.slot_budget),  SlotOf(s.slot_watchVideo), SlotOf(s.slot_noAds)};
    }
};

TEST_F(OlderStore, TheOrderStringShowsAndPlacesTheTiles) {
    Open();
    // buy-all .. bargain, watch video, no-ads at 0..7; budget hidden; the offer tile is gone
    // from the first frame on, and more-offers with it.
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3, 4, 5, -1, 6, 7}));
    EXPECT_FALSE(Shuffle().special_offer->ActiveSelf());
    EXPECT_FALSE(Shuffle().slot_moreOffer->ActiveSelf());
    EXPECT_EQ(Shuffle().MainHolder->Rect().sizeDelta, (engine::Vec2{-60, 1463}));

    struct Case {
        const char* order;
        int watchVideo;
        std::vector<int> slots;
    };
    for (const Case& c : {
             Case{"store_steal,store_budget,store_steal,store_noads", 1, {-1, -1, -1, -1, 2, -1, 1, -1, 3}},
             Case{"store_buyall,store_watchvideo,store_valuepack,store_noads", 0, {0, 1, -1, -1, -1, -1, -1, -1, 2}},
             Case{"store_buyall,,store_valuepack,nonsense,store_watchvideo", 1, {0, 2, -1, -1, -1, -1, -1, 4, -1}},
         }) {
        SCOPED_TRACE(c.order);
        C::StoreOrderData = c.order;
        C::ShowWatchVideoInStore = c.watchVideo;
        Shuffle().Shuffle();
        // Tiles whose key is missing keep their old position but stay hidden.
        EXPECT_EQ(Slots(), c.slots);
    }

    // Too few slot positions: every pack but no-ads shows where it was, logged.
    C::StoreOrderData = "store_buyall,store_valuepack";
    C::store_budgetPosition = 1;
    Shuffle().allSlotPositions.resize(3);
    engine::LogCapture log;
    Shuffle().Shuffle();
    EXPECT_TRUE(log.Contains("the slot order failed"));
    const auto slots = Slots();
    EXPECT_EQ(slots[0], 0);
    EXPECT_EQ(slots[6], 1) << "budget shows in the fallback";
    EXPECT_EQ(slots[8], -1) << "no-ads does not";
}

TEST_F(OlderStore, TheOfferTileShowsWhileTheStoreUpsellRunsOnline) {
    Open();
    PromotionsManager::FirebaseShowUpsellInStore = 1;
    Shuffle().Shuffle();
    EXPECT_TRUE(Shuffle().special_offer->ActiveSelf());
    EXPECT_TRUE(Shuffle().slot_moreOffer->ActiveSelf());
    EXPECT_EQ(Shuffle().special_offer->Rect().anchoredPosition, (engine::Vec2{8, -166}));
    EXPECT_EQ(Shuffle().MainHolder->Rect().sizeDelta, (engine::Vec2{-60, 1960}));
    NetworkStatus::SetForcedOffline(true);
    Shuffle().Shuffle();
    EXPECT_FALSE(Shuffle().special_offer->ActiveSelf());
    NetworkStatus::SetForcedOffline(false);
}

// The offer's former price is the shop's own price text, with no marks mixed into it (fonts
// draw those apart from the digits): the label is crossed by a drawn line of its own.
TEST_F(OlderStore, TheOffersFormerPriceIsStruckByADrawnLine) {
    PromotionsManager::UpsellSequence = {
        {std::to_string(C::PromoteUpsellCoinpack()),
         {{"promoted_iap_cost", "com.quilloran.pmk.offers"}, {"promoted_iap_id", "com.quilloran.pmk.coinpack5"}}}};
    Open();
    Store& store = *Store::instance;
    const std::string price = IAPManager::GetIAPDisplayPrice(PromotionsManager::GetActualIAPId(store.currentOffer));
    ASSERT_FALSE(price.empty());
    EXPECT_EQ(store.actual_price->text, price);
    EXPECT_NE(store.actual_price->gameObject().Find("Strike"), nullptr);
}

TEST_F(OlderStore, PackTilesBuyTheirCoinsAndTheEmptyUpsellSellsNothing) {
    Open();
    Store& store = *Store::instance;
    EXPECT_EQ(store.coinPack[3]->text, C::NumericFormat(IAPManager::GetIAPReward(Store::CoinPackSku(4))));
    EXPECT_EQ(store.coinPack[3]->gameObject().Rect().anchoredPosition, (engine::Vec2{-56, 15}));
    const int coins = Coins();
    ASSERT_TRUE(harness.Tap("Store/Canvas/MainHolder/OtherPacks/HotDeal/Buy"));
    ASSERT_EQ(fake->purchases, (std::vector<std::string>{Store::CoinPackSku(4)}));
    EXPECT_EQ(store.internalPackNameForAnalytics, "hot_deal");
    fake->Pay(Store::CoinPackSku(4));
    harness.Step(2);
    EXPECT_EQ(Coins(), coins + IAPManager::GetIAPReward(Store::CoinPackSku(4)));

    // The upsell sequence is empty: its tile sells nothing.
    engine::LogCapture log;
    store.buyProduct(10);
    EXPECT_TRUE(log.Contains("not sold"));
    EXPECT_EQ(fake->purchases.size(), 1u);

    // Ad-free play once bought: the tile does nothing more.
    State().RemoveAdsPurchased = 1;
    store.BuyNoAds();
    EXPECT_EQ(fake->purchases.size(), 1u);

    // More offers opens the offer popup as the store's own source.
    C::IsAutoOffer = C::isFloating = true;
    store.openSpecialOffers();
    harness.Step(3);
    EXPECT_TRUE(IsOpen(Strings::SCENE_PROMOTION_POP_UP));
    EXPECT_FALSE(C::IsAutoOffer || C::isFloating);
}

TEST_F(OlderStore, TheFreeCoinsVideoCreditsThroughTheWallet) {
    Open();
    const int coins = Coins();
    Store::instance->GiveCoins();
    harness.Step(2);
    EXPECT_EQ(Coins(), coins + C::StoreWatchVideoRewardCoin());
    // A video found later by the searching alert pays through the data root's reward.
    GameDatas::instance->OnRewardVideoWatched = nullptr;
    Store::instance->WatchVideoForCoin();
    ASSERT_TRUE(GameDatas::instance->OnRewardVideoWatched);
    GameDatas::instance->OnRewardVideoWatched();
    harness.Step(2);
    EXPECT_EQ(Coins(), coins + 2 * C::StoreWatchVideoRewardCoin());
    Store::instance->closeStore();
    harness.Step(2);
    EXPECT_FALSE(IsOpen(Strings::SCENE_STORE));
    EXPECT_FALSE(C::isStoreLoaded);
}

}  // namespace
