// The remote-configuration intake: one ordered pass over the remote keys into settings,
// statics and content tables, then both records are saved. Every key is guarded on its
// own: a bad value is logged and skipped and the other keys still apply. A key the
// document does not have keeps the current value; a key present with an empty value
// applies as its row says.
#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/RemoteIntake.h"
#include "core/ContentContext.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/DynamicDataLoader.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Installed.h"
#include "core/OwnedRemoteRows.h"
#include "core/RemoteValues.h"
#include "core/Wallet.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace remote_intake {

using C = QLNGameConstants;
RemoteValues& RC() { return Installed<RemoteValues>::Get(); }

bool Has(const char* key) { return RC().HasValue(key); }

// A whole number; absent keeps current; present but not a whole number is a bad value.
int Int(const char* key, int current) {
    if (!Has(key)) return current;
    // Two defaults tell "not a whole number" from a value.
    const int a = RC().FetchInt(key, 0);
    // A text such as abc gives 0 and then 1, which differ; 7 gives 7 both times and passes.
    const int b = RC().FetchInt(key, 1);
    if (a != b) throw BadValue("'" + RC().FetchString(key, "") + "' is not a whole number");
    return a;
}

float Float(const char* key, float current) {
    if (!Has(key)) return current;
    const float a = RC().FetchFloat(key, 0.0f), b = RC().FetchFloat(key, 1.0f);
    // A NaN ends here as well, since it compares unequal even to itself.
    if (a != b) throw BadValue("'" + RC().FetchString(key, "") + "' is not a number");
    return a;
}

// The text; absent keeps current (an empty value is a value).
std::string Text(const char* key, const std::string& current) {
    return Has(key) ? RC().FetchString(key, current) : current;
}

// An en-US float text; absent keeps current; a text that does not parse is a bad value.
float FloatText(const char* key, float current) {
    if (!Has(key)) return current;
    const std::string text = RC().FetchString(key, "");
    float value = 0;
    if (!C::FloatTryParse(text, value)) throw BadValue("'" + text + "' is not a number");
    return value;
}

// Reads as the shorter overload does and then checks the range, both ends included. The check also
// covers current when the key is absent, so a setting already outside lo..hi throws too and ends
// its row before the setter runs.
int Int(const char* key, int current, int lo, int hi) {
    const int value = Int(key, current);
    // BadValue leaves through the row's lambda, so its setter is not called and the old value
    // stays in use. A flag of 5 while 1 is in use reads: 5 is outside 0..1; 1 stays.
    if (value < lo || value > hi)
        throw BadValue(std::to_string(value) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi) + "; " +
                       std::to_string(current) + " stays");
    return value;
}

namespace {
float InRange(float value, float current, float lo, float hi) {
    // Finiteness needs its own test, because for a NaN both comparisons are false and it would
    // pass as in range.
    if (!std::isfinite(value) || value < lo || value > hi)
        throw BadValue(std::to_string(value) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi) + "; " +
                       std::to_string(current) + " stays");
    return value;
}
}  // namespace

float Float(const char* key, float current, float lo, float hi) {
    return InRange(Float(key, current), current, lo, hi);
}

float FloatText(const char* key, float current, float lo, float hi) {
    // Whole-number limits survive the conversion to float: the largest the rows pass here,
    // 2592000, lies below 16777216, up to which a float holds every whole number.
    return InRange(FloatText(key, current), current, lo, hi);
}

}  // namespace remote_intake

