#pragma once
// The settings popup (additive scene "Settings"): music, language, game-service sign-in
// and sign-out, achievements, privacy policy, tutorial, feedback, more games and close.
// Every tap is reported as "open_setting"; the online-only buttons open the no-internet
// notice when offline and do nothing else.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "ui/ScreenPresence.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine
class LanguageSelectionPanel;
class PopupTransaction;

class Settings : public engine::Behaviour {
public:
    static constexpr const char* kEvent = "open_setting";
    static inline Settings* instance = nullptr;

    // Scene objects, set by the scene builder.
    engine::GameObject *googleCloudText = nullptr, *icloudText = nullptr;
    engine::GameObject *btnSignIn = nullptr, *btnSignOut = nullptr, *btnRateUs = nullptr;
    engine::Image* playServicesButton = nullptr;
    std::shared_ptr<engine::Sprite> androidPlayServicesSprite, iosGameCenterSprite;
    LanguageSelectionPanel* m_languageSelectionPanel = nullptr;
    PopupTransaction* m_popupTransaction = nullptr;

    // Button handlers.
    void OnClickLanguageSelectionButton();
    void SignIn();
    void SignOut();
    void openPrivacy();
    void onClickStartTutorial();
    void showAchievements();
    void openFeedBack();
    void onMoreGamesClick();
    void onRateUsClick();
    void Close();
    // The language panel's own back step while it shows, else Close.
    void OnBackButtonHandler();

    // The music button's "open_setting" report (its on or off row).
    static void MusicEvent(bool soundOn);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateButtons();
    void startTutorial();
    static bool Online();
    int m_signInListener = 0;
    ScreenPresence::Registration m_presence;
};
