/*
 * Turns game state and caller arguments into analytics events through a class whose members are
 * all static. The context readers take the mode, level position and event text from
 * GameDatas::instance, and fall back to the single-player name, level 1 or an empty string when
 * there is no instance. Catalogue names and themes then come from GameDataManager, and those of
 * special events from SpecialEventFacts. The enumerations become text through the EnumName
 * overloads, whose tables follow the order of the members. The mutable strings are shared by the
 * whole process, while two flags are kept in Prefs.
 */
#pragma once
// The game's analytics vocabulary: one operation per event or family of events. A caller
// passes what only it knows; the operation adds the context every event carries (mode,
// level, special-event name, level name and theme), read at the moment of the call, and
// queues one parameter per GAHelper call, sending with the last. Some operations also
// report to attribution, set user properties or advance a counter. What it needs to know
// of the layers above it, it asks through SpecialEventFacts, LevelContextFacts,
// SessionFacts and PurchaseInProgress (installed at start-up).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/RewardStruct.h"
#include "core/GameVariables.h"

// EnumName finds the text by numeric value, so a member that is added or moved here must be added
// or moved in its table as well. The values run without gaps from none = 0 to Cancel = 9.
enum class GameAction { none, tap, shown, hide, video, close, zoom_in, zoom_out, change_language, Cancel };
enum class GameScreen {
    // A zero-initialised GameScreen is auto_, not None, so "no screen" has to be written out as
    // None.
    None = -1,
    // The underscore is there because auto is a C++ keyword and cannot name a member.
    auto_ = 0,
    splash,
    home,
    store,
    ingame,
    ingame_hair_panel,
    levelend,
    not_enough_coins_popup,
    settings,
    buy_these_items,
    float_button,
    pausescreen,
    levelselect,
    assets_tray,
    pause_setting,
    home_setting,
    levelend_setting,
    PreviewScreen,
    specialEventsList,
    specialEventsSelectUI
};
// Here none is 0, unlike GameScreen::None, so a zero-initialised value does mean no category. The
// nine members, 0 to 8, match the bound in EnumName.
enum class GameItemCategory {
    none,
    hair,
    no_ads_text,
    new_feature_popup,
    store_reward_coins,
    restore_failed_popup,
    restore_success_popup,
    display_language,
    language_change
};
// Neither this type nor AdStatus has a "none" member. Zero is already a real value, banner here
// and AdLoadFailed there, so a variable of either type needs a deliberate first value.
enum class AdType { banner, interstitial, interstital_video, rewarded_video, rv_to_Interstitial_video };
enum class AdStatus { AdLoadFailed, AdShowSucceeded, AdShowFailed, AdClicked, AdOpened, AdClosed, AdReady };

// Member names as they travel in parameters ("auto" for GameScreen::auto_).
std::string EnumName(GameAction v);
// The argument's type picks the overload, and each one checks its range: a number cast to the type
// from outside its members gives "" and not a read past the table.
std::string EnumName(GameScreen v);
std::string EnumName(GameItemCategory v);
std::string EnumName(AdType v);
std::string EnumName(AdStatus v);

// One reward of the daily reward list.
struct DailyRewardEntry {
    // An entry left at its defaults is no reward with an amount of 0; the amount says nothing
    // about the currency, so both members have to be set.
    enum class Type { NONE, COIN, DIAMOND } SelectedType = Type::NONE;
    int Amount = 0;
};

// One event of the special-event selection screen's list, as the catalogue needs it.
struct SpecialEventRecord {
    std::string eventId;
};

class QLNFireBaseEvents {
public:
    // Starts the error lines written for a guarded lookup that fails. The error line of getTheme
    // does not carry it, so a log search for this tag misses that one.
    static constexpr const char* kTag = "[QLNFireBaseEvents:] ";
    // CONTENTTYPE, ChapterEventName and getLastContentType all answer with one of these three
    // names. "singleplayer" is also their answer for the mode NONE, so it does not prove that a
    // single-player level is running.
    static constexpr const char* STYLE_DIARY = "singleplayer";
    static constexpr const char* STYLE_EVENTS = "multiplayer";
    static constexpr const char* SPECIAL_EVENT = "special_event";
    static constexpr const char* kDiskSpaceFullEvent = "display_storage_full_popup";
    // The two keys name values stored in Prefs. Renaming one cuts the game off from what was saved
    // under the old name, and its getter would answer "" or false again.
    static constexpr const char* kUnlockTypeEventsKey = "Unlock_Type_Events_MP_key";
    static constexpr const char* kTipPanelShownKey = "isTipPanelShown";

