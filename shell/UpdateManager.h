#pragma once
// The per-frame fan-out: callbacks added here run once every frame until removed.
#include <functional>
#include <map>

#include "engine/Component.h"

class UpdateManager : public engine::Component {
public:
    // Adds a per-frame callback; returns its id for RemoveOnUpdate.
    static int AddOnUpdate(std::function<void()> callback);
    static void RemoveOnUpdate(int id);
    // Runs every subscriber once (its component's Update calls this).
    static void RunOnUpdate();
    void Update() override { RunOnUpdate(); }
};
