/*
 * Turns an item's price into a number of rewarded videos, shows that number on the buy panel and
 * counts each video that pays. A tap takes the screen's current item, picks a placement and leaves
 * UnlockOutfit behind as the reward callback. UnlockOutfit hands the count to the item tables,
 * which come back through UpdateVideoCounter, and there reaching the required count tells the
 * screen to unlock. These steps share m_lockedItemCategory, isOnceTimeBuyOn and the three counts.
 * DisplayCounter fills the counts, so it has to run before the first reward: they start at 0, and
 * a required count of 0 is met by any video.
 */
#include "economy/IngameVideo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "ads/QLNAdHelper.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/ContentContext.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/Installed.h"
#include "core/ItemTables.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/RVDiscountData.h"
#include "core/Screens.h"
#include "core/Strings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Label.h"
#include "ui/DynamicLocalization.h"
#include "ui/TextLocalization.h"

using MyGame::CurrencyType;

namespace {

// Distance of the buy-now and video buttons from the centre, one on each side: their centres lie
// 300 units apart, or 500 when the use-once button shows too.
constexpr float kSideBySide = 150, kSideBySideWithUseOnce = 250;
// Anchored y of the counter holder, with and without the discount holder showing.
constexpr float kCounterWithDiscount = 5, kCounterWithoutDiscount = 30;

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetX(engine::GameObject* go, float x) {
    if (go) go->Rect().anchoredPosition.x = x;
}
void SetY(engine::GameObject* go, float y) {
    if (go) go->Rect().anchoredPosition.y = y;
}
float GetY(engine::GameObject* go) { return go ? go->Rect().anchoredPosition.y : 0; }
void Write(engine::Label* label, const std::string& text) {
    if (label) label->text = text;
}
// The counter form used on the panel, such as "x 3"; the out-of-currency labels get the bare
// number instead.
std::string Times(int n) { return "x " + std::to_string(n); }

// Any currency other than coins and diamonds, None included, reads "freeVideo".
const char* CurrencyWord(CurrencyType t) {
    switch (t) {
        case CurrencyType::Coin: return "coins";
        case CurrencyType::Diamond: return "diamonds";
        default: return "freeVideo";
    }
}

// The item name's category word for analytics: before the first underscore, lower case,
// "pant" read as "bottom" and "beach" as "swim".
std::string AnalyticsItemName(const std::string& itemName) {
    // Without an underscore find returns npos and the whole name is kept. "Pant_Blue_02" gives
    // "pant" here and "bottom" in the end.
    std::string word = itemName.substr(0, itemName.find('_'));
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    auto replace = [&word](const std::string& from, const std::string& to) {
        // The search goes on behind the inserted text, so a replacement is not scanned again and
        // the loop ends. The match may be part of a word: "pants" becomes "bottoms".
        for (size_t at = word.find(from); at != std::string::npos; at = word.find(from, at + to.size()))
            word.replace(at, from.size(), to);
    };
    replace("pant", "bottom");
    replace("beach", "swim");
    return word;
}

// The placement of a price's currency; "" for a price in none of the three.
std::string ByCurrency(CurrencyType type, const char* coin, const char* diamond, const char* video) {
    switch (type) {
        case CurrencyType::Coin: return coin;
        case CurrencyType::Diamond: return diamond;
        case CurrencyType::Video: return video;
        default: return "";
    }
}

}  // namespace

IngameVideo::IngameVideo() {
    // A later panel does not displace the registered one. Once the registered panel is destroyed,
    // the pointer stays null until another panel is constructed; panels that already exist do not
    // take over.
    if (!instance) instance = this;
}

IngameVideo::~IngameVideo() {
    if (instance == this) instance = nullptr;
    // A video still to pay would reach a panel that is gone: its reward is dropped.
    if (m_waiting) {
        // WatchVideoToUnlockOutfit put a callback holding this panel's pointer into both hooks, so
        // both have to go. The m_waiting test keeps a panel with no video pending from wiping a
        // callback that something else has set.
        QLNAdHelper::OnRewardedVideoWatched = nullptr;
        if (GameDatas::instance) GameDatas::instance->OnRewardVideoWatched = nullptr;
    }
}

int IngameVideo::CalculateVideoCount(int currencyValue, CurrencyType currencyType) {
    return RVDiscountData::CalculateVideoCount(currencyValue, currencyType);
}

int IngameVideo::Floor(float value) { return RVDiscountData::Floor(value); }