    // Static state (process only).
    static inline std::string AD_PLACEMENT, AD_SOURCE, AD_FOR;
    // Inline static members exist once in the whole program, so a value set by one caller is what
    // every later reader sees until it is overwritten.
    static inline std::string CurrentRewardID, InterestatialId, int_ButtonName, timer;
    // Starts with a source name instead of empty, as DisplaySpecialEventsSource does, so a read
    // before the first write still gives a source.
    static inline std::string canvasTapSource = "Ingame";
    static inline std::string SourceOpenProfile;
    static inline std::string DisplaySpecialEventsSource = "Home";
    // A bot match quit on time (cleared once a result screen's reveal is over).
    static inline std::string quitTimeUpMp;
    static inline int call = 0;

    // Stored flags.
    static std::string unlockTypeEvents();
    // Reader and writer share one name and differ by the argument: with a value the call stores it
    // in Prefs, without one it reads the stored text.
    static void unlockTypeEvents(const std::string& value);
    static bool isTipPanelShown();
    static void isTipPanelShown(bool value);

    // --- Context values ---
    static std::string CONTENTTYPE();
    // Another name for CONTENTTYPE: it gives the name of the mode, such as "multiplayer", and not
    // the title of a single chapter.
    static std::string ChapterName() { return CONTENTTYPE(); }
    static std::string CONTENTTYPE_Short();
    static std::string getLastContentType();
    // Names the mode it is given without looking at GameDatas, so it can describe a mode other
    // than the one being played.
    static std::string ChapterEventName(GameMode mode);
    static std::string GameModeEventName(GameMode mode) { return ChapterEventName(mode); }
    // Multiplayer: EventCount parsed (0 when it does not parse) + 1; else contestId + 1.
    static int GetCurrentLevel();
    // This reader and SinglePlayerLevel do not check the mode; GetCurrentLevel chooses between
    // them. Calling the one that does not fit the mode still returns a number, so the result gives
    // no hint of the mix-up.
    static int MultiplayerLevel();
    static int SinglePlayerLevel();
    // False when there is no GameDatas instance, since the mode then reads NONE.
    static bool IsSpecialEventMode();
    // English text of "<event id>_specialevents"; "" when the key has no text or the
    // index is outside the event set.
    static std::string GetSpecialEventName();
    // A negative index returns "" at once. Passing -1 is therefore not the same as calling the
    // overload without arguments, which does ask the handler for index -1.
    static std::string GetSpecialEventName(int index);
    static std::string LevelName();  // GameDatas.eventName
    static std::string LevelTag();   // GameDatas._tagText
    // The current level's theme type and name from its mode's event catalogue (special
    // events: the special-event handler's, through SpecialEventFacts); "" when the lookup fails
    // (the theme writes "getTheme <mode> <contestId>" as an error line).
    static std::string getTheme();
    static std::string getEventName();
    // Theme member name of the selected event in the current mode's catalogue.
    static std::string SelectedEventSubCategory();
    // Looks for store, gift_box, home, ingame and levelend, in that order, and returns the first
    // that is open. Another screen being open does not count, so the answer is then "None".
    static std::string GetSceneForAnalytics();
    // GameDatas.eventName (tag text for the type) when not empty, else the last played
    // level's name (type) from its mode's catalogue; "" when that lookup fails.
    static std::string LastEventName();
    static std::string LastEventType();

