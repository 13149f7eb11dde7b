// Buying a tried-on locked item with coins or diamonds: the balance checked again at the
// tap, the closet value and the unlock count raised once, the item shown owned; and the
// texts of the lock panel's variants.
#include <algorithm>

#include "StylingFixture.h"
#include "core/GameManager.h"
#include "core/ItemTables.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "economy/IngameVideo.h"
#include "engine/GameObject.h"
#include "engine/Files.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Log.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "core/Strings.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenKit.h"
#include <optional>
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "core/ContentContext.h"
#include "events/SpecialEventHandler.h"
#include "services/GooglePlus.h"
#include "styling/InGameScript.h"
#include "styling/LockedItemPanel.h"
#include "support/GameServicesStandIn.h"
#include "support/FramesWhileDecoding.h"
#include "support/HostilePicture.h"
#include "support/SpecialEventStandIn.h"

using MyGame::Category;
using MyGame::CurrencyType;

namespace {

// Tests the locked-item flow at two levels. Many tests call the panel's static rules directly with
// a price, a look and hooks, then compare balances, counters and ownership; the others load the
// panel in a small scene and tap its buttons. Much of the state involved is global (balances,
// settings, game mode, the special event handler), so tests set what they need first and several
// put it back at the end. The last tests follow the downloaded button picture from a stored path
// to decoded pixels, and the way from the panel into the store.
class LockedItemTest : public StylingFixture {
protected:
    // The lock panel alone in a scene "LockTest", two frames after it loaded.
    LockedItemPanel* LoadLockScene(engine::Harness& harness) {
        // Cleared first, so that a scene which fails to build leaves null for the caller's check
        // instead of a panel from an earlier load.
        m_panel = nullptr;
        engine::SceneManager::Register(
            "LockTest", [this](engine::Scene& s) { m_panel = &LockedItemPanel::Create(s.CreateObject("Canvas")); });
        engine::SceneManager::LoadScene("LockTest");
        harness.Step(2);
        return m_panel;
    }
    // Points into the loaded scene, which owns the panel; it must not be used once that scene or
    // the harness is gone.
    LockedItemPanel* m_panel = nullptr;
};

TEST_F(LockedItemTest, BuyingChargesOnlyWhenTheBalanceCoversThePriceAndCountsOnce) {
    // Each currency is tried one below the price and exactly at it: 499 coins do not buy an item
    // of 500, while 500 do and leave 0.
    const struct {
        const char* item;
        CurrencyType currency;
        int price;
        int balance;
        bool bought;
    } cases[] = {
        {"dress_2", CurrencyType::Coin, 500, 499, false},
        {"dress_2", CurrencyType::Coin, 500, 500, true},
        {"dress_3", CurrencyType::Diamond, 7, 6, false},
        {"dress_3", CurrencyType::Diamond, 7, 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " balance " + std::to_string(c.balance));
        // Rows reuse the same item ids, so ownership, counters and balances must start afresh;
        // otherwise the row with 500 coins could meet what the row before it left behind.
        ResetContentModel();
        m_records = std::make_unique<ScopedRecords>();
        const bool diamond = c.currency == CurrencyType::Diamond;
        // The currency not asked for holds 9999, enough for any price here. A purchase that
        // charged the wrong one would succeed and show up as a changed 9999 below.
        QLNPlayerState::CoinBalance(diamond ? 9999 : c.balance);
        QLNPlayerState::DiamondBalance(diamond ? c.balance : 9999);
        // Read after the reset and compared as a difference, so the test does not depend on how
        // many locked items the shipped tables hold.
        const int lockedBefore = QLNGameConstants::LockedItemCount();
        int unlockedShown = 0;
        LockedItemHooks hooks;
        hooks.OnItemUnlocked = [&] { ++unlockedShown; };

        const LockedItemCategory price(c.item, c.currency, c.price);
        const BuyResult result = LockedItemPanel::BuyItem(price, Category::Dress, "locked", hooks);

        const int spent = c.bought ? c.price : 0;
        EXPECT_EQ(result, c.bought ? BuyResult::Bought : BuyResult::NotEnough);
        EXPECT_EQ(diamond ? QLNPlayerState::DiamondBalance() : QLNPlayerState::CoinBalance(), c.balance - spent);
        EXPECT_EQ(diamond ? QLNPlayerState::CoinBalance() : QLNPlayerState::DiamondBalance(), 9999);
        EXPECT_EQ(diamond ? QLNGameConstants::TotalDiamondSpent() : QLNGameConstants::TotalCoinSpent(), spent);
        // The closet value grows by the bare price whatever the currency: 500 for the coin item, 7
        // for the diamond one.
        EXPECT_EQ(QLNGameConstants::TotalClosetValue(), spent);
        EXPECT_EQ(QLNGameConstants::OutfitUnlockCount(), c.bought ? 1 : 0);
        EXPECT_EQ(QLNGameConstants::ItemUnlockCounter(), c.bought ? 1 : 0);
        EXPECT_EQ(QLNGameConstants::LockedItemCount(), lockedBefore - (c.bought ? 1 : 0));
        // Ownership is kept in two places, the item's table entry and the player's record, and
        // both must agree after a purchase as well as after a refusal.
        EXPECT_EQ(ItemTables::GetTable(Category::Dress, c.item)->IsUnlocked(), c.bought);
        EXPECT_EQ(QLNPlayerState::IsItemUnlockedByCoin(c.item), c.bought);
        EXPECT_EQ(unlockedShown, c.bought ? 1 : 0);

        // A second tap on an item now owned charges nothing and counts nothing.
        if (c.bought) {
            // The first purchase left a balance of 0, so an answer of AlreadyOwned rather than
            // NotEnough shows that ownership is checked before the price.
            EXPECT_EQ(LockedItemPanel::BuyItem(price, Category::Dress, "locked", hooks), BuyResult::AlreadyOwned);
            EXPECT_EQ(diamond ? QLNPlayerState::DiamondBalance() : QLNPlayerState::CoinBalance(), 0);
            EXPECT_EQ(QLNGameConstants::TotalClosetValue(), c.price);
            EXPECT_EQ(QLNGameConstants::OutfitUnlockCount(), 1);
            EXPECT_EQ(QLNGameConstants::ItemUnlockCounter(), 1);
        }
    }
}

TEST_F(LockedItemTest, ABuyChargesTheBoughtOrEarnedCoinsOnceAndTheEventNamesThemAsBeforeTheCharge) {
    const struct {
        const char* item;
        int bought, earned;
        const char* reported;
        int boughtAfter, earnedAfter;
    } cases[] = {
        {"dress_2", 500, 300, "bought", 0, 300},    // 0.8 x 500 fits in the bought coins: they pay
        {"dress_3", 399, 800, "earned", 399, 300},  // it does not: the earned coins pay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        ResetContentModel();
        m_records = std::make_unique<ScopedRecords>();
        // The total is set apart from its two parts. In the second row the parts add up to 1199
        // while the balance is 800, so the charge must lower the total and one part by 500 each.
        QLNPlayerState::CoinBalance(800);
        QLNPlayerState::BoughtCoin(c.bought);
        QLNPlayerState::EarnedCoin(c.earned);
        sink.Clear();
        const LockedItemCategory price(c.item, CurrencyType::Coin, 500);
        ASSERT_EQ(LockedItemPanel::BuyItem(price, Category::Dress, "locked", LockedItemHooks{}), BuyResult::Bought);
        EXPECT_EQ(QLNPlayerState::CoinBalance(), 300);
        // The price comes whole from one part and is not split. With 500 bought coins the limit of
        // 400 is met and they fall to 0; with 399 it is missed by one, so the earned 800 fall to
        // 300.
        EXPECT_EQ(QLNPlayerState::BoughtCoin(), c.boughtAfter);
        EXPECT_EQ(QLNPlayerState::EarnedCoin(), c.earnedAfter);
        EXPECT_EQ(QLNGameConstants::TotalCoinSpent(), 500);
        // The user properties are strings and hold the state after the charge: 500 spent in total,
        // and 800 - 500 = 300 left.
        EXPECT_EQ(sink.UserProperty("total_coins_spent"), "500");
        EXPECT_EQ(sink.UserProperty("total_coins_balance"), "300");
        int unlocks = 0;
        for (const auto& e : sink.events) {
            // Other events may be sent during the purchase; the unlock event has to come exactly
            // once and name the part that paid.
            if (e.name != "unlock_item") continue;
            ++unlocks;
            EXPECT_EQ(e.Param("coins_spent"), c.reported);
        }
        EXPECT_EQ(unlocks, 1);
    }
}

TEST_F(LockedItemTest, ThePanelShowsTheKeysOfItsCurrencyAndPrice) {
    QLNGameConstants::HandleOutfitUnlockByViedo(1);
    // With the threshold at 300, a price of 200 coins gets the text that offers a video and 500
    // gets the plain one.
    QLNGameConstants::item_unlock_options_threshold_coins(300);
    QLNGameConstants::InSufficientToggleDeficit("1");
    const struct {
        const char* item;
        CurrencyType currency;
        int price;
        // The length of ownership drives the score text, not the price: both video rows cost 3,
        // yet 86400 seconds give the amount 1 and three times as many give 3 with another key.
        int ownSeconds;
        const char* buyKey;
        const char* lockedKey;
        const char* scoreKey;
        int scoreAmount;
        // The flag is not for shoes alone, as the prop row sets it too; in both rows the buy
        // button is gone.
        bool shoe;
        bool buyButton;
    } cases[] = {
        {"dress_3", CurrencyType::Diamond, 1, 86400, "usediamond", "buywithdiamond_text1video", "", 0, false, true},
        {"dress_3", CurrencyType::Diamond, 2, 86400, "usediamonds", "buywithdiamonds_textVideo", "", 0, false, true},
        {"dress_3", CurrencyType::Diamond, 1500, 86400, "usediamonds", "you_need_diamonds", "", 0, false, true},
        {"dress_2", CurrencyType::Coin, 200, 86400, "usecoins", "buy_with_video_coins", "", 0, false, true},
        {"dress_2", CurrencyType::Coin, 500, 86400, "usecoins", "youneedtext", "", 0, false, true},
        {"shoes_2", CurrencyType::Video, 3, 86400, "", "", "own_oneday", 1, true, false},
        {"prop_4", CurrencyType::Video, 3, 3 * 86400, "", "", "own_oneday_1", 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.price));
        QLNGameConstants::FreeVideoOwnSeconds(c.ownSeconds);
        // The last argument picks the variant: false is the locked panel, true the one for a
        // balance that is too low. The balance itself is not passed in.
        const auto v = LockedItemPanel::ViewFor(LockedItemCategory(c.item, c.currency, c.price), false);
        EXPECT_EQ(v.buyTextKey, c.buyKey);
        EXPECT_EQ(v.lockedTextKey, c.lockedKey);
        EXPECT_EQ(v.scoreTextKey, c.scoreKey);
        EXPECT_EQ(v.scoreTextAmount, c.scoreAmount);
        EXPECT_EQ(v.shoeVariant, c.shoe);
        EXPECT_EQ(v.showBuyButton, c.buyButton);
    }
    // Without the video option every price asks for the currency plainly.
    QLNGameConstants::HandleOutfitUnlockByViedo(0);
    EXPECT_EQ(LockedItemPanel::ViewFor(LockedItemCategory("dress_2", CurrencyType::Coin, 200), false).lockedTextKey,
              "youneedtext");
    // A price of 1 takes the singular key, where 1500 above takes the plural.
    EXPECT_EQ(LockedItemPanel::ViewFor(LockedItemCategory("dress_3", CurrencyType::Diamond, 1), false).lockedTextKey,
              "you_need_diamond");

