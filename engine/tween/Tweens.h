#pragma once
// The tween manager: creates tweens and advances every running one once per frame.
// Main thread only. A tween created during an update first moves at the next update.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Tweens {
public:
    // Tweens a value from getter() (read when the tween starts) to endValue over duration seconds.
    template <class T>
    static ValueTween<T>& To(std::type_identity_t<std::function<T()>> getter,
                             std::type_identity_t<std::function<void(const T&)>> setter, const T& endValue,
                             float duration) {
        auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue, duration);
        Add(tween);
        return *tween;
    }
    // Runs a number from `from` to `to` over duration seconds, calling onUpdate with each value.
    static ValueTween<float>& DOValue(float from, float to, float duration, std::function<void(float)> onUpdate);
    // Calls back once after delay seconds (SetUpdate(true) on the result: unscaled seconds).
    static Tween& DelayedCall(float delay, std::function<void()> callback);
    // A new, empty sequence; fill it before the next update.
    static engine::Sequence& Sequence();

    // Kills every tween (nested ones too) with this target / id; returns how many.
    // complete=true shows the end value and calls OnComplete first (not for nested tweens).
    static int Kill(const void* target, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    static int Kill(const char* id, bool complete = false) { return Kill(std::string(id ? id : ""), complete); }
    static void KillAll(bool complete = false);

    // Advances every running tween: scaled ones by deltaTime, SetUpdate(true) ones by
    // unscaledDeltaTime (seconds; negative counts as 0). The application's frame loop calls
    // this once per frame; a second call within the same frame is ignored (logged once).
    static void Update(float deltaTime, float unscaledDeltaTime);
    // Running top-level tweens (sequences count once).
    static int ActiveCount();
    // True when a running tween (nested ones too) has this target / id.
    static bool IsTweening(const void* target);
    static bool IsTweening(const std::string& id);

    // Takes a tween into the running list (To, DOValue and the shortcuts use this).
    static void Add(std::shared_ptr<Tween> tween);
};

}  // namespace engine