namespace {

// What each remote number may be, by its use. A value outside keeps the one in use (logged).
constexpr int kFlag = 1;                 // 0 off, 1 on
constexpr int kMaxAmount = 100000000;    // a price, reward or balance in coins or diamonds
constexpr int kMaxLevel = 100000;        // a level number or a count of levels
constexpr int kMaxCount = 10000;         // plays, videos, sessions, a multiplier
// Thirty days, 30 * 86400 = 2592000 seconds.
constexpr int kMaxSeconds = 30 * 86400;  // an interval or a cool-down
// One hour. The lower end is set row by row: download_timeout starts at 1,
// additional_multiplayer_seconds at 0.
constexpr int kMaxWaitSeconds = 3600;    // a time-out or a wait the player sits through
constexpr float kMaxVersion = 1000.0f;

using namespace remote_intake;

// The rows of keys a higher layer owns.
OwnedRemoteRows& Owned() { return Installed<OwnedRemoteRows>::Get(); }

// Ties a key to the work done for it. The key names the row in RemoteIntakeKeys and in the log,
// while apply carries its own spelling of it or hands over to Owned(), so both have to agree.
struct Row {
    const char* key;
    std::function<void()> apply;
};

// Built once: every row is a plain function of the remote values.
const std::vector<Row>& Rows() {
    // The order matters where a row builds on an earlier one: FreeVideo_OwnSeconds can override
    // show_cooldowntimer, bridal_perks_diamonds_random_values reads the switch of bridal_perks_on,
    // and insufficient_toggle_deficit parses the text stored by vip_box_diamond_collection. Keep
    // such pairs in sequence when rows are moved or added.
    static const std::vector<Row> rows = {
        {"owned_tag", [] { C::OwnTagOn(Int("owned_tag", C::OwnTagOn(), 0, kFlag)); }},
        {"show_cooldowntimer",
         [] { C::ShowCoolDownTimer(Int("show_cooldowntimer", C::ShowCoolDownTimer(), 0, kFlag)); }},
        {"toggle_whatsnew_popup",
         [] {
             // The 1 is no fallback: with the key present Int returns the remote number, and 1
             // appears only as the kept value in a range message. Without the key the flag is not
             // written.
             if (Has("toggle_whatsnew_popup")) C::CanShowWhatsNewPopup = Int("toggle_whatsnew_popup", 1, 0, kFlag) == 1;
         }},
        {"ftue_game_flow_on",
         [] {
             // An absent key must return here, or the code below would take its default 0 for a
             // remote 0 and move FTUE.
             if (!Has("ftue_game_flow_on")) return;
             const int value = Int("ftue_game_flow_on", 0, 0, kFlag);
             C::IsFtueGameFlowOn(value == 1);
             // Changes FTUE only while it is 0: a remote 1 leaves it at 0, a remote 0 moves it to
             // 10. Once it is 10, a later remote 1 does not bring it back.
             if (C::FTUE() == 0) C::FTUE(value == 1 ? 0 : 10);
         }},
        {"att_session_count", [] { C::ATTSessionCount = Int("att_session_count", C::ATTSessionCount, 0, kMaxCount); }},
        {"localization_text_key", [] { Owned().LocalizationTextKey(); }},
        {"no_ads_text_visible",
         [] {
             if (Has("no_ads_text_visible")) C::ShowRemoveAdOfferMessage(Int("no_ads_text_visible", 1, 0, kFlag) == 1);
         }},
        {"multiplayerUnlock",
         [] { C::MultiplayerUnlockCost(Int("multiplayerUnlock", C::MultiplayerUnlockCost(), 0, kMaxAmount)); }},
        {"multiplayerUnlockViaLevel",
         [] {
             C::MultiplayerUnlockViaLevel(
                 Int("multiplayerUnlockViaLevel", C::MultiplayerUnlockViaLevel(), 0, kMaxLevel));
         }},
        {"defaultLevelsUnlocked",
         [] { C::DefaultLevelsUnlocked(Int("defaultLevelsUnlocked", C::DefaultLevelsUnlocked(), 0, kMaxLevel)); }},
        {"default_mp_unlocked_level",
         [] {
             C::Default_MP_LevelsUnlocked(
                 Int("default_mp_unlocked_level", C::Default_MP_LevelsUnlocked(), 0, kMaxLevel));
         }},
        {"ingame_interstitial",
         [] {
             C::IngameInterstitial(Int("ingame_interstitial", C::IngameInterstitial(), 0, kMaxCount));
             // Logs what the getter returns, so the line also shows the kept number when the key
             // is absent. A bad value throws before it and leaves only the skip message.
             engine::Log::Info("IngameInterstitial = " + std::to_string(C::IngameInterstitial()));
         }},
        {"interstitial_timer",
         [] {
             C::InterstitialTimer(Int("interstitial_timer", C::InterstitialTimer(), 0, kMaxSeconds));
             engine::Log::Info("InterstitialTimer = " + std::to_string(C::InterstitialTimer()));
         }},
        {"endscreen_interstitial_timer",
         [] {
             C::ĚndscreenInterstitialTimer(
                 Int("endscreen_interstitial_timer", C::ĚndscreenInterstitialTimer(), 0, kMaxSeconds));
             engine::Log::Info("ĚndscreenInterstitialTimer = " + std::to_string(C::ĚndscreenInterstitialTimer()));
         }},
        {"reward_interstitial_interval",
         [] {
             C::InterstitialRewardInterval(
                 Int("reward_interstitial_interval", C::InterstitialRewardInterval(), 0, kMaxCount));
         }},
        {"app_feedback_level",
         [] { C::AppFeedBackLevel(Int("app_feedback_level", C::AppFeedBackLevel(), 0, kMaxLevel)); }},
        {"mandatory_item", [] { C::MandatoryItem(Text("mandatory_item", C::MandatoryItem())); }},
        {"show_score_in_scorecard",
         [] { C::ShowScoreInScoreCard(Int("show_score_in_scorecard", C::ShowScoreInScoreCard(), 0, kFlag)); }},
        {"PreviewScreenToggleScoreCard",
         [] {
             if (Has("PreviewScreenToggleScoreCard"))
                 C::openPreviewScreenScoreCard(Int("PreviewScreenToggleScoreCard", 1, 0, kFlag) == 1);
         }},
        {"SortHAndP", [] { C::SortHAndP(Int("SortHAndP", C::SortHAndP(), 0, kFlag)); }},
        {"grace_plays",
         [] {
             // A stored count of 1000 or more is left alone, and the key is then not even read, so
             // a bad value in it goes unlogged.
             if (QLNPlayerState::GracePlay() < 1000)
                 QLNPlayerState::GracePlay(Int("grace_plays", QLNPlayerState::GracePlay(), 0, kMaxCount));
         }},
        {"multiplayer_timer",
         [] { C::MultiplayerTimer(Int("multiplayer_timer", C::MultiplayerTimer(), 1, kMaxWaitSeconds)); }},
        {"remote_score_data",
         [] { QLN::GameManager::Instance().scoring.OnRemoteConfigFetched(Text("remote_score_data", "")); }},
        {"remote_score_data_se",
         [] { QLN::GameManager::Instance().scoringSE.OnRemoteConfigFetched(Text("remote_score_data_se", "")); }},
        {"rvDiscountData",
         [] { QLN::GameManager::Instance().rvDiscountData.OnRemoteConfigFetched(Text("rvDiscountData", "")); }},
        {"gift_interval_time",
         [] { C::RewardIntervalTime(FloatText("gift_interval_time", C::RewardIntervalTime(), 0, kMaxSeconds)); }},
        {"bridal_perks_on", [] { C::BridalPerksOn = Int("bridal_perks_on", C::BridalPerksOn, 0, kFlag); }},
        {"bridal_perks_video_count",
         [] {
             if (!Has("bridal_perks_video_count")) return;
             const std::string text = RC().FetchString("bridal_perks_video_count", "");
             // An empty text chooses 2 rather than being a bad value, which is why Int is not used
             // and the text is converted by hand.
             const int count = text.empty() ? 2 : C::TryParseToInt(text);
             // Repeats the range check of the bounded Int, since this count did not pass through
             // it. With 20000 nothing is stored and the count in use stays.
             if (count < 0 || count > kMaxCount)
                 throw BadValue(std::to_string(count) + " is outside 0.." + std::to_string(kMaxCount) + "; " +
                                std::to_string(C::BridalPerksVideoCount()) + " stays");
             C::BridalPerksVideoCount(count);
         }},
        {"bridal_perks_coins_interval_time",
         [] {
             C::BridalPerksCoinsIntervalTime(
                 FloatText("bridal_perks_coins_interval_time", C::BridalPerksCoinsIntervalTime(), 0, kMaxSeconds));
         }},
        {"bridal_perks_diamonds_interval_time",
         [] {
             C::BridalPerksDiamondsIntervalTime(FloatText("bridal_perks_diamonds_interval_time",
                                                          C::BridalPerksDiamondsIntervalTime(), 0, kMaxSeconds));
         }},
        {"bridal_perks_coins_random_values",
         [] {
             const std::string text = Text("bridal_perks_coins_random_values", "");
             if (!text.empty()) C::BridalPerksCoinsRandomValues(text);
         }},
        {"bridal_perks_diamonds_random_values",
         [] {
             const std::string text = Text("bridal_perks_diamonds_random_values", "");
             if (!text.empty()) C::BridalPerksDiamondsRandomValues(text);
             // Stands outside the test above, so while BridalPerksOn is 1 both counters go back to
             // 0 on each pass, even without this key. The switch has its value of this pass
             // already, as its row runs earlier.
             if (C::BridalPerksOn == 1) {
                 engine::Prefs::SetInt("VideoCountForCoins", 0);
                 engine::Prefs::SetInt("VideoCountForDiamonds", 0);
             }
         }},
        {"multiplayer_bonus_multiplier",
         [] { C::BonusMultiplier(Int("multiplayer_bonus_multiplier", C::BonusMultiplier(), 0, kMaxCount)); }},
        {"additional_multiplayer_timecost",
         [] {
             C::AdditionalMultiplayerTimeCost(
                 Int("additional_multiplayer_timecost", C::AdditionalMultiplayerTimeCost(), 0, kMaxAmount));
         }},
        {"additional_multiplayer_seconds",
         [] {
             C::AdditionalMultiplayerSeconds(
                 Int("additional_multiplayer_seconds", C::AdditionalMultiplayerSeconds(), 0, kMaxWaitSeconds));
         }},
        {"multiplayer_response_time",
         [] {
             // The lower end of 1 makes a remote 0 a bad value, so the response time in use stays
             // instead of dropping to none.
             C::ResponseTimeForMultiplayer(
                 Int("multiplayer_response_time", C::ResponseTimeForMultiplayer(), 1, kMaxWaitSeconds));
         }},
        {"ingame_coinpack_order",
         [] { C::IngameCoinPackOrder = Text("ingame_coinpack_order", C::IngameCoinPackOrder); }},
        {"ingame_diamondpack_order",
         [] { C::IngameDiamondPackOrder = Text("ingame_diamondpack_order", C::IngameDiamondPackOrder); }},
        {"SinglePlayeUnlock",
         [] { C::SinglePlayeUnlockCost(Int("SinglePlayeUnlock", C::SinglePlayeUnlockCost(), 0, kMaxAmount)); }},
        {"SinglePlayeUnlockViaLevel",
         [] {
             C::SinglePlayeUnlockViaLevel(
                 Int("SinglePlayeUnlockViaLevel", C::SinglePlayeUnlockViaLevel(), 0, kMaxLevel));
         }},
        {"reward_box_coin_multiplier",
         [] {
             C::RewardBoxCoinList(Text("reward_box_coin_multiplier", C::RewardBoxCoinList()));
             // Rewards holds the parsed form of the text stored on the line before, so the setter
             // must come first. Without the key the numbers in use are not rebuilt.
             if (Has("reward_box_coin_multiplier")) C::Rewards = C::ParseIntList(C::RewardBoxCoinList());
         }},
        {"vip_box_diamond_collection",
         [] { C::RewardBoxDiamondist(Text("vip_box_diamond_collection", C::RewardBoxDiamondist())); }},
        {"scorecard_color", [] { C::ScoreCardList(Text("scorecard_color", C::ScoreCardList())); }},
        {"sufficient_button", [] { C::sufficientButton(Text("sufficient_button", C::sufficientButton())); }},
        {"iap_frame", [] { C::iapFrame(Text("iap_frame", C::iapFrame())); }},
        {"insufficient_toggle_deficit",
         [] {
             C::InSufficientToggleDeficit(Text("insufficient_toggle_deficit", C::InSufficientToggleDeficit()));
             // Parses the text of another row: vip_box_diamond_collection stored it a few rows
             // earlier, and its key, not this one's, decides whether VIPRewardDiamonds is rebuilt.
             // Run ahead of that row, this would parse the previous text.
             if (Has("vip_box_diamond_collection")) C::VIPRewardDiamonds = C::ParseIntList(C::RewardBoxDiamondist());
         }},
        {"compare_screen_idle_time",
         [] { C::IdleFocusTime(Int("compare_screen_idle_time", C::IdleFocusTime(), 0, kMaxWaitSeconds)); }},
        {"also_play_sequence",
         [] {
             const std::string text = Text("also_play_sequence", "");
             if (!text.empty()) C::m_alsoPlaySeqList = C::AlsoPlaySeqList = text;
         }},
        {"alsoplay_data",
         [] {
             // Absent and empty part ways here: absent keeps the list in use, empty goes on to the
             // built-in one.
             if (!Has("alsoplay_data")) return;
             C::EndScreenAlsoPlay(RC().FetchString("alsoplay_data", ""));
             if (C::EndScreenAlsoPlay().empty()) {
                 engine::Log::Info("[QLNGameConstants:] alsoplay_data is empty: the built-in also-play list is used");
                 // With no GameDatas instance there is no built-in list to take, and
                 // EndScreenAlsoPlay stays empty.
                 if (GameDatas::instance) C::EndScreenAlsoPlay(GameDatas::instance->alspPlayDefaultDataAndroid.text);
             }
         }},
        // The promotion videos' list, in the form of the also-play list; an empty object
        // ends the videos (the slot goes on with its other kinds); anything but a JSON object
        // keeps the list in use.
        {"video_pavu_data",
         [] {
             if (!Has("video_pavu_data")) return;
             const std::string text = RC().FetchString("video_pavu_data", "");
             // The false turns parse exceptions off: text that is not JSON comes back as a
             // discarded value, which is no object, so the test below covers malformed text, an
             // empty value and lists alike.
             const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
             if (!list.is_object()) throw std::runtime_error("not a list of videos");
             if (list.empty()) engine::Log::Info("[QLNGameConstants:] video_pavu_data is empty: no promotion videos");
             // An empty object is stored as an empty string, so the absence of videos can be told
             // without parsing; another object keeps its text as received.
             C::VideoPAVU(list.empty() ? std::string() : text);
         }},
        {"remote_config_cache_seconds",
         [] {
             C::RemoteConfigCacheSeconds(
                 Int("remote_config_cache_seconds", C::RemoteConfigCacheSeconds(), 0, kMaxSeconds));
             // Comes after the cache time is stored and runs without the key too; a value outside
             // the range ends the row before it.
             LoadDynamicData::updateMethod(LoadDynamicData::dynamicData);
         }},
        {"latest_version",
         [] {
             C::LatestVersion(FloatText("latest_version", C::LatestVersion(), 0, kMaxVersion));
             // Raises the figure to the running version when the remote one is lower: a remote 2.1
             // with APPLICATION_VERSION 2.3 stores 2.3. It also runs when the key is absent.
             if (C::APPLICATION_VERSION() > C::LatestVersion()) C::LatestVersion(C::APPLICATION_VERSION());
         }},
        {"coin_balance",
         [] {
             const int value = Int("coin_balance", C::InGameCoin(), 0, kMaxAmount);
             // A remote 0 is in range but is not stored, unlike in the diamond_balance row. The
             // grant below passes InGameCoin() and not value, so on a first run it then uses the
             // amount that was kept.
             if (value >= 1) C::InGameCoin(value);
             // Replaces the starting grant only: what was credited since stays.
             if (QLNPlayerState::IsFirstRun()) Wallet::GrantStartingBalance(CurrencyType::Coin, C::InGameCoin());
         }},
        {"diamond_balance", [] { C::InGameDiamond(Int("diamond_balance", C::InGameDiamond(), 0, kMaxAmount)); }},
        {"diamond_range", [] { C::DiamondRange(Int("diamond_range", C::DiamondRange(), 0, kMaxAmount)); }},
        {"download_timeout",
         [] {
             // The setting is a float and the remote value a whole number. The current one is
             // truncated to serve as the default, so without the key 7.5 would be stored back as
             // 7.
             C::DOWNLOAD_TIMEOUT(static_cast<float>(
                 Int("download_timeout", static_cast<int>(std::trunc(C::DOWNLOAD_TIMEOUT())), 1, kMaxWaitSeconds)));
         }},
        {"app_rater_level", [] { C::APP_RATER_LEVEL(Int("app_rater_level", C::APP_RATER_LEVEL(), 0, kMaxLevel)); }},
        {"FreeVideo_OwnSeconds",
         [] {
             C::FreeVideoOwnSeconds(Int("FreeVideo_OwnSeconds", C::FreeVideoOwnSeconds(), 0, kMaxSeconds));
             // Overrides the show_cooldowntimer row, which has run by now: with 0 seconds the
             // timer is turned off whatever that key said. A nonzero number leaves its setting
             // alone.
             if (C::FreeVideoOwnSeconds() == 0) C::ShowCoolDownTimer(0);
         }},
        {"asset_bundle_url", [] { Owned().AssetBundleUrl(); }},
        {"store_watch_video_reward_coin",
         [] {
             C::StoreWatchVideoRewardCoin(
                 Int("store_watch_video_reward_coin", C::StoreWatchVideoRewardCoin(), 0, kMaxAmount));
         }},
        {"store_watch_video_reward_diamond",
         [] {
             C::StoreWatchVideoRewardDiamond(
                 Int("store_watch_video_reward_diamond", C::StoreWatchVideoRewardDiamond(), 0, kMaxAmount));
         }},
        {"show_offer_creative_template",
         [] { C::showOfferCreativeTemplate = Text("show_offer_creative_template", C::showOfferCreativeTemplate); }},
        {"show_watch_video_sd",
         [] { C::ShowWatchVideoSD(Int("show_watch_video_sd", C::ShowWatchVideoSD(), 0, kFlag)); }},
        {"show_watch_video_mp",
         [] { C::ShowWatchVideoMP(Int("show_watch_video_mp", C::ShowWatchVideoMP(), 0, kFlag)); }},
        {"one_video_equivalent_coin",
         [] {
             // The number CalculateVideoCount divides a coin price by: at 500 a price of 1000
             // gives 2.1, rounded to 2 videos.
             C::OneVideoEquivalentCoin = Int("one_video_equivalent_coin", C::OneVideoEquivalentCoin, 0, kMaxAmount);
         }},
        {"one_video_equivalent_diamond",
         [] {
             C::OneVideoEquivalentDiamond =
                 Int("one_video_equivalent_diamond", C::OneVideoEquivalentDiamond, 0, kMaxAmount);
         }},
        {"watch_video_position",
         [] { C::WatchVideoButtonPos(Int("watch_video_position", C::WatchVideoButtonPos(), 0, kMaxCount)); }},
        {"interstitial_timer_ftue",
         [] { C::InterstitialTimer_ftue = Int("interstitial_timer_ftue", C::InterstitialTimer_ftue, 0, kMaxSeconds); }},
        {"UseOnceVideoConveter",
         [] {
             C::RV_UseOnceConverter(
                 Float("UseOnceVideoConveter", C::RV_UseOnceConverter(), 0.0f, static_cast<float>(kMaxCount)));
         }},
        {"UseOnceEnable", [] { C::HandleUseOnceUnlock(Int("UseOnceEnable", C::HandleUseOnceUnlock(), 0, kFlag)); }},
        {"item_unlock_options_threshold_coins",
         [] {
             C::item_unlock_options_threshold_coins(
                 Int("item_unlock_options_threshold_coins", C::item_unlock_options_threshold_coins(), 0, kMaxAmount));
         }},
        {"time_purchase_video_count",
         [] { C::TimePurchaseVideoCount = Int("time_purchase_video_count", C::TimePurchaseVideoCount, 0, kMaxCount); }},
        {"show_watch_video_timeup",
         [] { C::ShowWatchVideoTimeup = Int("show_watch_video_timeup", C::ShowWatchVideoTimeup, 0, kFlag); }},
        {"preview_grey_button",
         [] { C::PreviewGreyButtonActive(Int("preview_grey_button", C::PreviewGreyButtonActive(), 0, kFlag)); }},
        {"diamond_reward_per_score",
         [] {
             const std::string text = Text("diamond_reward_per_score", "");
             if (text.empty()) return;
             C::RewardDiamondPerScore(text);
             C::InitRewardDiamondsPerScores(text);
         }},
        {"video_reward_multiply_seq",
         [] {
             const std::string text = Text("video_reward_multiply_seq", "");
             if (!text.empty()) C::RewardDoubleSequence(text);
         }},
        {"locked_item_data",
         [] {
             const std::string text = Text("locked_item_data", "");
             // A std::exception out of the overwrite is logged under this key by the loop in
             // OnRemoteConfigLoaded, and the later rows still run.
             if (!text.empty()) GameDataManager::OverwriteItemCostDataV2(text);
         }},
        {"remote_iap_pack_data", [] { Owned().RemoteIapPackData(); }},
        {"rewarded_interstitials",
         [] { C::RewardedInterstitial(Int("rewarded_interstitials", C::RewardedInterstitial(), 0, kMaxCount)); }},
        {"looking_for_ads_timer",
         [] {
             C::LookingForAdTime(static_cast<float>(Int(
                 "looking_for_ads_timer", static_cast<int>(std::trunc(C::LookingForAdTime())), 1, kMaxWaitSeconds)));
         }},
        {"disableAutoFeedbackPopup",
         [] {
             if (Has("disableAutoFeedbackPopup"))
                 C::disableAutoFeedbackPopup = Int("disableAutoFeedbackPopup", 1, 0, kFlag) == 1;
         }},
        {"coinMultiplierDataUrl",
         [] {
             if (!Has("coinMultiplierDataUrl")) return;
             // Assigned from right to left, so both holders of the text have the fetched value
             // before the overwrite below uses it. There is no test for an empty value: it is
             // stored and passed on as well.
             C::CoinMultiplierDataURL = GameDataManager::SinglePlayerCoinMultiplierData() =
                 RC().FetchString("coinMultiplierDataUrl", "");
             GameDataManager::OverwriteCoinMultiplierData(C::CoinMultiplierDataURL, true);
         }},
        {"multiplayer_coin_multiplier_url",
         [] {
             if (!Has("multiplayer_coin_multiplier_url")) return;
             C::MultiplayerCoinMultiplierDataURL = GameDataManager::MultiPlayerCoinMultiplierData() =
                 RC().FetchString("multiplayer_coin_multiplier_url", "");
             GameDataManager::OverwriteCoinMultiplierData(C::MultiplayerCoinMultiplierDataURL, false);
         }},
        {"outfit_category_data_url",
         [] {
             if (!Has("outfit_category_data_url")) return;
             C::OutfitCategoryDataURL = GameDataManager::SinglePlayerOutfitCategoryData() =
                 RC().FetchString("outfit_category_data_url", "");
             // The flag follows the coin multiplier rows: true goes with the single-player text,
             // false with the multiplayer one.
             GameDataManager::OverwriteOutfitCategory(C::OutfitCategoryDataURL, true);
         }},
        {"multiplayer_outfit_category",
         [] {
             if (!Has("multiplayer_outfit_category")) return;
             C::MultiplayerOutfitCategoryDataURL = GameDataManager::MultiPlayerOutfitCategoryData() =
                 RC().FetchString("multiplayer_outfit_category", "");
             GameDataManager::OverwriteOutfitCategory(C::MultiplayerOutfitCategoryDataURL, false);
         }},
    };
    return rows;
}

}  // namespace

