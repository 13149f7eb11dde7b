#include "engine/Routine.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace detail {

struct RoutineRoot {
    std::coroutine_handle<RoutinePromise> top;
    std::coroutine_handle<> leaf;  // the innermost suspended routine
    Component* owner = nullptr;
    uint32_t slot = 0;  // index in the scheduler's table
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    std::function<bool()> predicate;
};

}  // namespace detail

namespace {

using detail::RoutineRoot;
using RootPtr = std::shared_ptr<RoutineRoot>;

// A pending wait. It refers to its routine by table slot and generation: the slot's
// generation moves on whenever the routine waits again or ends, which voids older entries.
struct TimedEntry {
    double due;
    uint64_t seq;
    uint32_t gen;
    uint32_t slot;
    bool operator>(const TimedEntry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
};

// A min-heap on (due, seq).
struct TimedQueue {
    std::vector<TimedEntry> heap;
    bool empty() const { return heap.empty(); }
    const TimedEntry& top() const { return heap.front(); }
    void push(const TimedEntry& e) {
        heap.push_back(e);
        std::push_heap(heap.begin(), heap.end(), std::greater<TimedEntry>());
    }
    TimedEntry pop() {
        std::pop_heap(heap.begin(), heap.end(), std::greater<TimedEntry>());
        TimedEntry e = heap.back();
        heap.pop_back();
        return e;
    }
};

struct SchedulerState {
    std::vector<RootPtr> slots;  // live routines; nullptr = free
    std::vector<uint32_t> slotGen;
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
    TimedQueue frames, seconds, realtime;
    std::vector<TimedEntry> predicates;
    std::vector<TimedEntry> due;  // reused each frame
    uint64_t nextSeq = 1;
    // Waits begun in frame seqFrame have seq >= seqFrameStart; they wait for a later frame.
    long seqFrame = -1;
    uint64_t seqFrameStart = 0;
};

// Never destroyed, so objects freed during exit can still unregister.
SchedulerState& S() {
    static SchedulerState* s = new SchedulerState();
    return *s;
}

bool Valid(const TimedEntry& e) { return S().slotGen[e.slot] == e.gen; }
RoutineRoot* RootOf(const TimedEntry& e) { return S().slots[e.slot].get(); }

void LogError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine was ended by an error: ") + e.what());
    } catch (...) {
        Log::Error("A routine was ended by an unknown error");
    }
}

// Frees a root's coroutine frames and forgets it. The root itself may be freed too.
void Finish(RoutineRoot* root) {
    auto& s = S();
    if (root->finished) return;
    root->finished = true;
    root->predicate = nullptr;
    ++s.slotGen[root->slot];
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
    uint32_t slot = root->slot;
    --s.live;
    s.freeSlots.push_back(slot);
    s.slots[slot].reset();  // may free root: nothing touches it after this
}

// Runs a root until its next wait; finishes it if it ended or was stopped meanwhile.
void Resume(RoutineRoot* root) {
    if (root->finished || !root->leaf) return;
    if (root->owner && (root->owner->LifecycleState().destroyed || root->owner->gameObject().IsDestroyed())) {
        Finish(root);  // its owner is on the way out this frame
        return;
    }
    root->running = true;
    auto leaf = root->leaf;
    root->leaf = {};
    leaf.resume();  // a stop meanwhile is deferred (stopRequested), so root stays alive
    root->running = false;
    if (root->stopRequested || (root->top && root->top.done())) Finish(root);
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
    root->leaf = h;
    uint32_t gen = ++s.slotGen[root->slot];
    long frame = Time::frameCount();
    if (s.seqFrame != frame) {
        s.seqFrame = frame;
        s.seqFrameStart = s.nextSeq;
    }
    TimedEntry e{0, s.nextSeq++, gen, root->slot};
    switch (what.kind) {
        case WaitKind::Frames:
            e.due = static_cast<double>(frame) + std::max(1.0, what.amount);
            s.frames.push(e);
            break;
        case WaitKind::Seconds:
            e.due = static_cast<double>(Time::time()) + what.amount;
            s.seconds.push(e);
            break;
        case WaitKind::Realtime:
            e.due = static_cast<double>(Time::unscaledTime()) + what.amount;
            s.realtime.push(e);
            break;
        case WaitKind::Predicate:
            root->predicate = std::move(what.predicate);
            s.predicates.push_back(e);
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
    w.what.kind = detail::WaitKind::Predicate;
    w.what.predicate = [weak = m_root] {
        auto r = weak.lock();
        return !r || r->finished;
    };
    return w;
}

detail::WaitAwaiter NextFrame() { return WaitFrames(1); }

detail::WaitAwaiter WaitFrames(int n) {
    detail::WaitAwaiter w;
    w.what.kind = detail::WaitKind::Frames;
    w.what.amount = n < 1 ? 1 : n;
    return w;
}

detail::WaitAwaiter WaitSeconds(float s) {
    detail::WaitAwaiter w;
    w.what.kind = detail::WaitKind::Seconds;
    w.what.amount = s;
    return w;
}

detail::WaitAwaiter WaitSecondsRealtime(float s) {
    detail::WaitAwaiter w;
    w.what.kind = detail::WaitKind::Realtime;
    w.what.amount = s;
    return w;
}

detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
    detail::WaitAwaiter w;
    w.what.kind = detail::WaitKind::Predicate;
    w.what.predicate = std::move(pred);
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
    if (!s.freeSlots.empty()) {
        root->slot = s.freeSlots.back();
        s.freeSlots.pop_back();
        s.slots[root->slot] = root;
    } else {
        root->slot = static_cast<uint32_t>(s.slots.size());
        s.slots.push_back(root);
        s.slotGen.push_back(0);
    }
    ++s.live;
    h.promise().root = root.get();
    if (owner) owner->OwnedRoutines().push_back(root);
    RoutineHandle handle{root};
    Resume(root.get());  // at once, to the first wait
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
    auto root = h.Root().lock();
    if (!root || root->finished) return;
    if (root->running) {
        root->stopRequested = true;  // ends when it next waits
        return;
    }
    Finish(root.get());
}

