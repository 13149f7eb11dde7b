#pragma once
// The frame loop. One frame: platform events -> input dispatch -> scene loads ->
// web requests -> pre-update hooks (tweens) -> Start/Update -> routines and delayed calls ->
// LateUpdate -> draw hook (headless: only with drawEveryFrame) -> end-of-frame destruction.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Clock.h"

namespace engine {

struct AppOptions {
    bool headless = false;
    bool fixedStep = false;  // every frame advances exactly 1/60 s
    long maxFrames = -1;     // Run() stops after this many frames; -1: no limit
    bool verbose = false;
    // Headless, the draw hook runs only when this is set: otherwise nothing is drawn
    // unless a capture or screenshot asks (logic, routines and tweens still run). The
    // display's draw hook itself draws only frames in which something on screen changed.
    bool drawEveryFrame = false;
    int targetFrameRate = 60;
    std::shared_ptr<Clock> clock;  // nullptr: the system clock
};

class Application {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;
    // Longest frame the game ever sees (a stall does not make time jump further).
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application currently running, or nullptr.
    static Application* Instance();

    // Resets the engine's state (scenes, routines, input, time) and applies options.
    void Init(const AppOptions& options);
    // Runs one frame (while unfocused: platform events only, no time or updates).
    void RunFrame();
    // Runs frames until Quit() or maxFrames, keeping to the target frame rate (no
    // waiting in fixed-step mode); then runs the quit callbacks.
    void Run();
    // Asks the loop to stop after the current frame.
    void Quit();
    // A check Run makes around every frame, paused or not (a stop signal's flag): true
    // ends the loop as Quit does, and the quit callbacks save as usual.
    void SetStopRequest(std::function<bool()> check) { m_stopRequest = std::move(check); }
    bool QuitRequested() const { return m_quit; }
    // Frames run by this application.
    long FramesRun() const { return m_framesRun; }
    const AppOptions& Options() const { return m_options; }
    Clock& GetClock() { return *m_clock; }

    // Focus changes from the platform: losing focus pauses the game.
    void OnFocusChanged(bool focused);
    bool Focused() const { return m_focused; }

    // Called once when the loop ends (the game saves here).
    void AddOnQuit(std::function<void()> fn);
    void OnQuit(std::function<void()> fn) { AddOnQuit(std::move(fn)); }
    // Runs the quit callbacks and component OnApplicationQuit once (Run calls it).
    void RunQuitCallbacks();
    // Destroys every scene and stops all routines (the destructor calls it).
    void Shutdown();

    void SetDrawHook(std::function<void()> hook);
    // Headless: whether the draw hook runs every frame (see AppOptions::drawEveryFrame).
    void SetDrawEveryFrame(bool every) { m_options.drawEveryFrame = every; }
    void SetPlatformEventHook(std::function<void()> hook);
    void AddPreUpdateHook(std::function<void(float dt, float unscaledDt)> hook);

private:
    AppOptions m_options;
    std::shared_ptr<Clock> m_clock;
    double m_startTime = 0;
    double m_lastFrameTime = 0;
    bool m_focused = true;
    bool m_quit = false;
    bool m_quitCallbacksRun = false;
    bool m_initialised = false;
    long m_framesRun = 0;
    std::function<void()> m_drawHook;
    std::function<void()> m_platformHook;
    std::function<bool()> m_stopRequest;
    std::vector<std::function<void(float, float)>> m_preUpdateHooks;
    std::vector<std::function<void()>> m_onQuit;
};

}  // namespace engine
