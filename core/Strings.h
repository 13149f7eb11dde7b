/*
 * Gathers the fixed texts that name scenes, popup panels, character codes and the saved looks
 * file, so that a name is spelled in one place. The constants are usable at compile time and need
 * no definition elsewhere, while the path function and the bot names are defined in Strings.cpp.
 * ALL_SCENES is built from the scene constants, so a new scene needs its constant, an entry there
 * and a higher array size; a size left too large would end the table in null pointers.
 */
#pragma once
// The names of every scene and popup panel, and the few other fixed names the screens
// share. Screens use these constants, never the texts themselves.
#include <array>
#include <string>
#include <string_view>

// The constants are plain character pointers, so == between two of them compares addresses, not
// text. Wrap one side in std::string or std::string_view to compare the names.
struct Strings {
    // --- Scenes ---
    static constexpr const char* SCENE_PRELOADER = "Preloader";
    static constexpr const char* SCENE_INTRO = "Intro";
    static constexpr const char* SCENE_MAIN_MENU = "MainMenu";
    // Written with a small g, unlike the constant's own word split; the text has to be kept
    // exactly.
    static constexpr const char* SCENE_IN_GAME = "Ingame";
    static constexpr const char* SCENE_SCORE_SCENE = "ScoreScene";
    // Not to be confused with SCENE_GAMEPLAY_LOADER, whose text is "GameplayLoading".
    static constexpr const char* SCENE_LOADING = "Loading";
    // A scene of its own; the POPUP_ constants further down name panels and are not in ALL_SCENES.
    static constexpr const char* SCENE_POPUP = "PopUp";
    static constexpr const char* SCENE_TUTORIAL = "Tutorial";
    static constexpr const char* SCENE_PROFILE = "Profile";
    static constexpr const char* SCENE_STORE = "Store";
    static constexpr const char* SCENE_COMPARE_SCREEN = "CompareScreen";
    static constexpr const char* SCENE_ASSET_PURCHASE = "AssetPurchase";
    static constexpr const char* SCENE_MORE_DESIGNS = "MoreDesigns";
    static constexpr const char* SCENE_SETTINGS = "Settings";
    static constexpr const char* SCENE_ONLINE_EVENTS_LISTS = "OnlineEventsLists";
    static constexpr const char* SCENE_REWARDS = "Rewards";
    // Singular in the text although the constant is plural.
    static constexpr const char* SCENE_DAILY_REWARDS = "DailyReward";
    static constexpr const char* SCENE_OFFLINE_EVENTS_LISTS = "OfflineEventsLists";
    static constexpr const char* SCENE_PROMOTION_POP_UP = "PromotionPopUp";
    static constexpr const char* SCENE_OPPONENT_SEARCH = "OpponentSearch";
    // This is the scene; the panel with a similar name is POPUP_NO_INTERNET_PANEL.
    static constexpr const char* SCENE_NO_INTERNET = "NoInternet";
    static constexpr const char* SCENE_CONSENT = "ConsentPopup";
    static constexpr const char* SCENE_ASSET_DOWNLOADER = "AssetDownloader";
    static constexpr const char* SCENE_GAMEPLAY_LOADER = "GameplayLoading";
    // The one scene text that starts with a small letter, so a case-sensitive comparison with
    // "SpecialEventsLists" fails.
    static constexpr const char* SCENE_SPECIAL_EVENTS_LISTS = "specialEventsLists";
    static constexpr const char* SCENE_SPECIAL_EVENTS = "SpecialEvents";
    // Used only as a previous-scene argument; no scene has this name.
    static constexpr const char* SCENE_LEVEL_INFO = "LevelInfo";

