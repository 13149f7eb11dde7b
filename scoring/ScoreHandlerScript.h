#pragma once
// The result screen ("ScoreScene"): decides what the finished level pays, credits and
// saves it at once (the reveal only shows it, so leaving mid-reveal loses nothing), plays
// the reveal, offers the rewarded-video multiple, and leads to the next level, a replay,
// the level list or the hub. The data layer sees its instance, its back action and the
// no-ads progress label.
//
// What the screen reads: GameDatas::gameMode, contestId (EventCount in multiplayer),
// myCurrentScore and botScore (set by the submission before "ScoreScene" loads), and
// QLNGameConstants::levelStartTime (set by the styling screen) for the level's duration.
//
// Prompts, once the reveal and its records are over (HandlePrompts), in this order:
//   1. the rate-us panel, when it is due (never rated from it, the levels completed in both
//      modes are above 0 and equal APP_RATER_LEVEL or APP_RATER_LEVEL + 2, and at least two
//      levels were completed since it was last decided); nothing else opens then;
//   2. otherwise the notification opt-in (more than 3 style-diary levels, notifications off);
//   3. then the multiplayer unlock (single player, not yet unlocked, LevelsPlayed reached
//      MultiplayerUnlockViaLevel) with its achievement, else the style-diary unlock.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "rewards/RewardCollection.h"
#include "engine/Routine.h"
#include "core/GameVariables.h"
#include "core/SpecialEventProgression.h"
#include "scoring/ResultPayout.h"
#include "ui/ScreenPresence.h"

class CurrencyTransactionAnim;
class EndScreenOffer;
class RateUsPopup;

namespace engine {
class GameObject;
class Label;
class Image;
class Button;
class CanvasGroup;
}  // namespace engine

class ScoreHandlerScript : public engine::Component {
public:
    static inline ScoreHandlerScript* instance = nullptr;
    static inline bool isSetting = false;
    static constexpr const char* kTag = "[ScoreHandlerScript:] ";
    static constexpr const char* kGracePlayPanel = "GracePlayPanel";
    static constexpr int kStars = 10;
    static constexpr const char* kInGameScoreSuffix = SpecialEventProgression::kInGameScoreSuffix;
    static constexpr const char* kSource = "levelEnd";
    // The result screen's line when saves are refused for want of space.
    static constexpr const char* kNoSpaceNoteKey = "payout_kept_until_space";
    static constexpr const char* kClaimTagInvoke = "UpdateClaimTag";
    static constexpr float kClaimTagDelay = 0.1f, kClaimTagPeriod = 0.5f;
    // The store link of the sister game that the promotion button opens.
    static constexpr const char* kPavuClickURL =
        "https://content.lookduel.example/promo/pavu?utm_source=lookduel&utm_medium=levelend&utm_campaign=endscreen";

    // What starts the chosen level (the level context's StartLevel; tests replace it).
    static inline std::function<void()> startLevel;
    // The progression of the special event being played (the special-event manager's
    // current one; tests replace it).
    static inline std::function<SpecialEventProgression*()> currentProgression;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    // The back key goes to the back-key dispatcher (which calls HandleBackButton).
    virtual void onBackPressed();
    // Redraws the title and the offer caption in the current language.
    virtual void OnLanguageChanged();
    // The no-ads progress label's text, refreshed after every paid video.
    std::string videoNoAds;
    int videoNoAdsRefreshes = 0;
    // A paid video counted towards the ad-free state: the no-ads progress is refreshed.
    void OnNoAdsVideoCounted() { ++videoNoAdsRefreshes; }

