// The buy-these-items screen's video unlock, through the scripted ad client: an item of the
// opponent's look unlocked by videos from its buy panel, the out-of-currency row's
// watch-videos tile on that screen, the placements the screen's buttons ask for, the
// countdown tile of a running time-limited unlock, and a perfect item bought there.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "core/ContentContext.h"
#include "core/DataServices.h"
#include "core/GameDataManager.h"
#include "core/GameManager.h"
#include "core/Installed.h"
#include "core/ItemTables.h"
#include "core/Wallet.h"
#include "economy/AssetPurchase.h"
#include "economy/GameServiceAccount.h"
#include "economy/IngameCoinStore.h"
#include "economy/IngameVideo.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/ui/Label.h"

using MyGame::Category;
using MyGame::CurrencyType;

namespace {

// Object paths of the screen, each ending in a slash so that an item label or button name can be
// appended directly.
constexpr const char* kItems = "AssetPurchase/Canvas/Panel/Items/";
constexpr const char* kBuy = "AssetPurchase/Canvas/BuyPanel/Panel/";
constexpr const char* kPacks = "AssetPurchase/Canvas/BuyPanel/CoinStore/Packs/";

// Boots the game in multiplayer with unlocking by video switched on and a video ready, so that a
// test only has to set the balance and open the screen with a look.
class BuyTheseItemsVideo : public AdsFixture {
protected:
    void RegisterScenes() override {
        AdsFixture::RegisterScenes();
        // The purchase screen is built by its real builder, while the store is just an empty
        // canvas: here it only has to exist as a scene that can be loaded.
        engine::SceneManager::Register(Strings::SCENE_ASSET_PURCHASE, BuildAssetPurchaseScene);
        engine::SceneManager::Register(Strings::SCENE_STORE, [](engine::Scene& s) { s.CreateObject("Canvas"); });
    }
    void AfterBoot() override {
        AdsFixture::AfterBoot();
        // The mode is held in two places, and both are set so that they agree. The placements
        // expected below carry "mp" for this mode.
        ContentContext::gameMode = MyGame::GameMode::Multiplayer;
        GameDatas::instance->gameMode = MyGame::GameMode::Multiplayer;
        GameDatas::instance->contestId = 0;
        C::HandleOutfitUnlockByViedo(1);
        C::WatchVideoButtonPos(1);
        ads.videoReady = true;
    }
    // The base class resets the wrapper and its flags; the video unlock switched on in AfterBoot
    // is put back to off here.
    void ForgetRunFlags() override {
        AdsFixture::ForgetRunFlags();
        C::HandleOutfitUnlockByViedo(0);
    }
    // Locked items the player does not own, priced in coins under the video threshold.
    static std::vector<Table> LockedCoinItems(size_t n) {
        // Takes at most one item per category, in the order listed, until n are found. The result
        // can be shorter than n, so callers check its size before using it.
        std::vector<Table> out;
        for (const char* category : {"dress", "bag", "shoes", "accessory", "jewellery", "top"}) {
            auto* list = ItemTables::GetTableByCategory(category, false);
            if (!list) continue;
            for (const Table& t : *list) {
                const auto cost = GameDataManager::GetItemCost(t.Category, t.label);
                // Filters out items that are unlocked, unnamed, without a price, priced in another
                // currency or already bought. The price must lie from 1000 to 9999 coins: 999 and
                // 10000 are both refused. The test for a missing cost comes before the cost is
                // read, so the order of these conditions matters.
                if (t.IsUnlocked() || t.label.empty() || !cost || cost->currencyType != CurrencyType::Coin ||
                    cost->currencyValue >= 10000 || cost->currencyValue < 1000 ||
                    QLNPlayerState::IsItemUnlockedByCoin(t.label))
                    continue;
                out.push_back(t);
                if (out.size() == n) return out;
                // Leaves the inner loop after the first fitting item, which moves the search on to
                // the next category.
                break;
            }
        }
        return out;
    }
    void Open(std::vector<Table> look) {
        // The field holds a list of looks, so the single look is wrapped in one more list and
        // becomes entry 0. It has to be set before the scene loads, as the screen is opened on it.
        GameDatas::instance->purchasableItems = {std::move(look)};
        LevelLoader::LoadLevelAdditive(Strings::SCENE_ASSET_PURCHASE, "");
        harness.Step(3);
        ASSERT_NE(AssetPurchase::instance, nullptr);
    }
    std::string Text(const std::string& path) const {
        auto* go = harness.Find(path);
        auto* label = go ? go->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "<none>";
    }
    // True only if the object exists and its parents are active too. A false result covers both a
    // hidden object and one that was not created.
    bool Shown(const std::string& path) const {
        auto* go = harness.Find(path);
        return go && go->ActiveInHierarchy();
    }
    // Reads the cost without checking it, so the item must have a price. The search loops in this
    // file pick only items that do.
    static int Price(const Table& t) { return GameDataManager::GetItemCost(t.Category, t.label)->currencyValue; }
    // Asks the game's own discount data how many videos the price is worth, so the tests follow
    // the configured content instead of a fixed number.
    static int Videos(const Table& t) {
        return QLN::GameManager::Instance().rvDiscountData.getDiscountVideoValue(
            *GameDataManager::GetItemCost(t.Category, t.label), 0, true);
    }
};

// Follows one item from locked to owned: open its panel, watch the required videos one tap at a
// time, then check the item, the balance, the counters and the confirmation.
TEST_F(BuyTheseItemsVideo, AnOpponentsItemIsUnlockedByVideosFromItsBuyPanel) {
    const std::vector<Table> look = LockedCoinItems(1);
    ASSERT_EQ(look.size(), 1u);
    const Table item = look[0];
    const int videos = Videos(item);
    ASSERT_GE(videos, 1);
    // Five coins more than the price makes buying possible, and gives an exact balance to compare
    // with once the videos have paid.
    Wallet::SetBalance(CurrencyType::Coin, Price(item) + 5, WalletSource::Migration);
    // Starting values of the counters, as the later checks are about the change and not about
    // absolute numbers.
    const int locked = C::LockedItemCount(), unlocks = C::ItemUnlockCounter(), outfits = C::OutfitUnlockCount();
    std::string addedPanel;
    // The confirmation is recognised by the panel name set at the moment this scene loads, so it
    // is copied right there. The callback writes to a local variable, which is why it is removed
    // again at the end of the test.
    const int watching = LevelLoader::AddOnSceneLoadedAction([&addedPanel](const std::string& scene) {
        if (scene == Strings::SCENE_NO_INTERNET) addedPanel = LevelLoader::activePanel2;
    });
    Open(look);
    ASSERT_TRUE(harness.Tap(kItems + item.label));
    harness.Step(1);
    // Enough coins and videos may unlock it: buy now beside the watch-video button.
    ASSERT_TRUE(Shown(std::string(kBuy) + "WatchVideo"));
    EXPECT_TRUE(Shown(std::string(kBuy) + "BuyNow"));
    EXPECT_FALSE(Shown(std::string(kBuy) + "AdRemoveOfferMessage"));
    EXPECT_EQ(C::InGameVideoFrom, 2);
    // The label shows videos still to watch. With three needed it reads "x 3", and "x 2" after the
    // first.
    EXPECT_EQ(Text(std::string(kBuy) + "WatchVideo/VideoCount/Count"), "x " + std::to_string(videos));
    EXPECT_EQ(AssetPurchase::instance->ingameVideo.WatchVideoPlacement(), "rv_assets_cs_mp_coins");

    // One pass is one tap and one finished video, so the count must rise by exactly one each time,
    // both in the item table and in the opened look.
    for (int watched = 1; watched <= videos; ++watched) {
        SCOPED_TRACE(watched);
        ASSERT_TRUE(harness.Tap(std::string(kBuy) + "WatchVideo"));
        harness.Step(1);
        EXPECT_EQ(ads.shownVideos.back(), "rv_assets_cs_mp_coins");
        EXPECT_EQ(ItemTables::GetTable(item.Category, item.label)->videoCount, watched);
        // The look holds its own copy of the table row, so updating the item table alone would
        // leave this entry behind.
        EXPECT_EQ(GameDatas::instance->purchasableItems[0][0].videoCount, watched) << "the look's entry counts too";
        // Skipped after the last video, because the item is then unlocked and its panel closes.
        if (watched < videos) {
            EXPECT_EQ(AssetPurchase::instance->VideoCount, watched);
            EXPECT_EQ(Text(std::string(kBuy) + "WatchVideo/VideoCount/Count"), "x " + std::to_string(videos - watched));
        }
    }
    harness.Step(2);
    EXPECT_TRUE(QLNPlayerState::IsItemUnlockedByCoin(item.label));
    EXPECT_TRUE(ItemTables::GetTable(item.Category, item.label)->IsUnlocked());
    EXPECT_FALSE(Shown("AssetPurchase/Canvas/BuyPanel")) << "the panel closed";
    EXPECT_TRUE(Shown(kItems + item.label + "/Owned"));
    EXPECT_EQ(QLNPlayerState::CoinBalance(), Price(item) + 5) << "videos, not coins, paid for it";
    EXPECT_EQ(C::LockedItemCount(), locked - 1);
    EXPECT_EQ(C::ItemUnlockCounter(), unlocks + 1);
    // The last video both finishes the count and unlocks the item; a difference of two here would
    // mean the unlock was handled twice.
    EXPECT_EQ(C::OutfitUnlockCount(), outfits + 1) << "counted once";
    EXPECT_EQ(addedPanel, Strings::POPUP_ITEM_ADDED) << "the item-added confirmation opened";
    LevelLoader::RemoveOnSceneLoadedAction(watching);
}

TEST_F(BuyTheseItemsVideo, TheOutOfCurrencyRowsWatchVideosTileCountsTowardsTheItem) {
    const std::vector<Table> look = LockedCoinItems(1);
    ASSERT_EQ(look.size(), 1u);
    const Table item = look[0];
    const int videos = Videos(item);
    // With no coins at all the panel offers the row of packs instead of its own two buttons.
    Wallet::SetBalance(CurrencyType::Coin, 0, WalletSource::Migration);
    Open(look);
    ASSERT_TRUE(harness.Tap(kItems + item.label));
    harness.Step(1);
    EXPECT_FALSE(Shown(std::string(kBuy) + "BuyNow"));
    EXPECT_FALSE(Shown(std::string(kBuy) + "WatchVideo"));
    // The buttons' side puts the watch-videos tile third.
    const std::string tile = std::string(kPacks) + "coinpack6";
    ASSERT_TRUE(Shown(tile + "/WatchVideo"));
    // This tile shows the bare number, without the "x " used on the panel's button.
    EXPECT_EQ(Text(tile + "/WatchVideo/CountPatch/Count"), std::to_string(videos));
    ASSERT_TRUE(harness.Tap(tile));
    harness.Step(1);
    // The same item asks for a different placement from here than from the panel's own button,
    // which keeps the two sources apart.
    EXPECT_EQ(ads.shownVideos.back(), "rv_assets_video_cs_no_coins_mp");
    EXPECT_EQ(ItemTables::GetTable(item.Category, item.label)->videoCount, 1);
    // When a single video is enough, that video already unlocks the item and there is no remaining
    // count to read.
    if (videos > 1) {
        EXPECT_EQ(Text(tile + "/WatchVideo/CountPatch/Count"), std::to_string(videos - 1));
    }
}

// The placements of the screen's own buttons, by the price's currency.
TEST(BuyTheseItemsPlacements, EachButtonAsksForTheScreensPlacementOfThePrice) {
    // Coins and diamonds use separate placements for watching and for using once. A price in
    // videos uses one placement for both, and an item without a currency gives empty names.
    const struct Case {
        CurrencyType type;
        const char* watch;
        const char* useOnce;
    } cases[] = {
        {CurrencyType::Coin, "rv_assets_cs_mp_coins", "rv_rent_assets_cs_mp_coins"},
        {CurrencyType::Diamond, "rv_assets_cs_mp_diamonds", "rv_rent_assets_cs_mp_diamonds"},
        {CurrencyType::Video, "rv_assets_cs_mp_freevideo", "rv_assets_cs_mp_freevideo"},
        {CurrencyType::None, "", ""},
    };
    // The panel is used without a scene. Its placement choice needs only the screen's answer that
    // this is the buy-these-items screen, and the locked item set per case.
    IngameVideo panel;
    panel.screen.buyTheseItems = [] { return true; };
    for (const Case& c : cases) {
        // The label and the amount stay the same in each case, so the currency is what decides the
        // names.
        panel.m_lockedItemCategory = LockedItemCategory("dress_3", c.type, 3);
        EXPECT_EQ(panel.WatchVideoPlacement(), c.watch);
        EXPECT_EQ(panel.UseOncePlacement(), c.useOnce);
    }
}

TEST_F(BuyTheseItemsVideo, ARunningTimeLimitedUnlockShowsItsCountdownUntilItEnds) {
    const std::vector<Table> look = LockedCoinItems(1);
    ASSERT_EQ(look.size(), 1u);
    const Table item = look[0];
    auto& freeVideo = QLN::GameManager::Instance().freeVideoConfig;
    // The configuration belongs to the shared game manager, so its list and the timer setting are
    // kept here and written back at the end.
    const auto saved = freeVideo.freeVideoDatas;
    const int savedTimer = C::ShowCoolDownTimer();
    C::ShowCoolDownTimer(1);
    // Starting the unlock at the current server time makes it a running one for this item.
    freeVideo.freeVideoDatas = {{item.label, true, Installed<DataServices>::Get().ServerNow(), 0}};
    Open(look);
    // A little over a second, so that at least one of the tile's once-a-second updates has taken
    // place.
    harness.StepSeconds(1.2f);
    const std::string tile = kItems + item.label;
    EXPECT_TRUE(Shown(tile + "/CoolDown"));
    EXPECT_FALSE(Text(tile + "/CoolDown/Text").empty());
    EXPECT_FALSE(Shown(tile + "/CoinMark"));
    // The tap itself must land on the tile; the check after it shows that landing has no effect
    // while the unlock runs.
    ASSERT_TRUE(harness.Tap(tile));
    EXPECT_FALSE(Shown("AssetPurchase/Canvas/BuyPanel")) << "a running unlock does not react";
    // The unlock ran out: within a second the tile is priced again and opens its panel.
    freeVideo.freeVideoDatas = {{item.label, true, 1, 0}};
    // The start time has just been changed to 1, far in the past. The open screen has to notice
    // this by itself, as it is not loaded again.
    harness.StepSeconds(1.2f);
    EXPECT_FALSE(Shown(tile + "/CoolDown"));
    EXPECT_TRUE(Shown(tile + "/CoinMark"));
    EXPECT_EQ(Text(tile + "/Price"), std::to_string(Price(item)));
    ASSERT_TRUE(harness.Tap(tile));
    EXPECT_TRUE(Shown("AssetPurchase/Canvas/BuyPanel"));
    freeVideo.freeVideoDatas = saved;
    C::ShowCoolDownTimer(savedTimer);
}

// Stands in for the platform's game service: it reports a signed-in player and collects
// achievement ids instead of sending them.
class RecordingAccount final : public GameServiceAccount {
public:
    bool IsSignedIn() override { return signedIn; }
    void ReportAchievement(const std::string& id) override { reported.push_back(id); }
    bool signedIn = true;
    std::vector<std::string> reported;
};

// Looks for a suitable item in the real level content, then buys it as the tenth, so the test does
// not depend on a fixed item name.
TEST_F(BuyTheseItemsVideo, TheTenthPerfectItemBoughtHereUnlocksItsAchievement) {
    // A perfect item of a level, priced in coins; that level is the one played.
    Table perfect;
    ContentContext::gameMode = MyGame::GameMode::SinglePlayer;
    GameDatas::instance->gameMode = MyGame::GameMode::SinglePlayer;
    // Tries levels 0 to 39 and stops at the first one with a fitting item, since the filled label
    // ends the outer loop.
    for (int level = 0; level < 40 && perfect.label.empty(); ++level)
        for (const std::string& id :
             GameDataManager::GetTaggedItemsForLevel(level, MyGame::GameMode::SinglePlayer, "Perfect")) {
            const Category category = MyGame::GameVariables::GetCategoryFromItemName(id);
            const Table* t = ItemTables::GetTable(category, id);
            const auto cost = GameDataManager::GetItemCost(category, id);
            // The part before the first underscore, so "dress_3" gives "dress". A name without an
            // underscore is kept whole.
            const std::string word = id.substr(0, id.find('_'));
            // Backgrounds, eyes and lips are excluded by name, hair and skin tone by category.
            // What remains is a locked item with a coin price that can be bought on this screen.
            if (t && !t->IsUnlocked() && cost && cost->currencyType == CurrencyType::Coin && word != "bg" &&
                word != "eyes" && word != "lips" && category != Category::Hair && category != Category::Skintone) {
                perfect = *t;
                // Whether an item is perfect depends on the level being played, so the level where
                // it was found becomes the current one.
                GameDatas::instance->contestId = level;
                break;
            }
        }
    ASSERT_TRUE(QLN::GameManager::Instance().IsItemPerfect(perfect.label));
    if (perfect.label.empty()) GTEST_SKIP() << "no priced perfect item in the level's content";
    RecordingAccount account;
    // Installs the recorder until the test ends. It is declared after the account, so it is
    // removed before the account is destroyed.
    Installed<GameServiceAccount>::Scoped scoped(account);
    C::HandleOutfitUnlockByViedo(0);
    // Nine bought and the achievement not yet given: the next purchase is the one that must
    // trigger it.
    C::PurachasedPerfectGarmentCounter(9);
    C::AchievementPerfectTenGarmentsPurchase(false);
    // Exactly the price, with nothing to spare, which also shows that an equal balance is enough
    // to buy.
    Wallet::SetBalance(CurrencyType::Coin, Price(perfect), WalletSource::Migration);
    Open({perfect});
    ASSERT_TRUE(harness.Tap(kItems + perfect.label));
    ASSERT_TRUE(harness.Tap(std::string(kBuy) + "BuyNow"));
    harness.Step(1);
    EXPECT_EQ(C::PurachasedPerfectGarmentCounter(), 10);
    // Comparing the whole list checks two things at once: the right id, and that it was reported a
    // single time.
    EXPECT_EQ(account.reported, std::vector<std::string>{QLNServicesConstants::PMK_PERFECT_TEN_PURCHASE});
    EXPECT_TRUE(C::AchievementPerfectTenGarmentsPurchase());
}

}  // namespace
