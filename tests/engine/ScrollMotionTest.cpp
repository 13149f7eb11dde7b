// Scroll motion on a fixed 60 Hz clock: drag, fling with inertia, elastic edges, clamping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ScrollMotion.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// 1000 units of content in a 400-unit viewport: range 600.
ScrollMotion Make(MovementType type) {
    ScrollMotion m;
    m.movementType = type;
    m.SetExtent(1000, 400);
    return m;
}

// Drags `perFrame` units each frame for `frames` frames, then lets go.
void Fling(ScrollMotion& m, float perFrame, int frames) {
    m.BeginDrag();
    for (int i = 0; i < frames; ++i) {
        m.Drag(perFrame);
        m.Update(kDt);
    }
    m.EndDrag();
}

void Step(ScrollMotion& m, int frames) {
    for (int i = 0; i < frames; ++i) m.Update(kDt);
}

TEST(ScrollMotion, FlingCoastsSlowsDownAndStops) {
    auto m = Make(MovementType::Elastic);
    Fling(m, 5, 20);  // 300 units per second
    EXPECT_NEAR(m.Position(), 100, 1e-3);
    EXPECT_NEAR(m.Velocity(), 300, 15);  // the tracked speed catches up with the drag
    float released = m.Velocity();
    Step(m, 60);
    // One second of coasting keeps decelerationRate of the speed.
    EXPECT_NEAR(m.Velocity(), released * m.decelerationRate, 1.0);
    float coasted = m.Position() - 100;
    EXPECT_GT(coasted, 50);
    Step(m, 600);
    EXPECT_EQ(m.Velocity(), 0.0f);
    float rest = m.Position();
    Step(m, 60);
    EXPECT_EQ(m.Position(), rest);  // at rest it stays put
    // Total glide of v0 * (1 - r^t) / ln(1/r) over the whole coast, give or take the stop threshold.
    EXPECT_NEAR(rest - 100, released / std::log(1.0f / m.decelerationRate), 10);
}

TEST(ScrollMotion, WithoutInertiaItStopsWhereReleased) {
    auto m = Make(MovementType::Elastic);
    m.inertia = false;
    Fling(m, 5, 20);
    Step(m, 30);
    EXPECT_NEAR(m.Position(), 100, 1e-3);
    EXPECT_EQ(m.Velocity(), 0.0f);
}

TEST(ScrollMotion, ElasticDragGivesWayLessPastTheEdgeThenBouncesBack) {
    auto m = Make(MovementType::Elastic);
    m.BeginDrag();
    m.Drag(800);  // 200 past the end
    m.Update(kDt);
    float over = m.Position() - m.Range();
    EXPECT_GT(over, 0);
    EXPECT_LT(over, 200);
    m.Drag(400);  // 600 past: moves further, but by less than the pointer did
    m.Update(kDt);
    float over2 = m.Position() - m.Range();
    EXPECT_GT(over2, over);
    EXPECT_LT(over2 - over, 400);
    EXPECT_LT(over2, m.ViewSize());  // never more than a viewport past
    m.EndDrag();
    Step(m, 60);
    EXPECT_NEAR(m.Position(), m.Range(), 0.5);
    Step(m, 120);
    EXPECT_NEAR(m.Position(), m.Range(), 0.01);
    EXPECT_EQ(m.Velocity(), 0.0f);
}

TEST(ScrollMotion, ElasticFlingPastTheStartComesBackToTheStart) {
    auto m = Make(MovementType::Elastic);
    Fling(m, -20, 10);  // pulls the content down past the top
    EXPECT_LT(m.Position(), 0);
    float lowest = m.Position();
    for (int i = 0; i < 120; ++i) {
        m.Update(kDt);
        lowest = std::min(lowest, m.Position());
        EXPECT_LE(m.Position(), 0.01f) << "overshot into the range at frame " << i;
    }
    EXPECT_NEAR(m.Position(), 0, 0.5);
}

TEST(ScrollMotion, ClampedNeverLeavesTheRange) {
    auto m = Make(MovementType::Clamped);
    m.BeginDrag();
    m.Drag(5000);
    m.Update(kDt);
    EXPECT_EQ(m.Position(), m.Range());
    m.Drag(-10000);
    m.Update(kDt);
    EXPECT_EQ(m.Position(), 0);
    m.EndDrag();
    Fling(m, 40, 10);  // fling hard towards the end
    for (int i = 0; i < 240; ++i) {
        m.Update(kDt);
        ASSERT_GE(m.Position(), 0);
        ASSERT_LE(m.Position(), m.Range());
    }
    EXPECT_EQ(m.Position(), m.Range());
    EXPECT_EQ(m.Velocity(), 0.0f);
    m.SetPosition(-50);
    EXPECT_EQ(m.Position(), 0);
}

TEST(ScrollMotion, ContentThatFitsHasNothingToScroll) {
    ScrollMotion m;
    m.SetExtent(300, 400);
    EXPECT_EQ(m.Range(), 0);
    EXPECT_EQ(m.Normalized(), 0);
    m.SetNormalized(1);
    EXPECT_EQ(m.Position(), 0);
    Fling(m, 10, 10);
    Step(m, 120);
    EXPECT_NEAR(m.Position(), 0, 0.01);
}

TEST(ScrollMotion, NormalizedPositionMapsTheRange) {
    auto m = Make(MovementType::Elastic);
    m.SetNormalized(0.25f);
    EXPECT_FLOAT_EQ(m.Position(), 150);
    EXPECT_FLOAT_EQ(m.Normalized(), 0.25f);
    m.SetNormalized(2);
    EXPECT_FLOAT_EQ(m.Position(), 600);  // clamped to the end
    // Content shrinking under a clamped view pulls the position back in.
    auto c = Make(MovementType::Clamped);
    c.SetNormalized(1);
    c.SetExtent(500, 400);
    EXPECT_FLOAT_EQ(c.Position(), 100);
}

TEST(ScrollMotion, SameInputsSamePathEveryRun) {
    auto path = [] {
        auto m = Make(MovementType::Elastic);
        std::vector<float> out;
        Fling(m, 17.5f, 13);
        for (int i = 0; i < 200; ++i) {
            m.Update(kDt);
            out.push_back(m.Position());
        }
        return out;
    };
    EXPECT_EQ(path(), path());
}

}  // namespace
