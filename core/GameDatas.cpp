/*
 * Brings the data layer up in two phases and then applies the first-start or app-update steps.
 * Awake claims the single instance, reads the default texts and makes sure a DataObjectHolder
 * exists; Start runs the remaining steps in order and stops for good at the first failure.
 * HandleUpdateScenario is called separately and picks its path from the NEWUSER mark and the
 * recorded INSTALLED_VERSION. The Take functions move old preference keys into the player state
 * through two routines that Start hands to the holder. Work belonging to other layers goes through
 * the installed StartUpSteps, AnalyticsReports and similar services.
 */
#include "core/GameDatas.h"
#include "core/GameManager.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <exception>
#include <memory>
#include <stdexcept>

#include "core/AnalyticsReports.h"
#include "core/DataServices.h"
#include "core/Installed.h"
#include "core/RewardedVideoScreens.h"
#include "core/StartUpSteps.h"
#include "core/ContentContext.h"
#include "core/DataObjectHolder.h"
#include "core/GameDataManager.h"
#include "core/Installed.h"
#include "core/PackedDate.h"
#include "core/PrefsWrapper.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Resources.h"
#include "core/Screens.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "core/Strings.h"

namespace {

using C = QLNGameConstants;

constexpr const char* kNewUserKey = "NEWUSER";
constexpr const char* kInstallDatePrefix = "InstallDate";
constexpr const char* kInstallDayKey = "installDay";
constexpr const char* kInterstitialFtueKey = "new_user_for_interstitial_timer_ftue";

// Function-local static, so the holder is built on demand and outlives the GameDatas object,
// staying owned until the process ends.
std::unique_ptr<DataObjectHolder>& OwnedHolder() {
    static std::unique_ptr<DataObjectHolder> holder;
    return holder;
}

void Step(const char* name) { engine::Log::Info(std::string(GameDatas::kTag) + "start-up: " + name); }

std::string TodayText() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_mon counts from 0 and tm_year from 1900, so tm_mon 0, tm_mday 5, tm_year 124 gives
    // "1/5/2024", in local time and without zero padding.
    return std::to_string(tm.tm_mon + 1) + "/" + std::to_string(tm.tm_mday) + "/" + std::to_string(tm.tm_year + 1900);
}

// A missing or unreadable resource yields an asset with its path set and empty text, not an error,
// so users of these texts have to cope with an empty one.
TextAsset BuiltInText(const std::string& name) {
    const std::string path = "DataRoot/" + name;
    TextAsset asset{path, {}};
    if (TextResourceExists(path)) asset.text = LoadTextResource(path).value_or("");
    return asset;
}

AnalyticsReports& Reports() { return Installed<AnalyticsReports>::Get(); }

void TriggerGetUser(const std::string& type) { Reports().LogFireBaseEvent("user_type", "type", type, true); }

// The steps other layers own.
StartUpSteps& Steps() { return Installed<StartUpSteps>::Get(); }

void SelectLanguage(const std::string& name) { Installed<DataServices>::Get().SelectLanguage(name); }

}  // namespace

// Must be kept in step by hand with the Step calls in Awake and Start, which repeat these names as
// literals. The closing nullptr marks the end for code that walks the array.
const char* const GameDatas::kStartUpSteps[] = {"QLNGameConstants.Init",
                                                "GameDataManager.Init",
                                                "SpecialOfferHandler.Init",
                                                "EndScreenPromotionSeqHandler.Init",
                                                "AssetBundleAPI.Initialise",
                                                "DataObjectHolder.Init",
                                                "QLNGameConstants.InitRewardDiamondsPerScores",
                                                "TextLocalization.Init",
                                                "TextLocalization.SelectLanguage",
                                                nullptr};

// Matches exact names; an unknown name gives false, just like a step owned by another layer.
bool GameDatas::IsOwnStartUpStep(const std::string& name) {
    return name == "QLNGameConstants.Init" || name == "GameDataManager.Init" || name == "DataObjectHolder.Init" ||
           name == "QLNGameConstants.InitRewardDiamondsPerScores" || name == "TextLocalization.SelectLanguage";
}

