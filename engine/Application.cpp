/*
 * Drives the engine's static systems from one place: Init resets them and picks the clock, Run
 * repeats RunFrame until something stops it, and Shutdown tears them down. Because those systems
 * are shared, g_current names the one application using them. Quit merely sets a flag that Run
 * reads around each frame before it goes on to the quit callbacks.
 */
#include "engine/Application.h"

#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Invoke.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Messenger.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Web.h"
#include "engine/render/PictureDecodes.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {
Application* g_current = nullptr;

// Logs whatever fn throws under the name given in what and returns normally, so a failing hook
// does not keep the later steps of the frame from running.
void Guard(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " threw an unknown error");
    }
}
}  // namespace

// A clock exists from construction on, so GetClock has something to return before Init.
Application::Application() : m_clock(std::make_shared<SystemClock>()) {}

Application::~Application() {
    Shutdown();
    if (g_current == this) g_current = nullptr;
}

Application* Application::Instance() { return g_current; }

void Application::Init(const AppOptions& options) {
    // The other application goes first: its Shutdown resets the same static systems that are set
    // up below.
    if (g_current && g_current != this) g_current->Shutdown();
    Shutdown();
    m_options = options;
    m_clock = options.clock ? options.clock : std::make_shared<SystemClock>();
    g_current = this;
    Time::Reset();
    Time::SetTargetFrameRate(options.targetFrameRate);
    Input::Reset();
    RectTransform::SetRootArea({0, 0, kCanvasWidth, kCanvasHeight});  // the whole canvas: no strip kept
    if (options.fixedStep) Random::InitState(Random::kFixedStepSeed);
    PictureDecodes::WaitEachFrame(options.fixedStep);
    m_startTime = m_clock->Now();
    m_lastFrameTime = m_startTime;
    m_focused = true;
    m_quit = false;
    m_quitCallbacksRun = false;
    m_framesRun = 0;
    m_initialised = true;
}

void Application::RunFrame() {
    // After a Shutdown, this starts again with the options last applied.
    if (!m_initialised) Init(m_options);
    // Runs ahead of the focus check, since the event that brings focus back arrives through this
    // hook.
    if (m_platformHook) Guard("The platform event hook", m_platformHook);
    double now = m_clock->Now();
    if (!m_focused) {  // paused: nothing advances until focus returns
        // Moving this along while paused keeps the pause out of the next frame's dt.
        m_lastFrameTime = now;
        Time::SetRealtime(now - m_startTime);
        return;
    }
    float dt = m_options.fixedStep ? kFixedStep : static_cast<float>(now - m_lastFrameTime);
    // A stall of 2 s gives a dt of 1/3 s, while the real time passed to BeginFrame still counts
    // the full 2 s.
    if (dt > kMaxDeltaTime) dt = kMaxDeltaTime;
    m_lastFrameTime = now;
    Time::BeginFrame(dt, now - m_startTime);
    ++m_framesRun;

    Input::ProcessFrame();
    SceneManager::ApplyPending();
    Guard("Web polling", [] { WebRequest::PollAll(); });
    Guard("Picture decodes", [] { PictureDecodes::Poll(); });
    Guard("Tweens", [] { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    // The index and the copied hook stay valid if a hook adds another and the vector reallocates;
    // the added one then runs in this same frame.
    for (size_t i = 0; i < m_preUpdateHooks.size(); ++i) {
        auto hook = m_preUpdateHooks[i];
        Guard("A pre-update hook", [&] { hook(Time::deltaTime(), Time::unscaledDeltaTime()); });
    }
    detail::RunStarts();
    detail::RunUpdates();
    Invoker::Tick();
    RoutineScheduler::Tick();
    detail::RunLateUpdates();
    if (m_drawHook && (!m_options.headless || m_options.drawEveryFrame)) Guard("The draw hook", m_drawHook);
    detail::FlushDestroyed();
}

void Application::Run() {
    if (!m_initialised) Init(m_options);
    // A true answer from the check is latched in m_quit, so it need not stay true.
    const auto stopRequested = [this] {
        if (m_stopRequest && m_stopRequest()) m_quit = true;
        return m_quit;
    };
    // Paused frames do not raise m_framesRun, so they use up none of maxFrames.
    while (!stopRequested() && (m_options.maxFrames < 0 || m_framesRun < m_options.maxFrames)) {
        double frameStart = m_clock->Now();
        long before = m_framesRun;
        RunFrame();
        if (stopRequested()) break;
        // A fixed-step run that has lost focus still waits below, as it would otherwise spin.
        if (m_options.fixedStep && m_focused) continue;
        int fps = Time::targetFrameRate();
        // While paused, check for focus a few times a second without spinning.
        double budget = m_framesRun == before ? 0.05 : 1.0 / (fps > 0 ? fps : 60);
        // The wait counts from the frame's start: at 60 fps a frame that took 10 ms waits about
        // 6.7 ms more.
        m_clock->WaitUntil(frameStart + budget);
    }
    RunQuitCallbacks();
}

void Application::Quit() { m_quit = true; }

void Application::OnFocusChanged(bool focused) {
    if (focused == m_focused) return;
    m_focused = focused;
    if (focused) m_lastFrameTime = m_clock->Now();
    detail::ForEachLiveComponent([focused](Component* c) {
        detail::SafeHook(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    });
    // A second pass, so every live component has heard of the focus change before the first pause
    // hook runs.
    detail::ForEachLiveComponent([focused](Component* c) {
        detail::SafeHook(c, "OnApplicationPause", [&] { c->OnApplicationPause(!focused); });
    });
}

void Application::AddOnQuit(std::function<void()> fn) { m_onQuit.push_back(std::move(fn)); }

void Application::RunQuitCallbacks() {
    if (m_quitCallbacksRun) return;
    // Set before the callbacks run, so a call made from inside one of them returns at once.
    m_quitCallbacksRun = true;
    detail::ForEachLiveComponent(
        [](Component* c) { detail::SafeHook(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); }); });
    for (auto& fn : m_onQuit) Guard("A quit callback", fn);
}

void Application::Shutdown() {
    if (!m_initialised) return;
    m_initialised = false;
    Tweens::KillAll();
    SceneManager::Reset();
    RoutineScheduler::Reset();
    Invoker::Reset();
    Messenger::Reset();
    detail::ResetLifecycle();
    Input::Reset();
    PictureDecodes::Reset();
}

// Passing nullptr removes the hook. Init and Shutdown leave the hooks in place.
void Application::SetDrawHook(std::function<void()> hook) { m_drawHook = std::move(hook); }
void Application::SetPlatformEventHook(std::function<void()> hook) { m_platformHook = std::move(hook); }
void Application::AddPreUpdateHook(std::function<void(float, float)> hook) {
    m_preUpdateHooks.push_back(std::move(hook));
}

}  // namespace engine