// A missing callback and an empty answer both leave the previous item in place, so the name, price
// and currency read by the later steps remain those of the last known item.
void IngameVideo::InitLockedItemCategory() {
    if (!screen.lockedItem) return;
    if (auto item = screen.lockedItem()) m_lockedItemCategory = *item;
}

// Works on both layouts at once, because HandleButtonPlacements can call it before it has chosen
// between them. With its neighbours hidden, the buy-now button goes back to the centre.
void IngameVideo::HandleButtonPlacements_NoVideoButton() {
    for (auto* go : {layout.videoShoesButton, layout.videoButton, layout.buyOnceButton, layout.buyOnceShoesButton})
        SetActive(go, false);
    SetX(layout.buyNowShoesButton, 0);
    SetX(layout.buyNowButton, 0);
}

void IngameVideo::HandleButtonPlacements(CurrencyType currencyType) {
    InitLockedItemCategory();
    // Any value but 1 turns the video unlock off. This path returns before shoesLayout is worked
    // out, so the field keeps its last value.
    if (QLNGameConstants::HandleOutfitUnlockByViedo() != 1) {
        HandleButtonPlacements_NoVideoButton();
        return;
    }
    const std::string& name = m_lockedItemCategory.itemName;
    // The match is case-sensitive and may lie anywhere in the name. Outside the styling session
    // shoes and props use the ordinary layout.
    shoesLayout =
        SessionRunning() && (name.find("shoes") != std::string::npos || name.find("prop") != std::string::npos);
    engine::GameObject* video = shoesLayout ? layout.videoShoesButton : layout.videoButton;
    engine::GameObject* buyNow = shoesLayout ? layout.buyNowShoesButton : layout.buyNowButton;
    engine::GameObject* useOnce = shoesLayout ? layout.buyOnceShoesButton : layout.buyOnceButton;
    // The other layout's buttons stay hidden (the two may share objects).
    if (shoesLayout != (layout.videoShoesButton == layout.videoButton)) {
        SetActive(shoesLayout ? layout.videoButton : layout.videoShoesButton, false);
        SetActive(shoesLayout ? layout.buyOnceButton : layout.buyOnceShoesButton, false);
    }
    // Has to come after the hiding: where the two layouts share an object, the step above may just
    // have switched this button off. The same goes for the use-once button below.
    SetActive(video, true);
    // On the buy-these-items screen every video of the panel is one offered on the buy panel.
    if (BuyTheseItems()) QLNGameConstants::InGameVideoFrom = 2;
    // Two conditions must hold: the item is listed as a free-video item, and the use-once setting
    // is 1.
    const bool showUseOnce = QLN::GameManager::Instance().freeVideoConfig.IsFreeVideoItem(name) &&
                             QLNGameConstants::HandleUseOnceUnlock() == 1;
    SetActive(useOnce, showUseOnce);
    // For a video price the video button takes the centre, and in the shoes layout also the height
    // of the buy-now button. The side-by-side placing below is skipped.
    if (currencyType == CurrencyType::Video) {
        SetX(video, 0);
        if (shoesLayout) SetY(video, GetY(buyNow));
        return;
    }
    const float d = showUseOnce ? kSideBySideWithUseOnce : kSideBySide;
    const bool videoRight = QLNGameConstants::WatchVideoButtonPos() != 0;
    // The two buttons mirror each other. With a position setting of 0 and the use-once button
    // showing, buy-now goes to x 250 and video to -250; any other setting swaps the sides.
    SetX(buyNow, videoRight ? -d : d);
    SetX(video, videoRight ? d : -d);
    if (!shoesLayout) QLNGameConstants::InGameVideoFrom = 2;
}

