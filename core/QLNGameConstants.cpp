/*
 * Serves the game's settings from three places: the holder's current records, the preference store
 * and static members. Record-backed accessors are generated from the settings tables, each passing
 * its value through a write and read rule. The perk tables are parsed from setting texts on first
 * use and then kept for the run. Saved-string files are encoded and decoded here, and a file that
 * fails to load is set aside and read as empty text. The reset for tests restores listed static
 * members and drops the perk tables.
 */
#include "core/QLNGameConstants.h"

#include <filesystem>
#include <tuple>
#include <optional>

#include "core/CLocaleNumbers.h"
#include "core/ConstantsReset.h"
#include "core/DataObjectHolder.h"
#include "core/QLNUtility.h"
#include "core/SavedStringFile.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

// Asks the holder on every call, so a setting follows whichever record is current instead of a
// reference taken earlier.
PlayerStateScriptObj& Player() { return DataObjectHolder::Current().PlayerStateScriptObj; }
GameDataScriptObj& GameData() { return DataObjectHolder::Current().GameDataScriptObj; }

// Write rules of the settings tables.
namespace setting_rules {
// Passes the value through by reference; the generated getter then returns its own copy.
struct Plain {
    template <class T>
    static const T& Write(const T& v) {
        return v;
    }
    template <class T>
    static const T& Read(const T& v) {
        return v;
    }
};
// Clamps on writing only: -5 is stored as 0, while a negative number that reached the record by
// another route is read back as it stands.
struct NonNegative {
    static int Write(int v) { return v < 0 ? 0 : v; }
    static int Read(int v) { return v; }
};
// Limits the top end on writing: 180 becomes 175, and smaller or negative values pass unchanged.
struct CapAt175 {
    static int Write(int v) { return v >= 175 ? 175 : v; }
    static int Read(int v) { return v; }
};
// The largest value this rule stores is 71, since 72 and above are all written as 71.
struct CapBelow72 {
    static int Write(int v) { return v >= 72 ? 71 : v; }
    static int Read(int v) { return v; }
};
// Replaces on reading as well as on writing, so "a:b" placed in the record by other means still
// reads as "a_b". Applying it twice changes nothing more.
struct ColonToUnderscore {
    static std::string Write(std::string v) {
        for (char& c : v)
            if (c == ':') c = '_';
        return v;
    }
    static std::string Read(const std::string& v) { return Write(v); }
};
}  // namespace setting_rules

std::vector<std::string> SplitKeepingEmpty(const std::string& text) { return QLNUtility::SplitComma(text); }

bool ReadPrefFlag(const char* key, bool whenAbsent) {
    if (!engine::Prefs::HasKey(key)) return whenAbsent;
    return engine::Prefs::GetInt(key, 0) == 1;
}

// Saves straight after setting, unlike the integer and date settings further down, which leave the
// saving to others.
void WritePrefFlagNow(const char* key, bool value) {
    engine::Prefs::SetInt(key, value ? 1 : 0);
    engine::Prefs::Save();
}

// The perk tables of this run (built on first read).
std::optional<std::vector<int>>& CoinPerks() {
    // An empty optional means not built yet, which is distinct from a built table. Callers get
    // references into this vector, so it must not be replaced while one is in use.
    static std::optional<std::vector<int>> table;
    return table;
}
std::optional<std::vector<int>>& DiamondPerks() {
    static std::optional<std::vector<int>> table;
    return table;
}

// Fills the given table on its first call and returns the kept one from then on; name only labels
// the log line.
const std::vector<int>& PerkTable(std::optional<std::vector<int>>& table, const std::string& text,
                                  std::vector<int> fallback, const char* name) {
    if (table) return *table;
    if (text.empty()) {
        engine::Log::Error(std::string(name) + " Message: no perk amounts text StackTrace: ");
        // The fallback is kept like a parsed table, so the error is logged once per run, and a
        // text that arrives later is not picked up.
        table = std::move(fallback);
        return *table;
    }
    std::vector<int> values;
    // A part that does not parse becomes 0 instead of being dropped, so the others keep their
    // positions: "500,x,700" gives 500, 0, 700.
    for (const std::string& part : SplitKeepingEmpty(text)) values.push_back(c_locale::ParseInt(part).value_or(0));
    table = std::move(values);
    return *table;
}

}  // namespace