void RoutineScheduler::StopAllOf(Component* owner) {
    auto& s = S();
    std::vector<RootPtr> victims;
    if (owner) {
        victims.swap(owner->OwnedRoutines());
        for (auto& r : victims) r->owner = nullptr;  // out of the list: nothing to remove later
    } else {
        for (auto& r : s.slots)
            if (r && !r->owner) victims.push_back(r);
    }
    for (auto& r : victims) Stop(RoutineHandle{r});
}

void RoutineScheduler::OwnerGone(Component* owner) {
    if (!owner) return;
    std::vector<RootPtr> victims;
    victims.swap(owner->OwnedRoutines());
    for (auto& r : victims) {
        r->owner = nullptr;
        Stop(RoutineHandle{r});
    }
}

void RoutineScheduler::Tick() {
    auto& s = S();
    long frame = Time::frameCount();
    // Entries with seq >= fresh began waiting during this frame.
    uint64_t fresh = s.seqFrame == frame ? s.seqFrameStart : UINT64_MAX;
    std::vector<TimedEntry>& due = s.due;
    std::vector<TimedEntry> later;
    due.clear();
    auto drain = [&](TimedQueue& q, double now) {
        while (!q.empty() && q.top().due <= now) {
            TimedEntry e = q.pop();
            if (!Valid(e)) continue;
            if (e.seq >= fresh) later.push_back(e);
            else due.push_back(e);
        }
        for (auto& e : later) q.push(e);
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
            if (e.seq >= fresh) {
                s.predicates.push_back(e);
                continue;
            }
            RoutineRoot* root = RootOf(e);
            bool ready = false;
            try {
                ready = !root->predicate || root->predicate();
            } catch (...) {
                // A failing condition ends its routine like an error inside it.
                LogError(std::current_exception());
                Finish(root);
                continue;
            }
            if (!Valid(e)) continue;  // the condition itself stopped the routine
            if (ready) due.push_back(e);
            else s.predicates.push_back(e);
        }
    }
    // Resume frame waits, then timed waits in due order, then conditions (each in the
    // order their waits began when equal).
    std::vector<TimedEntry> run;
    run.swap(due);  // a resumed routine may start others; keep this batch apart
    for (auto& e : run) {
        if (!Valid(e)) continue;
        RoutineRoot* root = RootOf(e);
        root->predicate = nullptr;
        Resume(root);
    }
    run.clear();
    if (s.due.empty()) s.due.swap(run);  // keep the capacity for the next frame
}

void RoutineScheduler::Reset() {
    auto& s = S();
    std::vector<RootPtr> all;
    for (auto& r : s.slots)
        if (r) all.push_back(r);
    for (auto& r : all) {
        if (r->owner) r->owner->OwnedRoutines().clear();
        r->owner = nullptr;
    }
    for (auto& r : all) {
        if (r->running) r->stopRequested = true;
        else Finish(r.get());
    }
    s.frames.heap.clear();
    s.seconds.heap.clear();
    s.realtime.heap.clear();
    s.predicates.clear();
}

size_t RoutineScheduler::Count() { return S().live; }

}  // namespace engine
