/*
 * Boots the game's services without a player, opens the hub and tells a test what the hub shows
 * and which scenes it loaded. SetUp clears the process-wide state, then registers the scenes and
 * loads the services, which persist while other scenes come and go. A scene-loaded listener fills
 * the list of loads that tests clear before a tap and read after it. Shutdown undoes a boot, and
 * both TearDown and Restart go through it, so each boot is paired with one shutdown.
 */
#pragma once
// A headless game for the hub: a fresh data folder, the data root booted, the shell's
// services kept across loads, the real "MainMenu" and "ConsentPopup" scenes, and a bare
// canvas for every scene the hub leads to. Every finished load is recorded, so a test
// reads where the hub sent the player. "Restart" quits as the game does and boots again.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "core/DynamicDataLoader.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "economy/PromotionsManager.h"
#include "economy/SpecialOfferHandler.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Links.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Label.h"
#include "events/SpecialEventHandler.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "rewards/DailyRewardsManager.h"
#include "services/PrivacyPolicyScript.h"
#include "shell/BackButtonScript.h"
#include "ui/LevelLoader.h"
#include "shell/MainMenuScene.h"
#include "shell/MainMenuScript.h"
#include "ui/ScreenPresence.h"
#include "core/Strings.h"
#include "ui/UpdateManager.h"
#include "ui/Yielder.h"
#include "support/TempDir.h"
#include "ui/TextLocalization.h"

// A derived fixture that overrides SetUp has to call this one first, because Fresh wipes
// localization, registered scenes and flags that the derived one may set.
class HubFixture : public ::testing::Test {
protected:
    using C = QLNGameConstants;

    void SetUp() override {
        // LC_ALL and LC_MESSAGES take precedence over LANG, so both must go for the language set
        // below to count on every machine.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "en_US.UTF-8", 1);
        Fresh();
        // The gate answers ready at once, so analytics need not wait for a start-up that does not
        // happen here.
        GAHelper::SetReadinessGate([] { return true; });
        Analytics::SetSink(&sink);
        engine::Links::SetRecordOnly(true);
        engine::Links::ClearOpened();
        NetworkStatus::SetForcedOffline(false);
        BootServices();
    }
    void TearDown() override {
        // Goes first, while the harness can still run frames and the listener, which captures this
        // fixture, can still be removed.
        Shutdown();
        harness.App().Shutdown();
        // The sink is a member of the fixture, so the static pointer to it must be dropped before
        // the fixture is destroyed.
        Analytics::SetSink(nullptr);
        GAHelper::SetReadinessGate(nullptr);
        GAHelper::ClearPendingForTests();
        NetworkStatus::SetForcedOffline(false);
        // A derived fixture may have pointed this at a handler of its own, which dies with the
        // test.
        SpecialEventHandler::instance = nullptr;
        SpecialEventHandler::isLoadedConfigration = false;
    }

    // Every process-wide record and run flag forgotten.
    static void Fresh() {
        LevelLoader::ResetForTests();
        UpdateManager::ResetForTests();
        ScreenPresence::Reset();
        DataObjectHolder::ResetForTests();
        RemoteConfigManager::ResetForTests();
        TextLocalization::ResetForTests();
        QLNFireBaseEvents::ResetForTests();
        GAHelper::ClearPendingForTests();
        // Without the registry no scene can be loaded by name until BootServices registers them
        // again.
        engine::SceneManager::ClearRegistry();
        // Assigned in place: the singleton keeps its address, so references to it stay valid while
        // its fields return to their defaults.
        QLN::GameManager::Instance() = QLN::GameManager{};
        C::clickedOnStyleDiary = C::clickedOnStyleEvent = C::isPaused = C::isFloating = false;
        C::UpdateAlertShown = C::isShowingSpecialEventLockedPopup = C::isStoreLoaded = C::IsAutoOffer = false;
        C::DontTriggerEvent = C::isNewVersion = false;
        C::CanShowWhatsNewPopup = true;
        C::MainmenuPosition = {"singleplayer", "multiplayer"};
        C::canShowCoinRewardAnim = C::canShowDiamondRewardAnim = false;
        C::storeAccessed = "MainMenu";
        LoadDynamicData::isShowingLocationPermission = false;
        MainMenuScript::checkDailyRewardCalled = false;
        PromoCaching::upsellLoaded = false;
        PromotionsManager::ShowUpsellPopUp = PromotionsManager::isUpsellPopup = false;
        SpecialOfferHandler::canShowInMain = false;
        QLNAdHelper::bannerShown = false;
        QLNAdHelper::interstitialRequests.clear();
        QLNPlayerState::SessionCount = 1;
    }

