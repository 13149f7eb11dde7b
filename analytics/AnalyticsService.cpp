/*
 * Drives the analytics sink from the engine's callbacks: Awake opens the database, Update replays
 * deferred calls, and LateUpdate writes out what the frame produced. One instance owns this cycle,
 * and its destruction closes the database.
 */
#include "analytics/AnalyticsService.h"

#include <string>

#include "analytics/ANRTracer.h"
#include "analytics/AnalyticsSink.h"
#include "analytics/GAHelper.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"

void AnalyticsService::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    // A store that is already open is kept, because OpenDatabase would close it first.
    if (!Analytics::Store())
        Analytics::OpenDatabase((engine::Paths::PersistentData() / platform::AnalyticsStore::kFileName).string());
}

void AnalyticsService::Update() {
    GAHelper::DrainDeferred();
    ANRTracer::OnFrame();
}

void AnalyticsService::LateUpdate() {
    if (platform::AnalyticsStore* store = Analytics::Store())
        store->SetSession(std::to_string(QLNGameConstants::SessionCount()));
    Analytics::Flush();
}

void AnalyticsService::OnApplicationQuit() {
    GAHelper::DrainDeferred();
    if (platform::AnalyticsStore* store = Analytics::Store()) store->Flush();  // everything, not one frame's share
}

void AnalyticsService::OnDestroy() {
    // A duplicate removed in Awake also gets here, and must not close the database the first
    // instance is using.
    if (instance != this) return;
    instance = nullptr;
    Analytics::CloseDatabase();
}
