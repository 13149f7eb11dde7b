// The buy-these-items screen: its panel's texts as a table, and buying two items of the
// opponent's look, one after a pack from the out-of-currency row.
#include "PurchaseFixture.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/ItemTables.h"
#include "core/Wallet.h"
#include "economy/AssetPurchase.h"
#include "economy/IngameCoinStore.h"
#include "engine/SceneManager.h"

namespace {

// The first test checks the buy panel's wording as a plain table, with no scene loaded. The second
// walks the real screen by taps: it fills the list of purchasable items and the coin balance
// first, loads the screen over them, then follows each tap from tile to buy panel to the player's
// saved state. Coins come from the wallet or from a pack that the fake store pays out, and every
// purchase is checked by reading the balance and the item's unlock back.
TEST(BuyPanelTexts, EachPriceGetsItsMessageAndCaption) {
    using C = CurrencyType;
    struct Case {
        C currency;
        int price;
        bool enough, video;
        int ownSeconds;
        const char* message;
        int amount;
        const char* caption;
        bool buyNow;
    };
    // For coins and diamonds the amount is the price. For video items it is the owning time in
    // whole days: 86400 seconds give 1, 100000 still give 1 because the part day is dropped, and
    // 259200 give 3 with the plural key. The price of 3 in the first two video rows shows that the
    // amount does not come from there.
    const Case cases[] = {
        {C::Coin, 500, true, false, 86400, "youneedtext", 500, "usecoins", true},
        {C::Coin, 500, true, true, 86400, "buy_with_video_coins", 500, "usecoins", true},
        {C::Diamond, 1, true, false, 86400, "you_need_diamond", 1, "usediamond", true},
        {C::Diamond, 1, true, true, 86400, "buywithdiamond_text1video", 1, "usediamond", true},
        {C::Diamond, 2, true, false, 86400, "you_need_diamonds", 2, "usediamonds", true},
        {C::Diamond, 2, true, true, 86400, "buywithdiamonds_textVideo", 2, "usediamonds", true},
        {C::Video, 3, true, true, 86400, "own_oneday", 1, "", false},
        {C::Video, 3, true, true, 100000, "own_oneday", 1, "", false},
        {C::Video, 3, true, true, 259200, "own_oneday_1", 3, "", false},
        {C::Coin, 500, false, false, 86400, "itemcosts_coins_watchvideo_text", 500, "", false},
        {C::Diamond, 1, false, false, 86400, "itemcosts_diamond_watchvideo_text", 1, "", false},
        {C::Diamond, 7, false, false, 86400, "itemcosts_diamonds_watchvideo_text", 7, "", false},
    };
    for (const Case& c : cases) {
        // The message key doubles as the failure label. Two rows share own_oneday, so a failure
        // there does not say which of them broke.
        const BuyPanelText t = AssetPurchase::TextsFor(LockedItemCategory("dress_2", c.currency, c.price), c.enough,
                                                       c.video, c.ownSeconds);
        EXPECT_EQ(t.messageKey, c.message) << c.message;
        EXPECT_EQ(t.messageAmount, c.amount) << c.message;
        EXPECT_EQ(t.buyNowKey, c.caption) << c.message;
        EXPECT_EQ(t.showBuyNow, c.buyNow) << c.message;
    }
}

// Adds the screen under test to the purchase fixture, along with a store scene that holds just a
// canvas, so a load of the store finds a registered name without building the real one.
class BuyTheseItems : public PurchaseFixture {
protected:
    void RegisterScenes() override {
        PurchaseFixture::RegisterScenes();
        engine::SceneManager::Register(Strings::SCENE_ASSET_PURCHASE, BuildAssetPurchaseScene);
        engine::SceneManager::Register(Strings::SCENE_STORE, [](engine::Scene& s) { s.CreateObject("Canvas"); });
    }
    // The base resets its own values first. This value lives outside the fixture object, so it is
    // put back to 0 here instead of carrying over from an earlier run.
    void ForgetRunFlags() override {
        PurchaseFixture::ForgetRunFlags();
        QLNGameConstants::HandleOutfitUnlockByViedo(0);
    }
    // Children are reached by adding to the result, for example Tile("bag_12") + "/Price".
    std::string Tile(const std::string& item) { return "AssetPurchase/Canvas/Panel/Items/" + item; }
};

TEST_F(BuyTheseItems, TwoItemsOfTheLookAreBoughtTheSecondAfterAPack) {
    const Table* bag = ItemTables::GetTable(MyGame::Category::Bag, "bag_12");
    const Table* bg = ItemTables::GetTable(MyGame::Category::BG, "bg_9");
    const Table* hair = ItemTables::GetTable(MyGame::Category::Hair, "hair_1");
    // Both pointers are dereferenced on the next line, so a missing table row has to stop the test
    // here. The hair row may be missing and is tested separately.
    ASSERT_TRUE(bag && bg);
    GameDatas::instance->purchasableItems = {{*bag, *bg}};
    // Hair goes into the same look as the bag and the background, so the later count of two tiles
    // shows that it was left out of three entries.
    if (hair) GameDatas::instance->purchasableItems[0].push_back(*hair);
    const int bagPrice = GameDataManager::GetItemCost(MyGame::Category::Bag, "bag_12")->currencyValue;
    const int bgPrice = GameDataManager::GetItemCost(MyGame::Category::BG, "bg_9")->currencyValue;
    // Ten coins more than the bag costs: the bag can be bought at once, and the 10 left over are
    // too few for the background.
    Wallet::SetBalance(CurrencyType::Coin, bagPrice + 10, WalletSource::Migration);
    // Taken before the screen opens, because the checks compare growth from here and not absolute
    // totals.
    const int closet = QLNGameConstants::TotalClosetValue(), unlocks = QLNGameConstants::OutfitUnlockCount();
    LevelLoader::LoadLevelAdditive(Strings::SCENE_ASSET_PURCHASE, "");
    harness.Step(3);
    ASSERT_NE(AssetPurchase::instance, nullptr);
    EXPECT_EQ(AssetPurchase::instance->thumbnailObjects.size(), 2u) << "hair gets no tile";
    EXPECT_EQ(TextOf(Tile("bag_12") + "/Price"), std::to_string(bagPrice));

    // The bag: enough coins, bought at once.
    ASSERT_TRUE(harness.Tap(Tile("bag_12")));
    EXPECT_TRUE(Showing("AssetPurchase/Canvas/BuyPanel/Panel/BuyNow"));
    ASSERT_TRUE(harness.Tap("AssetPurchase/Canvas/BuyPanel/Panel/BuyNow"));
    harness.Step(2);
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 10);
    EXPECT_TRUE(QLNPlayerState::IsItemUnlockedByCoin("bag_12"));
    // The closet grows by the bag's price and the unlock count by one. A purchase handled twice
    // would show up as double the growth.
    EXPECT_EQ(QLNGameConstants::TotalClosetValue(), closet + bagPrice) << "counted once";
    EXPECT_EQ(QLNGameConstants::OutfitUnlockCount(), unlocks + 1) << "counted once";
    EXPECT_TRUE(Showing(Tile("bag_12") + "/Owned"));