// ---- saved-string files ----

bool QLNGameConstants::SaveData(const std::string& path, const std::string& text) {
    const std::string directory = std::filesystem::path(path).parent_path().string();
    engine::Log::Info("SAVEDATA=> directory: " + directory + " Path: " + path);
    // Passes the write's result straight back, so the caller has to check it to know whether the
    // text was stored.
    return engine::WriteFileAtomic(path, SavedStringFile::Encode(text));
}

std::string QLNGameConstants::GetSavedData(const std::string& path) {
    engine::Log::Info("GetSavedData=> Path: " + path);
    // The error-code form of exists does not throw for a file system error; it answers false, so a
    // path that cannot be examined reads as empty text, like a missing file.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    const std::optional<std::string> bytes = engine::ReadFileBytes(path, engine::file_caps::kRecord);
    if (!bytes) {
        if (std::filesystem::exists(path, ec))
            engine::KeepAsideBroken(path, "cannot be read");  // not one set aside for its size
        return {};
    }
    std::string reason;
    std::optional<std::string> text = SavedStringFile::Decode(*bytes, &reason);
    if (!text) {
        // The decoder's reason goes along with the file being set aside. The caller gets the same
        // empty text as for a missing file and cannot tell the two apart.
        engine::KeepAsideBroken(path, reason);
        return {};
    }
    // Moves the string out of the optional, which would otherwise be copied because the
    // dereferenced value is an lvalue.
    return std::move(*text);
}

void QLNGameConstants::DeleteFile(const std::string& path) {
    std::error_code ec;
    // Removing a missing file is not an error, and other failures end up in ec, so the caller is
    // not told whether the file is gone.
    std::filesystem::remove(path, ec);
}

// ---- record-backed settings ----

#define QLN_DEFINE_SETTING(record, type, setting, field, rule)                                   \
    auto QLNGameConstants::setting()->type { return setting_rules::rule::Read(record().field); } \
    void QLNGameConstants::setting(const type& value) { record().field = setting_rules::rule::Write(value); }
// The tables hand over type, setting, field and rule; these two wrappers add the record function,
// so one definition macro serves both records.
#define QLN_DEFINE_TUNABLE(type, setting, field, rule) QLN_DEFINE_SETTING(GameData, type, setting, field, rule)
#define QLN_DEFINE_PLAYER(type, setting, field, rule) QLN_DEFINE_SETTING(Player, type, setting, field, rule)
// Each row becomes a getter and a setter. A row with the rule NonNegative, for example, reads its
// field unchanged and writes it clamped at 0. The rule must name a struct in setting_rules, and
// the field must exist in the record.
QLN_TUNABLE_SETTINGS(QLN_DEFINE_TUNABLE)
QLN_PLAYER_SETTINGS(QLN_DEFINE_PLAYER)
#undef QLN_DEFINE_PLAYER
#undef QLN_DEFINE_TUNABLE
#undef QLN_DEFINE_SETTING

LastPlayedData& QLNGameConstants::GetLastPlayedData() { return Player().lastPlayedData; }
::SpecialEventSetProgression& QLNGameConstants::SpecialEventSetProgression() {
    // Returns a live reference into the current player record, so changes made through it reach
    // the record without a setter or a write rule.
    return Player().specialEventSetProgression;
}

// ---- preference-store settings ----

bool QLNGameConstants::IsFtueGameFlowOn() { return ReadPrefFlag(kFtueGameFlowOnKey, false); }
void QLNGameConstants::IsFtueGameFlowOn(bool value) { WritePrefFlagNow(kFtueGameFlowOnKey, value); }
bool QLNGameConstants::IsGameFlowFtueShow() { return ReadPrefFlag(kGameFlowFtueShownKey, false); }
void QLNGameConstants::IsGameFlowFtueShow(bool value) { WritePrefFlagNow(kGameFlowFtueShownKey, value); }
// The only flag here that counts as true while its key is absent; it turns false once something
// other than 1 is stored.
bool QLNGameConstants::IsFirstFeedback() { return ReadPrefFlag(kIsFirstFeedbackKey, true); }
void QLNGameConstants::IsFirstFeedback(bool value) { WritePrefFlagNow(kIsFirstFeedbackKey, value); }
int QLNGameConstants::ftue_intro_shown() { return engine::Prefs::GetInt(kFtueIntroShownKey, 0); }
void QLNGameConstants::ftue_intro_shown(int value) { engine::Prefs::SetInt(kFtueIntroShownKey, value); }
int QLNGameConstants::item_unlock_options_threshold_coins() {
    return engine::Prefs::GetInt(kUnlockThresholdCoinsKey, 10000);
}
void QLNGameConstants::item_unlock_options_threshold_coins(int value) {
    engine::Prefs::SetInt(kUnlockThresholdCoinsKey, value);
}

