/*
 * Turns each identifier into a prefixed tag for the engine's invoker, so that calls sharing an
 * identifier are cancelled together, and hooks scene loading to cancel the common one.
 */
#include "shell/Yielder.h"

#include "engine/Invoke.h"
#include "engine/SceneManager.h"

namespace {
std::string Tag(std::string_view id) { return "Yielder:" + std::string(id); }
int g_subscription = 0;
}  // namespace

void Yielder::Install() {
    // Dropping the earlier subscription first keeps a repeated Install from leaving two handlers;
    // on the first call the id is still 0.
    engine::SceneManager::RemoveOnSceneLoaded(g_subscription);
    g_subscription = engine::SceneManager::OnSceneLoaded(
        [](engine::Scene&, engine::LoadSceneMode) { CancelRepeatingCall(std::string(kCommonId)); });
}

void Yielder::InvokeAfterYield(std::function<void()> callback, float delaySeconds) {
    engine::Invoker::Invoke(nullptr, Tag(kCommonId), delaySeconds, std::move(callback));
}

void Yielder::InvokeRepeatingAfterYield(std::function<void()> callback, float initialDelay, float repeatRate,
                                        const std::string& id) {
    engine::Invoker::InvokeRepeating(nullptr, Tag(id), initialDelay, repeatRate, std::move(callback));
}

void Yielder::CancelRepeatingCall(const std::string& id) { engine::Invoker::Cancel(nullptr, Tag(id)); }
