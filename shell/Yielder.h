#pragma once
// Delayed and repeating calls by identifier. Calls registered under "Yielder" (the
// common identifier) are cancelled whenever a scene finishes loading.
#include <functional>
#include <string>
#include <string_view>

class Yielder {
public:
    static constexpr std::string_view kCommonId = "Yielder";
    // Subscribes the scene-load cancellation; call after the engine is initialised.
    static void Install();
    // Runs callback once after delay seconds, under "Yielder".
    static void InvokeAfterYield(std::function<void()> callback, float delaySeconds);
    // Runs callback after initialDelay, then every repeatRate seconds, under id.
    static void InvokeRepeatingAfterYield(std::function<void()> callback, float initialDelay, float repeatRate,
                                          const std::string& id);
    // Cancels the calls registered under id.
    static void CancelRepeatingCall(const std::string& id);
};
