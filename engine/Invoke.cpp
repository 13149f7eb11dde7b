/*
 * Keeps one shared list of delayed and repeating callbacks and runs those whose time has come.
 * Scheduling appends an entry, and Tick picks the due ones by time and frame number. Cancelling
 * only clears an entry's alive flag; Compact erases dead entries once no Tick is running. That
 * split lets a callback schedule or cancel calls, its own included, without shifting the indices
 * Tick is walking.
 */
#include "engine/Invoke.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

struct Call {
    Component* owner = nullptr;
    std::string tag;
    double due = 0;
    float period = 0;
    bool repeating = false;
    // First frame the call may run in: one added in frame 10 with no delay is due at once but
    // waits for frame 11.
    long minFrame = 0;
    bool alive = true;
    std::function<void()> fn;
};

struct InvokeState {
    std::vector<Call> calls;
    int ticking = 0;
};

// Never destroyed, so objects freed during exit can still unregister.
InvokeState& S() {
    static InvokeState* s = new InvokeState();
    return *s;
}

void Add(Component* owner, std::string tag, float delay, float period, bool repeating, std::function<void()> fn) {
    if (!fn) return;
    Call c;
    c.owner = owner;
    c.tag = std::move(tag);
    // A negative delay counts as zero.
    c.due = static_cast<double>(Time::time()) + std::max(0.0f, delay);
    c.period = period;
    c.repeating = repeating;
    c.minFrame = Time::frameCount() + 1;
    c.fn = std::move(fn);
    S().calls.push_back(std::move(c));
}

void Compact() {
    auto& v = S().calls;
    // Erasing would shift the entries under Tick's index. This is a counter, so a nested Tick also
    // leaves the erasing to the outermost one.
    if (S().ticking > 0) return;
    v.erase(std::remove_if(v.begin(), v.end(), [](const Call& c) { return !c.alive; }), v.end());
}

}  // namespace

void Invoker::Invoke(Component* owner, std::string tag, float delay, std::function<void()> fn) {
    Add(owner, std::move(tag), delay, 0, false, std::move(fn));
}

void Invoker::InvokeRepeating(Component* owner, std::string tag, float delay, float period, std::function<void()> fn) {
    Add(owner, std::move(tag), delay, period, true, std::move(fn));
}

void Invoker::Cancel(Component* owner, std::string_view tag) {
    for (auto& c : S().calls)
        if (c.owner == owner && c.tag == tag) c.alive = false;
    Compact();
}

void Invoker::CancelTag(std::string_view tag) {
    for (auto& c : S().calls)
        if (c.tag == tag) c.alive = false;
    Compact();
}

void Invoker::CancelAll(Component* owner) {
    for (auto& c : S().calls)
        if (c.owner == owner) c.alive = false;
    Compact();
}

bool Invoker::IsInvoking(const Component* owner, std::string_view tag) {
    for (auto& c : S().calls)
        if (c.alive && c.owner == owner && c.tag == tag) return true;
    return false;
}

bool Invoker::IsInvokingAny(const Component* owner) {
    for (auto& c : S().calls)
        if (c.alive && c.owner == owner) return true;
    return false;
}

void Invoker::Tick() {
    auto& s = S();
    ++s.ticking;
    double now = Time::time();
    long frame = Time::frameCount();
    size_t n = s.calls.size();  // calls added by a callback wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        if (!s.calls[i].alive || s.calls[i].minFrame > frame || s.calls[i].due > now) continue;
        // The owner is dereferenced here, so its calls must be cancelled with CancelAll before it
        // is freed. Calls without an owner skip this test.
        if (const Component* owner = s.calls[i].owner;
            owner &&
            (owner->LifecycleState().destroyed || (owner->OwnerObject() && owner->OwnerObject()->IsDestroyed()))) {
            s.calls[i].alive = false;  // its owner goes at the end of this frame
            continue;
        }
        std::function<void()> fn = s.calls[i].fn;  // the vector may grow during the call
        if (s.calls[i].repeating) {
            float period = s.calls[i].period;
            // Counting from the old due time avoids drift: with period 0.5 and due 10.0, a run at
            // 10.1 sets 10.5. If the run comes at 11.2, 10.5 has already passed, so the next is
            // 11.7.
            double next = s.calls[i].due + (period > 0 ? period : 0);
            // At most one call per frame; a long frame does not queue up a burst.
            s.calls[i].due = next <= now ? now + (period > 0 ? period : 0) : next;
            if (period <= 0) s.calls[i].minFrame = frame + 1;
        } else {
            // Cleared before the call, so IsInvoking no longer counts this entry inside its own
            // callback, which may schedule the same tag again.
            s.calls[i].alive = false;
        }
        // The entry was already rescheduled, so a repeating call that throws still runs again next
        // time.
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error("Delayed call '" + s.calls[i].tag + "' threw: " + e.what());
        } catch (...) {
            Log::Error("Delayed call '" + s.calls[i].tag + "' threw an unknown error");
        }
    }
    --s.ticking;
    Compact();
}

void Invoker::Reset() { S().calls.clear(); }

}  // namespace engine