    // --- payout ---
    // Computes the level's payout, records the finished level and credits coins and
    // diamonds (bonus included) with a save. Runs once per screen; later calls do nothing.
    void DecidePayout();
    // The payout as reward entries: diamonds first when above 0, then coins when above 0.
    static std::vector<QLN::DailyRewards::RewardType> GetRewardList(int coinValue, int diamondValue);
    const ResultPayout::Amounts& Amounts() const { return m_amounts; }
    bool PayoutDecided() const { return m_payoutDecided; }
    int m_coinsRewarded = 0, m_diamondRewarded = 0;
    int multiplayerCoinsRewarded = 0, winningBonusCoin = 0, winningBonusDiamonds = 0;
    int rewardSequenceCount = 2;

    // --- multiplier video ---
    void doubleCoins();
    void WatchVideo();
    // The video's reward: credits (N - 1) times the level's reward and saves, once per screen.
    void RewardDoubleCoins();
    bool MultipleClaimed() const { return m_multipleClaimed; }

    // --- reveal ---
    bool isAnimationPlaying = true;
    bool skipAnimation = false;
    std::string titleTextKey;
    // The bonus panel's clips, played against a bot when the player won.
    static constexpr const char* kRewardsPanelIn = "RewardsPanelInAnim";
    static constexpr const char* kRewardsPanelOut = "RewardsPanelOutAnim";
    // The clips of the bonus panel played on this screen, in order.
    std::vector<std::string> bonusClipsPlayed;
    // The rewards panel's resting height (its local y), kept when the screen opens.
    float m_firstPanelYPos = 0;
    // The offer button's endless pulse is running.
    bool IsPulsing() const { return m_pulsing; }
    // The title key: sub-category, "_", the pose's part before "_", "_resultText_", band.
    static std::string TitleKey(const std::string& subCategory, const std::string& pose, int rounded);
    // The offer caption: the multiple ("2x") in the format's {0}, in the Latin face inside Hindi.
    static std::string OfferCaption(std::string format, int multiple, bool hindi);
    // A collect panel's multiplied flies have all landed: the offer shows its claimed state
    // and the bonus panel goes (the value is not used).
    void MultiplyAnimComplete(int value);
    // One of the styling tunes, looping; waitforsound does the same half a second later.
    // The reveal plays neither.
    void PlayRandomSound();
    engine::Routine waitforsound();

