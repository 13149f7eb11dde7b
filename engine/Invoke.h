#pragma once
// Delayed and repeating calls, named by a tag so they can be cancelled by name.
// Times are scaled seconds. Calls keep running while their owner is disabled or
// inactive and are cancelled when it is destroyed (a call due in the frame its owner was
// destroyed in is dropped, not made).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

class Invoker {
public:
    // Calls fn once after delay seconds (at the earliest on the next frame).
    static void Invoke(Component* owner, std::string tag, float delay, std::function<void()> fn);
    // Calls fn after delay seconds, then every period seconds (period <= 0: every frame).
    static void InvokeRepeating(Component* owner, std::string tag, float delay, float period, std::function<void()> fn);
    // Cancels owner's pending calls with this tag.
    static void Cancel(Component* owner, std::string_view tag);
    // Cancels all of owner's pending calls.
    static void CancelAll(Component* owner);
    // Cancels every pending call with this tag, whoever owns it.
    static void CancelTag(std::string_view tag);
    static bool IsInvoking(const Component* owner, std::string_view tag);
    static bool IsInvokingAny(const Component* owner);
    // Runs the calls that are due; the frame loop calls this once per frame.
    static void Tick();
    // Drops everything (shutdown, tests).
    static void Reset();
};

}  // namespace engine
