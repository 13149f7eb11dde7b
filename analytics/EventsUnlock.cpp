// Item and chapter unlocks: currency popups and buttons, items bought or freed, chapters.
#include <algorithm>
#include <cctype>

#include "analytics/AdjustEventHandler.h"
#include "analytics/EventBuilder.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameVariables.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"

using Ev = EventBuilder;
using C = QLNFireBaseEvents;
using MyGame::GameVariables;

namespace {
// Reports how items and chapters are unlocked and which currency prompts and buttons lead there.
// Methods that differ in little more than an event name share helpers, and costs are labelled
// "bought" or "earned" by comparing them with the player's bought balance. That comparison uses
// the balance at the time of the call, so the moment of the call relative to the deduction
// matters. The chapter methods also report to AdjustEventHandler in some cases, and UnlockItemFree
// sends nothing once the player is past the grace levels.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
// Common body of the sufficient and insufficient popups, which keeps their parameters identical.
// The shown flag becomes the action "shown" or "close", and the currency is the enum's name in
// lower case.
void CurrencyPopup(const char* event, const std::string& itemType, const std::string& category,
                   const std::string& itemName, bool shown, CurrencyType currencyType, const std::string& type,
                   const std::string& source) {
    Ev(event)
        .S("content_name", C::CONTENTTYPE())
        .I("level", C::GetCurrentLevel())
        .Se()
        .S("level_category", C::LevelTag())
        .S("item_type", itemType)
        .S("item_category", category)
        .S("item_name", itemName)
        .S("action", shown ? "shown" : "close")
        .S("currency_type", Lower(GameVariables::EnumName(currencyType)))
        .S("source", source)
        .S("type", type)
        .Send();
}
// Returns a string literal, so the pointer stays valid for as long as the program runs.
const char* CoinsSource(int cost) {
    return GAHelper::SpendFitsBought(cost, QLNPlayerState::BoughtCoin()) ? "bought" : "earned";
}
// Takes the level from the last played data, not from GetCurrentLevel(), for events raised after a
// level. Being text, it is sent as a string parameter while other events send the level as a
// number.
std::string LastPlayedLevelText() { return std::to_string(QLNGameConstants::GetLastPlayedData().level); }
}  // namespace

void QLNFireBaseEvents::InSufficentCurrency(const std::string& itemType, const std::string& category,
                                            const std::string& itemName, bool shown, CurrencyType currencyType,
                                            const std::string& type, const std::string& source) {
    CurrencyPopup("display_insufficient_currency_popup", itemType, category, itemName, shown, currencyType, type,
                  source);
}

void QLNFireBaseEvents::SufficentCurrency(const std::string& itemType, const std::string& category,
                                          const std::string& itemName, bool shown, CurrencyType currencyType,
                                          const std::string& type, const std::string& source) {
    CurrencyPopup("display_sufficient_currency_popup", itemType, category, itemName, shown, currencyType, type, source);
}

// The currency is part of the event name; values other than Coin and Diamond are reported as
// "combo".
void QLNFireBaseEvents::TapVideoButton(const std::string& action, CurrencyType type, const std::string& buttonName) {
    const char* name = type == CurrencyType::Coin      ? "tap_video_button_coins"
                       : type == CurrencyType::Diamond ? "tap_video_button_diamonds"
                                                       : "tap_video_button_combo";
    Ev(name).Head().SNotEmpty("button_name", buttonName).S("action", action).Send();
}

// Pass buttonName as a std::string. A bare string literal as third argument converts to bool more
// readily than to std::string, so the overload below would be chosen and the name lost.
void QLNFireBaseEvents::TapVideoButton(const std::string& action, bool isCoin, const std::string& buttonName) {
    Ev(std::string("tap_video_button_") + (isCoin ? "coins" : "diamonds"))
        .Head()
        .SNotEmpty("button_name", buttonName)
        .S("action", action)
        .Send();
}

// For buttons in the two trays: the flag is turned into one of two fixed button names, so no empty
// name can occur.
void QLNFireBaseEvents::TapVideoButton(const std::string& action, bool isCoin, bool isSufficentTray) {
    Ev(std::string("tap_video_button_") + (isCoin ? "coins" : "diamonds"))
        .Head()
        .S("button_name", isSufficentTray ? "sufficient_tray" : "insufficient_tray")
        .S("action", action)
        .Send();
}

// The asset id is sent under a key that tells what kind of item it is. isPerfect is tested before
// isHot, so an item that is both is reported as perfect; an item that is neither uses
// locked_asset_id, whatever isLocked says.
void QLNFireBaseEvents::TapItemButton(const std::string& buttonName, const std::string& asset_id,
                                      const std::string& item_category, const std::string& currencyType,
                                      bool /*isLocked*/, bool isHot, bool isPerfect) {
    Ev("tap_item_button")
        .Head()
        .S("action", "tap")
        .S("button_name", buttonName)
        .S(isPerfect ? "perfect_asset_id"
           : isHot   ? "hot_asset_id"
                     : "locked_asset_id",
           asset_id)
        .S("currency_type", currencyType)
        .S("item_category", Lower(item_category))
        .Send();
}