    // --- Level flow ---
    static void TriggerSelectLevel(const std::string& source, const std::string& status, int levelNo);
    static void TriggerLevelSelectBack(const std::string& source, bool isButton);
    static void DisplayLevelSelect();
    static void DisplayLevelInfoPopup(const std::string& action, const std::string& buttonName,
                                      const std::string& source);
    static void TipLevelInfo(const std::string& action, bool isFromStart);
    static void TriggerDisplayLoading(const std::string& source);
    // The level and the mode come from the caller, so the download need not be for the level in
    // play.
    static void DownloadInBackground(int level, GameMode gameMode, bool isStart);
    // The overloads are told apart by the number of arguments: five leave out the tag text, six
    // put it before sessionCount, and one gives the level alone.
    static void StartLevel(const std::string& chaptername, const std::string& source, int level,
                           const std::string& eventname, int sessionCount);
    static void StartLevel(const std::string& chaptername, const std::string& source, int level,
                           const std::string& eventname, const std::string& tagText, int sessionCount);
    static void StartLevel(int level);
    // The level is a float here, where StartLevel takes an int, so a whole number is converted
    // silently at the call.
    static void StartLevelTest(float level);
    // The mode is reduced to a flag, so a caller can say single player or not; a special event has
    // no value of its own.
    static void LevelStart(bool isSinglePlayer, int level);
    // eventId stands before the level and eventName after it. Both are strings, so a swapped pair
    // still compiles.
    static void FTUE_Level(const std::string& eventId, int level, const std::string& eventName,
                           const std::string& action);
    static void CheckForGameplayCount();
    // result is taken by value, so a change made to it inside does not reach the caller. The two
    // amounts after it are both ints, coins first and diamonds second.
    static void SubmitLevel(float levelTotalSeconds, std::string result, int coinsRewarded, int diamondRewarded,
                            int totalSarsEaerned);
    static void AssetSubmitLevel();
    static void AssetSubmitOnceUsed();
    static void FreeAssetSubmit();
    static void Screen(const std::string& screen);
    static void DisplayThemeEndText(const std::string& theme, const std::string& title);
    static void LogDisplayEndScreen(const std::string& action, const std::string& buttonName);
    static void EndLevel(int level);
    static void TriggerReplay(const std::string& source);
    static void TriggerNext(const std::string& source, int levelNumbder);
    // AbondenLevel and AbandonLevel are two separate operations despite the near-identical names:
    // this one takes an action and asset text, the other a level number.
    static void AbondenLevel(const std::string& action, const std::string& a_Assets);
    static void AbandonLevel(int level);
    // Hands the comma-separated applied items to the level context, reports them and resets it.
    static void AssetAbandonLevel(const std::string& assets);
    static void StartGame();
    // Returns nothing in spite of its name, as do GetCanvasState, GetVideoWatchedCount and
    // GetInterstitialTimer; none of them can be used to read a value.
    static void GetSessionCount();
    static void TriggerGetUser(const std::string& user);
    static void RetentionEvent(int dayCount);

    // --- Styling screen ---
    static void IngameButton(MyGame::Category category);
    // Serves taps that are named by text and have no MyGame::Category value to pass.
    static void IngameButton(const std::string& tapType);
    static void SelectCategory(const std::string& canvasName, const std::string& action, bool locked);
    // The unlocked text comes first and the locked text second; the types are the same, so the
    // compiler does not notice an exchange.
    static void GetCanvasState(const std::string& Unlocked, const std::string& locked);
    static void TapClear(const std::string& canvasName);
    // The item is described as category, type, name after the action, the same order
    // displayHijabPopup uses. All four are strings, so only the order tells them apart.
    static void TapClosetItem(const std::string& action, const std::string& itemCategory, const std::string& itemType,
                              const std::string& itemName);
    static void TriggerFTUECloset(GameAction action, const std::string& buttonName);
    static void Preview();
    // scoreBoard in the caller's enumeration order (category name, score).
    static void DisplayStyleScore(const std::string& action, const std::vector<std::pair<std::string, int>>& scoreBoard,
                                  const std::string& buttonTap, int itemCount);
    static void ScoreSlider(const std::string& action);
    static void InCompleteMandatoryItem(const std::string& selectedItem, const std::string& unselectedItem);
    static void DisplayToastPopup(const std::string& unselectedCanvas);
    static void IncorrectItemPopupSeen(const std::string& assetId);
    // The action is a flag here, and in DisplayRateUs, where many neighbours take it as text. A
    // string literal passed by habit would convert to true without an error.
    static void IncorrectItemPopupAction(bool action, const std::string& assetID);
    static void displayHijabPopup(const std::string& action, const std::string& item_category,
                                  const std::string& item_type, const std::string& item_name);
    static void Restyle(const std::string& assests);
    static void InitalRestyleMP(const std::string& assests);
    static void InitalRestyleSP(const std::string& assests);
    static void TriggerBackPopup(const std::string& action);
    static void displayAbandonPopup(const std::string& action, const std::string& buttonName,
                                    const std::string& buttonTap);
    static void pauseEvents(const std::string& action, const std::string& button_tap, const std::string& producd_id);
    static void LogZoomFeatureAccess(GameAction action);
    static void TapCameraButton();
    static void ShareEvent(const std::string& source);
    // Multiplayer buy-time and time-up family.
    static void timerAlert(const std::string& eventName, const std::string& action);
    static void BuyTimePopup();
    static void TimeUpPopup();
    // Reports the extra time bought for AdditionalMultiplayerTimeCost coins (bought or
    // earned by the spend rule); spends nothing itself.
    static void BuyTime();
    static void BuyTimeViaVideo(int videoCount, bool isUnlockAttempt);
    // The body is empty, so a call evaluates its arguments and reports nothing. DoubleCoins,
    // WatchVideoForNoAds and FeedBack behave the same way.
    static void Assets(const std::string&, const std::string&, int, bool, bool) {}