void GameDatas::Awake() {
    // The duplicate returns before it reads texts or runs C::Init, and Start and OnDestroy test
    // instance as well, so a copy awaiting destruction cannot disturb the first object.
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    daily_rewards_collection = BuiltInText("daily_rewards_collection");
    endScreen_Promo_data_Android = BuiltInText("endScreen_Promo_data_Android");
    special_offer_data_Android = BuiltInText("special_offer_data_Android");
    alspPlayDefaultDataAndroid = BuiltInText("alspPlayDefaultDataAndroid");
    specialOffer_Seq_data = BuiltInText("specialOffer_Seq_data");
    PauseScreen_Promo_data_android = BuiltInText("PauseScreen_Promo_data_android");
    // The holder object wakes with the data root's scene; its files load in Start.
    if (!DataObjectHolder::instance) {
        OwnedHolder() = std::make_unique<DataObjectHolder>();
        OwnedHolder()->Awake();
    }
    Step("QLNGameConstants.Init");
    // The failure is only recorded here; Start sees the flag and runs no further step.
    if (!C::Init()) m_startUpFailed = true;
}

void GameDatas::Start() {
    if (instance != this || m_startUpFailed) return;
    // Checked before the first step, so a missing implementation stops start-up as a whole instead
    // of halfway through the sequence.
    if (!Installed<StartUpSteps>::IsInstalled()) {
        m_startUpFailed = true;
        engine::Log::Error(std::string(kTag) + "start-up stopped: no implementation of the start-up steps");
        return;
    }
    // A std::exception from one step skips all the later ones and sets the flag; steps already
    // completed are not undone.
    try {
        Step("GameDataManager.Init");
        GameDataManager::Init();
        Step("SpecialOfferHandler.Init");
        Steps().InitSpecialOfferHandler();
        Step("EndScreenPromotionSeqHandler.Init");
        Steps().InitEndScreenPromotionSeqHandler();
        Step("AssetBundleAPI.Initialise");
        Steps().InitialiseAssetBundleAPI();
        Step("DataObjectHolder.Init");
        // Set before Init, so the hook is already in place if the holder asks for the migration
        // while loading. It captures this, which is why OnDestroy clears it.
        DataObjectHolder::startLegacyMigration = [this](DataObjectHolder&) {
            StartRoutine(UpdatePlayerStateScriptObj());
            StartRoutine(UpdateQLNPlayerState());
        };
        DataObjectHolder::instance->Init();
        // The use-once free-video records, from their file (or rebuilt from the paid items).
        QLN::GameManager::Instance().freeVideoConfig.LoadData();
        Step("QLNGameConstants.InitRewardDiamondsPerScores");
        C::InitRewardDiamondsPerScores(C::RewardDiamondPerScore());
        Step("TextLocalization.Init");
        Steps().InitTextLocalization();
        // Selection comes last because it follows the localization set-up and reads the language
        // from the player state.
        Step("TextLocalization.SelectLanguage");
        SelectStartLanguage();
    } catch (const std::exception& e) {
        m_startUpFailed = true;
        engine::Log::Error(std::string(kTag) + "start-up stopped: " + e.what());
    }
}

void GameDatas::OnDestroy() {
    // A destroyed duplicate must not clear the pointer or the hook that belong to the live object.
    if (instance != this) return;
    instance = nullptr;
    DataObjectHolder::startLegacyMigration = nullptr;  // it runs routines on this object
}

void GameDatas::SelectStartLanguage() {
    // If the language was changed, the stored choice is applied again. Otherwise the name from
    // GetMyGameLanguageName is stored as an enum value, selected and reported, and this repeats at
    // each start until ChangedLanguage is true.
    if (C::ChangedLanguage()) {
        SelectLanguage(MyGame::GameVariables::EnumName(QLNPlayerState::CurrentLanguage()));
    } else {
        const std::string name = C::GetMyGameLanguageName();
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(name));
        SelectLanguage(name);
        Reports().LogFireBaseEvent("display_language", "source", "ftue", false);
        Reports().LogFireBaseEvent("display_language", "default_language", name, true);
    }
    const std::string language = Installed<DataServices>::Get().CurrentLanguage();
    engine::Log::Info(std::string(kTag) + "language: " + language);
}