// The currency sets three things together: the type label, the bought balance to compare with, and
// the name of the spend parameter. A Diamond unlock of 30 gives "assets_diamonds", count 30 and a
// diamonds_spent label based on BoughtDiamond(). itemType is taken by value because it may be
// replaced below.
void QLNFireBaseEvents::AssetsUnlockSpecific(const std::string& assetId, const std::string& itemName, int unlockAmount,
                                             CurrencyType currencyType, std::string itemType) {
    std::string type, spendName;
    int bought = 0;
    if (currencyType == CurrencyType::Diamond) {
        type = "assets_diamonds";
        bought = QLNPlayerState::BoughtDiamond();
        spendName = "diamonds_spent";
    } else if (currencyType == CurrencyType::Coin) {
        type = "assets_coins";
        bought = QLNPlayerState::BoughtCoin();
        spendName = "coins_spent";
    }
    Ev e("unlock_item");
    e.Head().S("currency_type", GameVariables::EnumName(currencyType));
    // An empty itemType stands for a locked item and is replaced by "locked"; a given one means
    // the item came from the assets tray, and the source then follows the currency. The test must
    // come before the replacement, or the two cases could not be told apart.
    if (itemType.empty()) {
        if (currencyType == CurrencyType::Diamond) e.S("source", "buy_these_items_diamonds");
        itemType = "locked";
    } else if (currencyType == CurrencyType::Diamond) {
        e.S("source", "assets_tray_diamonds");
    } else if (currencyType == CurrencyType::Video) {
        e.S("source", "assets_tray_free");
    } else if (currencyType == CurrencyType::Coin) {
        e.S("source", "assets_tray_coins");
    }
    // The arguments shift by one key: the asset id is sent as item_name and the itemName argument
    // as item_category.
    e.S("item_type", itemType)
        .S("item_name", assetId)
        .S("item_category", itemName)
        .S("type", type)
        .I("count", unlockAmount)
        .S(spendName, GAHelper::SpendFitsBought(unlockAmount, bought) ? "bought" : "earned")
        .Send();
}

void QLNFireBaseEvents::UnlockItemFree(const std::string& itemCategory, const std::string& itemName) {
    // Free unlocks count up to and including the grace level: with GracePlay() at 3, level 3 is
    // reported and level 4 is not.
    if (GetCurrentLevel() > QLNPlayerState::GracePlay()) return;
    Ev("unlock_item_free")
        .Head()
        .S("level_category", LevelTag())
        .S("level_name", LevelName())
        .S("item_category", Lower(itemCategory))
        .S("item_name", Lower(itemName))
        .Send();
}

void QLNFireBaseEvents::UnlockChapterPopup(const std::string& chapterName, bool /*isOnline*/) {
    // The chapter name must match exactly and in lower case; other text, including "Multiplayer",
    // takes the single-player cost.
    const int cost = chapterName == "multiplayer" ? QLNGameConstants::MultiplayerUnlockCost()
                     : chapterName == "vote"      ? QLNGameConstants::VotingUnlock()
                     : chapterName == "winner"    ? QLNGameConstants::WinnerUnlock()
                                                  : QLNGameConstants::SinglePlayeUnlockCost();
    // Uses the single-player level whichever chapter is being unlocked, as this is sent from the
    // home screen and not from a running level.
    Ev("unlock_item")
        .S("content_name", CONTENTTYPE())
        .I("level", SinglePlayerLevel())
        .Se()
        .S("source", "home")
        .S("item_type", "chapter")
        .S("item_name", chapterName)
        .S("type", "chapter_coins")
        .I("count_coins", cost)
        .S("coins_spent", CoinsSource(cost))
        .Send();
    AdjustEventHandler::TrackEvent("unlock_chapter");
}

// The route for chapters opened by reaching a level: no cost is reported, and the level is the
// last one played. UnlockChapterPopup is the coin route; both track "unlock_chapter" with Adjust,
// so calling both for one chapter counts it twice. The nextLevel argument is ignored.
void QLNFireBaseEvents::UnlockChapter(const std::string& chapterName, int /*nextLevel*/) {
    AdjustEventHandler::TrackEvent("unlock_chapter");
    Ev("unlock_item")
        .S("content_name", CONTENTTYPE())
        .S("level", LastPlayedLevelText())
        .Se()
        .S("source", "Level info")
        .S("item_type", "chapter")
        .S("item_name", chapterName)
        .S("type", "level")
        .Send();
}

// Content and item are fixed to single-player and multiplayer, so this serves just the popup
// announcing the multiplayer chapter. The button name is tied to actions other than "shown".
void QLNFireBaseEvents::unlockChapterButton(const std::string& action, const std::string& buttonName) {
    Ev("display_content_unlocked_popup")
        .S("content_name", "singleplayer")
        .I("level", SinglePlayerLevel())
        .Se()
        .S("item_type", "chapter")
        .S("item_name", "multiplayer")
        .S("action", action)
        .SIf(action != "shown", "button_name", buttonName)
        .S("type", "level")
        .Send();
}

// The item name becomes part of the event name, so each distinct value creates an event of its
// own. Mode and level are both taken from the last played data and so describe the same game.
void QLNFireBaseEvents::LogUnlock_chapter(const std::string& itemName) {
    Ev("unlock_chapter_" + itemName)
        .S("content_name", GameVariables::EnumName(QLNGameConstants::GetLastPlayedData().gameMode))
        .S("level", LastPlayedLevelText())
        .Send();
}
