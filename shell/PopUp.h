#pragma once
// The popup scene's component: when the scene starts it shows the one panel named by
// LevelLoader::activePanel and runs that panel's buttons. Closing a panel unloads the
// scene. Whatever a button pays or takes goes through PopUpPayments (credited and saved)
// before the popup goes.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "ui/ScreenPresence.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Slider;
}  // namespace engine
class NewUpdateDiamondPanel;
enum class CoinUnlock;
class Feedback;

class PopUp : public engine::Behaviour {
public:
    // The answers of the stop-downloading question while a screen below waits for them (set
    // through Screens::OpenPopupWithAnswers, cleared by Screens::ForgetPopupAnswers): the yes
    // and no buttons call them in place of their own action.
    static inline std::function<void()> OnClickYesEvent;
    static inline std::function<void()> OnClickNoEvent;

    static constexpr const char* DEBUG_TAG = "[PopUp: ] ";
    // The panel shown when the scene is opened without a name (`--scene PopUp`).
    static constexpr const char* kDefaultNotice = "VotingTutorialPanel";

    static inline PopUp* instance = nullptr;

    // The panel shown by this load when its entry records it; the back key closes only it.
    engine::GameObject* m_currentActivePanel = nullptr;

    // Behind every panel; hidden when the name shows none, so the screen below stays usable.
    engine::GameObject* dimmer = nullptr;
    // Unlock panel ("UnlockStyleDiary", "UnlockStyleEvent").
    engine::GameObject* unlockStyleEvent = nullptr;
    engine::GameObject *titleText = nullptr, *okayButton = nullptr, *playnowButton = nullptr, *unlockButton = nullptr,
                       *laterButton = nullptr;
    engine::Label *styleDiaryunlocked = nullptr, *styleEventunlocked = nullptr, *styleEventUnlockCoin = nullptr;
    engine::Button *unlockNowButton = nullptr, *PlayNowButton = nullptr;
    // Not-enough-coins panel.
    engine::GameObject *notEnoughCoin = nullptr, *styleDiaryBtn = nullptr, *styleEventBtn = nullptr;
    engine::Label *styleEventText1 = nullptr, *styleEventText2 = nullptr, *notEnoughCoinText = nullptr,
                  *headingTextnotEnough = nullptr;
    // Level bonus.
    engine::GameObject* levelBonus = nullptr;
    engine::Label* BonusCoinText = nullptr;
    // Content download and its stop question.
    engine::GameObject *newContentAlert = nullptr, *cancelDownload = nullptr;
    engine::Button *downloadButton = nullptr, *cancelbutton = nullptr;
    engine::Slider* progressBar = nullptr;
    engine::GameObject *fillingArea = nullptr, *newContentOkayButton = nullptr;
    engine::Label* loadingText = nullptr;
    engine::GameObject* noInternetDownloadContentPanel = nullptr;
    // Notices.
    engine::GameObject *NotEnoughSpace = nullptr, *downloadTimeout = nullptr, *gracePlayPanel = nullptr,
                       *AdRemoved = nullptr, *signInPanel = nullptr;
    engine::GameObject *android_signin_text = nullptr, *ios_signin_text = nullptr;
    engine::GameObject *HijabAlertHair = nullptr, *HijabAlertJewel = nullptr, *HijabAlertAccessory = nullptr;
    engine::Label *HijabHairText = nullptr, *HijabJewelText = nullptr;
    engine::GameObject *specialEventEnd = nullptr, *specialEventUnLocked = nullptr,
                       *specialEventUnLockedComingSoon = nullptr, *specialEventLocked = nullptr,
                       *specialEventEnter = nullptr, *specialEventFTUE = nullptr;
    NewUpdateDiamondPanel* m_newUpdateDiamondPanel = nullptr;
    Feedback* m_feedback = nullptr;
    engine::GameObject *VotingTutorialPanel = nullptr, *assignmentPending = nullptr, *NoContestPanel = nullptr,
                       *needNetwork = nullptr, *firebasePromotion = nullptr, *winnerList = nullptr;
    // The winners unlock offer and the brand form notice.
    engine::GameObject *unlockWinner = nullptr, *showCaseBrand = nullptr;
    // The purchase-failed panel.
    engine::GameObject* iapResponsePopup = nullptr;
    engine::GameObject* purchaseWaiting = nullptr;
    engine::Label* winnerUnlockCoin = nullptr;

    // Shows the panel named by LevelLoader::activePanel (once, when the scene starts).
    void activatePanel();
    // Records the panel as current and shows it.
    void SetActivePanel(engine::GameObject* panel);
    // The back key while the popup is open; callback runs after a closing transition.
    void OnBackButtonHandler(std::function<void()> callback = nullptr);
    // The fixed-language coins line of the unlock panel.
    void manageTextStyleEvent();

    // Buttons.
    void onClickUnlockStyleDiary();
    void onClickUnlockStyleEvent();
    void onClickUnlockVote();
    void onClickUnlockWinner();
    void onclickPlayNow();
    void onClickPlayNowSTYLEDIARY();
    void onClickSTYLEDIARY();
    void onClickSTYLEEVENT();
    void openStore();
    void closeMultiplayerPopup();
    void closeMultiPlayerUnlocked();
    void closeMultiPlayerUnlockedPopup();
    void closeUnlockPopup();
    void feedbackCloseClick();
    void getBonus();
    void closeBonus();
    void getReward();
    void onGracePlayPanelClick();
    void onDownloadYesClick();
    void onDownloadNoClick();
    void stopDownload();
    void downloadAssets();
    void notEnoughSpaceOkCLick();
    void openBrandForm();
    void onLeaveClick();
    void onContinueClick();
    void NoContestPanelOkClick();
    void goBack();
    void signIn();
    void onSignInContinueClick();
    void ShowMainmenu();
    void HIDELOADING();
    void Close();
    void addWinnerTab() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The shared shape of the four coin unlocks: pays, or opens the not-enough-coins panel;
    // true when the mode was unlocked.
    bool UnlockForCoins(CoinUnlock mode);
    void ShowUnlockPanel(bool styleDiary);
    void ShowNotEnoughCoin();
    void ShowLevelBonus();
    void ShowNewContentAlert();
    // Closes the current panel with its transition when it has one, else at once.
    void CloseWithTransition(std::function<void()> after = nullptr);
    ScreenPresence::Registration m_presence;
};