void GameDatas::InstallDayStep() {
    // The version text is part of the key, so each version gets its own mark: version text "3.1"
    // gives "InstallDate3.1". Callers test that key first so that the event is logged once per
    // version.
    PrefsWrapper::SetInt(kInstallDatePrefix + C::ApplicationVersionText, 1);
    Reports().LogFireBaseEvent("install_day", "day_count", TodayText(), true);
}

void GameDatas::FirstStartSteps() {
    canReloadPromoCaching = true;
    Steps().DeleteAllOfferImagePath();
}

void GameDatas::HandleUpdateScenario() {
    // The flag is set before any work, so a repeated call on this object does nothing, even if the
    // first one returned early.
    if (m_updateScenarioDone) return;
    m_updateScenarioDone = true;
    const std::string installDateKey = kInstallDatePrefix + C::ApplicationVersionText;
    if (PrefsWrapper::GetInt(kNewUserKey, 0) != 0) {
        TriggerGetUser("updated");
        // Stays false only when this version has started before; on the first start of a new
        // version FirstStartSteps below turns it back to true.
        canReloadPromoCaching = false;
        Steps().MarkNewUser();
        if (!PrefsWrapper::HasKey(installDateKey)) {
            FirstStartSteps();
            InstallDayStep();
        }
    } else {
        FirstStartSteps();
        // The version is kept before the new-user mark: a start that ends at once (offline,
        // quit, killed) must never leave a marked player without a version, which the next
        // start would take for an update from an old install.
        C::INSTALLED_VERSION(C::APPLICATION_VERSION());
        QLNPlayerState::SavePlayerRecord();
        PrefsWrapper::SetInt(kNewUserKey, 1);
        engine::Prefs::SetInt(kInterstitialFtueKey, 1);
        if (!PrefsWrapper::HasKey(installDateKey)) InstallDayStep();
        PrefsWrapper::SetString(kInstallDayKey, PackedDate::ToText(std::chrono::system_clock::now()));
        TriggerGetUser("new");
    }
    // Both the new and the marked path arrive here. For a new player the installed version was
    // just set to the application version, so the comparison further down finds no update.
    if (QLNPlayerState::IsFirstRun()) return;
    if (QLNPlayerState::RemoveAds() == 1) Steps().DestroyBanners();
    engine::Log::Info("update scenario INSTALLED_VERSION " + std::to_string(C::INSTALLED_VERSION()));
    engine::Log::Info("update scenario APPLICATION_VERSION " + std::to_string(C::APPLICATION_VERSION()));
    // Written as a negated "greater than" so that zero, negative and NaN versions all land here.
    if (!(C::INSTALLED_VERSION() > 0.0f)) {
        // A marked player whose version was never kept (a first start that ended before its
        // save, in earlier builds): nothing of an old install to carry over, so no update
        // steps run; the version is kept now.
        engine::Log::Warning("update scenario: no installed version kept; recorded as " +
                             std::to_string(C::APPLICATION_VERSION()));
        C::INSTALLED_VERSION(C::APPLICATION_VERSION());
        QLNPlayerState::SavePlayerRecord();
    } else if (C::INSTALLED_VERSION() < C::APPLICATION_VERSION()) {
        // These steps compare the old INSTALLED_VERSION with their own limits, so they must run
        // before it is overwritten below. From 2.5 both the settings change and the language reset
        // apply, from 2.65 only the language reset, and from 2.8 only the level correction.
        HandleDBChangesForUpdateScenarios();
        HandleLevelSelectIssue();
        Reports().LogFireBaseEvent("gdpr_popup_shown", "user", "updated", true);
        Reports().LogFireBaseEvent("tap_agree", "user", "updated", true);
        ResetLanguageToEnglish();
        C::INSTALLED_VERSION(C::APPLICATION_VERSION());
        C::isNewVersion = true;
        QLNPlayerState::SavePlayerRecord();
    } else {
        // Reached when the recorded version equals the application's or is higher than it.
        if (C::SessionCount() == 1) QLNPlayerState::IsFirstDatabase(false);
        Reports().LogFireBaseEvent("gdpr_popup_shown", "user", "new", true);
        Reports().LogFireBaseEvent("tap_agree", "user", "new", true);
    }
}

void GameDatas::HandleDBChangesForUpdateScenarios() {
    // Strictly below 2.6: a player coming from 2.6 itself keeps these settings.
    if (!(C::INSTALLED_VERSION() < 2.6f)) return;
    C::ShowWatchVideoMP(1);
    C::ToastGetItemByVideo(true);
    C::showUpdateScenarioPopup(true);
    C::QLNConsentShown(0);
}

