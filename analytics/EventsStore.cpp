// Store, purchases, offers, coins earned, daily rewards, gift boxes, local
// notifications and cross-promotion events.
#include <cmath>

#include "analytics/AdjustEventHandler.h"
#include "analytics/ContentQueries.h"
#include "analytics/EventBuilder.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "analytics/PurchaseInProgress.h"
#include "analytics/SessionFacts.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"

using Ev = EventBuilder;
using C = QLNFireBaseEvents;

namespace {
// Turns shop, reward, gift, notification and promotion moments into named analytics events. A
// method opens an Ev with the event name, chains parameters taken from its arguments and from
// shared game state, and hands the event over with Send() or Queue(). The two purchase methods
// also read the installed PurchaseInProgress, so that object must still describe the product being
// bought when they run. IAPBuy changes state as well: it raises the stored purchase counter before
// it builds its event.
std::string DaysSinceInstall() {
    const double days = Installed<ContentQueries>::Get().DaysSinceFirstDate();
    // The day count is turned into text here, so IAPGet and IAPBuy report it in the same format
    // and as a string parameter.
    return AnalyticsValue::Float(days).Text();
}
// The reward counts of the product being bought, then "currency_type".
void RewardCounts(Ev& e) {
    // These flags record which kinds of reward were really added, and the label after the loop is
    // built from them. A product with Coin 500 and a second reward of another type worth 20 gives
    // count_coins 500, count_diamonds 20 and the label "coins_diamonds".
    bool coins = false, diamonds = false;
    for (const RewardStruct& r : Installed<PurchaseInProgress>::Get().Rewards()) {
        // Entries of zero or less are dropped before a flag is set, so a product listing 0 coins
        // and 20 diamonds is labelled "diamonds", not "coins_diamonds".
        if (r.rewardValue <= 0) continue;
        if (r.rewardType == CurrencyType::Coin) {
            e.I("count_coins", r.rewardValue);
            coins = true;
        } else {
            // This branch takes whatever is not Coin, so a new reward type would be counted as
            // diamonds until it gets a branch of its own.
            e.I("count_diamonds", r.rewardValue);
            diamonds = true;
        }
    }
    // With no positive reward both flags stay false and the event carries no currency_type.
    if (coins || diamonds) e.S("currency_type", coins && diamonds ? "coins_diamonds" : coins ? "coins" : "diamonds");
}
}  // namespace

// Reports the offer or product with its price, tag and source. The reward counts come from
// PurchaseInProgress and not from productId, so the two have to refer to the same product at the
// time of the call.
void QLNFireBaseEvents::IAPGet(const std::string& iapName, const std::string& productId, const std::string& priceStr,
                               const std::string& source, const std::string& tagText, bool limitedTime,
                               const std::string& sourceType) {
    Ev e("iap_get");
    e.S("iap_name", iapName)
        .I("session", QLNGameConstants::SessionCount())
        .S("days_since_install", DaysSinceInstall())
        .Se()
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .S("product_id", productId)
        .SNotEmpty("iap_price", priceStr)
        .I("gameplays", QLNGameConstants::GamePlayCount())
        .S("creative", QLNGameConstants::showOfferCreativeTemplate)
        .S("source_type", sourceType);
    // Called between two chains because it appends to the same builder; it must run before Send()
    // for its counts to be part of this event.
    RewardCounts(e);
    e.I("limited_time_offer", limitedTime ? 1 : 0).S("tag_text", tagText).S("source", source).Send();
    // Adjust gets the bare event name without the parameters gathered above.
    AdjustEventHandler::TrackEvent("iap_get");
}

// Reports a finished purchase, valid or not: isValid becomes "verified" 1 or 0 and does not stop
// the event or the counter. The coins argument is ignored, since RewardCounts supplies the
// amounts.
void QLNFireBaseEvents::IAPBuy(int /*coins*/, const std::string& productId, const std::string& iapName, bool isValid,
                               const std::string& priceStr, const std::string& source, const std::string& tagText,
                               bool limitedTime, const std::string& sourceType) {
    // The counter goes up first so that the user property below holds the total including this
    // purchase: with 2 stored, 3 is written and then read back for "bought_iap". Each call adds
    // one, so calling twice for one purchase counts it twice.
    QLNGameConstants::BuyCounter(QLNGameConstants::BuyCounter() + 1);
    GAHelper::UserProperty("bought_iap", QLNGameConstants::BuyCounter());
    Ev e("iap_buy");
    // The creative is tied to a condition here, unlike in IAPGet: it belongs to the event when the
    // source argument equals the source held by PurchaseInProgress, so that a template left over
    // from another offer is not credited.
    e.S("iap_name", iapName)
        .S("product_id", productId)
        .I("session", QLNGameConstants::SessionCount())
        .S("days_since_install", DaysSinceInstall())
        .I("verified", isValid ? 1 : 0)
        .S("content_name", CONTENTTYPE())
        .Se()
        .S("source_type", sourceType)
        .I("level", GetCurrentLevel())
        .SIf(source == Installed<PurchaseInProgress>::Get().Source(), "creative",
             QLNGameConstants::showOfferCreativeTemplate)
        .SNotEmpty("iap_price", priceStr);
    RewardCounts(e);
    e.I("limited_time_offer", limitedTime ? 1 : 0).S("tag_text", tagText).S("source", source).Send();
}

