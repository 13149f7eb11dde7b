#include "engine/Routine.h"

#include <algorithm>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace detail {

struct RoutineRoot {
    std::coroutine_handle<RoutinePromise> top;
    std::coroutine_handle<> leaf;     // the innermost suspended routine
    Component* owner = nullptr;
    uint64_t id = 0;
    uint64_t gen = 0;                 // bumps on every suspend and on the end
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    std::function<bool()> predicate;
};

}  // namespace detail

namespace {

using detail::RoutineRoot;
using RootPtr = std::shared_ptr<RoutineRoot>;

struct TimedEntry {
    double due;
    uint64_t seq;
    long minFrame;
    uint64_t gen;
    RootPtr root;
    bool operator>(const TimedEntry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
};

using TimedQueue = std::priority_queue<TimedEntry, std::vector<TimedEntry>, std::greater<TimedEntry>>;

struct SchedulerState {
    std::unordered_map<uint64_t, RootPtr> roots;
    TimedQueue frames, seconds, realtime;
    std::vector<TimedEntry> predicates;
    uint64_t nextId = 1;
    uint64_t nextSeq = 1;
    RoutineRoot* suspendingFor = nullptr;   // set while a root is resumed or started
};

// Never destroyed, so objects freed during exit can still unregister.
SchedulerState& S() {
    static SchedulerState* s = new SchedulerState();
    return *s;
}

bool Valid(const TimedEntry& e) { return !e.root->finished && e.root->gen == e.gen; }

void LogError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine was ended by an error: ") + e.what());
    } catch (...) {
        Log::Error("A routine was ended by an unknown error");
    }
}

// Frees a root's coroutine frames and forgets it.
void Finish(RoutineRoot* root) {
    auto& s = S();
    root->finished = true;
    ++root->gen;
    root->predicate = nullptr;
    if (root->top) {
        if (root->top.done() && root->top.promise().error) LogError(root->top.promise().error);
        auto top = root->top;
        root->top = {};
        top.destroy();
    }
    if (root->owner) {
        auto& list = root->owner->OwnedRoutines();
        list.erase(std::remove_if(list.begin(), list.end(), [root](auto& p) { return p.get() == root; }), list.end());
    }
    s.roots.erase(root->id);   // may free root: nothing touches it after this
}

// Runs a root until its next wait; finishes it if it ended or was stopped meanwhile.
void Resume(const RootPtr& keep) {
    RoutineRoot* root = keep.get();
    if (root->finished || !root->leaf) return;
    if (root->owner && (root->owner->LifecycleState().destroyed || root->owner->gameObject().IsDestroyed())) {
        Finish(root);   // its owner is on the way out this frame
        return;
    }
    root->running = true;
    auto leaf = root->leaf;
    root->leaf = {};
    leaf.resume();
    root->running = false;
    if (root->finished || root->stopRequested || (root->top && root->top.done())) Finish(root);
}

}  // namespace

namespace detail {

std::coroutine_handle<> RoutineFinal::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    return std::noop_coroutine();
}

Routine RoutinePromise::get_return_object() noexcept {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

void WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    auto& s = S();
    RoutineRoot* root = h.promise().root;
    auto it = s.roots.find(root->id);
    RootPtr ptr = it->second;
    root->leaf = h;
    ++root->gen;
    long frame = Time::frameCount();
    TimedEntry e{0, s.nextSeq++, frame + 1, root->gen, ptr};
    switch (spec.kind) {
        case WaitKind::Frames:
            e.due = static_cast<double>(frame) + std::max(1.0, spec.amount);
            s.frames.push(std::move(e));
            break;
        case WaitKind::Seconds:
            e.due = static_cast<double>(Time::time()) + spec.amount;
            s.seconds.push(std::move(e));
            break;
        case WaitKind::Realtime:
            e.due = static_cast<double>(Time::unscaledTime()) + spec.amount;
            s.realtime.push(std::move(e));
            break;
        case WaitKind::Predicate:
            root->predicate = std::move(spec.predicate);
            s.predicates.push_back(std::move(e));
            break;
    }
}

}  // namespace detail

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    m_handle.promise().root = parent.promise().root;
    m_handle.promise().continuation = parent;
    return m_handle;
}