// Works in a fixed order: refresh the item, derive the full and use-once counts, ask for the
// discounted count, then write the labels. It can be called again at any time, since everything is
// computed anew from the item and the stored counts.
void IngameVideo::DisplayCounter(bool) {
    InitLockedItemCategory();
    const int watched = screen.watchedCount ? screen.watchedCount() : 0;
    const auto& item = m_lockedItemCategory;
    ItemUnlockCount = CalculateVideoCount(item.currencyValue, item.currencyType);
    // Derived from the full count by a converter and rounded half up: 10 videos with a converter
    // of 4 give 2.5, so 3 use-once videos. A result below 2 becomes 1.
    ItemUseOnceCount = Floor(static_cast<float>(ItemUnlockCount) / QLNGameConstants::RV_UseOnceConverter());
    if (ItemUseOnceCount < 2) ItemUseOnceCount = 1;
    // The minimum of 1 also keeps the percentage further down from dividing by zero.
    if (ItemUnlockCount < 1) ItemUnlockCount = 1;

    for (auto* label : {layout.videoCount, layout.videoCountShoes})
        if (label) label->alignment = engine::TextStyle::MiddleLeft;
    // Hidden first and shown again near the end if there is a discount. Should a step in between
    // throw, no outdated discount stays on the panel.
    SetActive(layout.discountVideoCountObj, false);
    SetActive(layout.discountVideoCountObjShoes, false);

    // Use-once videos are counted apart from full-unlock ones: their number comes from
    // freeVideoConfig, not from watchedCount.
    const int useOnceLeft = ItemUseOnceCount - QLN::GameManager::Instance().freeVideoConfig.VideoCount(item.itemName);
    Write(layout.videoCountUseOnce, Times(useOnceLeft));
    Write(layout.videoCountUseOnceShoes, Times(useOnceLeft));
    Write(oocUseOnceVideoCount, std::to_string(useOnceLeft));

    const int levelId = GameDatas::instance ? GameDatas::instance->contestId : 0;
    DiscountedCount =
        QLN::GameManager::Instance().rvDiscountData.getDiscountVideoValue(item, levelId, AgainstOpponent());
    // What is left is measured against the discounted count. With 10 full, 7 discounted and 2
    // watched videos, the counter reads "x 5" while the discount holder shows "x 10" and "30%".
    const int remaining = DiscountedCount - watched;

    Write(layout.discountVideoCount, Times(ItemUnlockCount));
    Write(layout.discountVideoCountShoes, Times(ItemUnlockCount));
    // The cast matters: with integer division the quotient for 7 of 10 would be 0 and the label
    // would read 100%.
    const double percent = (1.0 - static_cast<double>(DiscountedCount) / ItemUnlockCount) * 100.0;
    const std::string percentText = std::to_string(static_cast<long long>(std::llround(percent))) + "%";
    Write(layout.discountVideoPercentatge, percentText);
    Write(layout.discountVideoPercentatgeShoes, percentText);
    Write(oocVideoCountDiscounted, std::to_string(ItemUnlockCount));

    const bool discounted = DiscountedCount != ItemUnlockCount;
    SetActive(layout.discountVideoCountObj, discounted);
    SetActive(layout.discountVideoCountObjShoes, discounted);
    SetY(layout.VideoCountObj, discounted ? kCounterWithDiscount : kCounterWithoutDiscount);
    SetY(layout.VideoCountObjShoes, discounted ? kCounterWithDiscount : kCounterWithoutDiscount);

    Write(oocVideoCount, std::to_string(remaining));
    Write(layout.videoCountShoes, Times(remaining));
    Write(layout.videoCount, Times(remaining));

    QLNGameConstants::FirebaseItemName = AnalyticsItemName(item.itemName);
    const std::string caption = TextLocalization::GetText(DynamicLocalization::Watch_Video_Key);
    Write(layout.watchVideoTextShoes, caption);
    Write(layout.watchVideoText, caption);
}

// Unlike HandleButtonPlacements_NoVideoButton this leaves the buy-now buttons where they are.
void IngameVideo::HideWatchVideo() {
    for (auto* go : {layout.videoShoesButton, layout.videoButton, layout.buyOnceButton, layout.buyOnceShoesButton})
        SetActive(go, false);
}

// This setter and the three after it just store the pointer; text appears in the labels
// DisplayCounter writes when it next runs. Write tests for null alone, so a label has to be
// replaced or reset here before it is destroyed.
void IngameVideo::handleCountForIngame(engine::Label* text) {
    engine::Log::Info("videoCountShoes:::::");
    oocVideoCount = text;
}
void IngameVideo::handleCountForIngameDiscounted(engine::Label* text) {
    engine::Log::Info("videoCountShoes:::::");
    oocVideoCountDiscounted = text;
}
void IngameVideo::handleCountForIngameUseOnce(engine::Label* text) {
    engine::Log::Info("videoCountShoes:::::");
    oocUseOnceVideoCount = text;
}
void IngameVideo::handleCountForIngameDiscountedUseOnce(engine::Label* text) {
    engine::Log::Info("videoCountShoes:::::");
    oocVideoUseOnceCountDiscounted = text;
}

