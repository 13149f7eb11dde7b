/*
 * Defines two macros and no types or objects: a link prefix and a list that calls its argument X
 * once per entry, from top to bottom. A user writes its own three-argument macro, passes it as X
 * and gets a member, a JSON key or an accessor for each entry, so these uses cannot drift apart.
 * Nothing is included here, so the type word String must mean something wherever an expansion
 * keeps it. The prefix joins the file names through adjacent string literals, so it must stay a
 * plain literal and be defined wherever the list is expanded.
 */
#pragma once
// The one list of the tunables record's stored fields, in declaration order (the key order
// of "GameData.bin"): X(type, name, initial value). The record struct, its JSON form and
// the settings facade are generated from it.
// The picture links point at the content server; remote configuration replaces them.
#define QLN_PROMO_IMAGE_BASE "https://content.lookduel.example/ios_promo/ingame_promos/contesting/pmk/"

// To add a setting, add one X line and keep the trailing backslash on every line but the last. A
// // comment between entries would swallow the rest of the list, because lines are joined before
// comments are removed. Commas separate the three arguments, so a value may hold one only inside a
// string literal; the raw JSON default is a single token and passes whole. Names serve as stored
// keys, so keep their spelling, accented letter included: a renamed entry no longer matches the
// value saved under its former name. Moving an entry changes the declaration order too.
#define QLN_GAME_DATA_FIELDS(X)                                                        \
    X(int, InGameCoin, 2000)                                                           \
    X(int, InGameDiamond, 2)                                                           \
    X(int, DiamondRange, 3000)                                                         \
    X(int, PreviewGreyButtonActive, 1)                                                 \
    X(int, MultiplayerUnlockCost, 10000)                                               \
    X(int, MultiplayerUnlockViaLevel, 2)                                               \
    X(int, SinglePlayeUnlockCost, 0)                                                   \
    X(int, SinglePlayeUnlockViaLevel, 0)                                               \
    X(int, ShowScoreInScoreCard, 0)                                                    \
    X(int, VotingUnlock, 500)                                                          \
    X(int, WinnerUnlock, 0)                                                            \
    X(int, ShowUnlockPopup, 0)                                                         \
    X(bool, ShowRemoveAdOfferMessage, true)                                            \
    X(int, PopupSessionCount, 5)                                                       \
    X(int, LevelBonus, 0)                                                              \
    X(int, BonusIncrement, 50)                                                         \
    X(int, WinnerUnlockViaMultiplayer, 1)                                              \
    X(int, MultiplayerTimer, 150)                                                      \
    X(int, AdditionalMultiplayerTimeCost, 50)                                          \
    X(int, AdditionalMultiplayerSeconds, 60)                                           \
    X(float, RewardIntervalTime, 0.117f)                                               \
    X(int, BridalPerksVideoCount, 2)                                                   \
    X(float, BridalPerksCoinsIntervalTime, 14400.0f)                                   \
    X(float, BridalPerksDiamondsIntervalTime, 21600.0f)                                \
    X(String, BridalPerksDiamondsRandomValues, "2,2,2")                                \
    X(String, BridalPerksCoinsRandomValues, "1000,1000,1000")                          \
    X(int, AppFeedBackLevel, 6)                                                        \
    X(int, RemoteConfigCacheSeconds, 180)                                              \
    X(int, Default_MP_LevelsUnlocked, 1)                                               \
    X(int, InterstitialTimer, 90)                                                      \
    X(int, ĚndscreenInterstitialTimer, 60)                                             \
    X(int, RewardInterstitialInterval, 150)                                            \
    X(int, DefaultLevelsUnlocked, 1)                                                   \
    X(int, IngameInterstitial, 1)                                                      \
    X(String, RewardCoinMultiplierList, "1.0,1.0,1.0")                                 \
    X(String, RewardDiamondPerScore, "0,0,0,0,0,0,0,0,1,2")                            \
    X(String, RewardDoubleSequenceAndroid, "2,2,3,2,2,3,2")                            \
    X(String, RewardDoubleSequenceiOS, "2,2,2,2,2,2,2")                                \
    X(int, BonusMultiplier, 1)                                                         \
    X(int, PromoteUpsellCoinpack, 1)                                                   \
    X(int, ResponseTimeForMultiplayer, 20)                                             \
    X(String, RewardBoxCoinList, "100,150,200,250,300")                                \
    X(String, RewardBoxDiamondList, "1,1,1,1,1")                                       \
    X(String, ScoreCardList, "0,6,8")                                                  \
    X(String, sufficientButton, "0," QLN_PROMO_IMAGE_BASE "green_button_revised.png")  \
    X(String, iapFrame, "0," QLN_PROMO_IMAGE_BASE "Store_box_background_v1.png")       \
    X(String, inSufficientToggleDeficit, "1")                                          \
    X(String, MandatoryItems, "dress,top,bottom,shoes")                                \
    X(int, WatchVideoButtonPosition, 1)                                                \
    X(int, LowEndDeviceEventCount, 25)                                                 \
    X(float, LatestVersioniOS, 1.2f)                                                   \
    X(float, LatestVersionAndroid, 2.8f)                                               \
    X(int, IdleFocusTime, 60)                                                          \
    X(String, EndScreenAlsoPlay, "")                                                   \
    X(String, VideoPAVU, R"({"1":{"image_url":"https://content.lookduel.example/promo/video_pavu_sample.mp4","click_url":"https://play.lookduel.example/store/apps/details?id=com.quilloran.Pirouelle","campaign":"pirouelle_video_in_vlr_android"}})") \
    X(float, DOWNLOAD_TIMEOUT, 30.0f)                                                  \
    X(int, APP_RATER_LEVEL, 3)                                                         \
    X(int, HandleOutfitUnlockByViedo, 0)                                               \
    X(int, HandleUseOnceUnlock, 1)                                                     \
    X(int, ShowWatchVideoSD, 1)                                                        \
    X(int, ShowWatchVideoMP, 1)                                                        \
    X(int, SortHAndP, 1)                                                               \
    X(float, BotScoreDataVersion, 1.0f)                                                \
    X(float, LockItemCoinDataVersion, 1.0f)                                            \
    X(float, CoinMultiplierDataVersion, 1.0f)                                          \
    X(float, MultiplayerScoreMappingDataVersion, 1.0f)                                 \
    X(float, SinglePlayerLevelOrderDataVersion, 1.0f)                                  \
    X(float, MultiplayerCoinMultiplierDataVersion, 1.0f)                               \
    X(float, ScoreMultiplierDataVersion, 1.0f)                                         \
    X(float, MultiplayerScoreMultiplierDataVersion, 1.0f)                              \
    X(float, OutfitCategoryDataVersion, 1.0f)                                          \
    X(float, SpecialEventDataVersion, 1.0f)                                            \
    X(float, MultiplayerOutfitCategoryDataVersion, 1.0f)                               \
    X(float, StorePositionDataVersion, 1.0f)                                           \
    X(bool, ToastGetItemByVideo, false)                                                \
    X(bool, showUpdateScenarioPopup, false)                                            \
    X(int, EndScreenDiamondIndex, 0)                                                   \
    X(int, EndScreenCoinIndex, 0)                                                      \
    X(int, StoreWatchVideoRewardCoin, 1000)                                            \
    X(int, StoreWatchVideoRewardDiamond, 1)                                            \
    X(float, UseOnceVideoConveter, 6.0f)                                               \
    X(int, FreeVideoOwnSeconds, 86400)                                                 \
    X(int, RewardedInterstitial, 1)                                                    \
    X(float, LookingForAdTime, 30.0f)