    // The screen's widgets, set by the scene builder (any may be missing in a test scene).
    struct Widgets {
        // Hidden while input is blocked (taps reach nothing on the main panel).
        engine::CanvasGroup* eventSystem = nullptr;
        engine::GameObject* scorePanel = nullptr;  // fades in (CanvasGroup)
        engine::Label* scoreText = nullptr;
        engine::Label* titleText = nullptr;  // localised (TextLocalize)
        // The look just played: it stands on the stage from the first frame and steps into
        // its place in the score card as the rewards come in.
        engine::GameObject* look = nullptr;
        engine::Vec2 lookOnStage{0, 0}, lookInCard{0, 0};
        float lookOnStageScale = 1, lookInCardScale = 1;
        engine::Image* stars[kStars] = {};             // the fill of each star, enabled as it is reached
        engine::GameObject* starEffects[kStars] = {};  // a sparkle per star
        // The panel holding the rewards: it starts low and rises to its resting height once
        // the rewards have reached the header.
        engine::GameObject* firstPanel = nullptr;
        float firstPanelDrop = 0;  // how far below its rest it starts
        engine::GameObject* rewardsPanel = nullptr;
        engine::Label* rewardCaption = nullptr;  // slides in from the left
        engine::GameObject* coinRewardPanel = nullptr;
        engine::GameObject* diamondRewardPanel = nullptr;
        engine::Label* coinRewardText = nullptr;
        engine::Label* diamondRewardText = nullptr;
        engine::GameObject* coinRewardIcon = nullptr;
        engine::GameObject* diamondRewardIcon = nullptr;
        // With no space for saves: the payout is kept only until space is found.
        engine::Label* noSpaceNote = nullptr;
        // The winning bonus against a bot, brought in and out by its two clips.
        engine::GameObject* bonusPanel = nullptr;
        engine::Label* coinBonusText = nullptr;
        engine::Label* diamondBonusText = nullptr;
        engine::GameObject* coinBonusIcon = nullptr;
        engine::GameObject* diamondBonusIcon = nullptr;
        // The coin and diamond flies (bonus to reward, reward to header).
        CurrencyTransactionAnim* coinFly = nullptr;
        CurrencyTransactionAnim* diamondFly = nullptr;
        // Where the rewards fly to: the header's coin and diamond counters.
        engine::GameObject* totalCoinPanel = nullptr;
        engine::GameObject* totalDiamondPanel = nullptr;
        engine::GameObject* multiplyPanel = nullptr;
        engine::Image* multiplyFill = nullptr;       // the offer panel's fill (fillAmount)
        engine::GameObject* multiplyMask = nullptr;  // clips the offer panel's art to the fill
        engine::GameObject* shine = nullptr;         // the light sweeping the claim button
        engine::Label* caption = nullptr;            // turns in about its horizontal axis
        engine::Label* multipliedCoinText = nullptr;
        engine::Label* multipliedDiamondText = nullptr;
        engine::GameObject* multipliedCoinPanel = nullptr;
        engine::GameObject* multipliedDiamondPanel = nullptr;
        engine::Button* claimButton = nullptr;  // grows in, then pulses
        engine::GameObject* claimedPanel = nullptr;
        // Over the claimed offer: "reward doubled" or "reward tripled", by the multiple.
        engine::Label* m_rewardMultiplyText = nullptr;
        engine::GameObject* giftBoxArea = nullptr;  // fades in before the buttons (CanvasGroup)
        engine::GameObject* buttonsPanel = nullptr;
        // Turned in one after another about their horizontal axis.
        engine::Button* feedbackButton = nullptr;
        engine::Button* homeButton = nullptr;
        engine::Button* levelSelectButton = nullptr;
        engine::Button* replayButton = nullptr;
        engine::Button* nextButton = nullptr;
        engine::Label* headerCoins = nullptr;
        engine::Label* headerDiamonds = nullptr;
        // Made interactive once the navigation buttons have turned in.
        engine::Button* profileButton = nullptr;
        engine::Button* settingsButton = nullptr;
        engine::Button* coinsHudButton = nullptr;
        engine::Button* diamondsHudButton = nullptr;
        engine::GameObject* promoPanel = nullptr;  // fades in last (CanvasGroup)
        engine::GameObject* claimTag = nullptr;    // kept up to date by UpdateClaimTag
        engine::GameObject* internalAppRater = nullptr;
        RateUsPopup* appRater = nullptr;          // the store-style rate-us popup
        engine::GameObject* mainPanel = nullptr;  // hidden while appRater is up
        // The cover shown while the next or replayed level is being prepared; hidden when the
        // content downloader's scene has loaded.
        engine::GameObject* loadingPatch = nullptr;
        // While it is showing and the content is downloaded, the styling screen loads.
        engine::GameObject* loadingPopup = nullptr;
        EndScreenOffer* endScreenOffer = nullptr;  // redrawn on a language change
    } ui;

    // --- navigation ---
    void OnClickNextButton();
    void onClickReplay();
    void OnClickLevelSelectionButton();
    void onClickStyleDiary();
    void onClickStyleEvent();
    void onClickSpecialEvent();
    // The next special-event level: the event's level list, as the special-event button does.
    void LoadSpecialEventNextLevel();
    void onClickHome();
    void HandleBackButton();
    // From the special-event locked popup over this screen: continue in the style diary, or in
    // multiplayer, at the level after the mode's last completed one.
    void LoadStyleDiaryNextLevel();
    void LoadMPNextLevel();
    // The per-frame hook (loading popup) and the scene-loaded hook (loading cover).
    void DoUpdate();
    void SceneLoaded(const std::string& sceneName);
    bool IsNextTapped = false, IsReplayTapped = false;

