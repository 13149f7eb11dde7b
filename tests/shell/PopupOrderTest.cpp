// Popups over popups: the one opened last draws on top of the one that opened it and takes
// the taps, and every dimmer covers the whole screen, on phones and tablets alike.
#include "SettingsFixture.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/DrawOrder.h"
#include "engine/render/CanvasMapping.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "shell/PopUpScene.h"
#include "shell/TutorialScene.h"
#include "ui/Devices.h"
#include "ui/ScreenKit.h"

namespace {

constexpr const char* kSettingsPanel = "Settings/Canvas/SettingsPanel/";

class PopupOrder : public SettingsFixture {
protected:
    void RegisterScenes() override {
        SettingsFixture::RegisterScenes();
        engine::SceneManager::Register(Strings::SCENE_TUTORIAL, BuildTutorialScene);
        engine::SceneManager::Register(Strings::SCENE_POPUP, BuildPopUpScene);
    }
    void TearDown() override {
        Devices::Reset();  // also the screen size worked out from these inches
        SettingsFixture::TearDown();
    }
    static engine::Scene* SceneNamed(const std::string& name) {
        for (engine::Scene* s : engine::SceneManager::LoadedScenes())
            if (s->name() == name) return s;
        return nullptr;
    }
    static bool InScene(const engine::GameObject* go, const engine::Scene* scene) {
        for (const engine::GameObject* root : scene->Roots())
            if (go->IsDescendantOf(root)) return true;
        return false;
    }
    // Where the scene's shown objects lie in the drawing order: the first and the last.
    static std::pair<long, long> DrawSpan(const engine::Scene* scene) {
        std::vector<engine::GameObject*> order;
        engine::CollectDrawOrder(order);
        long first = -1, last = -1;
        for (size_t i = 0; i < order.size(); ++i)
            if (InScene(order[i], scene)) {
                if (first < 0) first = static_cast<long>(i);
                last = static_cast<long>(i);
            }
        return {first, last};
    }
    // Every shown dimmer, as drawn.
    static std::vector<engine::GameObject*> ShownDimmers() {
        std::vector<engine::GameObject*> order, dimmers;
        engine::CollectDrawOrder(order);
        for (engine::GameObject* go : order)
            if (auto* image = go->GetComponent<engine::Image>();
                image && image->sprite && image->sprite == ui::UiSprite("dimmer"))
                dimmers.push_back(go);
        return dimmers;
    }
};

// Settings -> Tutorial and Settings -> Feedback: the screen opened from the settings popup
// draws wholly above it, and a tap in the middle of the settings panel reaches it instead.
TEST_F(PopupOrder, WhatTheSettingsPopupOpensDrawsAboveIt) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case c :
         {Case{"TutorialButton", Strings::SCENE_TUTORIAL}, Case{"FeedbackButton", Strings::SCENE_POPUP}}) {
        SCOPED_TRACE(c.button);
        Open(Strings::SCENE_SETTINGS);
        ASSERT_TRUE(IsOpen(Strings::SCENE_SETTINGS));
        ASSERT_TRUE(harness.Tap(std::string(kSettingsPanel) + c.button));
        harness.Step(40);
        ASSERT_TRUE(IsOpen(c.scene));
        const auto settings = DrawSpan(SceneNamed(Strings::SCENE_SETTINGS));
        const auto opened = DrawSpan(SceneNamed(c.scene));
        ASSERT_GE(opened.first, 0);
        EXPECT_GT(opened.first, settings.second) << c.scene << " draws (partly) under the settings popup";
        engine::UpdateAllLayouts();
        const engine::Vec2 middle = Find(std::string(kSettingsPanel))->Rect().WorldRect().Center();
        engine::GameObject* hit = engine::Input::HitTest(middle);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(InScene(hit, SceneNamed(c.scene))) << "a tap reaches " << hit->Path();
        LevelLoader::UnloadAdditive(c.scene);
        LevelLoader::UnloadAdditive(Strings::SCENE_SETTINGS);
        harness.Step(40);
    }
}

// The language panel and its confirmation, on a phone and on a tablet: each dimmer shown
// covers the whole canvas, and so the whole window whatever its size and shape (the canvas
// fills the window but for its black bars).
TEST_F(PopupOrder, TheLanguagePanelsDimmersCoverTheWholeScreen) {
    struct Case {
        const char* what;
        float inchesWide, inchesHigh;
    };
    for (const Case c : {Case{"phone", 2.6f, 5.6f}, Case{"tablet", 6.0f, 9.6f}}) {
        SCOPED_TRACE(c.what);
        Devices::screenWidth = c.inchesWide;
        Devices::screenHeight = c.inchesHigh;
        Open(Strings::SCENE_SETTINGS);
        ASSERT_TRUE(harness.Tap(std::string(kSettingsPanel) + "LanguageButton"));
        harness.Step(20);
        const std::string panel = "Settings/Canvas/LanguageSelectionPanel";
        ASSERT_TRUE(Showing(panel));
        const std::string other = QLNPlayerState::CurrentLanguage() == MyGame::Languages::French ? "Spanish" : "French";
        engine::GameObject* toggle = Find(panel + "/Panel/Languages/" + other);
        ASSERT_NE(toggle, nullptr);
        engine::UpdateAllLayouts();
        ASSERT_TRUE(harness.Tap(toggle));
        harness.Step(20);
        ASSERT_TRUE(Showing(panel + "/Confirmation"));
        engine::UpdateAllLayouts();
        const std::vector<engine::GameObject*> dimmers = ShownDimmers();
        ASSERT_FALSE(dimmers.empty());
        for (engine::GameObject* d : dimmers) {
            SCOPED_TRACE(d->Path());
            const engine::Rect r = d->Rect().WorldRect();
            EXPECT_LE(r.x, 0.5f);
            EXPECT_LE(r.y, 0.5f);
            EXPECT_GE(r.xMax(), engine::kCanvasWidth - 0.5f);
            EXPECT_GE(r.yMax(), engine::kCanvasHeight - 0.5f);
            for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1600, 900}, std::pair{700, 1600}}) {
                const engine::CanvasMapping window(w, h);
                const engine::Rect px = window.ToPixels(r), viewport = window.Viewport();
                EXPECT_LE(px.x, viewport.x + 0.5f) << w << "x" << h;
                EXPECT_GE(px.xMax(), viewport.xMax() - 0.5f) << w << "x" << h;
                EXPECT_LE(px.y, viewport.y + 0.5f) << w << "x" << h;
                EXPECT_GE(px.yMax(), viewport.yMax() - 0.5f) << w << "x" << h;
            }
        }
        // The confirmation, opened last, takes the taps in the middle of the screen.
        engine::GameObject* hit = engine::Input::HitTest({540, 960});
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit->IsDescendantOf(Find(panel + "/Confirmation"))) << hit->Path();
        ASSERT_TRUE(harness.Tap(panel + "/Confirmation/Panel/NoButton"));
        LevelLoader::UnloadAdditive(Strings::SCENE_SETTINGS);
        harness.Step(40);
    }
}

}  // namespace
