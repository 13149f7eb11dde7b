#pragma once
// The notices of the additive scene "NoInternet": no internet, no video (with the search
// for one and its countdown), coins, diamonds or an item granted for a video, a feature
// not available, the style-events promotion and a retry question with a callback. The
// scene shows the one panel named by LevelLoader::activePanel2 and closes by unloading.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "ui/ScreenPresence.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine
class TimerUpdate;

class NoInternetAlert : public engine::Behaviour {
public:
    static constexpr const char* kTag = "[NoInternetAlert:] ";
    static inline NoInternetAlert* Instance = nullptr;
    // Where the last rewarded video was asked for, for the ad reports.
    static inline std::string adsEventIngameScource;

    // Panels and texts, set by the scene builder.
    engine::GameObject* m_currentActivePanel = nullptr;
    engine::GameObject *NoInternetPanel = nullptr, *FeatureUnavailable = nullptr, *NoVideoAvailable = nullptr,
                       *MPPromotion = nullptr, *ItemAdded = nullptr, *CoinAdded = nullptr;
    engine::GameObject *itemAdded_ItemImg = nullptr, *itemAdded_SubItemImg = nullptr;
    engine::Label *itemAdded_ClosetText = nullptr, *itemAdded_MakeupText = nullptr, *itemAdded_BGText = nullptr;
    engine::Label *MPLevelCount = nullptr, *coinsEarnedText = nullptr, *timer = nullptr;
    // The currency picture of the coins-or-diamonds-granted panel: the one that was granted.
    engine::Image* currencyAddedIcon = nullptr;
    std::string mainMessageText;
    engine::GameObject *m_noInternetPanelWithCallbackPanel = nullptr, *m_noInternetRetryPanel = nullptr,
                       *m_noInternetConfirmPanel = nullptr;
    engine::GameObject *SpinPanel = nullptr, *TryAgainPanel = nullptr;
    engine::Label* countdownText = nullptr;
    // The no-video panel's countdown: it runs this alert's search once a second, shows the
    // seconds left and the try-again question when time is up.
    TimerUpdate* searchCountdown = nullptr;

    // The ad search: for what, and how often it ran out of time since the panel opened.
    std::string placement, location;
    bool lookingForAd = false;
    int TryCount = 0;

    // Stores the callback (replacing any) and opens the scene with the retry panel.
    static void OpenNoInternetWithCallback(std::function<void(bool)> callback);
    // True while a retry panel's callback waits for its answer (it is dropped when disabled).
    static bool AnswerAwaited() { return static_cast<bool>(OnNoInternetActionClicked); }

    // Shows the panel named by activePanel2 (unknown names show nothing).
    void activatePanel();
    void SetActivePanel(engine::GameObject* panel);
    void NoInternetWithCallback(bool active);
    bool IsNoInternetWithCallback() const;

    // Buttons.
    void onOkCLick();
    void OnClickRetryButton();
    void OnClickCancelButton();
    void OnClickYesButton();
    void OnClickNoButton();
    // The ad search's buttons.
    void OnCancelButton();
    void OnLaterButton();
    void OnYesButton();
    void OnNoButton();
    void ClosePopup();
    // Stops an ad search, then closes the scene when the current panel is showing.
    void OnBackButtonHandler();

    // The timed coin and diamond notices' clocks (once a second while the store is open).
    void CoinTimerUpdate();
    void DiamondTimerUpdate();

    // Starts a search for a rewarded video for that placement and analytics location.
    void SetLookingForAd(const std::string& adPlacement, const std::string& adLocation);
    void StartLookingForAd();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The retry panel's answer (true: retry or no, false: yes); cleared when disabled.
    static inline std::function<void(bool)> OnNoInternetActionClicked;
    // Hands the answer to the stored callback.
    static void Answer(bool retry);
    // One look for a video (the countdown calls it each second): true when the search is over.
    bool SearchOnce();
    void OnTimeUp();
    void RewardTimerUpdate(bool diamonds);
    void RewardsClaimedEvent(const std::string& action, const std::string& type);
    void ShowCurrencyAdded(bool diamonds);
    void ShowItemAdded();
    void StopSearch();
    ScreenPresence::Registration m_presence;
};