void GameDatas::HandleLevelSelectIssue() {
    // Applies to version 2.8 alone, and there only a count of exactly 139 is moved to 140; 138 or
    // 141 stays as it is.
    if (C::INSTALLED_VERSION() != 2.8f) return;
    engine::Log::Info("[Update Scenario ]2.8 picked " + std::to_string(C::LevelsPlayed()));
    if (C::LevelsPlayed() == 139) {
        C::LevelsPlayed(140);
        engine::Log::Info("[Update Scenario ]139 cleared " + std::to_string(C::LevelsPlayed()));
    }
}

void GameDatas::ResetLanguageToEnglish() {
    // Touches only players from before 2.7 whose language is one of the five below. The new
    // language is set in memory here, and HandleUpdateScenario saves the player record afterwards.
    if (!(C::INSTALLED_VERSION() < 2.7f)) return;
    using L = MyGame::Languages;
    const L current = QLNPlayerState::CurrentLanguage();
    if (current != L::Mandarin && current != L::TraditionalChinese && current != L::Finnish && current != L::Kazakh &&
        current != L::Filipino)
        return;
    QLNPlayerState::CurrentLanguage(L::English);
    // Localization is initialised again before the selection, the same order Start uses.
    Steps().InitTextLocalization();
    SelectLanguage("English");
}

bool GameDatas::DiskSpaceAvailable() {
    // The cast drops any fraction before the strict comparison, so 20 MB left gives false and 21
    // gives true.
    m_systemMemoryAvailable = static_cast<int>(engine::FreeDiskMB());
    return m_systemMemoryAvailable > kMinimumFreeDiskMB;
}

void GameDatas::ManageNoAdByVideo() {
    const int count = QLNPlayerState::WatchedVideCount_NoAds() + 1;
    QLNPlayerState::WatchedVideCount_NoAds(count);
    // Read before the grant below, so the log lines reflect the state the player had when the
    // video ended.
    const bool adFree = QLNPlayerState::RemoveAds() == 1;
    if (C::NoAdsVideoCount >= count && !adFree)
        engine::Log::Info("WatchVideoForNoAds " + std::to_string(count) + " " + video_count_source + " false");
    if (count == C::NoAdsVideoCount && !adFree)
        engine::Log::Info("WatchVideoForNoAds " + std::to_string(C::NoAdsVideoCount) + " " + video_count_source +
                          " true");
    Reports().UserProperty("watched_video", count);
    Reports().WatchRewardsAdsCount(count);
    // "At least" rather than "equal", so a count already past the limit still grants the ad-free
    // state. With a limit of 3 and a stored count of 2, this video makes it 3 and grants it; a
    // later video repeats the grant, but AdFreeAlertShown keeps the popup from opening again.
    if (count >= C::NoAdsVideoCount) {
        QLNPlayerState::RemoveAds(1);
        Steps().DestroyBanners();
        if (QLNPlayerState::AdFreeAlertShown() == 0) {
            QLNPlayerState::AdFreeAlertShown(1);
            Installed<Screens>::Get().OpenAdditive(Strings::SCENE_POPUP, Strings::POPUP_AD_REMOVED);
        }
    }
    Installed<RewardedVideoScreens>::Get().NoAdsVideoCounted();
    // Saved last, after the count, the ad-free state and the alert flag have all been updated.
    GameDataManager::SavePlayerData();
}

void GameDatas::InitAssetBundleAPI() { Steps().InitialiseAssetBundleAPI(); }

// All three mode tests give false while no instance exists, and also while gameMode is still NONE.
bool GameDatas::isMultiplayer() { return instance && instance->gameMode == MyGame::GameMode::Multiplayer; }
bool GameDatas::isSinglePlayer() { return instance && instance->gameMode == MyGame::GameMode::SinglePlayer; }
bool GameDatas::isSpecialEventMode() { return instance && instance->gameMode == MyGame::GameMode::SpecialEvents; }

