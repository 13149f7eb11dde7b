/*
 * Holds the waiting callbacks in one function-local list, which Run moves out before calling them,
 * so a callback may call Add without disturbing the loop.
 */
#include "analytics/ClientReadiness.h"

#include <utility>

std::vector<std::function<void()>>& ClientReadiness::Waiting() {
    static std::vector<std::function<void()>> waiting;
    return waiting;
}

void ClientReadiness::Add(std::function<void()> callback) { Waiting().push_back(std::move(callback)); }

void ClientReadiness::Run() {
    auto run = std::move(Waiting());
    Waiting().clear();
    for (auto& cb : run)
        if (cb) cb();
}

void ClientReadiness::Clear() { Waiting().clear(); }