void QLNFireBaseEvents::upsell_popup_shown() {
    Ev("display_special_offer_popup")
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .Se()
        .S("level_name", LevelName())
        .S("level_category", getTheme())
        .Queue();
}

// Uses the same event name as upsell_popup_shown but describes what was done with the popup and
// which offer it showed. The SKU and the origin are read from SessionFacts, so they must be set
// before this call.
void QLNFireBaseEvents::UpsellPopup(const std::string& actionType, const std::string& promotionType,
                                    const std::string& currentIAPName, const std::string& imageLink,
                                    int appearanceCounter) {
    Ev e("display_special_offer_popup");
    SessionFacts& session = Installed<SessionFacts>::Get();
    // The origin is tested in order: an automatic offer wins over a floating one, and if neither
    // flag is set the source is "more_offer_store".
    e.S("action", actionType)
        .S("producd_id", session.OfferPopupSku())
        .S("source", session.IsAutoOffer()       ? "auto"
                     : session.IsFloatingOffer() ? "float_button"
                                                 : "more_offer_store")
        .S("creative", QLNGameConstants::showOfferCreativeTemplate);
    // For "AlsoPlay" the link travels as also_play and neither IAP nor image_link is added. For
    // other promotions the link is image_link, and the IAP name is conditional on the action not
    // being "install".
    if (promotionType == "AlsoPlay") e.S("also_play", imageLink);
    else e.SIf(actionType != "install", "IAP", currentIAPName).S("image_link", imageLink);
    e.Se().I("appearance_counter", appearanceCounter).Send();
}

// The kind argument becomes the parameter name itself, with the coins as its value, so callers
// should pass a fixed set of short keys and not free text.
void QLNFireBaseEvents::TotalCoinsEarned(const std::string& kind, int coinsRewarded) {
    Ev("total_coins_earned").S("content_name", CONTENTTYPE()).I(kind, coinsRewarded).Send();
}

// Builds the same labels as RewardCounts but from daily reward entries. Amounts are not filtered,
// so a COIN entry of 0 still sets the coins flag, and types other than COIN and DIAMOND are passed
// over.
void QLNFireBaseEvents::DisplayDailyReward(const std::string& action, const std::vector<DailyRewardEntry>& rewardType,
                                           const std::string& source) {
    Ev e("display_daily_reward");
    e.S("action", action).Se();
    bool coins = false, diamonds = false;
    for (const DailyRewardEntry& r : rewardType) {
        if (r.SelectedType == DailyRewardEntry::Type::COIN) {
            e.I("count_coins", r.Amount);
            coins = true;
        } else if (r.SelectedType == DailyRewardEntry::Type::DIAMOND) {
            e.I("count_diamonds", r.Amount);
            diamonds = true;
        }
    }
    // An empty list, or one without coins or diamonds, leaves currency_type out.
    if (coins || diamonds) e.S("currency_type", coins && diamonds ? "coins_diamonds" : coins ? "coins" : "diamonds");
    e.S("source", source).Send();
}

void QLNFireBaseEvents::TapScreenButton(const std::string& source, const std::string& buttonName) {
    Ev("tap_screen_button").S("source", source).S("button_name", buttonName).Send();
}

// The count is the diamond balance at the moment of the call, so whether it shows the old or the
// new balance depends on calling this before or after the change.
void QLNFireBaseEvents::DisplayDiamondUpdate(const std::string& action) {
    Ev("display_update")
        .S("shown", "shown")
        .S("action", action)
        .Se()
        .I("count", QLNGameConstants::InGameDiamond())
        .S("currency_type", "diamond")
        .Send();
}

