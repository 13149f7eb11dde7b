// The out-of-currency row: the roles of its tiles, the offer's place and the video
// placements as tables; and on the styling screen's lock panel, a locked item one pack short
// bought after buying the pack from the row.
#include "PurchaseFixture.h"
#include "core/GameDataManager.h"
#include "core/ItemTables.h"
#include "core/Wallet.h"
#include "economy/IngameCoinStore.h"
#include "engine/Scene.h"
#include "engine/HarnessDraw.h"
#include "engine/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "ui/ScreenKit.h"
#include "engine/SceneManager.h"
#include "support/ReferencePicture.h"
#include "ui/TextLocalization.h"
#include "core/QLNPlayerState.h"
#include "styling/LockedItemPanel.h"

namespace {

using Role = IngameCoinStore::Role;

// The settings are passed as arguments, so the table needs no booted game; under means that the
// item's price is below the video threshold.
TEST(OutOfCurrencyRow, TheOffersPlaceAndEachTilesRoleFollowTheSettings) {
    struct Case {
        bool videoOn, under;
        int buttonPos, useOnce;
        bool freeVideo;
        int indexForOffer;
        Role roles[3];
    };
    // The first row sets use-once and a free-video item yet gives three packs, so video unlock
    // being off overrides both. The last two rows differ just in the free-video flag: it turns the
    // second tile into the use-once tile even when the price is not under the threshold.
    const Case cases[] = {
        // Video unlock off: three packs, the offer first.
        {false, true, 1, 1, true, 1, {Role::Pack, Role::Pack, Role::Pack}},
        // Under the threshold, button position 1: the third tile is the video tile.
        {true, true, 1, 0, false, 2, {Role::Pack, Role::Pack, Role::WatchVideos}},
        // Button position 0: the first tile is the video tile.
        {true, true, 0, 0, false, 2, {Role::WatchVideos, Role::Pack, Role::Pack}},
        // A free-video item with use-once on: the second tile is the use-once tile.
        {true, true, 1, 1, true, 2, {Role::Pack, Role::UseOnce, Role::WatchVideos}},
        // Use-once neither 0 nor 1 with the button at 1: the offer stays first.
        {true, true, 1, 2, false, 1, {Role::Pack, Role::Pack, Role::WatchVideos}},
        // At or over the threshold: no video tile, offer first.
        {true, false, 1, 1, false, 1, {Role::Pack, Role::Pack, Role::Pack}},
        {true, false, 1, 1, true, 1, {Role::Pack, Role::UseOnce, Role::Pack}},
    };
    for (const Case& c : cases) {
        // The offer's place is worked out without the free-video flag, so such an item changes the
        // second tile's role but not the place.
        EXPECT_EQ(IngameCoinStore::ComputeIndexForOffer(c.videoOn, c.under, c.buttonPos, c.useOnce), c.indexForOffer);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(IngameCoinStore::RoleFor(k, c.videoOn, c.under, c.buttonPos, c.useOnce, c.freeVideo),
                      c.roles[k - 1])
                << "tile " << k << " videoOn " << c.videoOn << " pos " << c.buttonPos << " once " << c.useOnce;
    }
    // The coin limit itself is not under the threshold: 9999 passes and 10000 does not. A diamond
    // price of 1000 fails although the number is smaller, so the limit depends on the currency.
    EXPECT_TRUE(QLNGameConstants::UnlockItemVideoThreshold(9999, CurrencyType::Coin));
    EXPECT_FALSE(QLNGameConstants::UnlockItemVideoThreshold(10000, CurrencyType::Coin));
    EXPECT_FALSE(QLNGameConstants::UnlockItemVideoThreshold(1000, CurrencyType::Diamond));
    EXPECT_TRUE(QLNGameConstants::UnlockItemVideoThreshold(5, CurrencyType::Video));
}

TEST(OutOfCurrencyRow, VideoTilesUseThePlacementOfTheirScreenAndMode) {
    using S = CoinStoreScreen;
    const auto C = CurrencyType::Coin, D = CurrencyType::Diamond;
    struct Case {
        Role role;
        S screen;
        bool se, mp;
        CurrencyType currency;
        const char* placement;
    };
    // Styling has separate names for single player, multiplayer and special events. The
    // BuyTheseItems rows have both mode flags false and still get names with mp. The spelling
    // varies between rows (no_coins, nocoins, no_diamond), so the names are compared whole and
    // cannot be put together from parts.
    const Case cases[] = {
        {Role::WatchVideos, S::Styling, false, false, C, "rv_assets_video_no_coins_sp"},
        {Role::WatchVideos, S::Styling, false, true, D, "rv_assets_video_no_diamonds_mp"},
        {Role::WatchVideos, S::Styling, true, false, C, "rv_assets_ingame_nocoins_se"},
        {Role::WatchVideos, S::BuyTheseItems, false, false, D, "rv_assets_cs_no_diamonds_mp"},
        {Role::UseOnce, S::Styling, false, false, D, "rv_rent_assets_sp_no_diamonds"},
        {Role::UseOnce, S::Styling, false, true, C, "rv_rent_assets_mp_no_coins"},
        {Role::UseOnce, S::Styling, true, false, C, "rv_rent_video_no_coins_se"},
        {Role::UseOnce, S::BuyTheseItems, false, false, D, "rv_rent_asset_cs_mp_no_diamond"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IngameCoinStore::Placement(c.role, c.screen, c.se, c.mp, c.currency), c.placement) << c.placement;
}

// Puts a LockedItemPanel on a bare canvas over the purchase fixture, whose fake store lets the
// test decide when a pack is paid. The scene callback sets panel, so it stays null until LockTest
// is loaded.
class LockPanelPacks : public PurchaseFixture {
protected:
    LockedItemPanel* panel = nullptr;
    // The base registers the popup scene, which must stay available next to the test's own.
    void RegisterScenes() override {
        PurchaseFixture::RegisterScenes();
        engine::SceneManager::Register(
            "LockTest", [this](engine::Scene& s) { panel = &LockedItemPanel::Create(s.CreateObject("Canvas")); });
    }
    // With video unlock off the row holds three packs and no video tile, which the tests here
    // count on.
    void ForgetRunFlags() override {
        PurchaseFixture::ForgetRunFlags();
        QLNGameConstants::HandleOutfitUnlockByViedo(0);
    }
};

TEST_F(LockPanelPacks, AnItemOnePackShortIsBoughtAfterThePackFromTheRow) {
    engine::SceneManager::LoadScene("LockTest", engine::LoadSceneMode::Additive);
    harness.Step(2);
    ASSERT_NE(panel, nullptr);
    const auto cost = GameDataManager::GetItemCost(MyGame::Category::Bag, "bag_12");
    // The pack bought below gives coins, so it could not make up the shortage for an item priced
    // in diamonds.
    ASSERT_TRUE(cost && cost->currencyType == CurrencyType::Coin);
    const int reward = IAPManager::GetIAPReward("com.quilloran.pmk.coinpack4");
    // One coin short, so a single pack is enough to cover the price.
    Wallet::SetBalance(CurrencyType::Coin, cost->currencyValue - 1, WalletSource::Migration);
    // Open takes the cost but not the category, so the category is set first.
    panel->category = MyGame::Category::Bag;
    panel->Open(*cost, "locked");
    ASSERT_TRUE(panel->event_notEnoughOpen);
    const std::string row = "LockTest/Canvas/LockedItemPanel/CoinStore/Packs/";
    for (const char* pack : {"coinpack4", "coinpack8", "coinpack6"}) EXPECT_TRUE(Showing(row + pack)) << pack;
    EXPECT_EQ(TextOf(row + "coinpack4/CoinPanel/Amount"), QLNGameConstants::NumericFormat(reward));
    // The fake store sends no products, so the tile shows the configured price.
    EXPECT_EQ(TextOf(row + "coinpack4/Price/Text"), "$4.99");
    ASSERT_TRUE(harness.Tap(row + "coinpack4"));
    ASSERT_EQ(fake->purchases, std::vector<std::string>{"com.quilloran.pmk.coinpack4"});
    // Raised while the payment is open and down again once it has ended, as checked after Pay.
    EXPECT_TRUE(QLNGameConstants::isPurchasingIapFromIngameIap);
    fake->Pay("com.quilloran.pmk.coinpack4");
    // For a price of 500 and a pack of 2000 the balance goes from 499 to 2499; buying the item
    // then leaves 1999, which is the reward less 1 whatever the price.
    EXPECT_EQ(QLNPlayerState::CoinBalance(), cost->currencyValue - 1 + reward);
    EXPECT_FALSE(QLNGameConstants::isPurchasingIapFromIngameIap);
    // The panel turned into the affordable one: buy the item.
    EXPECT_FALSE(panel->event_notEnoughOpen);
    EXPECT_FALSE(Showing("LockTest/Canvas/LockedItemPanel/CoinStore"));
    ASSERT_TRUE(harness.Tap("LockTest/Canvas/LockedItemPanel/Panel/BuyNow"));
    EXPECT_EQ(panel->lastBuyResult, BuyResult::Bought);
    EXPECT_EQ(QLNPlayerState::CoinBalance(), reward - 1);
    EXPECT_TRUE(ItemTables::GetTable(MyGame::Category::Bag, "bag_12")->IsUnlocked());
}

// Short of diamonds: the line asking for more and the three packs under it stand inside the
// panel, none over the model above it, in every script (references beside this file;
// LOOKDUEL_WRITE_REFERENCES=1 writes them afresh).
class LockPanelPictures : public LockPanelPacks {
protected:
    void RegisterScenes() override {
        LockPanelPacks::RegisterScenes();
        // The panel over the styling screen's stage.
        engine::SceneManager::Register("LockStage", [this](engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            ui::Fill(canvas, "Background").AddComponent<engine::Image>().sprite =
                engine::Sprite::FromFile(engine::Paths::Art() / "backgrounds" / "Party.png");
            panel = &LockedItemPanel::Create(canvas);
        });
    }
    // Base classes are built before this member, so harness exists when draw takes it.
    engine::HarnessDraw draw{harness, 540, 960};  // made before the game boots
};

TEST_F(LockPanelPictures, TheNotEnoughPanelHoldsItsPacks) {
    engine::SceneManager::LoadScene("LockStage");
    harness.Step(2);
    ASSERT_NE(panel, nullptr);
    const auto cost = GameDataManager::GetItemCost(MyGame::Category::Accessory, "accessory_10");
    ASSERT_TRUE(cost && cost->currencyType == CurrencyType::Diamond);
    Wallet::SetBalance(CurrencyType::Diamond, cost->currencyValue - 1, WalletSource::Migration);
    for (const char* language : {"English", "Arabic", "Hindi", "Thai"}) {
        SCOPED_TRACE(language);
        // The language is set in two places: TextLocalization picks the texts, and the player
        // state holds the current language.
        ASSERT_TRUE(TextLocalization::SelectLanguage(language));
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(language));
        panel->category = MyGame::Category::Accessory;
        panel->Open(*cost, "locked");
        harness.Step(2);
        ASSERT_TRUE(panel->event_notEnoughOpen);
        // Measured again for each language after the panel has been opened and stepped, as the
        // texts differ in length.
        const engine::Rect box = harness.Find("LockStage/Canvas/LockedItemPanel/Panel")->Rect().WorldRect();
        const engine::Rect ask = harness.Find("LockStage/Canvas/LockedItemPanel/Panel/ScoreText")->Rect().WorldRect();
        int packs = 0;
        for (engine::GameObject* tile : harness.Find("LockStage/Canvas/LockedItemPanel/CoinStore/Packs")->Children()) {
            // Tiles that are switched off are not seen by the player, so they are left out of the
            // checks and the count.
            if (!tile->ActiveSelf()) continue;
            ++packs;
            const engine::Rect r = tile->Rect().WorldRect();
            EXPECT_GE(r.x, box.x) << tile->name;
            EXPECT_LE(r.xMax(), box.xMax()) << tile->name;
            EXPECT_GE(r.y, box.y) << tile->name;
            // Here y grows upwards, so a tile's top edge yMax must not pass the bottom edge y of
            // the line above it.
            EXPECT_LE(r.yMax(), ask.y) << tile->name << " reaches into the line over it";
        }
        EXPECT_EQ(packs, 3);
        const auto file = std::filesystem::path(__FILE__).parent_path() / "reference" /
                          (std::string("lock_panel_not_enough_") + language + ".png");
        testing_support::ExpectMatchesReferenceAndTexts(draw.CaptureFrame({30, 560, 480, 400}), file, 40, 1500);
        panel->hideLockScreen();
        harness.Step(2);
    }
}

}  // namespace