PackedDateTime QLNGameConstants::RewardStoredDate() {
    static const PackedDateTime kNeverStored =
        PackedDateTime::FromCivil(1985, 8, 18, 0, 0, 0, DateTimeKind::Unspecified);
    // Checked apart from the parsing so that an absent key gives the default silently, while
    // stored text that is no packed date is logged.
    if (!engine::Prefs::HasKey(kRewardStoredDateKey)) return kNeverStored;
    const std::optional<PackedDateTime> stored =
        PackedDateTime::FromBinaryText(engine::Prefs::GetString(kRewardStoredDateKey));
    if (!stored) {
        engine::Log::Error(std::string("RewardStoredDate: stored text is not a date; using the default"));
        return kNeverStored;
    }
    return *stored;
}
void QLNGameConstants::RewardStoredDate(const PackedDateTime& value) {
    // The text carries the kind. A Local value is stored as its UTC ticks, so after a change of
    // the system's zone it reads back as the new wall time of the same instant.
    engine::Prefs::SetString(kRewardStoredDateKey, value.ToBinaryText());
}

// ---- static and derived settings ----

std::vector<std::string> QLNGameConstants::AlsoPlaySeq() { return SplitKeepingEmpty(AlsoPlaySeqList); }

float QLNGameConstants::APPLICATION_VERSION() { return c_locale::ParseFloat(ApplicationVersionText).value_or(1.1f); }

double QLNGameConstants::Pause_Interstital_Timer_Minutes() {
    // Dividing as float fixes the precision before widening: 90 gives exactly 1.5, but 100 gives
    // about 1.66666663, not the double quotient 1.66666667.
    return static_cast<double>(static_cast<float>(Pause_Interstitial_Timer()) / 60.0f);
}

std::vector<std::string> QLNGameConstants::GetMandatoryItemList() {
    const std::string text = MandatoryItem();
    // Returns before the split, so an empty setting means no items at all.
    if (text.empty()) return {};
    return SplitKeepingEmpty(text);
}

const std::vector<int>& QLNGameConstants::BridalPerksRandomCoinValuesArr() {
    // The setting is read on each call, but its text matters only until the table exists. The same
    // holds for the diamond table below.
    return PerkTable(CoinPerks(), BridalPerksCoinsRandomValues(), {1000, 1000, 1000}, "BridalPerksRandomCoinValuesArr");
}

const std::vector<int>& QLNGameConstants::BridalPerksRandomDiamondValuesArr() {
    return PerkTable(DiamondPerks(), BridalPerksDiamondsRandomValues(), {2, 2, 2}, "BridalPerksRandomDiamondValuesArr");
}

DataObjectHolder& QLNGameConstants::Behaviour() { return DataObjectHolder::Current(); }

void QLNGameConstants::ResetPerRunStateForTests() {
    // Destroys the kept vectors, so references returned by the two perk getters before this call
    // are no longer valid.
    CoinPerks().reset();
    DiamondPerks().reset();
}