// The first matching case wins: buy-these-items screen, then no session, then special event, then
// game mode. A coin price in a single-player session outside an event gives
// "rv_assets_ingame_sp_coins".
std::string IngameVideo::WatchVideoPlacement() const {
    const CurrencyType type = m_lockedItemCategory.currencyType;
    const auto pick = [type](const char* coin, const char* diamond, const char* video) {
        return ByCurrency(type, coin, diamond, video);
    };
    if (BuyTheseItems()) return pick("rv_assets_cs_mp_coins", "rv_assets_cs_mp_diamonds", "rv_assets_cs_mp_freevideo");
    if (!SessionRunning()) return "";
    // Special events have their own coin and diamond placements. A video price falls back to the
    // ordinary names, chosen by whether there is an opponent.
    if (GameDatas::isSpecialEventMode())
        return pick("rv_assets_ingame_se_coins", "rv_assets_ingame_diamonds_se",
                    AgainstOpponent() ? "rv_assets_ingame_mp_freevideo" : "rv_assets_ingame_sp_freevideo");
    switch (ContentContext::CurrentGameMode()) {
        case MyGame::GameMode::SinglePlayer:
            return pick("rv_assets_ingame_sp_coins", "rv_assets_ingame_sp_diamonds", "rv_assets_ingame_sp_freevideo");
        case MyGame::GameMode::Multiplayer:
            return pick("rv_assets_ingame_mp_coins", "rv_assets_ingame_mp_diamonds", "rv_assets_ingame_mp_freevideo");
        default: return "";
    }
}

// Follows the same order of cases as WatchVideoPlacement. Coin and diamond prices have separate
// rent placements, while a video price shares its placement with the full unlock.
std::string IngameVideo::UseOncePlacement() const {
    const CurrencyType type = m_lockedItemCategory.currencyType;
    const auto pick = [type](const char* coin, const char* diamond, const char* video) {
        return ByCurrency(type, coin, diamond, video);
    };
    if (BuyTheseItems())
        return pick("rv_rent_assets_cs_mp_coins", "rv_rent_assets_cs_mp_diamonds", "rv_assets_cs_mp_freevideo");
    if (!SessionRunning()) return "";
    if (GameDatas::isSpecialEventMode())
        return pick("rv_rent_video_coins_se", "rv_rent_video_diamonds_se",
                    AgainstOpponent() ? "rv_assets_ingame_mp_freevideo" : "rv_assets_ingame_sp_freevideo");
    switch (ContentContext::CurrentGameMode()) {
        case MyGame::GameMode::SinglePlayer:
            return pick("rv_rent_assets_sp_coins", "rv_rent_assets_sp_diamonds", "rv_assets_ingame_sp_freevideo");
        case MyGame::GameMode::Multiplayer:
            return pick("rv_rent_assets_mp_coins", "rv_rent_assets_mp_diamonds", "rv_assets_ingame_mp_freevideo");
        default: return "";
    }
}

void IngameVideo::OnButtonClickWatchVideo() {
    // The refresh comes first because the placement depends on the item's currency. The use-once
    // handler keeps the same order.
    InitLockedItemCategory();
    WatchVideoToUnlockOutfit(WatchVideoPlacement(), false);
}

void IngameVideo::onButonClickWatchvideoOnce() {
    InitLockedItemCategory();
    WatchVideoToUnlockOutfit(UseOncePlacement(), true);
}

void IngameVideo::WatchVideoToUnlockOutfit(const std::string& placemeId, bool isOneTimeBuy) {
    // The reward callback takes no arguments, so the kind of unlock is remembered here until
    // UnlockOutfit reads it.
    isOnceTimeBuyOn = isOneTimeBuy;
    engine::Log::Info("UNLOCK_OUTFIT " + placemeId);
    const auto& item = m_lockedItemCategory;
    std::string buttonName = "video_button_buy_panel";
    // The comparison is strict: a balance equal to the price counts as enough. For a price of 500
    // coins, a balance of 499 gives the not-enough name and 500 keeps the buy-panel name.
    if (item.currencyType == CurrencyType::Coin && item.currencyValue > QLNPlayerState::CoinBalance())
        buttonName = "video_button_not_enough_coins";
    else if (item.currencyType == CurrencyType::Diamond && item.currencyValue > QLNPlayerState::DiamondBalance())
        buttonName = "video_button_not_enough_diamonds";
    if (SessionRunning()) {
        const std::string type = screen.itemType ? screen.itemType() : "";
        QLNFireBaseEvents::TapItemButton(buttonName, item.itemName, screen.categoryName ? screen.categoryName() : "",
                                         CurrencyWord(item.currencyType), type == "locked", type == "hot",
                                         type == "perfect");
    }
    GAHelper::LogFireBaseEvent("tap_video_button", "source", buttonName, true);
    QLNFireBaseEvents::TapVideoButton(buttonName, item.currencyType == CurrencyType::Coin,
                                      QLNPlayerState::GetCurrencyBalance(item.currencyType) >= item.currencyValue);
    // Set before the video is requested. If the reward came during that call, setting it
    // afterwards would leave the panel marked as waiting for a video already paid.
    m_waiting = true;
    auto reward = [this] { UnlockOutfit(); };
    if (GameDatas::instance) GameDatas::instance->OnRewardVideoWatched = reward;
    QLNAdHelper::OnRewardedVideoWatched = reward;
    QLNAdHelper::ShowRewardedVideo(placemeId, false);
}

