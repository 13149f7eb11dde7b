#pragma once
// A headless harness for the start-up path: a fresh data folder, analytics into a memory
// sink (the client counted as ready), the frame fan-out and the delayed-call sweep kept
// across scenes, and empty scenes by name. The service bootstrap creates the scene loader.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "analytics/AnalyticsSink.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/RemoteConfigManager.h"
#include "core/DataObjectHolder.h"
#include "core/GameDatas.h"
#include "economy/IAPManager.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Messenger.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SystemInfo.h"
#include "ui/LevelLoader.h"
#include "shell/PreloaderScript.h"
#include "shell/QLNCoreServicesMain.h"
#include "ui/ScreenPresence.h"
#include "ui/UpdateManager.h"
#include "ui/Yielder.h"

class StartUpFixture : public ::testing::Test {
protected:
    // withLoader: the scene loader too (screens opened without the bootstrap).
    void Boot(bool withLoader, bool withDataRoot = false) {
        DataObjectHolder::ResetForTests();
        RemoteConfigManager::ResetForTests();
        QLNCoreServicesMain::ResetForTests();
        LevelLoader::ResetForTests();
        UpdateManager::ResetForTests();
        ScreenPresence::Reset();
        engine::Messenger::Reset();
        engine::Prefs::DeleteAll();
        GAHelper::ClearPendingForTests();
        GAHelper::SetReadinessGate([] { return true; });
        QLNFireBaseEvents::ResetForTests();
        Analytics::SetSink(&sink);
        // A bare data root for the analytics context (the preloader's scene makes its own).
        if (!withDataRoot) {
            m_datas = std::make_unique<GameDatas>();
            GameDatas::instance = m_datas.get();
            m_holder = std::make_unique<DataObjectHolder>();
            m_holder->Awake();
            m_holder->Init();
        }
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::Register("Services", [withLoader](engine::Scene& s) {
            auto keep = [&s](const char* name) -> engine::GameObject& {
                auto& go = s.CreateObject(name);
                engine::GameObject::DontDestroyOnLoad(&go);
                return go;
            };
            keep("UpdateManager").AddComponent<UpdateManager>();
            keep("Yielder").AddComponent<Yielder>();
            if (withLoader) keep("LevelLoader").AddComponent<LevelLoader>();
        });
        engine::SceneManager::LoadSceneNow("Services");
    }
    void TearDown() override {
        harness.App().Shutdown();
        Analytics::SetSink(nullptr);
        if (m_datas && GameDatas::instance == m_datas.get()) GameDatas::instance = nullptr;
        m_datas.reset();
        m_holder.reset();
        GAHelper::SetReadinessGate(nullptr);
        GAHelper::ClearPendingForTests();
        QLNCoreServicesMain::ResetForTests();
        LevelLoader::ResetForTests();
        UpdateManager::ResetForTests();
        ScreenPresence::Reset();
        engine::Messenger::Reset();
        engine::SceneManager::ClearRegistry();
        engine::SystemInfo::SetSystemMemoryMBForTests(0);
        IAPManager::isInitialized = false;
        RemoteConfigManager::ResetForTests();
        DataObjectHolder::ResetForTests();
    }
    static void Scenes(std::initializer_list<const char*> names) {
        for (const char* n : names) engine::SceneManager::Register(n, [](engine::Scene&) {});
    }
    // The events of that name, in order.
    std::vector<AnalyticsEvent> Events(const std::string& name) const {
        std::vector<AnalyticsEvent> out;
        for (const auto& e : sink.events)
            if (e.name == name) out.push_back(e);
        return out;
    }
    MemoryAnalyticsSink sink;
    std::unique_ptr<GameDatas> m_datas;
    std::unique_ptr<DataObjectHolder> m_holder;
    engine::Harness harness{{.tempDataDir = true}};
};
