#pragma once
// The consent popup ("ConsentPopup", over the hub): asks a new player to accept the privacy
// terms before any advertising starts, links to the policy and the terms, then routes the
// player on once: a first-time player into the style diary, a returning one to the hub's
// upsell chain. Closing it without agreeing is not consent: it is asked again next start.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "ui/ScreenPresence.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class PrivacyPolicyScript : public engine::Component {
public:
    static constexpr const char* kTag = "[PrivacyPolicyScript:] ";
    static inline PrivacyPolicyScript* instance = nullptr;
    // Logged when the popup is shown.
    static constexpr const char* kAskingLog = "asking for consent";

    // The hub's calls the popup makes when it routes on. The live hub fills them while it is
    // the live one and empties them when it goes: empty means no hub is up.
    struct HubCalls {
        std::function<void()> handleUpsellPopup;
        std::function<void(bool useDelay)> openLevel;
        // True while a hub is up.
        bool HubUp() const { return handleUpsellPopup && openLevel; }
    };
    static inline HubCalls hub;

    engine::GameObject *qlnPrivacyPopup = nullptr, *privacyContentAndroid = nullptr, *privacyContentIOS = nullptr,
                       *PermissionBlackPatch = nullptr;
    bool UpdateScenarioContinuePressed = true;
    std::string locationPermission = "android.permission.ACCESS_COARSE_LOCATION";
    bool isAlreadyTriggered = false;

    bool IsQLNPrivacyPopupActive() const;
    // At start: routes on at once when consent was given, else shows the popup.
    void AskLocationPermission();
    void ShowPopup();
    // The agree button: consent given (2 when the ad network could be told), saved, routed on.
    void AcceptQLNPrivayPolicy();
    // The close button: hides the popup without consent and routes on.
    void closePrivacyPopup();
    void RequestPermission();
    void ShowNativePermissionPopup();
    void OpenNativePopup() { RemovePrivacyPopup(); }
    // Routes on (once per scene).
    void RemovePrivacyPopup();
    void ClosePopup();
    void continueButtonSetTrue();
    void openPrivayPolicyURL();
    void openTermsOfServiceURL();
    void loadMainMenu();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OpenLink(const char* event, bool privacy);
    ScreenPresence::Registration m_presence;
};

// The "ConsentPopup" scene: backdrop, the popup with its text, agree, close and the two links.
void BuildConsentPopupScene(engine::Scene& scene);
