#pragma once
// A headless game for the hub, on the shared start-up run: the real "MainMenu" and
// "ConsentPopup" scenes and a bare canvas for every scene the hub leads to. Every finished
// load is recorded, so a test reads where the hub sent the player.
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
#include "support/GameBootFixture.h"
#include "ui/TextLocalization.h"

class HubFixture : public GameBootFixture {
protected:
    using C = QLNGameConstants;

    void AfterLastShutdown() override {
        SpecialEventHandler::instance = nullptr;
        SpecialEventHandler::isLoadedConfigration = false;
    }

    // The hub's run flags forgotten.
    void ForgetRunFlags() override {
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
        PromotionsManager::ResetForTests();
        QLNAdHelper::ResetState();
        QLNAdHelper::isBannerCreated = true;  // a banner was loaded: the hub's toggles reach it
        QLNPlayerState::SessionCount = 1;
    }

    // The real hub and consent popup, a bare canvas for every scene the hub leads to.
    void RegisterScenes() override {
        engine::SceneManager::Register(Strings::SCENE_MAIN_MENU, BuildMainMenuScene);
        engine::SceneManager::Register(Strings::SCENE_CONSENT, BuildConsentPopupScene);
        for (const char* name :
             {Strings::SCENE_INTRO, Strings::SCENE_OFFLINE_EVENTS_LISTS, Strings::SCENE_ONLINE_EVENTS_LISTS,
              Strings::SCENE_LOADING, Strings::SCENE_POPUP, Strings::SCENE_NO_INTERNET, Strings::SCENE_SPECIAL_EVENTS,
              Strings::SCENE_STORE, Strings::SCENE_PROMOTION_POP_UP, Strings::SCENE_SETTINGS,
              Strings::SCENE_SPECIAL_EVENTS_LISTS, Strings::SCENE_IN_GAME})
            engine::SceneManager::Register(name, [](engine::Scene& s) { s.CreateObject("Canvas"); });
    }

    // Every finished load is recorded from here on.
    void AfterBoot() override {
        loads.clear();
        m_loadedId = LevelLoader::AddOnSceneLoadedAction([this](const std::string& n) { loads.push_back(n); });
        if (GameDatas::instance) GameDatas::instance->gameMode = MyGame::GameMode::NONE;
    }
    void BeforeShutdown() override { LevelLoader::RemoveOnSceneLoadedAction(m_loadedId); }

    // Opens the hub as the game does (from the intro) and lets it settle.
    // The promotion data is in, with one active offer for the hub.
    static void OffersOnTheHub() {
        QLN::SpecialOffer::OfferPack pack;
        pack.sku = "com.quilloran.pmk.offers2";
        pack.isActive = 1;
        pack.showOfferAt = {MyGame::OfferScreenType::Promo};
        SpecialOfferHandler::Set set;
        set.specialOfferPacks.push_back(pack);
        SpecialOfferHandler::StoreSpecialOfferPack(set);
        PromotionsManager::IsRemoteDataFetched = true;
    }
    void OpenHub(int frames = 3) {
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO);
        harness.Step(frames);
    }

    MainMenuScript& Hub() const { return *MainMenuScript::instance; }
    bool Loaded(const std::string& scene) const { return std::count(loads.begin(), loads.end(), scene) > 0; }

    std::vector<std::string> loads;
    int m_loadedId = 0;
};
