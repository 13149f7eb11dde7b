#pragma once
// A started game with the ad wrapper kept across loads and a scripted ad client, online,
// with the player's consent passed on to the ad network.
#include <gtest/gtest.h>

#include "ads/QLNAdHelper.h"
#include "core/GameDatas.h"
#include "core/NetworkStatus.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "support/FakeAdClient.h"
#include "support/GameBootFixture.h"
#include "ui/LevelLoader.h"

class AdsFixture : public GameBootFixture {
protected:
    using C = QLNGameConstants;
    void BeforeFirstBoot() override { NetworkStatus::SetOverrideForTests(NetworkStatus::ReachableViaLocalAreaNetwork); }
    void AfterLastShutdown() override {
        NetworkStatus::SetOverrideForTests(std::nullopt);
        QLNAdHelper::ResetState();
    }
    void ForgetRunFlags() override {
        QLNAdHelper::ResetState();
        C::PNSPopupShown = false;
        C::isWatchingVideo = false;
    }
    void AddServices(const Keep& keep) override { keep("QLNAdHelper").AddComponent<QLNAdHelper>(); }
    void RegisterScenes() override {
        for (const char* s : {Strings::SCENE_MAIN_MENU, Strings::SCENE_NO_INTERNET, Strings::SCENE_INTRO})
            engine::SceneManager::Register(s, [](engine::Scene& sc) { sc.CreateObject("Canvas"); });
    }
    void AfterBoot() override {
        C::QLNConsentShown(2);
        LevelLoader::activePanel.clear();
        LevelLoader::activePanel2.clear();
    }
    // Sets the network on or off for the wrapper's checks.
    static void Online(bool on) {
        NetworkStatus::SetOverrideForTests(on ? NetworkStatus::ReachableViaLocalAreaNetwork
                                              : NetworkStatus::NotReachable);
    }
    // Asks for a video the way a screen does, with a reward that counts its payments.
    void AskForVideo(const std::string& placement, int& paid) {
        GameDatas::instance->OnRewardVideoWatched = [&paid] { ++paid; };
        QLNAdHelper::OnRewardedVideoWatched = GameDatas::instance->OnRewardVideoWatched;
        QLNAdHelper::ShowRewardedVideo(placement, false);
    }
    FakeAdClient ads;
};
