#pragma once
// A headless game for the settings popup, the no-internet notices and the sound: a fresh
// data folder, the data root booted (records loaded, localisation selected), the shell's
// services and the sound manager kept across loads, a main menu that counts its loads,
// and the real "Settings" and "NoInternet" scenes. "Restart" ends the process as the game
// does at quit and boots again on the same folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/QLNAdHelper.h"
#include "analytics/AnalyticsSink.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/NetworkStatus.h"
#include "content/RemoteConfigManager.h"
#include "core/DataObjectHolder.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Links.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Label.h"
#include "shell/BackButtonScript.h"
#include "ui/LevelLoader.h"
#include "shell/MainMenuScript.h"
#include "ui/ScreenPresence.h"
#include "shell/SettingsScene.h"
#include "shell/SoundManager.h"
#include "core/Strings.h"
#include "ui/UpdateManager.h"
#include "ui/Yielder.h"
#include "support/TempDir.h"
#include "shell/NoInternetScene.h"
#include "ui/TextLocalization.h"

// The main menu as far as these screens need it: it counts how often it was built.
inline int g_mainMenuBuilds = 0;

class SettingsFixture : public ::testing::Test {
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
        QLNAdHelper::rewardedVideoAvailable = QLNAdHelper::rewardedInterstitialAvailable = false;
        QLNAdHelper::shownPlacements.clear();
        QLNAdHelper::OnRewardedVideoWatched = nullptr;
        NetworkStatus::SetForcedOffline(false);
        g_mainMenuBuilds = 0;
        Boot();
    }
    void TearDown() override {
        Shutdown();
        harness.App().Shutdown();
        Analytics::SetSink(nullptr);
        GAHelper::SetReadinessGate(nullptr);
        GAHelper::ClearPendingForTests();
        NetworkStatus::SetForcedOffline(false);
    }

    // Every process-wide record forgotten.
    static void Fresh() {
        LevelLoader::ResetForTests();
        UpdateManager::ResetForTests();
        ScreenPresence::Reset();
        DataObjectHolder::ResetForTests();
        RemoteConfigManager::ResetForTests();
        TextLocalization::ResetForTests();
        QLNFireBaseEvents::ResetForTests();
        GAHelper::ClearPendingForTests();
        GameDatas::isSetting = false;
        QLNGameConstants::isPaused = false;
        QLNGameConstants::SettingSource.clear();
        engine::SceneManager::ClearRegistry();
    }

    // Starts the game: the data root and the services, then the main menu.
    void Boot() {
        engine::SceneManager::Register("Services", [](engine::Scene& s) {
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
            keep(SoundManager::kObjectName).AddComponent<SoundManager>();
        });
        engine::SceneManager::Register(Strings::SCENE_MAIN_MENU, [](engine::Scene& s) {
            ++g_mainMenuBuilds;
            s.CreateObject("Canvas").AddComponent<MainMenuScript>();
        });
        engine::SceneManager::Register(Strings::SCENE_IN_GAME, [](engine::Scene& s) { s.CreateObject("Canvas"); });
        engine::SceneManager::Register(Strings::SCENE_TUTORIAL, [](engine::Scene& s) { s.CreateObject("Canvas"); });
        engine::SceneManager::Register(Strings::SCENE_POPUP, [](engine::Scene& s) { s.CreateObject("Canvas"); });
        engine::SceneManager::Register(Strings::SCENE_SETTINGS, BuildSettingsScene);
        engine::SceneManager::Register(Strings::SCENE_NO_INTERNET, BuildNoInternetScene);
        engine::SceneManager::LoadSceneNow("Services");
        harness.Step(2);
        SoundManager::PlayTitleMusic();   // as the preloader does
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO);
        harness.Step(2);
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
        for (engine::Scene* s : engine::SceneManager::LoadedScenes()) engine::SceneManager::UnloadScene(s->name());
        for (engine::GameObject* go : engine::SceneManager::PersistentScene().Roots()) engine::GameObject::Destroy(go);
        harness.Step(2);
        DataObjectHolder::ResetForTests();
        engine::SceneManager::ClearRegistry();
    }

    // Opens an additive scene as its callers do and lets it settle.
    void Open(const char* scene, const std::string& panel = "") {
        LevelLoader::LoadLevelAdditive(scene, panel);
        harness.Step(40);
    }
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
    // The events of that name, in order.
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