    // The not-enough variant: the cost line, or the plain one when the deficit toggle is "0".
    const auto coins = LockedItemPanel::ViewFor(LockedItemCategory("dress_2", CurrencyType::Coin, 500), true);
    EXPECT_EQ(coins.scoreTextKey, "itemcosts_coins_watchvideo_text");
    EXPECT_FALSE(coins.showBuyButton);
    EXPECT_TRUE(coins.noDeficitTextKey.empty());
    QLNGameConstants::InSufficientToggleDeficit("0");
    EXPECT_EQ(LockedItemPanel::ViewFor(LockedItemCategory("dress_3", CurrencyType::Diamond, 1), true).noDeficitTextKey,
              "itemcost_diamond");
    // The toggle is still "0" here, and the cost line's key is filled in all the same; the toggle
    // adds the plain key beside it and does not replace it.
    EXPECT_EQ(LockedItemPanel::ViewFor(LockedItemCategory("dress_3", CurrencyType::Diamond, 5), true).scoreTextKey,
              "itemcosts_diamonds_watchvideo_text");
}

TEST_F(LockedItemTest, ABuyTapAfterTheBalanceDroppedOpensTheNotEnoughPanelInstead) {
    engine::Harness harness;
    LockedItemPanel* panel = LoadLockScene(harness);
    ASSERT_NE(panel, nullptr);
    int closed = 0;
    panel->hooks.OnPanelClosed = [&] { ++closed; };
    QLNGameConstants::HandleOutfitUnlockByViedo(1);
    // 600 coins cover the price of 500, so the panel opens in its buying variant. The balance has
    // to be set before Open, which makes that choice.
    QLNPlayerState::CoinBalance(600);
    panel->Open(LockedItemCategory("dress_2", CurrencyType::Coin, 500), "locked");
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_FALSE(panel->event_notEnoughOpen);
    const char* kWatch = "LockTest/Canvas/LockedItemPanel/Panel/WatchVideo";
    EXPECT_TRUE(harness.Find(kWatch)->ActiveSelf());  // the video button beside the buy button

    QLNPlayerState::CoinBalance(100);  // spent elsewhere while the panel stayed open
    // The button is still there from the opening, so only a fresh comparison at the tap (100
    // against 500) can refuse the purchase.
    ASSERT_TRUE(harness.Tap("LockTest/Canvas/LockedItemPanel/Panel/BuyNow"));
    EXPECT_EQ(panel->lastBuyResult, BuyResult::NotEnough);
    EXPECT_TRUE(panel->event_notEnoughOpen);
    // The same panel changes to the not-enough variant in place, and the video button that stood
    // beside the buy button goes with the old one.
    EXPECT_FALSE(harness.Find(kWatch)->ActiveSelf());
    QLNGameConstants::HandleOutfitUnlockByViedo(0);
    // A refused purchase must leave no trace: the 100 coins stay and the item remains locked.
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 100);
    EXPECT_FALSE(ItemTables::GetTable(Category::Dress, "dress_2")->IsUnlocked());

    // Tapping outside closes it; the screen keeps the tried-on item.
    ASSERT_TRUE(harness.Tap("LockTest/Canvas/LockedItemPanel/OutOfFocus"));
    EXPECT_FALSE(panel->IsOpen());
    // Changing variant in between is not a close, so the hook has run once, for the tap outside.
    EXPECT_EQ(closed, 1);
}

}  // namespace

