#pragma once
// The start-up run that the screen tests share: a fresh data folder, every process-wide
// record forgotten, analytics into a memory sink, links recorded instead of opened, the data
// root and the shell's services kept across loads ("Services"), then the scenes a test
// registers. "Restart" quits as the game does (records and preferences saved) and boots
// again on the same folder. A fixture adds its own flags, services and scenes through the
// virtual steps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "analytics/AnalyticsSink.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/RemoteConfigManager.h"
#include "core/DataObjectHolder.h"
#include "core/GameDatas.h"
#include "core/NetworkStatus.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Links.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Label.h"
#include "shell/BackButtonScript.h"
#include "support/TempDir.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenPresence.h"
#include "ui/TextLocalization.h"
#include "ui/UpdateManager.h"
#include "ui/Yielder.h"

class GameBootFixture : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "en_US.UTF-8", 1);
        Fresh();
        GAHelper::SetReadinessGate([] { return true; });
        Analytics::SetSink(&sink);
        engine::Links::SetRecordOnly(true);
        engine::Links::ClearOpened();
        NetworkStatus::SetForcedOffline(false);
        BeforeFirstBoot();
        Boot();
    }
    void TearDown() override {
        Shutdown();
        harness.App().Shutdown();
        Analytics::SetSink(nullptr);
        GAHelper::SetReadinessGate(nullptr);
        GAHelper::ClearPendingForTests();
        NetworkStatus::SetForcedOffline(false);
        AfterLastShutdown();
    }

    // Every process-wide record forgotten, then the fixture's own run flags.
    void Fresh() {
        LevelLoader::ResetForTests();
        UpdateManager::ResetForTests();
        ScreenPresence::Reset();
        DataObjectHolder::ResetForTests();
        RemoteConfigManager::ResetForTests();
        TextLocalization::ResetForTests();
        QLNFireBaseEvents::ResetForTests();
        GAHelper::ClearPendingForTests();
        ForgetRunFlags();
        engine::SceneManager::ClearRegistry();
    }

    // Starts the game: the data root and the services, the fixture's scenes, then what the
    // fixture opens first.
    void Boot() {
        engine::SceneManager::Register("Services", [this](engine::Scene& s) {
            auto keep = [&s](const char* name) -> engine::GameObject& {
                auto& go = s.CreateObject(name);
                engine::GameObject::DontDestroyOnLoad(&go);
                return go;
            };
            keep("GameDatas").AddComponent<GameDatas>();
            keep("UpdateManager").AddComponent<UpdateManager>();
            keep("Yielder").AddComponent<Yielder>();
            keep("LevelLoader").AddComponent<LevelLoader>();
            keep("BackButtonScript").AddComponent<BackButtonScript>();
            AddServices(keep);
        });
        RegisterScenes();
        engine::SceneManager::LoadSceneNow("Services");
        harness.Step(2);
        AfterBoot();
    }

    // Quits as the game does (records and preferences saved), then starts again.
    void Restart() {
        DataObjectHolder::instance->SaveSOs();
        engine::Prefs::Save();
        Shutdown();
        Fresh();
        engine::Prefs::Load(engine::Paths::PersistentData() / "prefs.json");
        Boot();
    }

    void Shutdown() {
        BeforeShutdown();
        for (engine::Scene* s : engine::SceneManager::LoadedScenes()) engine::SceneManager::UnloadScene(s->name());
        for (engine::GameObject* go : engine::SceneManager::PersistentScene().Roots()) engine::GameObject::Destroy(go);
        harness.Step(2);
        DataObjectHolder::ResetForTests();
        engine::SceneManager::ClearRegistry();
    }

    // --- the fixture's own steps ---
    using Keep = std::function<engine::GameObject&(const char*)>;
    virtual void ForgetRunFlags() {}
    virtual void BeforeFirstBoot() {}
    virtual void AddServices(const Keep&) {}
    virtual void RegisterScenes() {}
    virtual void AfterBoot() {}
    virtual void BeforeShutdown() {}
    virtual void AfterLastShutdown() {}

    // --- reading the screen ---
    bool IsOpen(const char* scene) const {
        for (engine::Scene* s : engine::SceneManager::LoadedScenes())
            if (s->name() == scene) return true;
        return false;
    }
    engine::GameObject* Find(const std::string& path) const { return harness.Find(path); }
    bool Showing(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go && go->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) const {
        engine::GameObject* go = Find(path);
        auto* label = go ? go->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "<no label at " + path + ">";
    }
    // The analytics events of that name, in order.
    std::vector<AnalyticsEvent> Events(const std::string& name) const {
        std::vector<AnalyticsEvent> out;
        for (const auto& e : sink.events)
            if (e.name == name) out.push_back(e);
        return out;
    }
    static std::vector<std::string> ParamNames(const AnalyticsEvent& e) {
        std::vector<std::string> out;
        for (const auto& p : e.parameters) out.push_back(p.first);
        return out;
    }

    testing_support::TempDataDir m_dir;
    engine::Harness harness;
    MemoryAnalyticsSink sink;
};