void IngameVideo::UnlockOutfit() {
    m_waiting = false;
    // The count, the unlock and what follows from it reach the player state in one write,
    // before the item tables.
    QLNPlayerState::SaveTogether oneSave;
    QLNGameConstants::isWatchingVideo = false;
    const bool compare = screen.compareScreenOpen && screen.compareScreenOpen();
    GameDatas::video_count_source = compare ? "compare_screen" : "tray";
    if (GameDatas::instance) GameDatas::instance->ManageNoAdByVideo();
    const std::string categoryName = screen.categoryName ? screen.categoryName() : "";
    const auto category = MyGame::GameVariables::GetCategoryByName(categoryName);
    const bool once = isOnceTimeBuyOn;
    ItemTables::UpdateVideoCountInTable(category, m_lockedItemCategory.itemName,
                                        once ? ItemUnlockCount : DiscountedCount, once);
    // Runs after the table update so the counters include the new video. A failure is logged and
    // goes no further, which lets the use-once flag still be cleared below.
    try {
        DisplayCounter(false);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Display Counter ") + e.what());
    }
    isOnceTimeBuyOn = false;
}

// counter is the number of videos watched for this kind of unlock, the new one included. The
// method reports each video and goes on to the unlock when the number suffices.
void IngameVideo::UpdateVideoCounter(int counter, bool onceTimeBuy) {
    const auto& item = m_lockedItemCategory;
    const bool buyTheseItems = BuyTheseItems();
    if (buyTheseItems && !onceTimeBuy) {
        // The look's own entries carry the count too, so a rebuilt list shows it.
        if (GameDatas::instance && !GameDatas::instance->purchasableItems.empty())
            for (Table& entry : GameDatas::instance->purchasableItems.front())
                if (entry.label == item.itemName) entry.videoCount = counter;
        if (screen.onVideoCounted) screen.onVideoCounted(counter);
    }
    int interstitials = 0, rewarded = 0;
    // An item without a table entry reports 0 for both video kinds.
    if (const Table* t =
            ItemTables::GetTable(MyGame::GameVariables::GetCategoryFromItemName(item.itemName), item.itemName)) {
        rewarded = t->videoCount_Rewarded;
        interstitials = t->videoCount_Interstitial;
    }
    // The item as the screen the panel sits on knows it; none without a screen.
    const bool onScreen = buyTheseItems || SessionRunning();
    std::string itemType = buyTheseItems ? "locked" : SessionRunning() && screen.itemType ? screen.itemType() : "";
    const std::string itemName = onScreen ? item.itemName : "";
    const CurrencyType currency = onScreen ? item.currencyType : CurrencyType::None;
    // Marks use-once events by suffix: "locked" becomes "locked_rent".
    if (onceTimeBuy) itemType += "_rent";
    const int required = onceTimeBuy ? ItemUseOnceCount : DiscountedCount;
    QLNFireBaseEvents::AssetUnlockByVideo(ItemUnlockCount, required, counter, true, itemType, itemName, onceTimeBuy);
    // With 5 required, videos 1 to 4 send the event above and stop here; the fifth sends it too,
    // then the completion events, and unlocks. A larger count passes as well, as when 6 are
    // watched and the discount has lowered the requirement to 5.
    if (counter < required) return;
    QLNFireBaseEvents::AssetUnlockByVideo(ItemUnlockCount, required, counter, false, itemType, itemName, onceTimeBuy);
    QLNFireBaseEvents::IngameVideoUnlockItem(ItemUnlockCount, counter, required, itemType, interstitials, rewarded,
                                             itemName, onceTimeBuy);
    if (onScreen && screen.onUnlocked) screen.onUnlocked();
    // Reads the currency copied earlier, so the test still concerns the unlocked item if
    // onUnlocked made the screen move on to another. Use-once unlocks and video prices get no
    // item-added popup.
    if (currency != CurrencyType::Video && !onceTimeBuy)
        Installed<Screens>::Get().OpenAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_ITEM_ADDED);
}

// Leaves m_waiting alone, so the destructor still clears the reward hooks after a video that did
// not pay.
void IngameVideo::resetOneTimeUse() { isOnceTimeBuyOn = false; }
