#pragma once
// The ad simulator on screen. The full-screen ad is an additive scene of its own,
// "AdSimulatorAd", drawn above every other scene: the sample creative, a "sample ad" mark,
// the countdown and then the close button. The banner is a strip at the top of the
// screen on a persistent object; while it shows, the screens are fitted into the space below
// it (engine::RectTransform::SetRootArea). The driver ticks the simulator once per frame on the
// main thread (real time, so a paused or slowed game still lets an ad end).
#include <string>

#include "engine/Component.h"
#include "platform/AdSimulator.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace platform {

class AdSimulatorDriver;

inline constexpr const char* kAdSimulatorSceneName = "AdSimulatorAd";

// Texts of the ads' own marks, in the game's language. The game implements it with its
// localisation and installs it at start-up (shell/InstallServices.cpp); drawing a mark with
// none installed is an error (logged, std::logic_error thrown).
class AdSimulatorTexts {
public:
    virtual ~AdSimulatorTexts() = default;
    // Gives label the text of key in the current language (and keeps it current).
    virtual void Localise(engine::Label& label, const std::string& key) = 0;

    // Makes texts the one implementation (not owned; it outlives its use). nullptr uninstalls.
    static void Install(AdSimulatorTexts* texts);
    // The installed implementation; logs an error and throws std::logic_error when there is none.
    static AdSimulatorTexts& Get();
    static bool IsInstalled();
};

class AdSimulatorScreen : public AdSimulatorView {
public:
    // Becomes the simulator's view.
    explicit AdSimulatorScreen(AdSimulator& simulator);
    ~AdSimulatorScreen() override;
    void ShowFullScreen(AdKind kind) override;
    void SetCountdown(int secondsLeft) override;
    void HideFullScreen() override;
    void ShowBanner(bool visible) override;

    // Registers the full-screen scene and creates the persistent driver and banner objects
    // (again after an engine reset).
    void Attach();
    AdSimulator& Simulator() { return m_simulator; }
    // Builds the full-screen scene's objects (the scene builder).
    void BuildAdScene(engine::GameObject& root);
    // The engine was reset: the objects went with it.
    void Detached();

private:
    void RefreshAdScene();
    void KeepBannerStrip(bool keep);
    AdSimulator& m_simulator;
    AdSimulatorDriver* m_driver = nullptr;
    engine::GameObject* m_bannerObject = nullptr;
    bool m_bannerVisible = false;
    AdKind m_kind = AdKind::Interstitial;
    int m_countdown = 0;
    bool m_sceneWanted = false;
    int m_ownUnloads = 0;
    int m_unloadedId = -1;  // unloads of the ad's scene the simulator asked for, not yet done
};

// Ticks the simulator every frame.
class AdSimulatorDriver : public engine::Component {
public:
    AdSimulatorScreen* screen = nullptr;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace platform
