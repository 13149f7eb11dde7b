// A thumbnail's display state decides its badges and its one tap action; a priced item the
// player does not own is only ever tried on, never put on as owned.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/EventInfo.h"
#include "core/GameManager.h"
#include "core/QLNPlayerState.h"
#include "core/Table.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "styling/InGameScript.h"
#include "styling/ThumbnailScript.h"

using MyGame::Category;
using MyGame::CurrencyType;

namespace {

// Wrapped in an optional so it fits the same field that std::nullopt fills in the row without a
// price entry. The id "x" is shared by every priced row; only the currency and the value vary.
std::optional<LockedItemCategory> Price(CurrencyType type, int value) { return LockedItemCategory("x", type, value); }

TEST(ThumbnailDisplayState, EachStateHasItsConditionAndExactlyOneTapAction) {
    struct Case {
        const char* what;
        // After the price and the lock state come two flags: whether the item is use-once, then
        // whether its videos are watched. With both set the use-once time is running.
        ThumbStateInput in;
        ThumbDisplayState state;
        ThumbTapAction tap;
    };
    const std::vector<Case> cases = {
        {"no price entry",
         {std::nullopt, kItemLocked, false, false},
         ThumbDisplayState::OwnedOrFree,
         ThumbTapAction::TakeAction},
        {"price of 0",
         {Price(CurrencyType::Coin, 0), kItemLocked, false, false},
         ThumbDisplayState::OwnedOrFree,
         ThumbTapAction::TakeAction},
        {"bought (unlocked)",
         {Price(CurrencyType::Coin, 500), kItemUnlocked, false, false},
         ThumbDisplayState::OwnedOrFree,
         ThumbTapAction::TakeAction},
        {"videos watched, not use-once",
         {Price(CurrencyType::Video, 3), kItemLocked, false, true},
         ThumbDisplayState::OwnedOrFree,
         ThumbTapAction::TakeAction},
        {"coins",
         {Price(CurrencyType::Coin, 500), kItemLocked, false, false},
         ThumbDisplayState::PricedInCoins,
         ThumbTapAction::ItsLocked},
        {"diamonds",
         {Price(CurrencyType::Diamond, 20), kItemLocked, false, false},
         ThumbDisplayState::PricedInDiamonds,
         ThumbTapAction::ItsLocked},
        {"video",
         {Price(CurrencyType::Video, 3), kItemLocked, false, false},
         ThumbDisplayState::VideoPriced,
         ThumbTapAction::ItsLocked},
        {"use-once, not yet watched",
         {Price(CurrencyType::Coin, 500), kItemLocked, true, false},
         ThumbDisplayState::PricedInCoins,
         ThumbTapAction::ItsLocked},
        {"use-once, running",
         {Price(CurrencyType::Coin, 500), kItemLocked, true, true},
         ThumbDisplayState::UseOnceRunning,
         ThumbTapAction::TakeAction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ThumbDisplayState s = DecideThumbDisplayState(c.in);
        EXPECT_EQ(s, c.state);
        // The tap is asked of the computed state, not of the expected one, so the row follows the
        // same chain from input to state to action.
        EXPECT_EQ(TapActionFor(s), c.tap);
    }
}

// Worked through: 2 * 3600 + 5 * 60 + 9 is 7509 seconds, read back as 02h:05m:09s. Hours never
// roll over into days, so 24 stays 24 and 100 takes a third digit. A part second rounds up, while
// zero or a negative time gives an empty text.
TEST(ThumbnailTimer, TheUseOnceTimeLeftReadsHoursMinutesAndSecondsInTwoDigitsEach) {
    const struct {
        long long ms;
        const char* want;
    } cases[] = {{(2 * 3600 + 5 * 60 + 9) * 1000LL, "02h:05m:09s"},
                 {86400 * 1000LL, "24h:00m:00s"},
                 {100 * 3600 * 1000LL, "100h:00m:00s"},
                 {1, "00h:00m:01s"},  // a part second still counts: never "00h:00m:00s"
                 {0, ""},
                 {-5000, ""}};
    for (const auto& c : cases) EXPECT_EQ(ThumbnailScript::CoolDownText(c.ms), c.want) << c.ms;
}

// The number after the last underscore is rewritten as an integer: 007 becomes 7, a minus sign
// survives, and a tail that is no number becomes 0.
TEST(ThumbnailIds, TheThumbnailIdInsertsThumbAndDropsLeadingZeros) {
    EXPECT_EQ(ThumbnailScript::ThumbId("dress_12"), "dress_thumb_12");
    EXPECT_EQ(ThumbnailScript::ThumbId("bg_3"), "bg_thumb_3");
    EXPECT_EQ(ThumbnailScript::StripLeadingZeros("dress_thumb_007"), "dress_thumb_7");
    EXPECT_EQ(ThumbnailScript::StripLeadingZeros("dress_thumb_x"), "dress_thumb_0");
    EXPECT_EQ(ThumbnailScript::StripLeadingZeros("dress_thumb_-4"), "dress_thumb_-4");
}

// A tapped thumbnail on a bare styling screen (no bundles: the thumbnail has no picture).
class ThumbnailTap : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder runs when the scene is loaded, so both component pointers stay null until
        // LoadSceneNow below has returned.
        engine::SceneManager::Register("Thumbs", [this](engine::Scene& s) {
            auto& go = s.CreateObject("Screen");
            screen = &go.AddComponent<InGameScript>();
            thumb = &s.CreateObject("Thumb").AddComponent<ThumbnailScript>();
        });
        engine::SceneManager::LoadSceneNow("Thumbs");
        QLN::GameManager::Instance().ItemCategory = {Category::Dress};
        // The hooks are static and outlive the fixture, yet these lambdas write into its vectors;
        // TearDown has to drop them before the fixture is destroyed.
        InGameScript::hooks.displayLockedScreen = [this](const std::string& id) { locked.push_back(id); };
        InGameScript::hooks.displayNotEnoughCoin = [this](const std::string& id) { notEnough.push_back(id); };
        // The balance is process-wide and the tests overwrite it, so it is kept here and put back
        // in TearDown.
        coinsBefore = QLNPlayerState::CoinBalance();
    }
    void TearDown() override {
        InGameScript::hooks = {};
        QLNPlayerState::CoinBalance(coinsBefore);
    }
    // Made with the fixture, so it exists before SetUp loads the scene; as the first member it is
    // also destroyed after the others.
    engine::Harness harness{{.tempDataDir = true}};
    // Borrowed from the scene's objects, which own the components; the fixture must not delete
    // them.
    InGameScript* screen = nullptr;
    ThumbnailScript* thumb = nullptr;
    std::vector<std::string> locked, notEnough;
    int coinsBefore = 0;
};