    // --- side screens and the promotion button ---
    void openStore();
    void openProfile();
    void openFeedBack();
    void onClickSettingBtn();
    void Pavu();
    std::string pavuClickURL = kPavuClickURL;

    // --- claim tag ---
    // Shows the tag exactly when no reward is ready by video or by interval and rewards can
    // be unlocked by video. Runs 0.1 s after the screen is enabled, then every 0.5 s.
    void UpdateClaimTag();

    // --- prompts ---
    // The prompts that open once the reveal is over (order in the header comment).
    void HandlePrompts();
    void showAppRater();
    // Counts a rate-us prompt for the first three days since install.
    void showAppRator();
    void OnPressRateNow();
    // 1 close, 2 later, 3 device back.
    void OnClickLaterOrCloseRateUs(int Button_No);
    void onRemindLaterClick();
    void InitPNSPopup();
    void InitUnlockChapter();
    bool isAppRaterShown = false;
    // Seconds from the styling screen's start to this screen's start (0 when unknown).
    float levelSeconds = 0;

private:
    engine::Routine Opening();
    engine::Routine BeginAnimation();
    void PrepareAnimation();
    engine::Routine StarAnimation();
    engine::Routine Fade(engine::GameObject* go, float perSecond);
    // Turns go about its horizontal axis from `from` to `to` degrees in seconds, after delay.
    engine::Routine TurnX(engine::GameObject* go, float from, float to, float seconds, float delay = 0);
    engine::Routine doScale();
    void PlayBonusClip(const char* clip);
    // Flies amount pieces from one point to a header counter whose number counts from `from`.
    void FlyToHeader(CurrencyTransactionAnim* fly, CurrencyType type, int amount, engine::Label* counter, int from,
                     engine::GameObject* start, engine::GameObject* end, float flightSeconds);
    engine::Routine WaitForFlies();
    void SetOfferFill(float fill);
    engine::Routine TallyCoins(int from, int to, float inTime, engine::Label* text);
    engine::Routine RewardAnimation();
    // Moves the look from the stage into its place in the score card.
    void LookIntoCard();
    engine::Routine RewardMultiplierAnimation();
    engine::Routine NavigationButtonsAnimation();
    engine::Routine PromotionAnimation();
    engine::Routine RewardMultiplyAnimation();
    void EndOfRevealRecords();
    void ModeRecords();
    // A special-event level's stars go to its progression (kept when at least the level's
    // best), and the stars still to show on the level list to a preference.
    void RecordSpecialEventStars();
    void HandleScoreTitleLocalisationText();
    void SetOfferCaption();
    static void SwitchFont(engine::Label* label);
    void ShowHeader(int coins, int diamonds);
    bool GraceBlocked(int levelIndex);
    // The steps of Next for the mode; false when the level is not to start.
    // alwaysAdvance: the index was just set from the completed count, so it moves on at once
    // and the screen's once-only mark is left alone.
    bool NextStyleDiary(bool alwaysAdvance);
    bool NextMultiplayer(bool alwaysAdvance);
    void ShowLoadingPatch();
    void StartChosenLevel();
    void ClearNavigationFlags();
    // Every flag that tells the next scene which list to open.
    void ClearListFlags();
    void ReportHomeLevel(const std::string& action);
    void OpenLevelList();
    std::string VideoType() const;
    std::string InterstitialPlacement() const;

    // The analytics played-levels key of the mode and its value, sent at the end of the reveal.
    std::string m_playedKey = "events_played";
    int m_playedValue = 0;
    ResultPayout::Amounts m_amounts;
    bool m_payoutDecided = false;
    bool m_multipleClaimed = false;
    bool m_videoPending = false;
    bool m_pulsing = false;
    float m_captionRestX = 0;
    float m_bonusRestX = 0;
    bool m_bonusRestKnown = false;
    int m_sceneLoadedId = 0;
    bool m_gameplayRequested = false;
    ScreenPresence::Registration m_presence;
};