    // --- Item and chapter unlocks ---
    static void InSufficentCurrency(const std::string& itemType, const std::string& category,
                                    const std::string& itemName, bool shown, CurrencyType currencyType,
                                    const std::string& type, const std::string& source);
    // The parameter list is exactly that of InSufficentCurrency, so the name alone separates the
    // two reports and a call to the wrong one compiles.
    static void SufficentCurrency(const std::string& itemType, const std::string& category, const std::string& itemName,
                                  bool shown, CurrencyType currencyType, const std::string& type,
                                  const std::string& source);
    // The second and third arguments pick the overload. A string literal in third place converts
    // to bool in preference to std::string, so TapVideoButton("tap", true, "x") selects the
    // version with two flags. Pass a std::string object when the button name is meant.
    static void TapVideoButton(const std::string& action, CurrencyType type, const std::string& buttonName);
    static void TapVideoButton(const std::string& action, bool isCoin, const std::string& buttonName);
    static void TapVideoButton(const std::string& action, bool isCoin, bool isSufficentTray);
    // The three flags at the end run locked, hot, perfect. They share one type, so calls are
    // easier to check when each is a named variable.
    static void TapItemButton(const std::string& buttonName, const std::string& asset_id,
                              const std::string& item_category, const std::string& currencyType, bool isLocked,
                              bool isHot, bool isPerfect);
    static void AssetsUnlockSpecific(const std::string& assetId, const std::string& itemName, int unlockAmount,
                                     CurrencyType currencyType, std::string itemType);
    static void UnlockItemFree(const std::string& itemCategory, const std::string& itemName);
    // isOnline is true when there is a connection, the opposite sense of isOffline in
    // SpecialEventUnlock; a value handed from one to the other has to be negated.
    static void UnlockChapterPopup(const std::string& chapterName, bool isOnline);
    static void UnlockChapter(const std::string& chapterName, int nextLevel);
    static void unlockChapterButton(const std::string& action, const std::string& buttonName);
    static void LogUnlock_chapter(const std::string& itemName);

    // --- Item unlock by video ---
    static void AssetUnlockByVideo(int totalVideoCount, int videoSeen, int videoCount, bool isUnlockAttempt,
                                   const std::string& itemType, const std::string& itemName, bool isOnceTimeBuyOn);
    // The counts are laid out differently from AssetUnlockByVideo. Here the total, the watched and
    // the discount count lead, and two more counts stand between the item type and the item name.
    static void IngameVideoUnlockItem(int totalCount, int watched, int DiscountCount, const std::string& itemType,
                                      int rvInterestatialCount, int rvVideoCount, const std::string& itemName,
                                      bool isOnceTimeBuyOn);

    // --- Advertising ---
    static void TriggerAdsEvents(AdType adType, AdStatus status);
    static void GetVideoWatchedCount(int videoCount);
    static void GetInterstitialTimer(const std::string& placementId, int timer);
    // Placement, location, action is the order shared with TriggerAdNotFoundEvents and
    // TriggerNoInternetEvents. TriggerSearchForAdsTryAgianEvents puts the action first and takes
    // no location, so arguments cannot be copied across as they stand.
    static void TriggerSearchForAdsEvents(const std::string& placement, const std::string& location,
                                          const std::string& action);
    static void TriggerSearchForAdsTryAgianEvents(const std::string& action, const std::string& placement);
    static void TriggerAdNotFoundEvents(const std::string& placement, const std::string& location,
                                        const std::string& action, int count);
    static void TriggerNoInternetEvents(const std::string& placement, const std::string& location,
                                        const std::string& action);
    static void DisplayAdsStartingSoon(const std::string& action, int count_coins, int count_diamonds);
    // The one reporting operation that hands a result back; the others return void. Each argument
    // has its own scoped enumeration, so a call with them in the wrong order does not compile.
    static bool LogInGameAction(GameScreen source, GameItemCategory category, GameAction action);
    static void RewardsByWatchVideo(const std::string& rewardType, int eventType, int reward, int coinsEarned,
                                    int diamondEarned, int multiplier);
    static void ResetGiftByVideo(int eventType);
    // Takes the arguments of RewardsByWatchVideo with the action inserted before the multiplier.
    static void RewardMultiplier(const std::string& rewardType, int eventType, int reward, int coinsEarned,
                                 int diamondEarned, const std::string& action, int multiplier);
    static void DoubleCoins(const std::string&, int, int) {}
    static void WatchCombinedAdsCount(int rewardAdsWatched, const std::string& action);
    static void WatchRewardsAdsCount(int rewardAdsWatched);
    static void WatchVideoForNoAds(int, const std::string&, bool) {}
    static void AdValueEvent(const std::string& ad_unit, float revenue, const std::string& precision,
                             float lifetime_revenue, const std::string& placement_id);
    // Repeats the argument list of AdValueEvent with a count in front and three revenues behind
    // it, in the order banner, interstitial, rewarded. Those three are adjacent floats, so an
    // exchange goes unnoticed by the compiler.
    static void LTVCohortEvents(int count, const std::string& ad_unit, float revenue, const std::string& precision,
                                float lifetime_revenue, const std::string& placement_id, float banner_revenue,
                                float interstitial_revenue, float rewarded_revenue);