// The two balances sit on either side of the price: 499 is one coin short of 500 and reports too
// few coins, while exactly 500 is enough and opens the locked screen. The item is tried on in both
// cases.
TEST_F(ThumbnailTap, APricedItemOpensTheLockFlowByBalanceAndIsOnlyTriedOn) {
    struct Case {
        int balance;
        bool enough;
    };
    for (const Case c : {Case{499, false}, Case{500, true}}) {
        SCOPED_TRACE(c.balance);
        // Both passes share one fixture. Without clearing, the entry from 499 would still be in
        // notEnough when the pass with 500 expects none.
        locked.clear();
        notEnough.clear();
        QLNPlayerState::CoinBalance(c.balance);
        Table t("dress_4");
        t.lockState = kItemLocked;
        thumb->table = t;
        thumb->m_lockedItemCategory = LockedItemCategory("dress_4", CurrencyType::Coin, 500);
        // The fields are filled by hand in place of initObject, so that the price is fixed by the
        // test and not by the price list; the ready flag then has to be set by hand too.
        thumb->isButtonInitilized = true;
        thumb->itsLocked();
        EXPECT_EQ(notEnough.size(), c.enough ? 0u : 1u);
        EXPECT_EQ(locked.size(), c.enough ? 1u : 0u);
        // Tried on: in the look, flagged, and the mandatory rule counts the category empty.
        EXPECT_EQ(InGameScript::myEvent().getDressIndex(Category::Dress), 4);
        // Asserted, because the next line reads the first entry. In the second pass it also shows
        // that trying on the same dress again adds no second entry.
        ASSERT_EQ(screen->CurrentLook().size(), 1u);
        EXPECT_TRUE(screen->CurrentLook()[0].triedOn);
        EXPECT_EQ(screen->ItemType(), "locked");
        EXPECT_EQ(screen->currentItem(), "dress_4");
    }
}

// The owned path with no price set: takeAction puts the dress on without the tried-on flag, and
// neither lock hook may be called.
TEST_F(ThumbnailTap, AnOwnedItemIsPutOnAndCountsForTheLook) {
    Table t("dress_2");
    t.lockState = kItemUnlocked;
    thumb->table = t;
    thumb->isButtonInitilized = true;
    thumb->takeAction();
    EXPECT_EQ(InGameScript::myEvent().getDressIndex(Category::Dress), 2);
    EXPECT_FALSE(screen->CurrentLook()[0].triedOn);
    EXPECT_TRUE(locked.empty());
    EXPECT_TRUE(notEnough.empty());
}

TEST_F(ThumbnailTap, ATapRunsTheOneActionOfTheThumbnailsStateAndAnUnlockSwitchesIt) {
    // Enough coins that the tap leads to the locked screen and not to the notice about too few
    // coins.
    QLNPlayerState::CoinBalance(5000);
    Table t("dress_9");  // priced in coins in the shipped price list
    t.lockState = kItemLocked;
    // Unlike the tests above, this one goes through the thumbnail's own set-up, which finds the
    // price by id and sets the ready flag.
    thumb->initObject(t, 0, false);
    ASSERT_TRUE(thumb->isButtonInitilized);
    EXPECT_EQ(thumb->State(), ThumbDisplayState::PricedInCoins);
    thumb->OnTap();
    EXPECT_EQ(locked, std::vector<std::string>{"dress_9"});
    EXPECT_TRUE(screen->CurrentLook()[0].triedOn);
    // The dress is in the look, but being only tried on it leaves its mandatory category unfilled.
    EXPECT_FALSE(screen->AllMandatoryItemApplied());
    // Bought: the same thumbnail now only puts the item on.
    thumb->Unlock();
    thumb->OnTap();
    // Still the single entry from the first tap: the second one did not open the lock flow again.
    EXPECT_EQ(locked.size(), 1u);
    EXPECT_FALSE(screen->CurrentLook()[0].triedOn);
    EXPECT_EQ(InGameScript::myEvent().getDressIndex(Category::Dress), 9);
}

}  // namespace
