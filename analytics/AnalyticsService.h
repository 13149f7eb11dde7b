#pragma once
// Keeps analytics running for the whole process: opens "analytics.db" in the data folder
// when created, replays calls held behind the readiness gate once the client is ready,
// writes each frame's rows in one transaction at the frame's end, and flushes and
// closes the database when the game ends. Also gives the not-responding tracer its
// per-frame tick.
#include "engine/Component.h"

class AnalyticsService : public engine::Component {
public:
    static inline AnalyticsService* instance = nullptr;
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
};