// Lists the keys in the order they are applied. It is built from the rows themselves, so a new row
// shows up without a second list to maintain, and no row is run.
std::vector<std::string> QLNServicesConstants::RemoteIntakeKeys() {
    std::vector<std::string> keys;
    for (const auto& row : Rows()) keys.emplace_back(row.key);
    return keys;
}

// Carries out the whole pass: the step ahead of the rows, the rows in table order, a few log lines
// and then the saves. An error in a row ends only that row, and what it had stored before the
// throw stays. The catches take std::exception; another thrown type would leave the function
// before the saves.
void QLNServicesConstants::OnRemoteConfigLoaded() {
    // A balance a row sets (the first run's starting grant) goes out with the player state
    // written at the end of the pass, in that one write.
    Wallet::SaveLater balancesWithThePass;
    engine::Log::Info("Trying to fetch value");
    try {
        // Has a try of its own, so a failure in this step is logged and the rows below still run.
        Owned().BeforeRows();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("MESSAGE: ") + e.what() + " STACKTRACE: PromotionsManager.OnRemoteConfigLoaded");
    }
    for (const auto& row : Rows()) {
        // The try sits inside the loop; around it, the first bad value would keep the later rows
        // from running.
        try {
            row.apply();
        } catch (const std::exception& e) {
            // Names the key, since the text of BadValue gives only the value and what is wrong
            // with it.
            engine::Log::Error(std::string("MESSAGE: remote key \"") + row.key + "\" skipped: " + e.what() +
                               " STACKTRACE: QLNGameConstants.OnRemoteConfigLoaded");
        }
    }
    engine::Log::Info("POPUP : MP Unlock : " + std::to_string(C::MultiplayerUnlockViaLevel()));
    engine::Log::Info("POPUP : APP_RATER_LEVEL : " + std::to_string(C::APP_RATER_LEVEL()));
    engine::Log::Info("POPUP : AppFeedBackLevel : " + std::to_string(C::AppFeedBackLevel()));
    GameDataManager::SavePlayerData();
    // Follows the write it reports. The SaveLater object from the top of the function lives until
    // the closing brace, so this call comes before its destructor.
    Wallet::PlayerStateWritten();
    GameDataManager::SaveGameData();
}
