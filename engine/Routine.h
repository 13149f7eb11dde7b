#pragma once
// Cooperative routines on C++20 coroutines, resumed by the frame loop (main thread only).
//
//   engine::Routine FadeIn() {
//       co_await engine::WaitSeconds(0.5f);           // scaled time
//       co_await engine::WaitUntil([this] { return m_ready; });
//       co_await OtherRoutine();                      // runs nested, resumes when it ends
//   }
//   StartRoutine(FadeIn());                           // runs at once to its first wait
//
// Every wait lasts at least until the next frame. A routine that throws is ended and
// logged as an error; the frame goes on. Routines are stopped with their owner.
// Note: a coroutine lambda's captures die with the lambda object; prefer member functions
// or free functions taking their arguments by value.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;
class Routine;

namespace detail {

enum class WaitKind { Frames, Seconds, Realtime, Predicate };

struct WaitSpec {
    WaitKind kind = WaitKind::Frames;
    double amount = 1;                // frames or seconds
    std::function<bool()> predicate;  // Predicate: resume when it returns true
};

struct RoutinePromise;
struct RoutineRoot;

struct RoutineFinal {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
    void await_resume() const noexcept {}
};

struct RoutinePromise {
    RoutineRoot* root = nullptr;           // shared by a routine and the ones it awaits
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    std::exception_ptr error;

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }
    RoutineFinal final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

// Suspends the whole routine (its root) until the wait is over.
struct WaitAwaiter {
    WaitSpec what;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};

}  // namespace detail

// A routine body. Owns its coroutine until started or awaited.
class Routine {
public:
    using promise_type = detail::RoutinePromise;
    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();
    bool Valid() const { return static_cast<bool>(m_handle); }

    // Awaiting a Routine runs it nested on the awaiting routine; its errors propagate.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume();

    // Gives up ownership of the coroutine (the scheduler takes it).
    std::coroutine_handle<promise_type> Release() {
        auto h = m_handle;
        m_handle = {};
        return h;
    }

private:
    std::coroutine_handle<promise_type> m_handle;
};

// Refers to a started routine; empty or finished handles are harmless everywhere.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineRoot> root) : m_root(std::move(root)) {}
    // True while the routine has neither ended nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    // Awaiting a handle waits until that routine ends (at least one frame).
    detail::WaitAwaiter operator co_await() const;
    const std::weak_ptr<detail::RoutineRoot>& Root() const { return m_root; }

private:
    std::weak_ptr<detail::RoutineRoot> m_root;
};

// Awaitables.
detail::WaitAwaiter NextFrame();
// Waits n frames (n < 1 counts as 1).
detail::WaitAwaiter WaitFrames(int n);
// Waits s seconds of scaled time (never resumes while the time scale is 0).
detail::WaitAwaiter WaitSeconds(float s);
// Waits s seconds of unscaled time.
detail::WaitAwaiter WaitSecondsRealtime(float s);
// Resumes on the first frame (after the current one) where pred() is true.
detail::WaitAwaiter WaitUntil(std::function<bool()> pred);
// Resumes on the first frame (after the current one) where pred() is false.
detail::WaitAwaiter WaitWhile(std::function<bool()> pred);

// The scheduler behind every routine; the frame loop calls Tick once per frame.
class RoutineScheduler {
public:
    // Starts r for owner (nullptr: no owner) and runs it to its first wait.
    static RoutineHandle Start(Routine r, Component* owner);
    // Stops a routine; its frames and their locals are destroyed (deferred if it is running).
    static void Stop(const RoutineHandle& h);
    // Stops every routine of owner.
    static void StopAllOf(Component* owner);
    // The owner is being freed: its routines forget it and stop (at once, or when a
    // running one next waits).
    static void OwnerGone(Component* owner);
    // Resumes every routine whose wait is over.
    static void Tick();
    // Stops everything (shutdown, tests).
    static void Reset();
    // Routines alive right now.
    static size_t Count();
};

// Routines with no owner object, stopped only by Stop or Routines::StopAll.
class Routines {
public:
    static RoutineHandle Start(Routine r) { return RoutineScheduler::Start(std::move(r), nullptr); }
    static void Stop(const RoutineHandle& h) { RoutineScheduler::Stop(h); }
    static void StopAll() { RoutineScheduler::StopAllOf(nullptr); }
};

}  // namespace engine
