#pragma once
// The services-configuration half of the game's constants: filled from the bundled
// services configuration at start-up and from remote configuration later.
// QLNGameConstants derives from it, so every member reads as QLNGameConstants::X.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/GameVariables.h"
#include "core/QLNAdPlacements.h"
#include "core/QLNUtility.h"

class AppConfig;
class DefaultValues;
class PrivacyConfig;
class RateUsConfig;
class InstagramConfig;
class PNSConfig;
class IAPConfig;
class MoPubConfig;
class IronSourceConfiig;

struct QLNServicesConstants : QLNUtility, QLNAdPlacements {
    // Where the bundled services configuration lives among the built-in resources.
    static constexpr std::string_view kServicesConfigResource = "QLNServicesConfig";

    // Reads the bundled services configuration into the configuration objects, then
    // runs the remote intake now (fetch already done) or registers it for the first
    // completed fetch. A missing resource, bad JSON or a missing/malformed key logs one
    // error naming the key and returns false: start-up must not go on.
    static bool Init();
    // The same on a given text (tests; Init reads the resource and calls this).
    static bool InitFromText(const std::string& configText);
    // The parsed configuration document, kept for the process (null before Init).
    static const nlohmann::json& ConfigJson();

    // Takes every remote value into its setting, static or table, then saves both
    // records. Each key is guarded on its own: a bad value is logged and skipped.
    static void OnRemoteConfigLoaded();
    // True when the network is reachable; otherwise, with showPrompt, loads the additive
    // "NoInternet" scene with the panel "NoInternetPanel". The texts are not used.
    static bool NetworkAvailable(bool showPrompt = false, const std::string& message = "",
                                 const std::string& button = "");
    // A native alert titled and worded "nointernetpopuptext" with the button "okaybutton".
    static void ShowNativeNoInternetPopup();
    // Game lookups.
    // Coins: below the unlock-options threshold; diamonds: below 1000; video or none: true.
    static bool UnlockItemVideoThreshold(int cost, CurrencyType currency);
    // Multiplayer 71, special events SPECIAL_EVENT_MAX_LEVEL, otherwise 175.
    static int GetMaxLevel(GameMode mode);
    // Levels played in the mode (special events: the current event's progression).
    static int GetTotalPlayedLevelInMode(GameMode mode);
    // The in-game pack order of the currency; empty for another currency.
    static std::vector<std::string> GetInGameIAPPackOrder(CurrencyType currency);
    // RewardDoubleSequence as numbers, built once and cached (rebuilt while empty).
    static const std::vector<int>& GetRewardDoubleSequence();
    // The mandatory-item list names the category.
    static bool IsMandatoryItem(MyGame::Category category);
    // Fixed wardrobe sizes per category (content may have fewer items).
    static int GetOutFitCount(MyGame::Category category);
    static int GetOutFitCount(const std::string& categoryName);
    // The player's last-played entry: level, mode and the special event's name or "None".
    static void SetLastPlayedData(int level, GameMode mode);
    // The remote keys the intake reads, in its order.
    static std::vector<std::string> RemoteIntakeKeys();

    // Configuration objects, set by Init and read-only afterwards.
    inline static std::shared_ptr<AppConfig> APP_CONFIG;
    inline static std::shared_ptr<DefaultValues> DEFAULT_VALUES;
    inline static std::shared_ptr<PrivacyConfig> PRIVACY_CONFIG;
    inline static std::shared_ptr<RateUsConfig> RATE_US_CONFIG;
    inline static std::shared_ptr<InstagramConfig> INSTAGRAM_CONFIG;
    inline static std::shared_ptr<PNSConfig> PNS_CONFIG;
    inline static std::shared_ptr<IAPConfig> IAP_CONFIG;
    inline static std::shared_ptr<MoPubConfig> MOPUB_CONFIG;
    inline static std::shared_ptr<IronSourceConfiig> IRONSOURCE_CONFIG;

    // Constants.
    static constexpr int SINGLE_PLAYER_MAX_LEVEL = 175;
    static constexpr int MULTI_PLAYER_MAX_LEVEL = 71;
    static constexpr int OfflineDownloadLevel = 6;
    static constexpr int OnlineDownloadLevel = 1;
    static constexpr int INGAME_COIN_STORE = 1;
    static constexpr int INGAME_COIN_VIDEO = 2;
    static constexpr std::string_view WORLD_CLOCK_FORMAT = "yyyy-MM-dd'T'HH:mmzzz";
    static constexpr std::string_view MediaStoreImagesMediaClass = "android.provider.MediaStore$Images$Media";
    static constexpr std::string_view DEFAULT_MORE_KEY = "moretext";
    static constexpr std::string_view DEFAULT_OFF_KEY = "offtext";