namespace {

// RestoreTriedOnItem writes into the look only when three things hold together: there is a
// tried-on item, it is still applied, and its category is the current one. Each of the last three
// rows breaks one of them and expects the look to stay untouched.
TEST(GreyPreviewButton, WritesTheTriedOnIndexOnlyForATriedOnItemOfTheCurrentCategory) {
    const LockedItemCategory dress("dress_7", CurrencyType::Coin, 500);
    const LockedItemCategory shoes("shoes_4", CurrencyType::Diamond, 3);
    const struct {
        const char* what;
        const LockedItemCategory* triedOn;
        bool applied;
        Category current;
        bool written;
    } cases[] = {
        {"tried-on dress, dress tab", &dress, true, Category::Dress, true},
        {"no tried-on item", nullptr, true, Category::Dress, false},
        {"tried-on item already taken off", &dress, false, Category::Dress, false},
        {"stale item of another category", &shoes, true, Category::Dress, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EventInfo look;
        look.setBackToDefault();
        look.currentCat = c.current;
        EXPECT_EQ(LockedItemPanel::RestoreTriedOnItem(look, c.triedOn, c.applied), c.written);
        // The index comes from the end of the item id, so "dress_7" is written as 7; -1 is what an
        // emptied look holds for a category without an item.
        EXPECT_EQ(look.getDressIndex(Category::Dress), c.written ? 7 : -1);
        EXPECT_EQ(look.getDressIndex(Category::Shoes), -1);
    }
}

}  // namespace

namespace {

TEST_F(LockedItemTest, AClosedPanelLeavesTheItemWornUntilALowerTabIsBuilt) {
    // The two last columns follow the look's entry through both steps. With the rule on, dress 2
    // becomes -1 as soon as the panel closes; with it off, the 2 stays until RemoveLockedItem.
    // Hair goes from 4 to 1 and not to -1, so the model is never left without a style.
    const struct {
        int greyRule;
        Category category;
        int triedIndex;
        int inLookAfterClose;
        int inLookAfterTab;
    } cases[] = {
        {1, Category::Dress, 2, -1, -1},
        {0, Category::Dress, 2, 2, -1},  // without the rule it stays in the look until the tab is built
        {1, Category::Hair, 4, 1, 1},    // Hair falls back to its default style
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.greyRule) + " " + MyGame::GameVariables::GetCategoryName(c.category));
        QLNGameConstants::PreviewGreyButtonActive(c.greyRule);
        EventInfo look;
        look.setBackToDefault();
        look.currentCat = c.category;
        look.SetCatValue(c.category, c.triedIndex);
        TriedOnItem item;
        // The call gets only the look, so currentCat must already name the category of the
        // tried-on item.
        item.OnPanelClosed(look);
        // The mark stays set even when the look's entry has been cleared, because the model still
        // wears the item. RemoveLockedItem goes by this mark and not by the look.
        EXPECT_TRUE(item.lockedItemApplied);
        EXPECT_TRUE(item.greyPreviewShowing);
        EXPECT_EQ(look.getDressIndex(c.category), c.inLookAfterClose);
        std::vector<Category> takenOff;
        // The callback gives the caller the category to take off the model. It has to run even in
        // the rows where the look was already put right at the close.
        EXPECT_TRUE(item.RemoveLockedItem(look, [&](Category x) { takenOff.push_back(x); }));
        EXPECT_EQ(look.getDressIndex(c.category), c.inLookAfterTab);
        EXPECT_EQ(takenOff, std::vector<Category>{c.category});
        EXPECT_FALSE(item.lockedItemApplied);
        // Nothing tried on any more: the next tab takes nothing off.
        EXPECT_FALSE(item.RemoveLockedItem(look, [&](Category x) { takenOff.push_back(x); }));
        EXPECT_EQ(takenOff.size(), 1u);
    }
    // An unlocked item is kept: the next tab leaves it alone.
    QLNGameConstants::PreviewGreyButtonActive(1);
    EventInfo look;
    look.setBackToDefault();
    look.SetCatValue(Category::Dress, 2);
    TriedOnItem item;
    // The mark is set by hand to stand for an item being tried on; OnUnlocked must clear it, or
    // the next tab would take off an item the player now owns.
    item.lockedItemApplied = true;
    item.OnUnlocked();
    // With nothing to remove the callback is not called, so the null one does no harm and dress 2
    // stays in the look.
    EXPECT_FALSE(item.RemoveLockedItem(look, nullptr));
    EXPECT_EQ(look.Dress, 2);
}

}  // namespace

