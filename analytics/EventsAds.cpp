// Advertising events: ad status, searching for ads, no video, no internet, rewards paid
// by videos, counts of videos and ad revenue.
#include <algorithm>
#include <string_view>

#include "analytics/AdjustEventHandler.h"
#include "analytics/EventBuilder.h"
#include "analytics/QLNFireBaseEvents.h"
#include "analytics/SessionFacts.h"
#include "analytics/SpecialEventFacts.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"

using Ev = EventBuilder;
using C = QLNFireBaseEvents;

namespace {
bool Open(std::string_view screen) { return Installed<SessionFacts>::Get().IsScreenOpen(screen); }
std::string LastVideoType() { return Installed<SessionFacts>::Get().LastVideoType(); }

// Reward types that UnlockSource reports as "ingame". Entries are compared whole, so a new
// placement needs its exact id here; their order does not matter.
constexpr std::string_view kIngamePlacements[] = {
    "rv_assets_video_no_diamonds_mp", "rv_assets_ingame_sp_freevideo", "rv_rent_assets_sp_diamonds",
    "rv_assets_video_ingame_mp",      "rv_assets_ingame_mp_diamonds",  "rv_rent_assets_mp_coins",
    "rv_rent_assets_sp_no_coins",     "rv_rent_assets_mp_diamonds",    "rv_rent_assets_sp_no_diamonds",
    "rv_assets_video_no_coins_mp",    "rv_assets_ingame_mp_freevideo", "rv_assets_ingame_mp_coins",
    "rv_assets_video_no_coins_sp",    "rv_rent_assets_mp_no_diamonds", "rv_assets_ingame_sp_diamonds",
    "rv_rent_assets_mp_no_coins",     "rv_assets_ingame_sp_coins",     "rv_rent_assets_sp_coins",
    "rv_assets_video_no_diamonds_sp"};
// Reward types reported as "buy_these_items". No entry is also in the list above, so the order in
// which UnlockSource tests the two lists makes no difference.
constexpr std::string_view kBuyTheseItemsPlacements[] = {
    "rv_assets_cs_no_diamonds_mp",    "rv_rent_assets_cs_mp_no_coins", "rv_rent_assets_cs_mp_coins",
    "rv_rent_assets_cs_mp_diamonds",  "rv_assets_cs_mp_coins",         "rv_assets_video_cs_no_coins_mp",
    "rv_rent_asset_cs_mp_no_diamond", "rv_assets_video_cs_mp",         "rv_assets_cs_mp_diamonds",
    "rv_assets_cs_mp_freevideo"};

// Linear search for an exact match. The array comes by reference so that N is deduced and a list
// can grow without a separate size to keep up to date.
template <size_t N>
bool In(const std::string_view (&list)[N], std::string_view v) {
    return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

// Coarse source by reward type: two types belong to the store, one to "auto", and any other text,
// an empty one included, counts as "levelend".
std::string DefaultSource(const std::string& rewardType) {
    if (rewardType == "rv_get_free_coins_video_store" || rewardType == "rv_get_free_diamonds_store") return "store";
    if (rewardType == "rv_daily_reward_video") return "auto";
    return "levelend";
}

// Finer source, used for the finished unlock: the two placement lists come first and DefaultSource
// decides the rest. For "rv_assets_ingame_mp_coins" this gives "ingame", where DefaultSource alone
// gives "levelend".
std::string UnlockSource(const std::string& rewardType) {
    if (In(kIngamePlacements, rewardType)) return "ingame";
    if (In(kBuyTheseItemsPlacements, rewardType)) return "buy_these_items";
    return DefaultSource(rewardType);
}
}  // namespace

// The "type" parameter depends on the ad: an interstitial takes it from InterestatialId and adds
// the button and timer, a rewarded video takes it from CurrentRewardID. These are shared statics,
// so they must be set before the call. The source is the first open screen in the order store,
// ingame, levelend; with the store open over a running level the event says "store", and with none
// of them open "home".
void QLNFireBaseEvents::TriggerAdsEvents(AdType adType, AdStatus status) {
    Ev e("get_ads_status");
    e.S("level_category", LevelTag()).S("content_name", CONTENTTYPE()).I("level", GetCurrentLevel());
    if (adType == AdType::interstitial) e.S("type", InterestatialId).S("button_name", int_ButtonName).S("timer", timer);
    if (adType == AdType::rewarded_video) e.S("type", CurrentRewardID);
    e.Se()
        .S("ads_type", EnumName(adType))
        .S("status", EnumName(status))
        .S("source", Open("store")      ? "store"
                     : Open("ingame")   ? "ingame"
                     : Open("levelend") ? "levelend"
                                        : "home")
        .Send();
}

// Sends the count it is given; despite the name nothing is returned.
void QLNFireBaseEvents::GetVideoWatchedCount(int videoCount) {
    Ev("get_video_watched_count")
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .Se()
        .I("count", videoCount)
        .Send();
}

// Reports a timer reset, with "reset" as the fixed action. It changes no timer itself.
void QLNFireBaseEvents::GetInterstitialTimer(const std::string& placementId, int timerValue) {
    Ev("get_interstitial_timer")
        .S("content_name", CONTENTTYPE())
        .S("action", "reset")
        .Se()
        .S("type", placementId)
        .I("time", timerValue)
        .Send();
}

// The mode and level are added singly rather than through Head(), which would put "level" second
// and change the parameter order. The search time is read from QLNGameConstants at the moment of
// sending.
void QLNFireBaseEvents::TriggerSearchForAdsEvents(const std::string& placement, const std::string& location,
                                                  const std::string& action) {
    Ev("display_searching_ads_popup")
        .S("content_name", CONTENTTYPE())
        .S("action", action)
        .S("type", placement)
        .S("source", location)
        .Se()
        .F("count_sec", QLNGameConstants::LookingForAdTime())
        .S("level_category", LevelTag())
        .I("level", GetCurrentLevel())
        .Send();
}

void QLNFireBaseEvents::TriggerSearchForAdsTryAgianEvents(const std::string& action, const std::string& placement) {
    Ev("display_searching_ads_try_again")
        .Head()
        .S("level_category", LevelTag())
        .S("action", action)
        .S("type", placement)
        .F("count_sec", QLNGameConstants::LookingForAdTime())
        .Send();
}

void QLNFireBaseEvents::TriggerAdNotFoundEvents(const std::string& placement, const std::string& location,
                                                const std::string& action, int count) {
    Ev("display_no_video_available")
        .S("content_name", CONTENTTYPE())
        .S("action", action)
        .Se()
        .S("type", placement)
        .S("source", location)
        .I("count", count)
        .S("level_category", LevelTag())
        .I("level", GetCurrentLevel())
        .Send();
}

// Here "level_category" carries getTheme(), whereas the searching and no-video popups above send
// LevelTag().
void QLNFireBaseEvents::TriggerNoInternetEvents(const std::string& placement, const std::string& location,
                                                const std::string& action) {
    Ev("display_no_internet")
        .S("content_name", CONTENTTYPE())
        .S("action", action)
        .S("type", placement)
        .Se()
        .S("source", location)
        .S("level_category", getTheme())
        .I("level", GetCurrentLevel())
        .Send();
}

void QLNFireBaseEvents::DisplayAdsStartingSoon(const std::string& action, int count_coins, int count_diamonds) {
    Ev("display_ads_starting_soon")
        .Head()
        .S("action", action)
        .I("count_coins", count_coins)
        .I("count_diamonds", count_diamonds)
        .Send();
}

// The result tells whether the category is one of the two handled here, not whether an event went
// out: it is also true when a video-locked item holds the event back.
bool QLNFireBaseEvents::LogInGameAction(GameScreen source, GameItemCategory category, GameAction action) {
    const char* name = category == GameItemCategory::no_ads_text         ? "display_no_ads_text"
                       : category == GameItemCategory::new_feature_popup ? "display_new_feature_popup"
                                                                         : nullptr;
    // Other categories leave before the session is asked for anything.
    if (!name) return false;
    SessionFacts& session = Installed<SessionFacts>::Get();
    // The Compare screen is asked only when Styling has no locked item. A Styling item locked by
    // another currency therefore hides a video-locked Compare item, and the event is still sent.
    std::optional<VideoUnlockScreen> locked = session.LockedItem(LockedItemScreen::Styling);
    if (!locked) locked = session.LockedItem(LockedItemScreen::Compare);
    if (locked && locked->currencyType == CurrencyType::Video) return true;
    Ev(name).Head().S("source", EnumName(source)).S("action", EnumName(action)).Send();
    return true;
}

// One call can send several events. With eventType 1 it sends display_no_internet, with 2 nothing,
// and with any other value unlock_item_attempt followed by unlock_item. AD_PLACEMENT and AD_SOURCE
// are updated in every case.
void QLNFireBaseEvents::RewardsByWatchVideo(const std::string& rewardType, int eventType, int /*reward*/,
                                            int coinsEarned, int diamondEarned, int multiplier) {
    const std::string source = DefaultSource(rewardType);
    // Set before any event is built, since the no-internet event below reads its type from
    // AD_PLACEMENT.
    AD_PLACEMENT = rewardType;
    AD_SOURCE = source;
    // 50 coins with 2 diamonds give "coins_diamonds", 50 with 0 "coins", 0 with 2 "diamonds". When
    // neither was earned the pointer stays null and "currency_type" is left out; a null must not
    // reach S, which would build a string from it.
    const char* currency = coinsEarned >= 1 && diamondEarned >= 1 ? "coins_diamonds"
                           : coinsEarned > 0                      ? "coins"
                           : diamondEarned >= 1                   ? "diamonds"
                                                                  : nullptr;
    // Closing parameters shared by the attempt and the unlock, to be added before Send. For
    // eventType 0, 50 coins and multiplier 2 they are multiplier 2, currency_type "coins" and
    // count_video 1; count_coins stays 50, as the multiplier is reported and not applied here.
    const auto tail = [&](Ev& e) {
        e.IIf(multiplier > 0, "multiplier", multiplier);
        if (currency) e.S("currency_type", currency);
        e.IIf(eventType == 0, "count_video", 1);
    };
    // The attempt carries the coarse source, the unlock further down the finer one. For
    // "rv_rent_assets_sp_coins" the first says "levelend" and the second "ingame".
    if (eventType != 1 && eventType != 2) {
        Ev e("unlock_item_attempt");
        e.S("type", rewardType)
            .S("content_name", CONTENTTYPE())
            .I("level", GetCurrentLevel())
            .S("level_category", LevelTag())
            .Se()
            .S("action", "video")
            .S("source", source)
            .I("count_coins", coinsEarned)
            .I("count_diamonds", diamondEarned);
        tail(e);
        e.Send();
    }
    if (eventType == 1) {
        Ev("display_no_internet")
            .S("popup", "no_internet")
            .S("content_name", CONTENTTYPE())
            .Se()
            .S("action", "shown")
            .S("type", AD_PLACEMENT)
            .I("level", GetCurrentLevel())
            .Send();
    }
    // Without a paid video (no internet, no ad) there is no unlock to report: queueing its
    // parameters unsent would only let them join some later event.
    const std::string unlockSource = UnlockSource(rewardType);
    // This replaces the coarse source set at the top. It stands before the return below, so
    // AD_SOURCE ends with the finer value even when no video was paid.
    AD_PLACEMENT = rewardType;
    AD_SOURCE = unlockSource;
    if (eventType == 1 || eventType == 2) return;
    Ev e("unlock_item");
    e.S("type", rewardType)
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .S("level_category", LevelTag())
        .S("action", LastVideoType())
        .Se()
        .S("source", unlockSource)
        .I("count_coins", coinsEarned)
        .I("count_diamonds", diamondEarned);
    // Only the doubled milestone reward names an item. Its parameters have to be added before
    // Send, which empties the builder's values.
    if (rewardType == "rv_milestone_reward_double")
        e.S("item_type", "milestone_reward")
            .S("item_name", "milestone_bonus")
            .I("item_no", Installed<SpecialEventFacts>::Get().MilestoneRewardCount());
    tail(e);
    e.Send();
}

void QLNFireBaseEvents::ResetGiftByVideo(int eventType) {
    Ev e("reset_gift_by_video");
    e.S("content_name", CONTENTTYPE()).S("level_name", LevelName()).I("level", GetCurrentLevel()).Se();
    // The outcome is the name of the parameter, not its value: eventType 1 adds "no_internet" with
    // the text "1".
    const char* name = eventType == 0   ? "watched"
                       : eventType == 1 ? "no_internet"
                       : eventType == 2 ? "no_ads_available"
                                        : nullptr;
    if (name) e.S(name, "1").Send();
    else e.Queue();
}

// Only action and multiplier come from the arguments; type and source are fixed texts. A
// multiplier of zero or less is left out of the event.
void QLNFireBaseEvents::RewardMultiplier(const std::string& /*rewardType*/, int /*eventType*/, int /*reward*/,
                                         int /*coinsEarned*/, int /*diamondEarned*/, const std::string& action,
                                         int multiplier) {
    Ev("display_rewards_multiplier")
        .Head()
        .S("level_category", LevelTag())
        .S("action", action)
        .S("type", "rewards_video_multipler")
        .IIf(multiplier > 0, "multiplier", multiplier)
        .S("source", "levelend")
        .Send();
}

void QLNFireBaseEvents::WatchCombinedAdsCount(int rewardAdsWatched, const std::string& /*action*/) {
    // Passes 5, 10, 15 and so on up to 50. Counts such as 0, 7 or 55 send nothing, which limits
    // this to ten event names.
    if (rewardAdsWatched < 5 || rewardAdsWatched > 50 || rewardAdsWatched % 5 != 0) return;
    // The watched total appears only in the event name. The counters are sent as text, so they
    // arrive as strings, unlike the int "count" of other events.
    Ev("ads_watched_" + std::to_string(rewardAdsWatched))
        .S("content_name", CONTENTTYPE())
        .S("rewarded_video", std::to_string(QLNGameConstants::RewardVideoCounter()))
        .S("interstitials", std::to_string(QLNGameConstants::InterstitialCounter()))
        .Se()
        .S("rv_to_interstitials", std::to_string(QLNGameConstants::RewardedInterstitialCounter()))
        .Send();
}

void QLNFireBaseEvents::WatchRewardsAdsCount(int rewardAdsWatched) {
    const int n = rewardAdsWatched;
    // Passes 5 and then the tens from 10 to 100: 15 or 25 sends nothing, unlike the combined count
    // above, which steps by fives.
    if (!(n == 5 || (n >= 10 && n <= 100 && n % 10 == 0))) return;
    const std::string name = "watch_rewarded_ads_" + std::to_string(n);
    Ev(name).S("count", std::to_string(n)).Send();
    // The same name goes to AdjustEventHandler, so renaming the event here changes what both
    // receive.
    AdjustEventHandler::TrackEvent(name);
}

// The revenue is sent twice, as "revenue" and as "value", next to the fixed currency "USD". No
// conversion takes place, so the caller has to pass dollars. The timer comes from the shared
// static that the interstitial status event also reads.
void QLNFireBaseEvents::AdValueEvent(const std::string& ad_unit, float revenue, const std::string& precision,
                                     float lifetime_revenue, const std::string& placement_id) {
    Ev("ad_value")
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .S("ad_unit", ad_unit)
        .F("revenue", revenue)
        .F("value", revenue)
        .Se()
        .S("currency", "USD")
        .S("precision", precision)
        .F("lifetime_revenue", lifetime_revenue)
        .S("game_screen", GetSceneForAnalytics())
        .S("timer", timer)
        .S("type", placement_id)
        .Send();
}

// The count becomes part of the event name, so 3 gives "ad_ltv_3". It is not limited here, and
// each new count the caller passes creates another event name. The three revenue parts are sent as
// given and are not checked against lifetime_revenue.
void QLNFireBaseEvents::LTVCohortEvents(int count, const std::string& /*ad_unit*/, float /*revenue*/,
                                        const std::string& /*precision*/, float lifetime_revenue,
                                        const std::string& placement_id, float banner_revenue,
                                        float interstitial_revenue, float rewarded_revenue) {
    Ev("ad_ltv_" + std::to_string(count))
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .F("lifetime_revenue", lifetime_revenue)
        .F("banner_revenue", banner_revenue)
        .Se()
        .F("interstitial_revenue", interstitial_revenue)
        .F("rewarded_revenue", rewarded_revenue)
        .S("game_screen", GetSceneForAnalytics())
        .S("type", placement_id)
        .Send();
}
