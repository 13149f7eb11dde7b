/*
 * Maps ids to tagged engine timers: scheduling and cancelling build the same "Yielder:" tag from
 * an id, which is how they meet. One-shot calls go under the common id, which the scene-load
 * listener cancels; a repeating call under another id carries on past that sweep. One file-wide
 * handle tracks the listener.
 */
#include "ui/Yielder.h"

#include <algorithm>

#include "engine/Invoke.h"
#include "engine/SceneManager.h"

namespace {
std::string Tag(std::string_view id) { return "Yielder:" + std::string(id); }
int g_subscription = 0;
}  // namespace

void Yielder::Install() {
    // Dropping the earlier handle first keeps a repeated Install from leaving two listeners.
    engine::SceneManager::RemoveOnSceneLoaded(g_subscription);
    g_subscription = engine::SceneManager::OnSceneLoaded(
        [](engine::Scene&, engine::LoadSceneMode) { CancelRepeatingCall(std::string(kCommonId)); });
}

void Yielder::Uninstall() {
    engine::SceneManager::RemoveOnSceneLoaded(g_subscription);
    g_subscription = 0;
}

void Yielder::InvokeAfterYield(std::function<void()> action, float delay, engine::Component* owner) {
    engine::Invoker::Invoke(owner, Tag(kCommonId), delay, std::move(action));
}

// Each wait is clamped on its own, so a negative one cannot shorten the other. With initialDelay 2
// and repeatRate 0.5 the calls come at 2.5, 3.0 and 3.5 seconds.
void Yielder::InvokeRepeatingAfterYield(std::function<void()> action, float initialDelay, float repeatRate,
                                        const std::string& id, engine::Component* owner) {
    // One timer under id covers the initial wait too, so a cancel during it stops the call.
    engine::Invoker::InvokeRepeating(owner, Tag(id), std::max(0.0f, initialDelay) + std::max(0.0f, repeatRate),
                                     repeatRate, std::move(action));
}

void Yielder::CreateRepeatingCall(std::function<void()> action, float repeatRate, const std::string& id,
                                  engine::Component* owner) {
    InvokeRepeatingAfterYield(std::move(action), 0.0f, repeatRate, id, owner);
}

void Yielder::CancelRepeatingCall(const std::string& id) { engine::Invoker::CancelTag(Tag(id)); }

void Yielder::MultiExecuteAfterYield(const std::vector<float>& delays, const std::vector<bool>& isDelayAbsolute,
                                     const std::vector<std::function<void()>>& actions) {
    const size_t n = std::min({delays.size(), actions.size(), isDelayAbsolute.size()});
    for (size_t i = 0; i < n; ++i) {
        // Delays {1, 2, 3} give 1, 3 and 6 when all are relative. If only the second is absolute
        // they give 1, 2 and 6, as an absolute entry still counts towards later sums.
        float delay = delays[i];
        if (!isDelayAbsolute[i])
            for (size_t j = 0; j < i; ++j) delay += delays[j];
        InvokeAfterYield(actions[i], delay);
    }
}