// Puts the listed static members back to the values they had at the first call and clears the perk
// tables. It does not touch the records or the preference store.
void ResetConstantsForTests() {
    using S = QLNServicesConstants;
    using G = QLNGameConstants;
    // Every setting and run flag held in the two classes (the purchase source aside), as
    // references; the first call keeps their values as the process started with them.
    const auto fields = [] {
        // The same list serves for taking the snapshot and for restoring it, so the two cannot
        // drift apart. A static member that is not listed keeps its value through a reset.
        return std::tie(
            S::APP_CONFIG, S::DEFAULT_VALUES, S::PRIVACY_CONFIG, S::RATE_US_CONFIG, S::INSTAGRAM_CONFIG, S::PNS_CONFIG,
            S::IAP_CONFIG, S::MOPUB_CONFIG, S::IRONSOURCE_CONFIG, S::PNS_ENVIRONMENT, S::m_alsoPlaySeqList,
            S::disableAutoFeedbackPopup, S::OneVideoEquivalentCoin, S::OneVideoEquivalentDiamond,
            S::CoinMultiplierDataURL, S::OutfitCategoryDataURL, S::MultiplayerCoinMultiplierDataURL,
            S::MultiplayerOutfitCategoryDataURL, S::StoreOrderData, S::store_buyallPosition, S::store_valuepackPosition,
            S::store_supersalePosition, S::store_hotdealPosition, S::store_stealPosition, S::store_bargainPosition,
            S::store_budgetPosition, S::store_noadsPosition, S::store_moreOfferPosition, S::store_watchVideoPosition,
            S::CanShowWhatsNewPopup, S::isNewVersion, S::SPECIAL_EVENT_MAX_LEVEL, S::SpecialEventsLevelsPerSession,
            S::InGameVideoFrom, S::RewardDoubleSequenceCount, S::purchasedTime, S::PauseScreenIAP_Offline,
            S::SinglePlayerPos, S::MultiPlayerPos, S::MainmenuPosition, S::IapCoinToBeAdded, S::Rewards,
            S::VIPRewardDiamonds, S::SinglePlayerLevelPool, S::TimePurchaseVideoCount, S::ATTSessionCount,
            S::isShowingWritePermission, S::storeAccessed, S::isPurchasingIapFromIngameIap, S::BotLookAccessed,
            S::NoAdsVideoCount, S::BridalPerksOn, S::showOfferCreativeTemplate, S::ShowWatchVideoInStore,
            S::ShowWatchVideoTimeup, S::InterstitialTimer_ftue, S::CurrentModelName, S::IngameCoinPackOrder,
            S::IngameDiamondPackOrder, S::dailyRewards, S::currencySymbol, S::symbol, S::RewardDiamondsPerScores,
            S::doubleSeq, S::SettingSource, S::outfitID, S::LEVELSTARTSOURCE, S::multiplayer_time_up_popup,
            S::FirebaseItemName, S::VideoSource, S::advertising_ID, S::FeedbackSource, S::askStoragePermission,
            S::AppRatorShown, S::PNSPopupShown, S::isAppraterShownforSession, S::isPaused, S::SupportEmail,
            S::PMK_SUBMIT_ENTRY, S::PMK_MULTI_FIVE_FESTIVE, S::PMK_MULTI_TEN_5TIMES, S::PMK_MULTI_FIVE_WINSTREAK,
            S::PMK_IAP_FIRST, S::PMK_PERFECT_FIRST_FIVE, S::PMK_PERFECT_TEN_PURCHASE, S::PMK_REWARD_FIVE,
            S::PMK_WORKGLOBAL_10, S::PMK_WEDDING_10_ALBUM, S::PMK_SCORE_10, S::PMK_MULTI_UNLOCK, G::AlsoPlaySeqList,
            G::clickedOnStyleDiary, G::clickedOnStyleEvent, G::clickedOnSpecialEvent, G::isFloating,
            G::canShowCoinRewardAnim, G::UpdateAlertShown, G::isShowingSpecialEventLockedPopup, G::isStoreLoaded,
            G::IsAutoOffer, G::AppRatorShown, G::PNSPopupShown, G::DontTriggerEvent, G::isPauseMenuHomeButtonPressed,
            G::canShowDiamondRewardAnim, G::showTimeUpLoseScreen, G::CurrencySign, G::isLoading,
            G::MilestoneRewardCount, G::EventTriggered, G::tutorialVisible, G::openProfile, G::levelStartTime,
            G::isWatchingVideo, G::isLastWatchedRewarded, G::isInterstitialRequested, G::isInterstitialLoaded,
            G::ApplicationVersionText);
    };
    // make_tuple copies the values, whereas the tie holds references that would follow later
    // changes. The copy is made on the first call only, so that call has to come before a test
    // alters a setting.
    static const auto initial = std::apply([](const auto&... f) { return std::make_tuple(f...); }, fields());
    // Assigning to the temporary tuple of references writes each saved value into the member it
    // refers to.
    fields() = initial;
    // The perk tables live outside the two classes and are not in the list, so without this call
    // they would keep amounts parsed from earlier texts.
    G::ResetPerRunStateForTests();
}
