// The breathing glow: it stays between its faintest and brightest look and reaches both over a
// period, glows on one screen change on one shared beat, and a screen where only glows run is
// drawn afresh on the beat (a few times a second), not on every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "ui/ScreenKit.h"
#include "ui/SteppedGlow.h"

namespace {

using namespace engine;

class SteppedGlowScreen : public testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("GlowTest", [this](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            ui::Fill(canvas, "Back").AddComponent<Image>();
            for (int i = 0; i < 3; ++i) {
                auto& image = ui::Place(canvas, "Glow", {100.0f + 300 * i, 800, 200, 200}).AddComponent<Image>();
                auto& glow = image.gameObject().AddComponent<SteppedGlow>();
                glow.period = 2.0f + 0.4f * i;
                glow.phase = 0.33f * i;
                glow.minScale = 0.7f;
                glow.maxScale = 1.0f;
                m_images.push_back(&image);
                m_glows.push_back(&glow);
            }
        });
        SceneManager::LoadSceneNow("GlowTest");
        m_h.Step(2);
    }
    void TearDown() override {
        SceneManager::UnloadScene("GlowTest");
        m_h.Step(1);
        SceneManager::ClearRegistry();
    }

    Harness m_h{{.drawEveryFrame = true}};
    HarnessDraw m_draw{m_h, 270, 480};
    std::vector<Image*> m_images;
    std::vector<SteppedGlow*> m_glows;
};

TEST_F(SteppedGlowScreen, StaysInItsRangeAndReachesBothEndsOverAPeriod) {
    const SteppedGlow& glow = *m_glows[0];
    float low = 1, high = 0;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        m_h.Step();
        const float a = m_images[0]->color.a, s = m_images[0]->gameObject().Rect().localScale.x;
        ASSERT_GE(a, glow.minAlpha - 1e-4f);
        ASSERT_LE(a, glow.maxAlpha + 1e-4f);
        ASSERT_GE(s, glow.minScale - 1e-4f);
        ASSERT_LE(s, glow.maxScale + 1e-4f);
        low = std::min(low, a);
        high = std::max(high, a);
    }
    // Four steps a second over a two-second period come within a tenth of either end.
    EXPECT_LT(low, glow.minAlpha + 0.1f * (glow.maxAlpha - glow.minAlpha));
    EXPECT_GT(high, glow.maxAlpha - 0.1f * (glow.maxAlpha - glow.minAlpha));
}

TEST_F(SteppedGlowScreen, GlowsChangeOnOneBeatAndTheScreenIsDrawnOnlyOnIt) {
    Display& display = m_draw.GetDisplay();
    const long drawnBefore = display.FramesDrawn();
    std::vector<float> shown;
    int changes = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        m_h.Step();
        std::vector<float> now;
        for (const Image* image : m_images) now.push_back(image->color.a);
        if (!shown.empty() && now != shown) ++changes;
        shown = now;
    }
    const long drawn = display.FramesDrawn() - drawnBefore;
    const float rate = m_glows[0]->stepsPerSecond;
    EXPECT_GT(changes, 0);
    // Four seconds at four beats a second: about 16 drawn frames of 240, whatever the number of glows.
    EXPECT_LE(drawn, static_cast<long>(4 * rate) + 2);
    EXPECT_GE(drawn, static_cast<long>(4 * rate) - 2);
}

TEST_F(SteppedGlowScreen, TheBeatIsTheSameForEveryGlowAndALevelHoldsBetweenBeats) {
    const SteppedGlow& a = *m_glows[0];
    const SteppedGlow& b = *m_glows[2];
    for (float t : {0.0f, 0.24f, 0.25f, 1.37f, 59.99f}) EXPECT_EQ(a.StepAt(t), b.StepAt(t)) << t;
    EXPECT_FLOAT_EQ(a.LevelAt(1.26f), a.LevelAt(1.49f));  // one beat: 1.25 s .. 1.5 s
    EXPECT_NE(a.LevelAt(1.49f), a.LevelAt(1.51f));
    EXPECT_NEAR(a.LevelAt(0.0f), 0.0f, 1e-5f);  // phase 0 starts at the faintest
    EXPECT_NEAR(a.LevelAt(1.0f), 1.0f, 1e-5f);  // and is brightest half a period on
}

}  // namespace