namespace {

TEST_F(LockedItemTest, AnExpiredLimitedTimeItemLeavesTheLookOnlyWhenWorn) {
    auto& freeVideo = QLN::GameManager::Instance().freeVideoConfig;
    // Unlocks that end at 1000, 1000 and 5000 ms.
    const std::int64_t duration = static_cast<std::int64_t>(QLNGameConstants::FreeVideoOwnSeconds()) * 1000;
    freeVideo.freeVideoDatas = {{"dress_2", true, 1000 - duration, 1},
                                {"shoes_2", true, 1000 - duration, 1},
                                {"bag_3", true, 5000 - duration, 1}};
    std::vector<std::string> running{"dress_2", "shoes_2", "bag_3"};
    EventInfo look;
    look.setBackToDefault();
    look.SetCatValue(Category::Dress, 2);
    look.SetCatValue(Category::Shoes, 2);
    look.SetCatValue(Category::Bag, 3);
    // Stands in for the question whether the model still wears an item: yes for the dress and the
    // bag, no for the shoes.
    auto worn = [](const std::string& id) { return id != "shoes_2"; };  // the shoes were changed meanwhile

    // The end time itself counts as expired: at 999 the three items keep running, at 1000 the two
    // that end there are dropped.
    EXPECT_FALSE(LockedItemPanel::CheckItemUsageExpiry(running, look, worn, 999));
    EXPECT_EQ(running.size(), 3u);
    EXPECT_TRUE(LockedItemPanel::CheckItemUsageExpiry(running, look, worn, 1000));
    // The list is changed in place and loses both expired ids in one call, the shoes included,
    // although their entry in the look is left alone.
    EXPECT_EQ(running, std::vector<std::string>{"bag_3"});
    EXPECT_EQ(look.Dress, -1);
    EXPECT_EQ(look.Shoes, 2);  // not worn: its entry is not the expired item's to clear
    EXPECT_EQ(look.Bag, 3);
    // The configuration belongs to the game manager's single instance and outlives this test, so
    // the entries are removed for those that follow.
    freeVideo.freeVideoDatas.clear();
}

}  // namespace

