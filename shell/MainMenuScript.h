#pragma once
// The main-menu hub: one button per mode with its lock overlays, the special-event tile,
// the currency header, and the popups that greet the player (consent, update, what's new,
// welcome back, upsell). Other screens test `instance` to know the hub is on screen and
// call its mode entries. Every scene reference may be missing; the hub then skips it.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui/ScreenPresence.h"

class CurrencyTransactionAnim;
class HeaderCoinHandler;
namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Label;
class Sprite;
}  // namespace engine

// Swaps the two main mode pictures and moves their parts when style events come first.
class ModeSceneImageHandler : public engine::Component {
public:
    // Entry 0: the default order, entry 1: the swapped order.
    std::vector<std::shared_ptr<engine::Sprite>> singlePlayerImage, MultiplayerImage;
    engine::Image *singlePlayer = nullptr, *multiPlayer = nullptr;
    engine::GameObject *singlePlayerLockedPanel = nullptr, *singlePlayerUnlockedPanel = nullptr,
                       *multiPlayerLockedPanel = nullptr, *multiPlayerUnlockedPanel = nullptr,
                       *singlePlayerText = nullptr, *multiPlayerText = nullptr;
    // false: the default pictures, nothing moves; true: the swapped pictures and positions.
    void FlipImage(bool isChanged);
};

// The style-events badge of the hub: the first one made is the instance; HandleMPPatch shows it.
class MultiplayerPromotion : public engine::Behaviour {
public:
    static inline MultiplayerPromotion* instance = nullptr;
    engine::GameObject* multiplayerPatch = nullptr;
    engine::Label* mp_text = nullptr;
    void HandleMPPatch();
    void Awake() override;
    void OnDestroy() override;
};

class MainMenuScript : public engine::Component {
public:
    static constexpr const char* kTag = "[MAINMENU:] ";
    static inline MainMenuScript* instance = nullptr;
    // The daily-rewards check is running; the what's-new popup waits for it.
    static inline bool checkDailyRewardCalled = false;
    // Preference set (and saved) once the welcome-back reward and old balance were applied.
    static constexpr const char* kWelcomeBackMigratedKey = "welcome_back_migrated";

    // Scene references.
    ModeSceneImageHandler* modeSceneImageHandler = nullptr;
    engine::GameObject *IAPUpsellPAVU = nullptr, *mainMenuPanel = nullptr, *updatePanel = nullptr,
                       *whatsNewPanel = nullptr;
    engine::GameObject *btnOffline = nullptr, *btnOnline = nullptr, *btnSpecialEvent = nullptr;
    engine::GameObject *offlineLockpatch = nullptr, *offlineUnlockpatch = nullptr, *onlineLockpatch = nullptr,
                       *onlineUnlockpatch = nullptr;
    engine::Image* playServicesButton = nullptr;
    std::shared_ptr<engine::Sprite> androidPlayServicesSprite;
    engine::GameObject *m_dailyRewardButton = nullptr, *m_rewardBlip = nullptr, *m_rewardTimerPanel = nullptr;
    engine::Label* m_rewardTimerText = nullptr;
    engine::GameObject* m_FTUETap = nullptr;
    // The hit testing of the hub's canvas: off while the offer popup is open over it.
    engine::CanvasGroup* _rayCaster = nullptr;
    engine::GameObject *m_devConsolePanel = nullptr, *m_devPanelButton = nullptr, *m_devDailyRewardButton = nullptr;
    // The special-event tile.
    engine::Label *m_specialEventTitleText = nullptr, *m_specialEventActualTitleText = nullptr,
                  *m_specialEventTimerText = nullptr, *specialEventunlocksAt = nullptr;
    engine::GameObject *lockedSpecialEvent = nullptr, *playNowButtonSpecialEvent = nullptr, *nextSpecialEvent = nullptr;
    engine::Button* specialEventButton = nullptr;
    engine::Image *specialEventBg = nullptr, *specialEventModel = nullptr;
    // The welcome-back popup.
    engine::GameObject* m_welcomePopupUpdateSceneario = nullptr;
    engine::Label *welcomeCoinText = nullptr, *welcomeDiamondText = nullptr;
    engine::GameObject *coinImage = nullptr, *diamondImage = nullptr;
    engine::Button* continueButton = nullptr;
    CurrencyTransactionAnim *m_currencyTransactionAnim_Coin = nullptr, *m_currencyTransactionAnim_Diamond = nullptr;
    HeaderCoinHandler* m_headerCoinHandler = nullptr;

    // One currency amount of the welcome-back reward (SelectedType 1 coin, 2 diamond).
    struct RewardType {
        int SelectedType = 0;
        int Amount = 0;
    };
    bool specialEventAutoOpen = false, openSpecialEvents = false, isSpecialEventLayoutHandled = false;
    std::vector<RewardType> m_rewardTypeList;
    int m_totalCoinRewardCount = 0, m_totalDiamondRewardCount = 0, m_coinReachedCount = 0, m_diamondReachedCount = 0;
    float rewardToAdd = 0;

