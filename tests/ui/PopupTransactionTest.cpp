// The popup transition on the fixed 60 fps clock: the open callback comes as the scale
// passes 0.9 (before the overshoot settles); on close the panel is hidden waitTime after
// the scale reaches 0.25, shortly before the tween ends; one callback per animation.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "ui/PopupTransaction.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

// Seconds into a tween of `duration` at which from + (to - from) * ease(t / duration) first
// crosses `value` (bisection on the curve; the curves used here are monotonic up to there).
double CrossingTime(Ease ease, float from, float to, float value, float duration) {
    double lo = 0, hi = 1;
    const bool rising = to > from;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        const float v = from + (to - from) * EaseValue(ease, static_cast<float>(mid));
        if (rising ? v >= value : v <= value) hi = mid;
        else lo = mid;
    }
    return hi * duration;
}

class PopupTransition : public testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("TransitionTest", [this](Scene& scene) {
            GameObject& root = scene.CreateObject("Popup");
            m_panel = &root.CreateChild("Panel");
            m_image = &m_panel->AddComponent<Image>();
            m_transition = &root.AddComponent<PopupTransaction>();
            m_transition->m_mainPanel = m_panel;
            m_transition->m_startOnEnable = false;
        });
        SceneManager::LoadSceneNow("TransitionTest");
    }
    float Scale() const { return m_panel->Rect().localScale.x; }
    // Steps until the callback came (or maxFrames); records the scale after every frame.
    void StepRecording(const std::optional<bool>& called, int maxFrames) {
        for (int i = 0; i < maxFrames && !called; ++i) {
            m_h.Step();
            m_scales.push_back(Scale());
        }
    }
    // The first recorded frame (index) whose scale satisfies pred.
    template <class P>
    int FirstFrame(P pred) const {
        for (size_t i = 0; i < m_scales.size(); ++i)
            if (pred(m_scales[i])) return static_cast<int>(i);
        return -1;
    }
    void Open() {
        bool done = false;
        m_transition->EnablePanel([&](bool) { done = true; });
        ASSERT_TRUE(m_h.StepUntil([&] { return done; }, 120));
        m_h.StepSeconds(1);  // the overshoot settles at 1
        ASSERT_FLOAT_EQ(Scale(), 1.0f);
        m_scales.clear();
    }

    Harness m_h;
    GameObject* m_panel = nullptr;
    Image* m_image = nullptr;
    PopupTransaction* m_transition = nullptr;
    std::vector<float> m_scales;
};

TEST_F(PopupTransition, OpeningCallsBackAsTheScalePassesNineTenthsWhileTheTweenRunsOn) {
    EXPECT_EQ(Scale(), 0.0f);  // hidden from the moment it wakes
    std::optional<bool> called;
    int calls = 0;
    m_transition->EnablePanel([&](bool opened) {
        called = opened;
        ++calls;
    });
    EXPECT_TRUE(m_transition->m_isScaling || called == std::nullopt);
    StepRecording(called, 120);
    ASSERT_EQ(called, std::optional<bool>(true));

    const int grow = FirstFrame([](float s) { return s == PopupTransaction::kGrowFromScale; });
    const int crossed = static_cast<int>(m_scales.size()) - 1;  // the callback's frame
    ASSERT_GE(grow, 1);
    // It sat at the tiny scale for the 0.1 s pause before growing.
    EXPECT_FLOAT_EQ(m_scales[grow - 1], PopupTransaction::kHiddenScale);
    EXPECT_GE(m_scales[crossed], 0.9f);
    EXPECT_LT(m_scales[crossed - 1], 0.9f);
    EXPECT_LT(m_scales[crossed], 1.0f) << "called back before the overshoot";
    const double expected = CrossingTime(Ease::OutBack, 0.3f, 1.0f, 0.9f, 0.3f);
    const double took = (crossed - grow) * kFrame;
    EXPECT_GE(took, expected - 1e-6);
    EXPECT_LT(took, expected + kFrame);
    EXPECT_FALSE(m_transition->m_isScaling);

    // The tween runs on: it overshoots past 1 and settles on 1; no second callback.
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        m_h.Step();
        highest = std::max(highest, Scale());
    }
    EXPECT_GT(highest, 1.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(m_panel->ActiveSelf());
}

