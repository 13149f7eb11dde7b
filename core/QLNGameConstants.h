#pragma once
// The game's settings facade: every setting the screens read and write, as static
// accessors (Name() reads, Name(value) writes). Record-backed settings go through the
// holder's current records on every call and neither notify nor save; the few write rules
// (caps, clamps, ":" to "_") are in core/SettingsTables.h. Also the saved-string files.
#include <cstdint>
#include <string>
#include <vector>

#include "core/LastPlayedData.h"
#include "core/PackedDateTime.h"
#include "core/PlayerStateScriptObj.h"  // RecordFieldTypes
#include "core/QLNServicesConstants.h"
#include "core/SettingsTables.h"
#include "core/SpecialEventProgression.h"

class DataObjectHolder;

struct QLNGameConstants : QLNServicesConstants, RecordFieldTypes {
    // --- Saved-string files: one UTF-8 text in a binary record stream ---
    // Creates the folder, writes the stream (temp file, flush, rename). False (logged) on
    // failure; does not test free space.
    static bool SaveData(const std::string& path, const std::string& text);
    // The stored text; empty when the file is missing. A file that cannot be read, a damaged
    // stream or a root that is not a string is logged, kept aside as ".broken" and read as
    // empty text, so its owner goes on from its built-in defaults.
    static std::string GetSavedData(const std::string& path);
    // Deletes the file when it exists.
    static void DeleteFile(const std::string& path);

    // --- Settings backed by the two records ---
#define QLN_DECLARE_SETTING(type, setting, field, rule) \
    static type setting();                              \
    static void setting(const type& value);
    QLN_TUNABLE_SETTINGS(QLN_DECLARE_SETTING)
    QLN_PLAYER_SETTINGS(QLN_DECLARE_SETTING)
#undef QLN_DECLARE_SETTING
    // The last-played entry and the special-event set progress of the player record.
    static ::LastPlayedData& GetLastPlayedData();
    static ::SpecialEventSetProgression& SpecialEventSetProgression();

    // --- Settings kept in the preference store (written to disk at once where noted) ---
    static constexpr const char* kFtueGameFlowOnKey = "ftue_game_flow_on";
    static constexpr const char* kGameFlowFtueShownKey = "game_flow_ftue_shown";
    static constexpr const char* kIsFirstFeedbackKey = "is_first_feedback";
    static constexpr const char* kFtueIntroShownKey = "ftue_intro_shown";
    static constexpr const char* kUnlockThresholdCoinsKey = "item_unlock_options_threshold_coins";
    static constexpr const char* kRewardStoredDateKey = "RewardStoredDate";
    // True only for a stored 1; absent: false. Writing saves the store at once.
    static bool IsFtueGameFlowOn();
    static void IsFtueGameFlowOn(bool value);
    static bool IsGameFlowFtueShow();
    static void IsGameFlowFtueShow(bool value);
    // Absent: true. Writing saves the store at once.
    static bool IsFirstFeedback();
    static void IsFirstFeedback(bool value);
    // Absent: 0.
    static int ftue_intro_shown();
    static void ftue_intro_shown(int value);
    // Absent: 10000.
    static int item_unlock_options_threshold_coins();
    static void item_unlock_options_threshold_coins(int value);
    // Absent or unreadable: 1985-08-18 00:00, kind unspecified.
    static PackedDateTime RewardStoredDate();
    static void RewardStoredDate(const PackedDateTime& value);

    // --- Static and derived settings ---
    static inline std::string AlsoPlaySeqList = "alsoplay,iap,alsoplay,iap,alsoplay";
    // AlsoPlaySeqList split at every "," (parts untrimmed, empty parts kept).
    static std::vector<std::string> AlsoPlaySeq();
    // Navigation signals of one run: the hub enters the mode a screen asked for, and the
    // special-offer popup was opened from the floating button.
    static inline bool clickedOnStyleDiary = false;
    static inline bool clickedOnStyleEvent = false;
    static inline bool clickedOnSpecialEvent = false;
    static inline bool isFloating = false;
    // A timed free reward of that currency has just become claimable (the header animates once).
    static inline bool canShowCoinRewardAnim = false;
    // Run flags of the hub's greeting popups and prompts (never saved).
    static inline bool UpdateAlertShown = false, isShowingSpecialEventLockedPopup = false, isStoreLoaded = false,
                       IsAutoOffer = false, AppRatorShown = false, PNSPopupShown = false, DontTriggerEvent = false,
                       isPauseMenuHomeButtonPressed = false;
    static inline bool canShowDiamondRewardAnim = false;
    // The lost-on-time end screen is due (nothing sets it yet; the result screen clears it).
    static inline bool showTimeUpLoseScreen = false;
    // The level the next start opens (0: the one the mode's order gives; reset by each styling screen).
    static inline int nextLevelToStart = 0;
    // Empty until the currency-symbol routine sets it.
    static inline std::string CurrencySign;
    static bool EnablePlayingModeWithCoinBalance() { return false; }
    // A screen change is in progress (popups clear it when they close).
    static inline bool isLoading = false;
    // The number (index + 1) of the special-event milestone being paid; the reward analytics report it.
    static inline int MilestoneRewardCount = 0;
    // Set by the preloader once the start-up analytics ran (not saved).
    static inline bool EventTriggered = false;
    // True while the tutorial is up; the banner stays hidden meanwhile (not saved).
    static inline bool tutorialVisible = false;
    // The next "Loading" overlay leads to the profile instead of the style events.
    static inline bool openProfile = false;
    // engine::Time::realtimeSinceStartup() when the running level's styling screen started
    // (-1 before any); the result screen reports the level's duration from it.
    static inline double levelStartTime = -1.0;
    // A rewarded video is playing (a toast going away clears it).
    static inline bool isWatchingVideo = false;
    // The last full-screen ad closed was a rewarded one (not saved).
    static inline bool isLastWatchedRewarded = false;
    // The interstitial load state: a load was asked for and not answered, or one is ready.
    static inline bool isInterstitialRequested = false, isInterstitialLoaded = false;
    // The app's version text (two parts, e.g. "3.0"); APPLICATION_VERSION parses it.
    static inline std::string ApplicationVersionText = "3.0";
    // ApplicationVersionText as a decimal number (C locale); 1.1 when it does not parse.
    static float APPLICATION_VERSION();
    // Pause_Interstitial_Timer / 60 in float arithmetic, widened.
    static double Pause_Interstital_Timer_Minutes();
    // MandatoryItem split at every ","; empty when MandatoryItem is empty.
    static std::vector<std::string> GetMandatoryItemList();
    // Built on the first read of a run from the perk texts (a bad part gives 0); fallback
    // {1000,1000,1000} / {2,2,2}. Later text changes are not seen until the next run.
    static const std::vector<int>& BridalPerksRandomCoinValuesArr();
    static const std::vector<int>& BridalPerksRandomDiamondValuesArr();
    static DataObjectHolder& Behaviour();

    // Forgets the per-run perk tables (tests).
    static void ResetPerRunStateForTests();
};