    // Every scene of the game, in the order of the scene table.
    static constexpr std::array<const char*, 26> ALL_SCENES{
        SCENE_PRELOADER,
        SCENE_INTRO,
        SCENE_MAIN_MENU,
        SCENE_OFFLINE_EVENTS_LISTS,
        SCENE_ONLINE_EVENTS_LISTS,
        SCENE_SPECIAL_EVENTS_LISTS,
        SCENE_SPECIAL_EVENTS,
        SCENE_GAMEPLAY_LOADER,
        SCENE_IN_GAME,
        SCENE_COMPARE_SCREEN,
        SCENE_SCORE_SCENE,
        SCENE_POPUP,
        SCENE_NO_INTERNET,
        SCENE_STORE,
        SCENE_SETTINGS,
        SCENE_LOADING,
        SCENE_PROFILE,
        SCENE_TUTORIAL,
        SCENE_DAILY_REWARDS,
        SCENE_REWARDS,
        SCENE_PROMOTION_POP_UP,
        SCENE_ASSET_PURCHASE,
        SCENE_ASSET_DOWNLOADER,
        SCENE_OPPONENT_SEARCH,
        SCENE_CONSENT,
        SCENE_MORE_DESIGNS,
    };

    // --- Popup panels (the second argument of LevelLoader::LoadLevelAdditive) ---
    static constexpr const char* POPUP_DOWNLOAD_TIMEOUT = "DownloadTimeout";
    static constexpr const char* POPUP_ASSIGNMENT_PENDING = "AssignmentPending";
    static constexpr const char* POPUP_NEED_NETWORK = "NeedNetwork";
    static constexpr const char* POPUP_VOTING_TUTORIAL_PANEL = "VotingTutorialPanel";
    static constexpr const char* POPUP_NOT_ENOUGH_SPACE = "NotEnoughSpace";
    // The three alerts share the start "HijabAlert" and differ only in the ending, so they have to
    // be compared as whole texts.
    static constexpr const char* POPUP_HIJAB_ALERT_ACCESSORY = "HijabAlertAccessory";
    static constexpr const char* POPUP_HIJAB_ALERT_JEWELLERY = "HijabAlertJewellery";
    static constexpr const char* POPUP_HIJAB_ALERT_HAIR = "HijabAlertHair";
    static constexpr const char* POPUP_CANCEL_DOWNLOAD = "CancelDownload";
    // The text has a capital C in the middle, which the constant's name does not show.
    static constexpr const char* POPUP_SHOWCASE_BRAND = "ShowCaseBrand";
    static constexpr const char* POPUP_FIREBASE_PROMO = "FireabasePromotion";  // spelled so
    static constexpr const char* POPUP_NEW_CONTENT = "NewContentAlert";
    static constexpr const char* POPUP_SIGNIN_PANEL = "SignInPanel";
    static constexpr const char* POPUP_GRACEPLAY = "GracePlayPanel";
    static constexpr const char* POPUP_VOTE_ALERT = "VoteAlertPanel";
    // The word order differs from the constant: "VoteBackAlertPanel", not "VoteAlertBackPanel".
    static constexpr const char* POPUP_VOTE_ALERT_BACK = "VoteBackAlertPanel";
    static constexpr const char* POPUP_NO_CONTEST = "NoContestPanel";
    // Differs from the next panel only in its last word, Vote against Win.
    static constexpr const char* POPUP_NO_IMAGE_TO_VOTE = "NoImageToVotePanel";
    static constexpr const char* POPUP_NO_IMAGE_TO_WIN = "NoImageToWinPanel";
    static constexpr const char* POPUP_UNLOCK_STYLE_DIARY = "UnlockStyleDiary";
    static constexpr const char* POPUP_UNLOCK_STYLE_EVENT = "UnlockStyleEvent";
    static constexpr const char* POPUP_UNLOCK_VOTE = "UnlockVote";
    static constexpr const char* POPUP_UNLOCK_WINNER = "UnlockWinner";
    static constexpr const char* POPUP_NOT_ENOUGH_COIN = "NotEnoughCoin";
    // Spelled with a capital B inside the word.
    static constexpr const char* POPUP_FEEDBACK = "FeedBack";
    static constexpr const char* POPUP_LEVEL_BONUS = "LevelBonus";
    static constexpr const char* POPUP_WINNERS_LIST = "WinnersList";
    static constexpr const char* POPUP_NO_INTERNET_PANEL = "NoInternetPanel";
    // Begins with the whole text of POPUP_NO_INTERNET_PANEL, so a test on the beginning of the
    // text would mix up the two.
    static constexpr const char* POPUP_NO_INTERNET_WITH_CALLBACK = "NoInternetPanelWithCallback";
    static constexpr const char* POPUP_FEATURE_UNAVAILABLE = "FeatureUnavailable";
    static constexpr const char* POPUP_AD_REMOVED = "AdRemoved";
    static constexpr const char* POPUP_ITEM_ADDED = "ItemAdded";
    static constexpr const char* POPUP_COIN_ADDED = "CoinAdded";
    static constexpr const char* POPUP_DIAMOND_ADDED = "DiamondAdded";
    static constexpr const char* POPUP_NO_VIDEO = "NoVideoAvailable";
    static constexpr const char* POPUP_NO_INTERNET_DOWNLOAD_CONTENT = "NoInternetDownloadContent";
    static constexpr const char* POPUP_IAP_RESPONSE_POPUP = "IAPResponsePopup";
    static constexpr const char* POPUP_PURCHASE_WAITING = "PurchaseWaiting";
    static constexpr const char* POPUP_NEW_DIAMOND_UPDATE = "NewDiamondUpdate";
    static constexpr const char* POPUP_ENTER_SPECIAL_EVENT = "SpecialEventEnter";
    static constexpr const char* POPUP_FTUE_SPECIAL_EVENT = "SpecialEventFTUE";
    static constexpr const char* POPUP_LOCKED_SPECIAL_EVENT = "SpecialEventLocked";
    // Capital L inside "UnLocked". This text is also the beginning of the next one, so match it in
    // full.
    static constexpr const char* POPUP_UNLOCKED_SPECIAL_EVENT = "SpecialEventUnLocked";
    static constexpr const char* POPUP_UNLOCKED_COMING_SOON_SPECIAL_EVENT = "SpecialEventUnLockedComingSoon";
    static constexpr const char* POPUP_END_SPECIAL_EVENT = "SpecialEventEnd";