    // --- Store, offers, rewards, promotions ---
    static void IAPGet(const std::string& iapName, const std::string& productId, const std::string& priceStr,
                       const std::string& source, const std::string& tagText, bool limitedTime,
                       const std::string& sourceType);
    // The product id comes before the purchase name here, while IAPGet takes the name first. Both
    // are strings, so a call copied from one to the other compiles with the two exchanged.
    static void IAPBuy(int coins, const std::string& productId, const std::string& iapName, bool isValid,
                       const std::string& priceStr, const std::string& source, const std::string& tagText,
                       bool limitedTime, const std::string& sourceType);
    static void upsell_popup_shown();
    static void OOCPopupShown(const std::string& source, bool iapWithVideo);
    static void UpsellPopup(const std::string& actionType, const std::string& promotionType,
                            const std::string& currentIAPName, const std::string& imageLink, int appearanceCounter);
    static void TotalCoinsEarned(const std::string& kind, int coinsRewarded);
    // rewardType carries the whole list, one entry per reward, and not a single kind of reward.
    static void DisplayDailyReward(const std::string& action, const std::vector<DailyRewardEntry>& rewardType,
                                   const std::string& source);
    static void TapScreenButton(const std::string& source, const std::string& buttonName);
    static void DisplayDiamondUpdate(const std::string& action);
    // The action leads here and in DisplayClaimReward, whereas SelectGiftBox, ClaimFreeGiftBox and
    // WatchRewaredVideoEndScreenGift start with the content name.
    static void OpenGiftBox(const std::string& action, const std::string& contentName, int level);
    static void SelectGiftBox(const std::string& contentName, const std::string& giftType);
    static void ClaimFreeGiftBox(const std::string& contentName, int coins);
    static void WatchRewaredVideoEndScreenGift(const std::string& contentName, int itemcounts, const std::string& type,
                                               bool freeGift);
    static void DisplayClaimReward(const std::string& action, const std::string& contentName, int diamonds);
    static void PNSLocalNotification(const std::string& type, const std::string& header, const std::string& message,
                                     float seconds);
    static void DisplayPromotions(const std::string& action, const std::string& campaign);
    static void TapPromotions(const std::string& action, const std::string& campaign);