    // --- Operations other screens call ---
    engine::GameObject* WhatsNewPanel() const { return whatsNewPanel; }
    // The new-update diamond panel, the welcome-back popup or the update popup is up.
    bool IsUpdatePanelActive() const;
    // Switches the lock overlays of unlocked modes to unlocked (never back).
    virtual void checkForUnlock();
    virtual void SetActiveMainmenuPanel(bool active);
    void getToMainMenuFromOnlinePlay() { SetActiveMainmenuPanel(true); }
    void SetActiveUpsellImage(bool active);

    // --- Mode entry and navigation ---
    // Enters the style diary, or opens its lock popup (buy or not enough coins).
    virtual void onClickStyleDiary(const std::string& source);
    // Enters style events (through the loading overlay), or explains the lock; offline: the notice.
    virtual void onClickOnlineEvents(const std::string& source);
    // Enters special events when one is available, or opens its locked popup.
    void onClickSpecialEvent();
    // Opens the winners list, or its lock popup.
    virtual void onClickWin();
    // Enters the style diary at once (useDelay: after 0.2 s).
    void OpenLevel(bool useDelay);
    void openStore();
    void openProfile();
    void onClickSettingBtn();
    void openFeedBack();
    void showAchievements();
    void OnClickDailyRewards();
    void openPrivacy();
    void onMoreGamesClick();
    void onRateUsClick();
    // The daily-reward button's two looks: counting down to the next reward (the time shown),
    // or a reward ready (its blip shown).
    void UpdateRewardTime(const std::string& time);
    void DailyRewardAvailabl();
    // Buttons of the hub's art that do nothing in this game.
    void getWinners() {}
    void checkForTutorial() {}
    void showSetting() {}
    void addButtonToOnlineContest() {}
    void checkAssetAvailable() {}
    void showLeaderBoard() {}
    void changePageStyleDiary(bool /*toRight*/) {}
    void unlockAllDresses() {}
    void handleUpdateScenario() {}
    void OnClickDevPanelButton() {}
    void OnClickDevShowDailyRewards() {}
    // Features this game does not have: each writes the error line kNotInGame.
    static constexpr const char* kNotInGame = "THIS FEATURES NOT IN VLR";
    void showVoteEventList();
    void showVotingScene();
    void addVoteEvents();
    void showPastEventList();
    void addPastEvents();
    void makeResultXml(const std::string& fileName);
    void makeOnlineXml(const std::string& fileName);
    void ShowWonEventList();

    // --- Entry popups and the back key ---
    // At most once per run and three runs in a row: the update-available popup.
    void CheckUpdateAlert();
    void onUpdateButtonClick();
    // The update popup's "later" path: closes it, then the upsell check.
    void onUpdateLater();
    // Once per update, not while the daily-rewards check runs.
    void ShowWhatsNewPopup();
    void CloseWhatsNewPopup(const std::string& buttonname);
    // Welcome back, or the automatic upsell offer and the floating button.
    virtual void handleUpsellPopup();
    // Shows the welcome-back popup; the old balance is restored once ever, never again.
    void ShowWelcomePopup();
    void OnClickWelcomePopupContinue();
    void openUpsellPopup();
    virtual void OnBackButtonHandler();
    void onbackPressed() { OnBackButtonHandler(); }
    void OnDailyRewardsCheckComplete(bool hasRewards);
    void OnEndAnimationCoin(bool complete);
    void OnEndAnimationDiamond(bool complete);

    // --- Special-event tile ---
    void handleSpecialEventsLayout();
    void updateSpecialEventBannerUpdate();
    void specialEventAssetInitilizeComplete();
    // en-US title case of lower-cased text: the first letter of each word upper-cased.
    static std::string ToTitleCase(const std::string& text);
    // The lock text's key and count for that many levels played of the unlock level.
    struct LockText {
        std::string key;
        int remaining = 0;
    };
    static LockText SpecialEventLockText(int unlockLevel, int levelsPlayed);

    // Mode order (checkModePosition): the first mode is unlocked and takes the upper slot.
    static constexpr float kUpperSlotY = 82, kLowerSlotY = -251;
    void checkModePosition();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Becomes the live hub (unless one is) and takes the back key; the rest of creation
    // is left out by hubs that only stand in for the real one.
    void RegisterHub();

private:
    void LevelBasedStyleEventsUnlock();
    void FreeModeUnlocks();
    void AutomaticReEntry();
    void ClearNavigationFlags();
    engine::Routine WelcomeRewardRoutine();
    void ShowSpecialEventModel();
    void LayoutSpecialEventTile();
    void SetUpsellY(float y);
    // Pieces of the coin flight; the diamond flight sends one per diamond (at most 100).
    static constexpr int kCoinPieces = 10;
    ScreenPresence::Registration m_presence;
    int m_coinBase = 0, m_diamondBase = 0;
    static void SubscribeToSpecialEvents();
    int m_dailyRewardSubscription = 0, m_sceneUnloadedSubscription = 0;
    int m_rewardTimeSubscription = 0, m_rewardAvailableSubscription = 0;
    bool m_welcomeRunning = false;
    bool m_consentRequested = false;
};