std::string GameDatas::StrikeThrough(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the UTF-8 sequence, so the mark lands after whole
        // characters and never inside one. For "€5" the byte 0xE2 gives 3 and "5" gives 1, making
        // 3+2+1+2 = 8 bytes. A byte that starts no valid sequence counts as one character.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // Cuts a sequence truncated at the end of the text to the bytes that are left.
        if (i + len > text.size()) len = text.size() - i;
        out.append(text, i, len);
        out += "\xCC\xB6";  // U+0336
        i += len;
    }
    return out;
}

int GameDatas::TakePrefsInt(const std::string& key, int def) {
    if (!engine::Prefs::HasKey(key)) return def;
    int value = engine::Prefs::GetInt(key, def);
    // A result equal to def may mean the entry is held as text, so it is read again that way. The
    // fallback text is def written out, so with def 5 and no text found, "5" parses back to 5.
    if (value == def) value = QLNUtility::TryParseToInt(engine::Prefs::GetString(key, std::to_string(def)));
    engine::Prefs::DeleteKey(key);
    return value;
}

std::string GameDatas::TakePrefsString(const std::string& key, const std::string& def) {
    if (!engine::Prefs::HasKey(key)) return def;
    std::string value = engine::Prefs::GetString(key, def);
    engine::Prefs::DeleteKey(key);
    return value;
}

float GameDatas::TakePrefsFloat(const std::string& key, float def) {
    if (!engine::Prefs::HasKey(key)) return def;
    // NaN serves as the default because a real stored number could equal def; seeing it means no
    // float was found, and the text form is tried before falling back to def.
    float value = engine::Prefs::GetFloat(key, std::nanf(""));
    if (std::isnan(value) && !QLNUtility::FloatTryParse(engine::Prefs::GetString(key, ""), value)) value = def;
    engine::Prefs::DeleteKey(key);
    return value;
}

// Any nonzero number counts as true.
bool GameDatas::TakePrefsBool(const std::string& key, bool def) { return TakePrefsInt(key, def ? 1 : 0) != 0; }

bool GameDatas::TakeLegacyPrefsBool(const std::string&, bool def) { return def; }
float GameDatas::TakeLegacyPrefsFloat(const std::string&, float def) { return def; }
int GameDatas::TakeLegacyPrefsInt(const std::string&, int def) { return def; }

engine::Routine GameDatas::UpdatePlayerStateScriptObj() {
    // Sets the same NEWUSER and install-day marks that HandleUpdateScenario tests, so a later call
    // there does not repeat the first-start steps for this version.
    if (PrefsWrapper::GetInt(kNewUserKey, 0) == 0) {
        FirstStartSteps();
        PrefsWrapper::SetInt(kNewUserKey, 1);
        engine::Prefs::SetInt(kInterstitialFtueKey, 1);
        if (!PrefsWrapper::HasKey(kInstallDatePrefix + C::ApplicationVersionText)) InstallDayStep();
        PrefsWrapper::SetString(kInstallDayKey, PackedDate::ToText(std::chrono::system_clock::now()));
    }
    // Each Take call deletes its key, so running this routine a second time would replace the
    // migrated values with the defaults, including 0 for the installed version.
    C::PNSRegistrationID(TakePrefsString("PNSRegistrationID", ""));
    C::GooglePlayerId(TakePrefsString("googlePlayerId", ""));
    C::GooglePlayerAvatarUrl(TakePrefsString("googlePlayerAvatarUrl", ""));
    C::GooglePlayerName(TakePrefsString("googlePlayerName", "Unknown"));
    C::INSTALLED_VERSION(TakePrefsFloat("INSTALLED_VERSION", 0.0f));
    // The co_await is also what makes this function a coroutine; everything above it runs in one
    // go, without suspending.
    co_await engine::NextFrame();
}

engine::Routine GameDatas::UpdateQLNPlayerState() {
    QLNPlayerState::RemoveAds(TakePrefsBool("removeAds", false) ? 1 : 0);
    DataObjectHolder::Current().PlayerStateScriptObj.RemoveAdsPurchased = TakePrefsInt("RemoveAdsPurchased", 0);
    // TakeLegacyPrefsInt returns its default 0 here, so this sets IsFirstRun to true. While it
    // stays true, HandleUpdateScenario returns before its version comparison.
    QLNPlayerState::IsFirstRun(TakeLegacyPrefsInt("FirstRun", 0) == 0);
    co_await engine::NextFrame();
}
