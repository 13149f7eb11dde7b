#pragma once
// The pause screen of the styling session: resume, settings, replay from the start, or
// leave for the level list or the hub (both ask first). The back key and
// SetActivatePauseScreen close the innermost layer first. Its offer is fetched once per level.
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

class PauseScreen : public engine::Component {
public:
    static inline PauseScreen* instance = nullptr;
    static constexpr const char* DEBUG_TAG = " :: PauseScreen :: ";

    engine::Button* pauseButton = nullptr;
    engine::GameObject *pausePopup = nullptr, *replayPopup = nullptr, *leaveGamePopup = nullptr;
    engine::Label* replayText = nullptr;
    engine::Button* replayYesButton = nullptr;
    bool IAPDisplayed = false;

    // Shows or hides the pause panel; an open confirmation is closed first instead.
    void SetActivatePauseScreen(bool active);
    bool IsActive() const;
    void ShowLevelSelect();
    void StartReplayLevel();
    void onResume();
    void onClickClose();
    void onClickResume();
    void onClickSettingsBtn();
    void onClickHomeBtn();
    void OnLevelSelect();
    void onClickReplayButton();
    void onClickAbandon(int actionKey);
    void DisablePause();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ClosePauseScreen();
    // Grows the panel to hold the offer when one is shown, else keeps it to its buttons.
    void FitPanelToOffer();
    // Shows or hides the panel after the confirmations; false when one was closed instead.
    bool Unwind();
    std::string ProductId() const;
    int m_purchaseSubscription = 0;
};

// Adds the pause panel and its two confirmations under canvas (hidden), with the pause
// button that opens it; returns the screen component.
PauseScreen& BuildPauseScreen(engine::GameObject& canvas);
