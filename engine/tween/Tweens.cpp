/*
 * Owns the running tweens in one static list and moves each of them once per application frame.
 * New tweens are added to the list, Update calls Goto on them, and those that are finished leave
 * the list at the end of that Update. A tween that joined a sequence leaves it too and is from
 * then on owned, driven and found through that sequence. Code that can run callbacks works on a
 * copy of the list, since a callback may add or kill tweens.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<Tween>>& Running() {
    static std::vector<std::shared_ptr<Tween>> running;
    return running;
}

// Which application frame last advanced the tweens; cleared by KillAll (the application's
// shutdown), so a new application, even at the same address, starts afresh.
struct FrameGuard {
    const Application* app = nullptr;
    long frame = -1;
    bool warned = false;
};

FrameGuard& Guard() {
    static FrameGuard guard;
    return guard;
}

// Nested counts as finished for this list only; the tween may still be playing inside its
// sequence.
bool Finished(const std::shared_ptr<Tween>& t) { return t->IsKilled() || t->IsComplete() || t->IsNested(); }

// Calls fn on every live tween, nested ones included (children after their sequence).
template <class Fn>
void ForEachLive(Tween& tween, Fn& fn) {
    if (tween.IsKilled()) return;
    fn(tween);
    if (auto* seq = dynamic_cast<Sequence*>(&tween)) {
        seq->ForEachChild([&](Tween& child) { ForEachLive(child, fn); });
    }
}

// Collects first and kills afterwards, so callbacks do not disturb the search. The raw pointers
// stay valid because the snapshot holds the top-level tweens and each sequence holds its children.
template <class Match>
int KillMatching(Match match, bool complete) {
    const auto snapshot = Running();
    std::vector<Tween*> hits;
    auto collect = [&](Tween& t) {
        if (match(t)) hits.push_back(&t);
    };
    for (auto& t : snapshot) {
        if (!Finished(t)) ForEachLive(*t, collect);
    }
    int killed = 0;
    for (Tween* t : hits) {
        // A sequence is collected before its children, so when both match, killing it takes the
        // child along and the count is 1.
        if (t->IsKilled()) continue;  // went with a sequence killed just before
        // A nested tween is stopped where it is, even when complete is set.
        t->Kill(complete && !t->IsNested());
        ++killed;
    }
    return killed;
}

template <class Match>
bool AnyMatching(Match match) {
    bool found = false;
    auto look = [&](Tween& t) {
        // A child that has ended inside a running sequence does not count, though a Yoyo or a new
        // loop may play it again.
        if (!t.IsComplete() && match(t)) found = true;
    };
    for (auto& t : Running()) {
        if (!Finished(t)) ForEachLive(*t, look);
    }
    return found;
}

}  // namespace

void Tweens::Add(std::shared_ptr<Tween> tween) {
    if (tween) Running().push_back(std::move(tween));
}

ValueTween<float>& Tweens::DOValue(float from, float to, float duration, std::function<void(float)> onUpdate) {
    // There is no getter; From supplies the start value, so Startup leaves it alone.
    auto tween = std::make_shared<ValueTween<float>>(
        nullptr,
        [onUpdate = std::move(onUpdate)](const float& v) {
            // Calling an empty std::function would throw, and Update would then kill the tween.
            if (onUpdate) onUpdate(v);
        },
        to, duration);
    tween->From(from);
    Add(tween);
    // The list keeps the tween alive; the reference must not be used after the tween has finished
    // and been removed, unless a shared_ptr is held elsewhere.
    return *tween;
}

Tween& Tweens::DelayedCall(float delay, std::function<void()> callback) {
    // With zero length the end comes as soon as the delay has passed. Even a delay of 0 waits for
    // the next Update rather than calling back here.
    auto tween = std::make_shared<ValueTween<float>>(nullptr, nullptr, 0.0f, 0.0);
    tween->SetDelay(delay).OnComplete(std::move(callback));
    Add(tween);
    return *tween;
}

engine::Sequence& Tweens::Sequence() {
    auto seq = std::make_shared<engine::Sequence>();
    Add(seq);
    return *seq;
}

int Tweens::Kill(const void* target, bool complete) {
    // Null is the target of tweens that never set one, so matching it would kill them all; the
    // empty id below is refused for the same reason.
    if (!target) return 0;
    return KillMatching([target](const Tween& t) { return t.Target() == target; }, complete);
}

int Tweens::Kill(const std::string& id, bool complete) {
    if (id.empty()) return 0;
    return KillMatching([&id](const Tween& t) { return t.Id() == id; }, complete);
}

void Tweens::KillAll(bool complete) {
    const auto snapshot = Running();
    for (auto& t : snapshot) {
        if (!Finished(t)) t->Kill(complete);
    }
    // This also drops tweens that callbacks added during the loop above.
    Running().clear();
    Guard() = FrameGuard{};
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    // Tweens must not run twice as fast because a second caller also ticks them.
    FrameGuard& guard = Guard();
    if (const Application* app = Application::Instance()) {
        if (app == guard.app && app->FramesRun() == guard.frame) {
            if (!guard.warned) Log::Warning("[Tweens:] advanced twice in one frame; the second call is ignored");
            guard.warned = true;
            return;
        }
        guard.app = app;
        guard.frame = app->FramesRun();
    } else {
        // Without an application there is no frame number to compare, so every call advances the
        // tweens.
        guard = FrameGuard{};
    }
    // Negative or NaN time counts as 0, so a tween is not moved backwards from here.
    const double scaled = deltaTime > 0.0f ? deltaTime : 0.0;
    const double unscaled = unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0;
    // A snapshot: tweens created by callbacks during this update first move at the next one.
    const auto snapshot = Running();
    for (auto& t : snapshot) {
        // Tested at its turn, as a tween earlier in the snapshot may have killed this one or put
        // it into a sequence.
        if (Finished(t)) continue;
        // A callback or setter that throws ends its own tween only.
        try {
            t->Goto(t->Position() + (t->IsUnscaled() ? unscaled : scaled), true);
        } catch (const std::exception& e) {
            Log::Error(std::string("[Tweens:] a tween threw: ") + e.what() + "; it is killed");
            t->Kill(false);
        } catch (...) {
            Log::Error("[Tweens:] a tween threw; it is killed");
            t->Kill(false);
        }
    }
    auto& running = Running();
    // Erased only after the loop; the snapshot keeps the removed tweens alive until this function
    // returns.
    running.erase(std::remove_if(running.begin(), running.end(), Finished), running.end());
}

// A sequence counts as one, whatever the number of its children.
int Tweens::ActiveCount() {
    return static_cast<int>(
        std::count_if(Running().begin(), Running().end(), [](const auto& t) { return !Finished(t); }));
}

bool Tweens::IsTweening(const void* target) {
    return target && AnyMatching([target](const Tween& t) { return t.Target() == target; });
}

bool Tweens::IsTweening(const std::string& id) {
    return !id.empty() && AnyMatching([&id](const Tween& t) { return t.Id() == id; });
}

}  // namespace engine