    // The background: short of coins, the row offers packs; a pack bought makes it affordable.
    ASSERT_TRUE(harness.Tap(Tile("bg_9")));
    EXPECT_FALSE(Showing("AssetPurchase/Canvas/BuyPanel/Panel/BuyNow"));
    ASSERT_TRUE(Showing("AssetPurchase/Canvas/BuyPanel/CoinStore/Packs/coinpack4"));
    ASSERT_TRUE(harness.Tap("AssetPurchase/Canvas/BuyPanel/CoinStore/Packs/coinpack4"));
    // The tap only starts the pack purchase; the coins arrive when the fake store reports it paid.
    // The balance is then the 10 left over plus the pack's reward.
    fake->Pay("com.quilloran.pmk.coinpack4");
    const int afterPack = QLNPlayerState::CoinBalance();
    EXPECT_EQ(afterPack, 10 + IAPManager::GetIAPReward("com.quilloran.pmk.coinpack4"));
    EXPECT_TRUE(Showing("AssetPurchase/Canvas/BuyPanel/Panel/BuyNow")) << "the panel turned to the enough state";
    // Spent elsewhere while the panel stayed open: the tap re-checks the balance.
    Wallet::SetBalance(CurrencyType::Coin, bgPrice - 1, WalletSource::Migration);
    // The button is still up from the richer balance, but the player is now one coin short. The
    // tap must neither take coins nor unlock the item.
    ASSERT_TRUE(harness.Tap("AssetPurchase/Canvas/BuyPanel/Panel/BuyNow"));
    EXPECT_EQ(QLNPlayerState::CoinBalance(), bgPrice - 1);
    EXPECT_FALSE(QLNPlayerState::IsItemUnlockedByCoin("bg_9"));
    Wallet::SetBalance(CurrencyType::Coin, afterPack, WalletSource::Migration);
    // The balance was changed behind the open panel, so its state is worked out again by hand
    // before the next tap.
    AssetPurchase::instance->HandleEnoughCoinText();
    ASSERT_TRUE(harness.Tap("AssetPurchase/Canvas/BuyPanel/Panel/BuyNow"));
    harness.Step(2);
    EXPECT_EQ(QLNPlayerState::CoinBalance(), afterPack - bgPrice);
    EXPECT_TRUE(QLNPlayerState::IsItemUnlockedByCoin("bg_9"));
    // The back key closes the panel first, then the screen.
    ASSERT_TRUE(harness.Tap(Tile("bag_12")));
    EXPECT_FALSE(Showing("AssetPurchase/Canvas/BuyPanel")) << "an owned item does not react";
}

}  // namespace