    // The data root and the services, kept across loads.
    void BootServices() {
        // The builder runs when the scene is loaded below, not here. Each object is marked to
        // survive loads, otherwise opening the hub would take the services away.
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
        });
        engine::SceneManager::Register(Strings::SCENE_MAIN_MENU, BuildMainMenuScene);
        engine::SceneManager::Register(Strings::SCENE_CONSENT, BuildConsentPopupScene);
        // These scenes get only an empty canvas: a load of one finishes and is recorded without
        // its real content being built.
        for (const char* name : {Strings::SCENE_INTRO, Strings::SCENE_OFFLINE_EVENTS_LISTS,
                                 Strings::SCENE_ONLINE_EVENTS_LISTS, Strings::SCENE_LOADING, Strings::SCENE_POPUP,
                                 Strings::SCENE_NO_INTERNET, Strings::SCENE_SPECIAL_EVENTS, Strings::SCENE_STORE,
                                 Strings::SCENE_PROMOTION_POP_UP, Strings::SCENE_SETTINGS,
                                 Strings::SCENE_SPECIAL_EVENTS_LISTS, Strings::SCENE_IN_GAME})
            engine::SceneManager::Register(name, [](engine::Scene& s) { s.CreateObject("Canvas"); });
        engine::SceneManager::LoadSceneNow("Services");
        harness.Step(2);
        // Empties what an earlier run left, which matters after Restart. The listener is added
        // only after the services have loaded, so their own load is not among the recorded ones.
        loads.clear();
        m_loadedId = LevelLoader::AddOnSceneLoadedAction([this](const std::string& n) { loads.push_back(n); });
        if (GameDatas::instance) GameDatas::instance->gameMode = MyGame::GameMode::NONE;
    }

    // Opens the hub as the game does (from the intro) and lets it settle.
    void OpenHub(int frames = 3) {
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO);
        harness.Step(frames);
    }

    // Quits as the game does (records and preferences saved), then starts again.
    void Restart() {
        // Saving has to come before Shutdown, which resets the data holder. The temporary folder
        // stays the same, so the new boot reads what was written here. The analytics sink is not
        // emptied, so its counts run on across the restart.
        DataObjectHolder::instance->SaveSOs();
        engine::Prefs::Save();
        Shutdown();
        Fresh();
        // Loaded after Fresh and before the services boot, so that they start with the saved
        // preferences.
        engine::Prefs::Load(engine::Paths::PersistentData() / "prefs.json");
        BootServices();
    }

    void Shutdown() {
        // The id belongs to the latest boot; BootServices stores a new one each time.
        LevelLoader::RemoveOnSceneLoadedAction(m_loadedId);
        for (engine::Scene* s : engine::SceneManager::LoadedScenes()) engine::SceneManager::UnloadScene(s->name());
        // Unloading the scenes does not reach the objects kept across loads, so their roots are
        // destroyed separately.
        for (engine::GameObject* go : engine::SceneManager::PersistentScene().Roots()) engine::GameObject::Destroy(go);
        // Frames run before the data holder is reset, so objects on their way out still find their
        // data.
        harness.Step(2);
        DataObjectHolder::ResetForTests();
        engine::SceneManager::ClearRegistry();
    }

    // Valid only once the hub is open: the instance is dereferenced unchecked.
    MainMenuScript& Hub() const { return *MainMenuScript::instance; }
    // Asks what is open now, while Loaded asks what has finished loading since the list was last
    // cleared, even if it has closed again.
    bool IsOpen(const char* scene) const {
        for (engine::Scene* s : engine::SceneManager::LoadedScenes())
            if (s->name() == scene) return true;
        return false;
    }
    bool Loaded(const std::string& scene) const { return std::count(loads.begin(), loads.end(), scene) > 0; }
    engine::GameObject* Find(const std::string& path) const { return harness.Find(path); }
    // A missing object counts as not showing, just like one that is inactive itself or under an
    // inactive parent.
    bool Showing(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go && go->ActiveInHierarchy();
    }
    // A missing object or label gives a text naming the path, so a failed comparison prints where
    // it looked.
    std::string TextOf(const std::string& path) const {
        engine::GameObject* go = Find(path);
        auto* label = go ? go->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "<no label at " + path + ">";
    }

    // Declared before the harness, so it is created earlier and destroyed later: the folder exists
    // for the harness's whole life.
    testing_support::TempDataDir m_dir;
    engine::Harness harness;
    MemoryAnalyticsSink sink;
    std::vector<std::string> loads;
    int m_loadedId = 0;
};
