#pragma once
// The star header of a special event's level list on its own full-screen scene, as the
// level list places it: milestones at 50 (300 coins) and 100 (5 diamonds) stars and the
// super prize at 150 (500 coins and 20 diamonds); the event runs for another day and 5 hours.
#include <string>

#include "ads/QLNAdHelper.h"
#include "support/FakeAdClient.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "events/SpecialEventProgressBar.h"
#include "events/SpecialEventRewardPopups.h"
#include "events/SpecialEventFixture.h"
#include "ui/ScreenKit.h"

class SpecialEventStarsFixture : public SpecialEventFixture {
protected:
    static constexpr const char* kScene = "SeStars";
    FakeAdClient ads;
    void SetUp() override {
        SpecialEventFixture::SetUp();
        Scenes({Strings::SCENE_SPECIAL_EVENTS, Strings::SCENE_SPECIAL_EVENTS_LISTS});
        m_event->config.milestoneRewards = {
            Milestone(50, {{EventRewardType::Coins, 300}}), Milestone(100, {{EventRewardType::Dimonds, 5}}),
            Milestone(150, {{EventRewardType::Coins, 500}, {EventRewardType::Dimonds, 20}}, true)};
        Progress().eventEndTime = ServerTimeManager::NOW() + kDay + 5 * kHour + 500;
        ads.videoReady = true;
        SpecialEventProgressHandler::inGameScore = 0;
    }
    void TearDown() override {
        QLNAdHelper::ResetState();
        SpecialEventProgressHandler::inGameScore = 0;
        SpecialEventFixture::TearDown();
    }
    // Opens the header with the player holding stars, pending of them still to count up.
    SpecialEventProgressHandler& OpenHeader(float stars, int pending = 0) {
        Progress().currentStars = {stars};
        SpecialEventProgressHandler::inGameScore = pending;
        engine::SceneManager::Register(kScene, [](engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            canvas.Rect().SetAnchor({0, 0});
            canvas.Rect().pivot = {0, 0};
            canvas.Rect().SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
            ui::Fill(canvas, "Backdrop").AddComponent<engine::Image>().color = ui::colors::kBackdrop;
            SpecialEventProgressHandler::Create(canvas);
        });
        engine::SceneManager::LoadSceneNow(kScene, engine::LoadSceneMode::Additive);
        harness.Step(2);
        return *SpecialEventProgressHandler::instance;
    }
    // A part of the header by its path under the header's object (nullptr when absent).
    static engine::GameObject* Part(const std::string& path) {
        return SpecialEventProgressHandler::instance ? SpecialEventProgressHandler::instance->gameObject().Find(path)
                                                     : nullptr;
    }
};