    // Process-wide state with its starting values.
    inline static std::string PNS_ENVIRONMENT = "production";
    inline static std::string m_alsoPlaySeqList = "alsoplay,iap,alsoplay,iap,alsoplay";
    inline static bool disableAutoFeedbackPopup = true;
    inline static int OneVideoEquivalentCoin = 1000;
    inline static int OneVideoEquivalentDiamond = 1;
    inline static std::string CoinMultiplierDataURL =
        "https://content.lookduel.example/dynamic_values/vel_qa/android/CoinMultiplier.json";
    inline static std::string OutfitCategoryDataURL =
        "https://content.lookduel.example/dynamic_values/vel_qa/android/2_9/OutFitCategory_v8.json";
    inline static std::string MultiplayerCoinMultiplierDataURL =
        "https://content.lookduel.example/dynamic_values/vel_qa/android/multiplayer_coin_multiplier.json";
    inline static std::string MultiplayerOutfitCategoryDataURL =
        "https://content.lookduel.example/dynamic_values/vel_qa/android/2_9/MultiplayerOutfitCategory_v16.json";
    inline static std::string StoreOrderData =
        "store_buyall,store_valuepack,store_supersale,store_hotdeal,store_steal,store_bargain,store_watchvideo,"
        "store_noads,store_moreoffers";
    inline static int store_buyallPosition = 0;
    inline static int store_valuepackPosition = 1;
    inline static int store_supersalePosition = 2;
    inline static int store_hotdealPosition = 3;
    inline static int store_stealPosition = 4;
    inline static int store_bargainPosition = 5;
    inline static int store_budgetPosition = 6;
    inline static int store_noadsPosition = 7;
    inline static int store_moreOfferPosition = 8;
    inline static int store_watchVideoPosition = 7;
    inline static bool CanShowWhatsNewPopup = true;
    inline static bool isNewVersion = false;
    inline static int SPECIAL_EVENT_MAX_LEVEL = 10;
    inline static int SpecialEventsLevelsPerSession = 0;
    inline static int InGameVideoFrom = 0;
    inline static int RewardDoubleSequenceCount = 0;
    inline static int64_t purchasedTime = 0;
    inline static std::string PauseScreenIAP_Offline = "com.quilloran.pmk.offers2";
    inline static int SinglePlayerPos = 1;
    inline static int MultiPlayerPos = 2;
    inline static std::vector<std::string> MainmenuPosition = {"singleplayer", "multiplayer"};
    inline static int IapCoinToBeAdded = 5000;
    inline static std::vector<int> Rewards = {100, 150, 200, 250, 300};
    inline static std::vector<int> VIPRewardDiamonds = {1, 1, 1, 1, 1};
    inline static int SinglePlayerLevelPool = 5;
    inline static int TimePurchaseVideoCount = 1;
    inline static int ATTSessionCount = 3;
    inline static bool isShowingWritePermission = true;
    inline static std::string storeAccessed = "MainMenu";
    // A purchase started from the out-of-currency packs: the styling screen keeps its pause screen shut.
    inline static bool isPurchasingIapFromIngameIap = false;
    inline static std::string BotLookAccessed = "sd_end";
    inline static int NoAdsVideoCount = 400;
    inline static int BridalPerksOn = 0;
    inline static std::string showOfferCreativeTemplate = "A";
    inline static int ShowWatchVideoInStore = 1;
    inline static int ShowWatchVideoTimeup = 1;
    inline static int InterstitialTimer_ftue = 150;
    inline static std::string CurrentModelName = "brd_c";
    inline static std::string IngameCoinPackOrder = "coinpack4,coinpack8,coinpack6";
    inline static std::string IngameDiamondPackOrder = "diamondpack4,diamondpack8,diamondpack6";
    inline static std::vector<std::string> dailyRewards = {
        "coins:200", "coins:250", "coins:300", "coins:350", "coins:400", "coins:450", "coins:500", "coins:500",
        "coins:500", "coins:500", "coins:500", "coins:500", "coins:500", "coins:500", "coins:500", "coins:500",
        "coins:500", "coins:500", "coins:500", "coins:500", "coins:500", "coins:500", "coins:500", "coins:500",
        "coins:500", "coins:500", "coins:500", "coins:500", "coins:500", "coins:500"};
    inline static std::string currencySymbol = "${0}";
    inline static std::string symbol;
    inline static std::vector<int> RewardDiamondsPerScores;
    inline static std::vector<int> doubleSeq;
    inline static std::string SettingSource, outfitID, LEVELSTARTSOURCE, multiplayer_time_up_popup, FirebaseItemName,
        VideoSource, advertising_ID;
    // Who opened the feedback form ("home_screen", "pausescreen", "levelend"), and whether
    // the game is paused under the screen on top.
    inline static std::string FeedbackSource;
    // Set whenever the storage-permission panel is shown.
    inline static bool askStoragePermission = false;
    // Per-run prompt flags: the rate-us panel and the notification opt-in ran; level lists
    // clear both when they open.
    inline static bool AppRatorShown = false;
    inline static bool PNSPopupShown = false;
    inline static bool isAppraterShownforSession = false;
    inline static bool isPaused = false;
    // Support address of the feedback and purchase-help texts (deployment setting).
    inline static std::string SupportEmail = "support@lookduel.example";
    // Game-services achievement ids (issued by the deployment's console).
    inline static std::string PMK_SUBMIT_ENTRY = "CgkIlookduel000001", PMK_MULTI_FIVE_FESTIVE = "CgkIlookduel000002",
                              PMK_MULTI_TEN_5TIMES = "CgkIlookduel000003",
                              PMK_MULTI_FIVE_WINSTREAK = "CgkIlookduel000004", PMK_IAP_FIRST = "CgkIlookduel000005",
                              PMK_PERFECT_FIRST_FIVE = "CgkIlookduel000006",
                              PMK_PERFECT_TEN_PURCHASE = "CgkIlookduel000007", PMK_REWARD_FIVE = "CgkIlookduel000008",
                              PMK_WORKGLOBAL_10 = "CgkIlookduel000009", PMK_WEDDING_10_ALBUM = "CgkIlookduel000010",
                              PMK_SCORE_10 = "CgkIlookduel000011", PMK_MULTI_UNLOCK = "CgkIlookduel000012";
};