    // --- Other fixed names ---
    static constexpr const char* ANDROID_LOCATION_PERMISSION = "android.permission.ACCESS_COARSE_LOCATION";
    // Character and pose codes are joined with an underscore in bundle names: ItemBundleName in
    // Table.cpp uses "brd_a", this code with the first pose, for items whose character is "none".
    static constexpr const char* INGAME_CHAR_MODEL_BRIDE = "brd";
    static constexpr const char* INGAME_CHAR_MODEL_BRIDESMAID = "bms";
    static constexpr const char* INGAME_CHAR_MODEL_MOTHER_OF_BRIDE = "mob";
    // Two letters where the three codes above have three, so a code cannot be cut out of a longer
    // text by a fixed width.
    static constexpr const char* INGAME_CHAR_MODEL_FLOWER_GIRL = "fg";
    static constexpr const char* INGAME_CHAR_MODEL_POSE_1 = "a";
    static constexpr const char* INGAME_CHAR_MODEL_POSE_2 = "b";
    static constexpr const char* INGAME_CHAR_MODEL_POSE_3 = "c";
    // The built-in text asset that seeds the saved looks file, and that file's path.
    static constexpr const char* EVENT_INFO_FILE_NAME = "CurrentEventInfo";
    // The same text that ItemBundleName compares an item's character with, though it spells out
    // its own literal; a change here does not reach it.
    static constexpr const char* NONE = "none";
    // <persistent data folder>/Data/CurrentEventInfo.json
    static std::string PATH_EVENT_INFO_FILE();
    // The display names bot opponents are given: 100 distinct handles, in a fixed order.
    static const std::array<const char*, 100> BOOT_USER_NAMES;
};