void Routine::await_resume() {
    if (m_handle && m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
}

bool RoutineHandle::IsRunning() const {
    auto r = m_root.lock();
    return r && !r->finished && !r->stopRequested;
}

detail::WaitAwaiter RoutineHandle::operator co_await() const {
    detail::WaitAwaiter w;
    w.ready = !IsRunning();
    w.spec.kind = detail::WaitKind::Predicate;
    w.spec.predicate = [weak = m_root] {
        auto r = weak.lock();
        return !r || r->finished;
    };
    return w;
}

detail::WaitAwaiter NextFrame() { return WaitFrames(1); }

detail::WaitAwaiter WaitFrames(int n) {
    detail::WaitAwaiter w;
    w.spec.kind = detail::WaitKind::Frames;
    w.spec.amount = n < 1 ? 1 : n;
    return w;
}

detail::WaitAwaiter WaitSeconds(float s) {
    detail::WaitAwaiter w;
    w.spec.kind = detail::WaitKind::Seconds;
    w.spec.amount = s;
    return w;
}

detail::WaitAwaiter WaitSecondsRealtime(float s) {
    detail::WaitAwaiter w;
    w.spec.kind = detail::WaitKind::Realtime;
    w.spec.amount = s;
    return w;
}

detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
    detail::WaitAwaiter w;
    w.spec.kind = detail::WaitKind::Predicate;
    w.spec.predicate = std::move(pred);
    return w;
}

detail::WaitAwaiter WaitWhile(std::function<bool()> pred) {
    return WaitUntil([p = std::move(pred)] { return !p(); });
}

RoutineHandle RoutineScheduler::Start(Routine r, Component* owner) {
    auto h = r.Release();
    if (!h) return {};
    auto& s = S();
    auto root = std::make_shared<RoutineRoot>();
    root->top = h;
    root->leaf = h;
    root->owner = owner;
    root->id = s.nextId++;
    h.promise().root = root.get();
    s.roots.emplace(root->id, root);
    if (owner) owner->OwnedRoutines().push_back(root);
    RoutineHandle handle{root};
    Resume(root);   // at once, to the first wait
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
    auto root = h.Root().lock();
    if (!root || root->finished) return;
    if (root->running) {
        root->stopRequested = true;   // ends when it next waits
        return;
    }
    Finish(root.get());
}

void RoutineScheduler::StopAllOf(Component* owner) {
    auto& s = S();
    std::vector<RootPtr> victims;
    if (owner) {
        victims = owner->OwnedRoutines();
    } else {
        for (auto& [id, r] : s.roots)
            if (!r->owner) victims.push_back(r);
    }
    for (auto& r : victims) Stop(RoutineHandle{r});
}

void RoutineScheduler::Tick() {
    auto& s = S();
    long frame = Time::frameCount();
    std::vector<TimedEntry> due, later;
    auto drain = [&](TimedQueue& q, double now) {
        while (!q.empty() && q.top().due <= now) {
            TimedEntry e = q.top();
            q.pop();
            if (!Valid(e)) continue;
            if (e.minFrame > frame) later.push_back(std::move(e));
            else due.push_back(std::move(e));
        }
        for (auto& e : later) q.push(std::move(e));
        later.clear();
    };
    drain(s.frames, static_cast<double>(frame));
    drain(s.seconds, static_cast<double>(Time::time()));
    drain(s.realtime, static_cast<double>(Time::unscaledTime()));
    if (!s.predicates.empty()) {
        std::vector<TimedEntry> waiting;
        waiting.swap(s.predicates);
        for (auto& e : waiting) {
            if (!Valid(e)) continue;
            if (e.minFrame > frame) { s.predicates.push_back(std::move(e)); continue; }
            bool ready = false;
            try {
                ready = !e.root->predicate || e.root->predicate();
            } catch (...) {
                // A failing condition ends its routine like an error inside it.
                LogError(std::current_exception());
                Finish(e.root.get());
                continue;
            }
            if (ready) due.push_back(std::move(e));
            else s.predicates.push_back(std::move(e));
        }
    }
    // Resume in the order the waits began.
    std::sort(due.begin(), due.end(), [](const TimedEntry& a, const TimedEntry& b) { return a.seq < b.seq; });
    for (auto& e : due) {
        if (!Valid(e)) continue;
        e.root->predicate = nullptr;
        Resume(e.root);
    }
}

void RoutineScheduler::Reset() {
    auto& s = S();
    std::vector<RootPtr> all;
    for (auto& [id, r] : s.roots) all.push_back(r);
    for (auto& r : all)
        if (!r->finished) Finish(r.get());
    s.roots.clear();
    s.frames = {};
    s.seconds = {};
    s.realtime = {};
    s.predicates.clear();
}

size_t RoutineScheduler::Count() { return S().roots.size(); }

}  // namespace engine