    // --- Menus, popups, first-time flow, settings ---
    static void SelectContent(const std::string& contentType, const std::string& source,
                              const std::string& contentName);
    // The item name stands before the source here; in SelectContent the source comes before the
    // content name.
    static void LogSelectContent(const std::string& state, const std::string& itenName, const std::string& source,
                                 int position, const std::string& action);
    // Like LevelStart, this takes the mode as a flag that separates single player from everything
    // else.
    static void FTUE_ChapterName(bool isSinglePlayer);
    static void FTUE_Tap(const std::string& eventName, const std::string& source);
    static void FTUE_AdPermission();
    static void GDPR_Popup(const std::string& eventName, const std::string& eventType);
    static void Tutorial(int number, const std::string& action);
    static void LogWhatsNewPopup(const std::string& action, const std::string& buttonname);
    static void DisplayCommonPopup(const std::string& popupType);
    static void Display_No_Internet_Start(const std::string& source, const std::string& action, int status,
                                          const std::string& buttonName);
    static void TriggerDiskSpaceFullEvent(const std::string& action, const std::string& source);
    static void OnTrousseauPopup(const std::string& action);
    static void OnTrousseauPopupWithButtonName(const std::string& action, const std::string& btn_name);
    static void TriggerAssetBundleIssue(const std::string& action);
    static void TriggerOpenSettingsEvent(const std::string& action);
    static void DisplayLanguage(const std::string& action);
    // The newly selected language comes first and the current one second. They share a type, so
    // exchanging them would report the change backwards without a compile error.
    static void DisplayLanguage(MyGame::Languages languageSelected, MyGame::Languages currentLanguage,
                                const std::string& action);
    static void openProfile(const std::string& source, const std::string& action);
    static void TapProfile(const std::string& source);
    static void ProfileTapMylooks(GameMode gameMode, GameAction action);
    static void DisplayInsta(const std::string& source, const std::string& placement);
    static void DisplayCustomRateUsPopup(const std::string& action, const std::string& button_name, int count,
                                         const std::string& source);
    static void DisplayRateUs(bool action);
    static void RateUsAction(const std::string& actionType);
    // The source type precedes the action here, and FeedbackAction takes them the other way round.
    // The three ratings in the middle are plain ints in the order graphics, language levels,
    // outfit.
    static void DisplayFeedback(const std::string& sourceType, const std::string& action, int rate_the_graphics,
                                int rate_language_levels, int rate_the_outfit, const std::string& user_review);
    static void FeedbackAction(const std::string& actionType, const std::string& sourceType);
    static void FeedBack(const std::string&, const std::string&) {}
    static void TriggerCameraPermission(const std::string& action);
    static void LogAttPopupDisplay(const std::string& action, const std::string& buttonName, int sessionCount,
                                   const std::string& source);
    // Has the same parameters as LogAttPopupDisplay, so the two calls differ in name alone.
    static void LogAttPopupNative(const std::string& action, const std::string& buttonName, int sessionCount,
                                  const std::string& source);
    static void LogAttDeny(const std::string& source);

    // --- Special events ---
    // eventCount: the number of events in the selection screen's list.
    static void DisplaySpecialEventSelectScreen(int eventCount, const std::string& status);
    // For callers that hold the records themselves and not just their number; an event is
    // identified in a record by its eventId alone.
    static void DisplaySpecialEventSelectScreen(const std::vector<SpecialEventRecord>& list, const std::string& status);
    static void TapSpecialEventSelectScreen(int index, const std::string& status);
    // Shares its argument list with TriggerLevelSelectBack, so the compiler cannot tell when the
    // wrong one of the two is called.
    static void TriggerLevelSelectBackSelectSpecialevnt(const std::string& source, bool isButton);
    // The action is free text and comes last, where LogSpecialEventLockPopup and
    // LogSpecialEventContentDownload take a GameAction first.
    static void LogDisplaySpecialEvent(const std::string& state, const std::string& status,
                                       const std::string& specialEventName, const std::string& action);
    static void LogSpecialEventLockPopup(GameAction action, const std::string& state, const std::string& source,
                                         const std::string& buttonName, const std::string& specialEventName);
    static void LogHowToPlay(bool isFTUE, GameAction action, const std::string& buttonName,
                             const std::string& specialEventName, GameScreen source);
    static void LogSpecialEventContentDownload(GameAction action, const std::string& contentState,
                                               const std::string& bundleId, const std::string& specialEventName);
    // The total comes before the collected stars, and both are floats: 30 possible with 12
    // collected is passed as 30, 12.
    static void LogSpecialEventLevelSelect(GameAction action, const std::string& buttonName, float totalStar,
                                           float collectedStar, const std::string& specialEventName);
    static void LogDisplaySpecialEventReward(GameAction action, const std::string& buttonName, int coins, int diamonds);
    // The screen comes first and the action last. They are different scoped enumerations, so
    // exchanging them is a compile error.
    static void DisplaySuperPrizePopup(GameScreen source, const std::string& buttonName, GameAction action);
    static void LogDisplayCongratulationPopup(const std::string& action, const std::string& itemType,
                                              const std::string& itemName, const std::string& source,
                                              const std::string& buttonName, const std::string& specialEventName);
    static void SpecialEventUnlock(const std::string& source, const std::string& itemType,
                                   const std::string& itemCategory, const std::string& spentType, int counts,
                                   const std::string& currencyType, bool isOffline);

    // Static state back to its start values (tests).
    static void ResetForTests();
};