namespace {

// The fifth perfect item and the tenth perfect garment bought bring their achievements, and
// only to a signed-in player.
TEST_F(LockedItemTest, ThePerfectItemAchievementsComeAtTheFifthAndTenthForASignedInPlayer) {
    struct Case {
        const char* name;
        bool signedIn;
        int applied, purchased;  // the counters before the unlock
        bool firstFive, tenPurchases;
    };
    // The counters are raised before they are compared: 3 becomes 4 and brings nothing, 4 becomes
    // 5 and brings the first achievement, 9 becomes 10 and brings the second. The row named
    // "tenth" therefore reports both at once.
    for (const Case c : {Case{"signed out", false, 9, 9, false, false}, Case{"fourth", true, 3, 3, false, false},
                         Case{"fifth", true, 4, 4, true, false}, Case{"tenth", true, 4, 9, true, true}}) {
        SCOPED_TRACE(c.name);
        testing_support::SetGameServiceSignedIn(c.signedIn);
        // The reported list is static and the two flags below are stored, so both are cleared for
        // each row; one left from the row before would hide or fake a report.
        GooglePlus::reportedAchievements.clear();
        QLNGameConstants::AchievementPerfectFirstFive(false);
        QLNGameConstants::AchievementPerfectTenGarmentsPurchase(false);
        QLNGameConstants::AppliedPerfectCounter(c.applied);
        QLNGameConstants::PurachasedPerfectGarmentCounter(c.purchased);
        ContentContext::gameMode = MyGame::GameMode::SinglePlayer;
        LockedItemHooks hooks;
        hooks.IsItemPerfect = [](const std::string&) { return true; };
        // A single use through a video is enough to move both counters, so no balance is needed
        // here.
        LockedItemPanel::UseOnce(LockedItemCategory("dress_2", CurrencyType::Video, 1), Category::Dress, hooks);
        const auto& reported = GooglePlus::reportedAchievements;
        auto has = [&](const std::string& id) {
            return std::find(reported.begin(), reported.end(), id) != reported.end();
        };
        EXPECT_EQ(has(QLNGameConstants::PMK_PERFECT_FIRST_FIVE), c.firstFive);
        EXPECT_EQ(has(QLNGameConstants::PMK_PERFECT_TEN_PURCHASE), c.tenPurchases);
        // The stored flags follow the reports exactly. Signed out, they stay false even though the
        // counters started at 9.
        EXPECT_EQ(QLNGameConstants::AchievementPerfectFirstFive(), c.firstFive);
        EXPECT_EQ(QLNGameConstants::AchievementPerfectTenGarmentsPurchase(), c.tenPurchases);
    }
    testing_support::SetGameServiceSignedIn(false);
}

// Where the lock panel says the store and the bot's look were reached from, by the level.
TEST_F(LockedItemTest, ThePanelNamesItsPlaceByTheKindOfLevel) {
    SpecialEventHandler handler;
    // The instance points to a local object, so it must be set back to null before the handler
    // goes out of scope.
    SpecialEventHandler::instance = &handler;
    SpecialEventLevelsData& data = testing_support::GiveLevelsData(handler, 3, 3);
    data.levels[0].level_Type = Level_Type::Single_player;
    data.levels[1].level_Type = Level_Type::Multiplayer;
    data.levels[2].level_Type = Level_Type::SuperStyleStudio;
    struct Case {
        MyGame::GameMode mode;
        int level;
        const char* source;
    };
    for (const Case c :
         {Case{MyGame::GameMode::SinglePlayer, 0, "sd_ingame"}, Case{MyGame::GameMode::Multiplayer, 0, "se_ingame"},
          Case{MyGame::GameMode::SpecialEvents, 0, "sd_ingame"}, Case{MyGame::GameMode::SpecialEvents, 1, "se_ingame"},
          Case{MyGame::GameMode::SpecialEvents, 2, "sss_ingame"}}) {
        SCOPED_TRACE(c.source + std::to_string(c.level));
        ContentContext::gameMode = c.mode;
        // In special events the selected id serves as an index into the levels above, so 0, 1 and
        // 2 reach the single player, multiplayer and studio kinds. In the other modes the mode
        // alone decides.
        QLNPlayerState::SelectedEventID = c.level;
        EXPECT_EQ(LockedItemPanel::BotLookSource(), c.source);
    }
    SpecialEventHandler::instance = nullptr;
    ContentContext::gameMode = MyGame::GameMode::SinglePlayer;
}

TEST_F(LockedItemTest, AFreeVideosTimeRunningOutEmptiesItsCategoryAndChecksTheRuleAgain) {
    EventInfo look;
    look.setBackToDefault();
    look.SetCatValue(Category::Shoes, 2);
    int raised = 0;
    // The listener holds a reference to a local counter while the event itself is static, so it
    // has to be removed before the test returns.
    const int listener = InGameScript::OnUpdateMandatoryItem.Add([&](bool, int) { ++raised; });
    // The category is found from the id alone: "shoes_2" empties Shoes. The rule is raised once,
    // so that listeners can judge the look again without the shoes.
    EXPECT_TRUE(LockedItemPanel::MandatoryCheckForFreeVideoTimeOff("shoes_2", look));
    EXPECT_EQ(look.Shoes, -1);
    EXPECT_EQ(raised, 1);
    InGameScript::OnUpdateMandatoryItem.Remove(listener);
}

TEST(BuyButtonSetting, OnlyAWholeFirstFieldOfOneAsksForTheDownloadedButton) {
    const struct {
        const char* setting;
        // Three answers are told apart: true for 1, false for another whole number such as 0 or 2,
        // and no value when the first field is not a whole number. "1x" belongs to the last group,
        // although a lenient parser would read it as 1.
        std::optional<bool> wanted;
    } cases[] = {
        {"1,https://cdn/button.png", true},
        {"0,https://cdn/button.png", false},
        {"1", true},
        {"2,x", false},
        {"x,https://cdn/button.png", std::nullopt},
        {"1x,y", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(LockedItemPanel::RemoteBuyButtonWanted(c.setting), c.wanted);
    }
}

TEST_F(LockedItemTest, TheBuyButtonTakesTheDownloadedPictureWithWhiteTextOnlyWhenTheSettingAsks) {
    engine::Harness harness;
    LockedItemPanel* panel = LoadLockScene(harness);
    ASSERT_NE(panel, nullptr);
    // The promotion cache's picture, in the data folder.
    const auto picture = engine::Paths::PersistentData() / "buyNowbutton.img";
    // The picture is 8 pixels wide so that it can be recognized further down by the width of its
    // sprite.
    ASSERT_TRUE(engine::WriteFileAtomic(picture, engine::EncodePng(engine::PixelImage(8, 4, 0x40a020ff))));
    engine::Prefs::SetString(LockedItemPanel::kBuyNowPathPref, picture.string());
    auto* buy = harness.Find("LockTest/Canvas/LockedItemPanel/Panel/BuyNow");
    ASSERT_NE(buy, nullptr);
    auto* image = buy->GetComponent<engine::Image>();
    auto* caption = buy->Find("Text")->GetComponent<engine::Label>();
    // Kept to compare by identity: as long as the image holds this same sprite, no other picture
    // has been put in.
    const auto builtIn = image->sprite;
    QLNPlayerState::CoinBalance(900);

    QLNGameConstants::sufficientButton("0,https://cdn/button.png");
    panel->Open(LockedItemCategory("dress_2", CurrencyType::Coin, 500), "locked");
    EXPECT_EQ(image->sprite, builtIn);
    EXPECT_EQ(caption->color, ui::colors::kInk);

    // Not a number: logged, and the button keeps what it shows.
    caption->color = ui::colors::kRose;
    QLNGameConstants::sufficientButton("one,https://cdn/button.png");
    panel->Open(LockedItemCategory("dress_2", CurrencyType::Coin, 500), "locked");
    EXPECT_EQ(image->sprite, builtIn);
    EXPECT_EQ(caption->color, ui::colors::kRose);

    QLNGameConstants::sufficientButton("1,https://cdn/button.png");
    panel->Open(LockedItemCategory("dress_2", CurrencyType::Coin, 500), "locked");
    // The caption turns white at once, during Open, while the picture itself needs further frames
    // to arrive.
    EXPECT_EQ(caption->color, ui::colors::kWhite);
    harness.Step(2);  // the picture decodes on a worker
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_NE(image->sprite, builtIn);
    EXPECT_EQ(image->sprite->SourceRect().w, 8);
    // Opened again: the same picture, not read again.
    const auto downloaded = image->sprite;
    panel->Open(LockedItemCategory("dress_2", CurrencyType::Coin, 500), "locked");
    EXPECT_EQ(image->sprite, downloaded);
    // No decode is waiting either, so the second opening reused the sprite and did not start the
    // work again.
    EXPECT_EQ(engine::PictureDecodes::Pending(), 0u);

    // A stored path outside the data folder is never read.
    image->sprite = builtIn;
    const auto outside = m_content.Path() / "elsewhere.img";
    // The file exists and holds the same valid picture as before, so its place is the one reason
    // left for not showing it.
    ASSERT_TRUE(engine::WriteFileAtomic(outside, engine::EncodePng(engine::PixelImage(8, 4, 0x40a020ff))));
    engine::Prefs::SetString(LockedItemPanel::kBuyNowPathPref, outside.string());
    panel->Open(LockedItemCategory("dress_2", CurrencyType::Coin, 500), "locked");
    EXPECT_EQ(image->sprite, builtIn);
    // The setting is global and is switched off again, so that panels in later tests keep the
    // built-in button.
    QLNGameConstants::sufficientButton("0");
}

// The downloaded button picture is decoded on a worker while frames run: the button shows its
// built-in picture until the pixels are in (never a clear one), and keeps it for a picture
// refused from its header or damaged past it.
TEST_F(LockedItemTest, TheDownloadedBuyButtonDecodesOnAWorkerAndOneThatCannotKeepsTheBuiltInPicture) {
    engine::Harness harness;
    LockedItemPanel* panel = LoadLockScene(harness);
    ASSERT_NE(panel, nullptr);
    auto* buy = harness.Find("LockTest/Canvas/LockedItemPanel/Panel/BuyNow");
    ASSERT_NE(buy, nullptr);
    auto* image = buy->GetComponent<engine::Image>();
    const auto builtIn = image->sprite;
    QLNPlayerState::CoinBalance(900);
    QLNGameConstants::sufficientButton("1,https://cdn/button.png");
    const engine::PixelImage picture(600, 200, 0x40a020ff);
    const std::string png = engine::EncodePng(picture);
    const auto cases = testing_support::PictureCases(png, "buy_now_button");
    // Each case brings the bytes of one file, whether its picture should appear, and the message
    // expected when it should not.
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        // A file of its own each time: the button reads a file again only when it is another one.
        const auto file = engine::Paths::PersistentData() / ("buyNow_" + std::to_string(i) + ".img");
        ASSERT_TRUE(engine::WriteFileAtomic(file, c.bytes));
        engine::Prefs::SetString(LockedItemPanel::kBuyNowPathPref, file.string());
        // A case that succeeded leaves its own picture on the button, so the built-in one is put
        // back for the next to start from.
        image->sprite = builtIn;
        // A new capture for each case, so that the count below covers this file's messages alone.
        engine::LogCapture log;
        const long memoryBefore = testing_support::PeakMemoryMB();
        // The helper receives the sprite that must stay visible in the meantime and a function
        // that starts the decode and returns the image to watch.
        testing_support::ShowWhileDecoding(harness, builtIn, [&] {
            panel->Open(LockedItemCategory("dress_2", CurrencyType::Coin, 500), "locked");
            return image;
        });
        // A fatal check inside the helper leaves only the helper; without this line the loop would
        // go on with an image that is not ready.
        if (HasFatalFailure()) return;
        // Bounds how far the peak memory may rise, so that a picture which would unpack to a huge
        // size is caught even when it is refused in the end.
        EXPECT_LT(testing_support::PeakMemoryMB() - memoryBefore, 300);
        ASSERT_TRUE(image->sprite);
        if (c.shown) {
            EXPECT_NE(image->sprite, builtIn);
            // The tolerance is 0 because PNG loses nothing: the decoded pixels have to equal the
            // source picture exactly.
            const engine::ImageDiff diff = engine::CompareImages(image->sprite->GetTexture()->Pixels(), picture, 0);
            EXPECT_TRUE(diff.sameSize);
            EXPECT_EQ(diff.differingPixels, 0);
        } else {
            EXPECT_EQ(image->sprite, builtIn);
            // Exactly one message is expected: a refused file must be neither passed over in
            // silence nor logged again in each frame.
            EXPECT_EQ(log.Count(c.logged), 1) << testing::PrintToString(log.Lines());
        }
    }
    QLNGameConstants::sufficientButton("0");
}

TEST_F(LockedItemTest, ThePanelsStoreButtonOpensTheStoreNamingWhereItCameFrom) {
    engine::Harness harness;
    // An almost empty scene takes the store's name, enough for the tap to load something that can
    // be looked up afterwards.
    engine::SceneManager::Register(Strings::SCENE_STORE, [](engine::Scene& s) { s.CreateObject("Canvas"); });
    LockedItemPanel* panel = LoadLockScene(harness);
    ASSERT_NE(panel, nullptr);
    SpecialEventHandler handler;
    SpecialEventHandler::instance = &handler;
    SpecialEventLevelsData& data = testing_support::GiveLevelsData(handler, 3, 3);
    data.levels[0].level_Type = Level_Type::Single_player;
    data.levels[1].level_Type = Level_Type::Multiplayer;
    data.levels[2].level_Type = Level_Type::SuperStyleStudio;
    const struct {
        MyGame::GameMode mode;
        int level;
        // 100 coins open the not-enough variant and 900 the buying one. The same button names
        // different places: the first sets both names by the kind of level, the second writes
        // "Ingame Screen" and leaves the bot look's name alone.
        int balance;  // below the price of 500: the not-enough variant
        const char* store;
        const char* botLook;
    } cases[] = {
        {MyGame::GameMode::SinglePlayer, 0, 100, "sd_asset_popup", "sd_ingame"},
        {MyGame::GameMode::Multiplayer, 0, 100, "se_asset_popup", "se_ingame"},
        {MyGame::GameMode::SpecialEvents, 0, 100, "sd_asset_popup", "sd_ingame"},
        {MyGame::GameMode::SpecialEvents, 1, 100, "se_asset_popup", "se_ingame"},
        {MyGame::GameMode::SpecialEvents, 2, 100, "unchanged", "unchanged"},
        {MyGame::GameMode::SinglePlayer, 0, 900, "Ingame Screen", "unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.store) + " level " + std::to_string(c.level));
        ContentContext::gameMode = c.mode;
        QLNPlayerState::SelectedEventID = c.level;
        QLNPlayerState::CoinBalance(c.balance);
        panel->Open(LockedItemCategory("dress_2", CurrencyType::Coin, 500), "locked");
        // Both names get a marker after Open and just before the tap, so what is read below was
        // written by the tap. It also makes the studio level visible, where neither name may
        // change.
        QLNGameConstants::storeAccessed = QLNGameConstants::BotLookAccessed = "unchanged";
        ASSERT_TRUE(harness.Tap("LockTest/Canvas/LockedItemPanel/Panel/Store"));
        harness.Step(2);
        EXPECT_EQ(QLNGameConstants::storeAccessed, c.store);
        EXPECT_EQ(QLNGameConstants::BotLookAccessed, c.botLook);
        EXPECT_NE(engine::SceneManager::GetSceneByName(Strings::SCENE_STORE), nullptr);
        // The store is loaded on top of the lock scene and must be gone before the next row, or
        // the check that it was opened would pass on the old one. The frames after it let the
        // unloading finish.
        LevelLoader::UnloadAdditive(Strings::SCENE_STORE);
        harness.Step(2);
    }
    // The handler is a local object, so the pointer is cleared before it is destroyed; the game
    // mode goes back to single player for the tests that follow.
    SpecialEventHandler::instance = nullptr;
    ContentContext::gameMode = MyGame::GameMode::SinglePlayer;
}

}  // namespace
