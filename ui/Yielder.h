#pragma once
// Delayed and repeating calls by tag, on the engine's named delayed calls. Calls under the
// common tag "Yielder" are dropped whenever a scene finishes loading (single or additive)
// and when the application quits.
//
// Each call may name an owner: a call never reaches an owner that has been destroyed (it is
// dropped with it). A cancel by tag stops a repeating call's initial wait too.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

class Yielder : public engine::Component {
public:
    static constexpr std::string_view kCommonId = "Yielder";

    // Subscribes the scene-load sweep (the component does this when enabled).
    static void Install();
    static void Uninstall();
    // Calls action once after delay seconds, under "Yielder".
    static void InvokeAfterYield(std::function<void()> action, float delay, engine::Component* owner = nullptr);
    // Calls action every repeatRate seconds under id, the first call initialDelay + repeatRate
    // seconds from now (the initial wait, then a full interval).
    static void InvokeRepeatingAfterYield(std::function<void()> action, float initialDelay, float repeatRate,
                                          const std::string& id, engine::Component* owner = nullptr);
    // Calls action every repeatRate seconds under id, the first call repeatRate seconds from now.
    static void CreateRepeatingCall(std::function<void()> action, float repeatRate, const std::string& id,
                                    engine::Component* owner = nullptr);
    // Stops every pending call under id, one-shot or repeating, whoever owns it.
    static void CancelRepeatingCall(const std::string& id);
    // Schedules actions[i] after delays[i], plus the given delays of all earlier entries
    // unless isDelayAbsolute[i]; indices past the shortest list are ignored.
    static void MultiExecuteAfterYield(const std::vector<float>& delays, const std::vector<bool>& isDelayAbsolute,
                                       const std::vector<std::function<void()>>& actions);

    void OnEnable() override { Install(); }
    void OnDisable() override { Uninstall(); }
    void OnApplicationQuit() override { CancelRepeatingCall(std::string(kCommonId)); }
};
