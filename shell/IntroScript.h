#pragma once
// The title screen between the preloader and the hub. On the first visit of a run its bar
// fills for a few seconds, then it checks the connection and leaves for "MainMenu"; offline
// it shows its own no-internet panel whose retry polls for up to three seconds. The back
// key toggles an exit panel. Later visits in the run show a tap-to-continue control.
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Sprite;
}  // namespace engine

class IntroScript : public engine::Component {
public:
    static constexpr const char* kSource = "IntroScreen";
    static constexpr const char* kTag = "[IntroScript:] ";
    static inline IntroScript* instance = nullptr;
    static IntroScript* Instance() { return instance; }
    engine::GameObject* exitPanel = nullptr;
    engine::GameObject* NoInternetUI = nullptr;
    engine::GameObject* CheckingInternetUI = nullptr;
    float time = 0.0f;       // seconds of offline retrying so far
    float checkTime = 3.0f;  // limit of offline retrying
    bool calledTapButton = false;

    // Online: leaves for the hub 0.5 s later (once); offline: the no-internet panel.
    void checkInternetAndProceed();
    // Leaves the intro for the hub (once per intro).
    void onTapped();
    // The no-internet panel's retry.
    void retryClicked();
    // Shows the exit panel if hidden, hides it if shown (also the back key).
    void noExit();
    // Quits the game.
    void yesExit();
    // Opens the exit link when online, else the shared no-internet popup.
    void GameOnExit();
    // The device reports some network reachability.
    static bool CheckInternet();
    // Per frame while enabled: the back key.
    void DoUpdate();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool m_left = false;
};

// The intro's timed bar: +35 a second from 2 s on, then the online check 1 s after it is full.
class FillProgressBar : public engine::Component {
public:
    static constexpr float kStep = 35.0f;
    // Non-zero once the intro was left in this run.
    static inline int SessionCounter = 0;
    engine::Slider* progressBar = nullptr;  // 0 to 100
    engine::GameObject* tapToContinue = nullptr;
    bool calledIntro = false;

    void Start() override;
    // One step of the bar.
    void WaitToFill();
    // Hands over to the live intro's online check.
    void LoadMainMenu();
};

// Chooses and places the title art for the screen's shape.
class iOSIntroScreenManager : public engine::Component {
public:
    static constexpr float kTallScale = 0.724f;
    static constexpr float kPhoneRatio = 1.6f;
    engine::Image* introImage = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> introSprites, ratio2IntroSprites, tabletSprite;
    engine::GameObject* tapToContinue = nullptr;
    engine::GameObject* progressBar = nullptr;

    // Picks the art for a screen of this size (pixels); the builder calls it once set up.
    void LayOut(int screenWidth, int screenHeight, bool tallNotched, bool phone);
};
