/*
 * Keeps the callbacks in one static map keyed by a rising id, so they run in the order they were
 * added.
 */
#include "shell/UpdateManager.h"

namespace {
std::map<int, std::function<void()>>& Subscribers() {
    static std::map<int, std::function<void()>> s;
    return s;
}
int g_next = 1;
}  // namespace

int UpdateManager::AddOnUpdate(std::function<void()> callback) {
    Subscribers().emplace(g_next, std::move(callback));
    return g_next++;
}

void UpdateManager::RemoveOnUpdate(int id) { Subscribers().erase(id); }

void UpdateManager::RunOnUpdate() {
    // The loop walks a copy because a callback may add or remove subscribers; the count check
    // skips an id erased earlier in the same pass.
    auto copy = Subscribers();
    for (auto& [id, cb] : copy)
        if (Subscribers().count(id) && cb) cb();
}
