#pragma once
// The tracking-consent primer: the game's own screen shown before a platform's app-tracking
// permission dialog, with allow and deny buttons, in the consent context or after a game.
// Desktop Linux has no such dialog, so the version gate is closed and CheckATT does nothing;
// the rest works as soon as the gate opens (and is driven directly by its tests).
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine
class ChangeFont;

namespace QLN::ATT {

enum class ATTPrimerState { Show = 0, Accepted = 1, Denied = 2 };
enum class ATTPrimerSource { GDPR = 0, Settings = 1, GameOver = 2 };
const char* SourceName(ATTPrimerSource source);

// The primer's model, kept in preferences; every setter writes and saves at once.
class AppTrackingData {
public:
    static constexpr const char* Min_Device_Version = "14.5";

    AppTrackingData();
    int AppTrackingTransparencyState() const;
    void AppTrackingTransparencyState(int value);
    int AppTrackingTransparencyPopUpCount() const;
    void AppTrackingTransparencyPopUpCount(int value);
    int AppTrackingTransparencySession() const;
    void AppTrackingTransparencySession(int value);
    float AppTrackingTransparencyMinDeviceVersion() const;
    void AppTrackingTransparencyMinDeviceVersion(float value);

    ATTPrimerSource Source = ATTPrimerSource::GDPR;
    int MaxDisplayCount;  // taken from the remote value at construction

    // Accepted, or denied as often as the maximum allows (or more: a maximum lowered
    // remotely below the count already shown must not bring the primer back at every start).
    bool IsCompleted() const;
    // No platform of this game has the tracking dialog.
    bool IsValidVersion() const { return validVersionForTests; }
    bool validVersionForTests = false;
};

// The artwork; scene data.
struct ATTSkin {
    std::string Border, Bg, gdprCharacter, gameOverCharacter, Logo, ButtonEnableATT, ButtonDisableATT;
};

class AppTrackginTransperencyView : public engine::Behaviour {
public:
    const ATTSkin* Skin = nullptr;
    engine::Image *imgBorder = nullptr, *imgGdprCharacter = nullptr, *imgGameOverCharacter = nullptr,
                  *imgLogo = nullptr, *imgBg = nullptr, *backBg = nullptr;
    std::vector<engine::Button*> btnEnableAtt, btnDisableAtt;  // parallel lists
    engine::GameObject* gdprView = nullptr;
    engine::GameObject* gameOverView = nullptr;
    ChangeFont* attHeadertxt = nullptr;  // the header's font changer

    void Init();
    void OnAccept();
    void OnDeny();
    void ToggleATTPopUp(bool isEnabled, ATTPrimerSource source);
    void EnableView();
    void HideUIView();
    void HideAllViews();
    void ApplySkin();
    void OnSettings() {}
    void UpdateUIManager() {}

private:
    bool m_wired = false;
};

class AppTrackingTransparencyApplication;

class AppTrackingTransparencyElement {
public:
    AppTrackingTransparencyApplication* configured = nullptr;
    AppTrackingTransparencyApplication* app() const;
};

class AppTrackingTransperencyController : public AppTrackingTransparencyElement {
public:
    void InitAppTracking();
    void InitATT();
    void OnNotification(int attState);
    bool CanShow() const;
    bool IsDenied() const;
    void RequestATTAuthorisation() {}
    // The platform's tracking status; no platform of this game has one, so never denied.
    static inline std::function<bool()> platformDenied = [] { return false; };
};

// The root: owns model, view and controller, and survives scene changes.
class AppTrackingTransparencyApplication : public engine::Behaviour {
public:
    static AppTrackingTransparencyApplication* Instance();
    AppTrackingData Model;
    AppTrackginTransperencyView* ATTView = nullptr;
    AppTrackingTransperencyController Controller;

    void Awake() override;
    void OnDestroy() override;
    void CheckATT();
    void NotifyATTController(ATTPrimerState state) { Controller.OnNotification(static_cast<int>(state)); }

private:
    static inline AppTrackingTransparencyApplication* s_instance = nullptr;
};

// Builds the root with its view (both layouts hidden) on parent.
AppTrackingTransparencyApplication& BuildAppTrackingPrimer(engine::GameObject& parent, const ATTSkin& skin);

}  // namespace QLN::ATT