TEST_F(PopupTransition, ClosingHidesThePanelWaitTimeAfterAQuarterScaleShortlyBeforeTheTweenEnds) {
    Open();
    m_image->color.a = 1.0f;
    std::optional<bool> called;
    bool activeAtCallback = true;
    m_transition->DisablePanel(
        [&](bool opened) {
            called = opened;
            activeAtCallback = m_panel->ActiveSelf();
        },
        {m_image});
    StepRecording(called, 120);
    ASSERT_EQ(called, std::optional<bool>(false));
    EXPECT_FALSE(activeAtCallback) << "hidden before the callback";
    EXPECT_FALSE(m_panel->ActiveSelf());

    const int start = FirstFrame([](float s) { return s == 1.0f; });
    const int quarter = FirstFrame([](float s) { return s <= 0.25f; });
    const int hidden = static_cast<int>(m_scales.size()) - 1;
    ASSERT_GE(start, 0);
    ASSERT_GT(quarter, start);
    const double expectedQuarter = CrossingTime(Ease::OutSine, 1.0f, 0.2f, 0.25f, 0.3f);
    EXPECT_NEAR(expectedQuarter, 0.23, 0.015);
    EXPECT_GE((quarter - start) * kFrame, expectedQuarter - 1e-6);
    EXPECT_LT((quarter - start) * kFrame, expectedQuarter + kFrame);
    // waitTime after the quarter (one frame of slack for the frame steps).
    EXPECT_GE((hidden - quarter) * kFrame, m_transition->waitTime - 1e-6);
    EXPECT_LT((hidden - quarter) * kFrame, m_transition->waitTime + kFrame + 1e-6);
    // About 0.29 s in: no later than the 0.3 s tween's own end (plus the frame it lands in).
    EXPECT_LE((hidden - start) * kFrame, m_transition->m_effectDuration + kFrame + 1e-6);
    // The image faded one step per frame while the panel was above a quarter.
    EXPECT_NEAR(m_image->color.a, 1.0f - PopupTransaction::kFadeStep * (quarter - start), 1e-4);
    EXPECT_TRUE(m_transition->imageForFading.empty());
    EXPECT_FALSE(m_transition->m_isScaling);
}

TEST_F(PopupTransition, RequestsDuringAnAnimationAreDroppedAndTheirCallbacksNeverRun) {
    Open();
    int first = 0, second = 0, reopen = 0;
    m_transition->DisablePanel([&](bool) { ++first; });
    m_h.Step(3);
    m_transition->DisablePanel([&](bool) { ++second; });
    m_transition->EnablePanel([&](bool) { ++reopen; });
    m_h.StepSeconds(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(reopen, 0);
    EXPECT_FALSE(m_panel->ActiveSelf());
}

TEST_F(PopupTransition, PanelsWithoutAnAnimationCloseAndCallBackAtOnce) {
    for (auto type : {PopupTransaction::TransactionType::None, PopupTransaction::TransactionType::Alpha}) {
        m_panel->SetActive(true);
        m_transition->m_transactionType = type;
        std::optional<bool> called;
        m_transition->DisablePanel([&](bool opened) { called = opened; });
        EXPECT_EQ(called, std::optional<bool>(false)) << static_cast<int>(type);
        EXPECT_FALSE(m_panel->ActiveSelf());
        EXPECT_FALSE(m_transition->m_isScaling);
        // Opening stays a Scale-only animation.
        bool opened = false;
        m_transition->EnablePanel([&](bool) { opened = true; });
        m_h.StepSeconds(1);
        EXPECT_FALSE(opened);
    }
}

TEST_F(PopupTransition, InactiveObjectIgnoresCloseAndAThrowingCallbackDoesNotWedgeIt) {
    m_transition->gameObject().SetActive(false);
    bool called = false;
    m_transition->DisablePanel([&](bool) { called = true; });
    m_h.StepSeconds(1);
    EXPECT_FALSE(called);
    m_transition->gameObject().SetActive(true);

    LogCapture log;
    m_transition->EnablePanel([](bool) { throw std::runtime_error("boom"); });
    m_h.StepSeconds(1);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_FALSE(m_transition->m_isScaling);
    m_transition->DisablePanel([&](bool) { called = true; });
    m_h.StepSeconds(1);
    EXPECT_TRUE(called) << "the next request still runs";
}

TEST_F(PopupTransition, EnablingWithStartOnEnableOpensAfterTheDelay) {
    m_transition->gameObject().SetActive(false);
    m_transition->m_startOnEnable = true;
    m_transition->delay = 0.5f;
    m_transition->gameObject().SetActive(true);
    m_h.StepSeconds(0.4f);
    EXPECT_EQ(Scale(), 0.0f) << "still waiting for the delay";
    m_h.StepSeconds(1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

}  // namespace
