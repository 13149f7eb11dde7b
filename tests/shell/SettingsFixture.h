#pragma once
// A headless game for the settings popup, the no-internet notices and the sound, on the
// shared start-up run: the sound manager kept across loads too, a main menu that counts its
// loads, and the real "Settings" and "NoInternet" scenes.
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
#include "support/FakeAdClient.h"
#include "support/GameBootFixture.h"
#include "shell/NoInternetScene.h"
#include "ui/TextLocalization.h"

// The main menu as far as these screens need it: it counts how often it was built.
inline int g_mainMenuBuilds = 0;

class SettingsFixture : public GameBootFixture {
protected:
    FakeAdClient ads;  // no video until a test makes one ready
    void BeforeFirstBoot() override {
        QLNAdHelper::ResetState();
        g_mainMenuBuilds = 0;
    }
    void ForgetRunFlags() override {
        GameDatas::isSetting = false;
        QLNGameConstants::isPaused = false;
        QLNGameConstants::SettingSource.clear();
    }
    // The sound manager kept across loads too.
    void AddServices(const Keep& keep) override { keep(SoundManager::kObjectName).AddComponent<SoundManager>(); }
    void RegisterScenes() override {
        engine::SceneManager::Register(Strings::SCENE_MAIN_MENU, [](engine::Scene& s) {
            ++g_mainMenuBuilds;
            s.CreateObject("Canvas").AddComponent<MainMenuScript>();
        });
        engine::SceneManager::Register(Strings::SCENE_IN_GAME, [](engine::Scene& s) { s.CreateObject("Canvas"); });
        engine::SceneManager::Register(Strings::SCENE_TUTORIAL, [](engine::Scene& s) { s.CreateObject("Canvas"); });
        engine::SceneManager::Register(Strings::SCENE_POPUP, [](engine::Scene& s) { s.CreateObject("Canvas"); });
        engine::SceneManager::Register(Strings::SCENE_SETTINGS, BuildSettingsScene);
        engine::SceneManager::Register(Strings::SCENE_NO_INTERNET, BuildNoInternetScene);
    }
    // Then the main menu, as the preloader and the intro leave it.
    void AfterBoot() override {
        SoundManager::PlayTitleMusic();  // as the preloader does
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO);
        harness.Step(2);
    }

    // Opens an additive scene as its callers do and lets it settle.
    void Open(const char* scene, const std::string& panel = "") {
        LevelLoader::LoadLevelAdditive(scene, panel);
        harness.Step(40);
    }
};