// The level comes from the caller here, while the other gift events ask GetCurrentLevel()
// themselves.
void QLNFireBaseEvents::OpenGiftBox(const std::string& action, const std::string& contentName, int level) {
    Ev("open_gift_box").S("action", action).S("content_name", contentName).Se().I("level", level).Send();
}

void QLNFireBaseEvents::SelectGiftBox(const std::string& contentName, const std::string& giftType) {
    Ev("select_giftbox")
        .S("action", "tap")
        .S("content_name", contentName)
        .I("level", GetCurrentLevel())
        .Se()
        .S("item_type", giftType)
        .S("source", "levelend")
        .Send();
}

void QLNFireBaseEvents::ClaimFreeGiftBox(const std::string& contentName, int coins) {
    Ev("collect_freegift")
        .S("action", "collect")
        .S("content_name", contentName)
        .I("level", GetCurrentLevel())
        .S("item_type", "free_gift")
        .Se()
        .S("source", "levelend")
        .S("currency_type", "coins")
        .I("count_coins", coins)
        .Send();
}

// One call sends two events, the attempt and then the unlock, with the same parameters. It
// therefore fits a video that has earned its gift; a video merely started would be reported as an
// unlock too.
void QLNFireBaseEvents::WatchRewaredVideoEndScreenGift(const std::string& contentName, int itemcounts,
                                                       const std::string& type, bool freeGift) {
    // freeGift picks the item type and the count key together so they cannot disagree: true with
    // 50 gives "free_gift" and count_coins 50, false with 5 gives "vip_gift" and count_diamonds 5.
    const char* itemType = freeGift ? "free_gift" : "vip_gift";
    const char* count = freeGift ? "count_coins" : "count_diamonds";
    Ev("unlock_item_attempt")
        .S("content_name", contentName)
        .I("level", GetCurrentLevel())
        .S("action", "video")
        .Se()
        .S("item_type", itemType)
        .I(count, itemcounts)
        .S("level_category", LevelTag())
        .S("source", "levelend")
        .S("type", type)
        .Send();
    Ev("unlock_item")
        .S("content_name", contentName)
        .I("level", GetCurrentLevel())
        .S("action", "video")
        .S("item_type", itemType)
        .I(count, itemcounts)
        .Se()
        .S("level_category", LevelTag())
        .S("source", "levelend")
        .S("type", type)
        .Send();
}

void QLNFireBaseEvents::DisplayClaimReward(const std::string& action, const std::string& contentName, int diamonds) {
    Ev("display_claim_reward_screen")
        .S("action", action)
        .S("content_name", contentName)
        .I("level", GetCurrentLevel())
        .Se()
        .S("item_type", "vip_gift")
        .I("count_diamonds", diamonds)
        .Send();
}

// The action is fixed to "sent", so this should be called when the notification is handed over,
// with seconds as the "time" value.
void QLNFireBaseEvents::PNSLocalNotification(const std::string& type, const std::string& header,
                                             const std::string& message, float seconds) {
    Ev("pns_notification")
        .S("action", "sent")
        .S("type", type)
        .F("time", seconds)
        .S("header", header)
        .S("message", message)
        .Send();
}

void QLNFireBaseEvents::DisplayPromotions(const std::string& action, const std::string& campaign) {
    Ev("display_promotions")
        .S("action", action)
        .S("campaign_type", "pavu")
        .S("source", "levelend")
        .S("campaign", campaign)
        .S("content_name", CONTENTTYPE())
        .Se()
        .I("level", GetCurrentLevel())
        .S("level_name", LevelName())
        .Send();
}

// Carries the same parameters as DisplayPromotions under another event name; keep the two in step
// so that shown and tapped campaigns can be compared.
void QLNFireBaseEvents::TapPromotions(const std::string& action, const std::string& campaign) {
    Ev("tap_promotions")
        .S("action", action)
        .S("campaign_type", "pavu")
        .S("source", "levelend")
        .S("campaign", campaign)
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .Se()
        .S("level_name", LevelName())
        .Send();
}

// iapWithVideo selects between the two popup variants by "type"; the action is fixed to "shown",
// so closing or tapping is not covered here.
void QLNFireBaseEvents::OOCPopupShown(const std::string& source, bool iapWithVideo) {
    Ev("ooc_ingame_popup_shown")
        .Head()
        .S("level_name", LevelName())
        .S("action", "shown")
        .S("type", iapWithVideo ? "iap_with_video" : "iap")
        .S("source", source)
        .Send();
}
