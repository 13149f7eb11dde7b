// Tween timing, eases, loops, sequences and killing, on a fixed clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

namespace {

// Ticks the tweens by hand, with no application or frame loop. Tweens live in static state shared
// by all tests, and their lambdas refer to a test's local variables, so leftovers must be killed
// before a later test ticks them.
class TweenTest : public ::testing::Test {
protected:
    void TearDown() override { Tweens::KillAll(); }
    // Passes the same time as scaled and unscaled; tests of a paused game call Update directly
    // with two different values.
    static void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) Tweens::Update(dt, dt);
    }
    // Keeps a reference to value in both lambdas, so the float must outlive the tween. The linear
    // ease replaces the default one and lets expected values be worked out by simple proportion.
    static engine::Tween& Move(float& value, float to, float duration) {
        return Tweens::To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, LinearTweenFollowsTheFixedClockAndCompletesOnce) {
    float x = 0.0f;
    int completed = 0;
    Move(x, 10.0f, 1.0f).OnComplete([&] { ++completed; });
    x = 2.0f;  // the start value is read when the tween first moves, not when it is made
    // From 2 to 10 in one second, each quarter adds 2.
    const float expected[] = {4.0f, 6.0f, 8.0f, 10.0f};
    for (float e : expected) {
        // Checked before each step, so completing earlier than the fourth step fails.
        EXPECT_EQ(completed, 0);
        Step(0.25f);
        EXPECT_FLOAT_EQ(x, e);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    x = 3.0f;
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(x, 3.0f) << "a finished tween no longer writes";
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, SixtyFrameStepsFinishAOneSecondTweenOnTheSixtiethFrame) {
    float x = 0.0f;
    int frame = 0, doneAt = -1;
    Move(x, 1.0f, 1.0f).OnComplete([&] { doneAt = frame; });
    // The callback reads frame when it runs, so doneAt is the frame that completed the tween. A
    // float 1/60 is inexact and sixty of them need not add up to 1, yet the tween may not slip to
    // frame 61. The extra frame makes such a slip show up as 61 rather than -1.
    for (frame = 1; frame <= 61; ++frame) Step(1.0f / 60.0f);
    EXPECT_EQ(doneAt, 60);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnTheFirstUpdate) {
    float x = 5.0f;
    bool done = false;
    Move(x, -1.0f, 0.0f).OnComplete([&] { done = true; });
    // Creating a tween writes nothing, even with no duration; the jump needs an update.
    EXPECT_FLOAT_EQ(x, 5.0f);
    Step(0.01f);
    EXPECT_EQ(x, -1.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float x = 0.0f;
    Tweens::To<float>([&] { return x; }, [&](const float& v) { x = v; }, 1.0f, 1.0f);
    // At half time the curve gives 1 - 0.5 * 0.5 = 0.75, where a linear ease would give 0.5.
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 0.75f);
}

// ---- Ease curves ----

const Ease kAllEases[] = {
    Ease::Linear,       Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic,   Ease::InBack,   Ease::OutBack,   Ease::InOutBack,   Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InSine,   Ease::OutSine,   Ease::InOutSine,
};

// A separate fixture, because parameterised tests need a class that carries the parameter. It
// clears the shared tweens as well.
class EaseEnds : public ::testing::TestWithParam<Ease> {
protected:
    void TearDown() override { Tweens::KillAll(); }
};

TEST_P(EaseEnds, EveryCurveStartsAndEndsExactlyOnItsValues) {
    const Ease ease = GetParam();
    EXPECT_EQ(engine::EaseValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::EaseValue(ease, 1.0f), 1.0f);
    // Awkward values whose blend at 1.0 would not round back to the target.
    float x = 0.1f;
    Tweens::To<float>([&] { return x; }, [&](const float& v) { x = v; }, 0.7f, 0.3f).SetEase(ease);
    // Seven steps make 0.35 s, safely past the 0.3 s duration, so rounding in the sum can't leave
    // the tween unfinished.
    for (int i = 0; i < 7; ++i) Tweens::Update(0.05f, 0.05f);
    EXPECT_EQ(x, 0.7f);
    // Adding 0.01 repeatedly drifts, so t may not hit 1 exactly; the ends have their own checks
    // above. This loop only looks for infinities and NaN in between.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        EXPECT_TRUE(std::isfinite(engine::EaseValue(ease, t))) << t;
    }
}

INSTANTIATE_TEST_SUITE_P(AllCurves, EaseEnds, ::testing::ValuesIn(kAllEases),
                         [](const auto& info) { return std::string(engine::EaseName(info.param)); });

TEST(EaseCurves, KnownPointsOfTheCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Values follow from the formulas. InOutQuad at 0.25 is 2 * 0.0625 = 0.125, and its mirror at
    // 0.75 is 0.875. OutExpo at 0.5 is 1 minus 2 to the power -5, or 1 - 1/32. OutBounce touches 1
    // at 1/2.75 and 2/2.75, where one arc meets the next, and InBounce mirrors the first of these
    // to 0.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::OutBounce, 2.0f / 2.75f, 1.0f},
        {Ease::InBounce, 1.0f - 1.0f / 2.75f, 0.0f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1.0f - 0.70710678f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, (1.0f - 0.70710678f) / 2.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-5f) << engine::EaseName(c.ease) << " at " << c.t;
    }
    // The overshooting curves leave [0, 1] on the side they are known for.
    EXPECT_LT(engine::EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(engine::EaseValue(Ease::OutElastic, 0.1f), 1.0f);
    EXPECT_LT(engine::EaseValue(Ease::InElastic, 0.9f), 0.0f);
    // Times outside 0 to 1 are held at the ends, even for a curve that overshoots in between, and
    // NaN counts as 0.
    EXPECT_EQ(engine::EaseValue(Ease::OutBack, -3.0f), 0.0f);
    EXPECT_EQ(engine::EaseValue(Ease::OutBack, 7.0f), 1.0f);
    EXPECT_EQ(engine::EaseValue(Ease::OutBack, std::nanf("")), 0.0f);
}

// ---- Delays and loops ----

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItEnds) {
    float x = 0.0f;
    bool done = false;
    Move(x, 10.0f, 1.0f).SetDelay(0.5f).OnComplete([&] { done = true; });
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    x = 6.0f;  // changed during the delay: the tween starts from here
    // Uses up exactly the rest of the delay, so no time is left to move x.
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 6.0f);
    // Half of the way from 6 to 10.
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 8.0f);
    EXPECT_FALSE(done);
    Step(0.5f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(x, 10.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
    // The values are x after each half-second step.
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> values;
        bool completes;
    };
    // At 1 s the restart case already shows 0, the start of its second pass, whereas the yoyo case
    // shows 10, since its way back begins at the end. An even number of yoyo passes finishes at
    // the start, an odd number at the end. The repeated last values check that a finished tween
    // stays put.
    const std::vector<Case> cases = {
        {"restart x2", 2, LoopType::Restart, {5, 0, 5, 10, 10}, true},
        {"yoyo x2 ends at start", 2, LoopType::Yoyo, {5, 10, 5, 0, 0}, true},
        {"yoyo x3 ends at end", 3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}, true},
        {"endless yoyo", -1, LoopType::Yoyo, {5, 10, 5, 0, 5, 10, 5, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float x = 0.0f;
        bool done = false;
        Move(x, 10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { done = true; });
        for (float v : c.values) {
            Step(0.5f);
            EXPECT_FLOAT_EQ(x, v);
        }
        EXPECT_EQ(done, c.completes);
        EXPECT_EQ(Tweens::ActiveCount(), c.completes ? 0 : 1);
        // The endless case is still running and writes to x, which goes out of scope here.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, OneLongStepThroughSeveralLoopsLandsOnTheFinalValue) {
    float x = 0.0f;
    int done = 0;
    Move(x, 10.0f, 0.1f).SetLoops(4, LoopType::Yoyo).OnComplete([&] { ++done; });
    // Four passes take 0.4 s, so this one step covers all of them. The fourth yoyo pass runs
    // backwards, hence the final 0, and the callback still fires once.
    Step(5.0f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, StepCompleteFiresAtTheEndOfEveryPlay) {
    // The field step is the length of one update, and steps is the number of step callbacks
    // expected over all frames.
    struct Case {
        const char* name;
        float duration;
        int loops;
        LoopType type;
        float step;
        int frames;
        int steps;
        bool done;
    };
    // Passes are counted by time: 6 frames of 0.5 s cover three one-second plays, and a single
    // frame of 3.1 s crosses three ends and must call back for each of them.
    const Case cases[] = {
        {"three restarts", 1.0f, 3, LoopType::Restart, 0.5f, 6, 3, true},
        {"endless yoyo, a call each pass", 0.25f, -1, LoopType::Yoyo, 0.25f, 10, 10, false},
        {"one long frame over three passes", 1.0f, -1, LoopType::Yoyo, 3.1f, 1, 3, false},
        {"single play", 1.0f, 1, LoopType::Restart, 0.5f, 2, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float x = 0.0f;
        std::vector<std::string> events;
        Move(x, 1.0f, c.duration)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { events.push_back("step"); })
            .OnComplete([&] { events.push_back("done"); });
        Step(c.step, c.frames);
        // On the last pass the step callback comes before the completion callback, so "done" is
        // added at the end.
        std::vector<std::string> expected(static_cast<size_t>(c.steps), "step");
        if (c.done) expected.push_back("done");
        EXPECT_EQ(events, expected);
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
    int scaled = 0, unscaled = 0;
    Tweens::DelayedCall(0.5f, [&] { ++scaled; });
    Tweens::DelayedCall(0.5f, [&] { ++unscaled; }).SetUpdate(true);
    // Three updates give 0.6 s of real time, enough for the unscaled call, and none of game time.
    for (int i = 0; i < 3; ++i) Tweens::Update(0.0f, 0.2f);  // paused: only real time passes
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    // Brings game time to 0.25 s, still short of the delay. The next four steps reach 1.25 s,
    // which would show a second call if there were one.
    Step(0.25f);
    EXPECT_EQ(scaled, 0);
    Step(0.25f, 4);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(unscaled, 1);
}

// ---- Unscaled time ----

TEST_F(TweenTest, UnscaledTweenRunsUnderTimeScaleZero) {
    float scaled = 0.0f, unscaled = 0.0f;
    Move(scaled, 1.0f, 1.0f);
    Move(unscaled, 1.0f, 1.0f).SetUpdate(true);
    for (int i = 0; i < 4; ++i) Tweens::Update(0.0f, 0.25f);  // time scale 0
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    // The finished unscaled tween has left the list; the paused one remains.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

// ---- Sequences ----

TEST_F(TweenTest, SequenceAppendJoinIntervalCallbackAndInsert) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::vector<std::string> events;
    auto& seq = Tweens::Sequence();
    // Timeline: a runs from 0 to 1 s and b, joined to it, from 0 to 2. The interval starts after
    // the longer of the two and ends at 3, where the callback sits, and c runs from 3 to 4. The
    // inserted value runs from 0.5 to 1 without moving anything else.
    seq.Append(Move(a, 1.0f, 1.0f).OnComplete([&] { events.push_back("a"); }))
        .Join(Move(b, 2.0f, 2.0f).OnComplete([&] { events.push_back("b"); }))
        .AppendInterval(1.0f)
        .AppendCallback([&] { events.push_back("call"); })
        .Append(Move(c, 4.0f, 1.0f))
        .Insert(0.5f, Tweens::DOValue(0, 1, 0.5f, [&](float v) {
                    // Exact comparison works because a tween's last value is its target, so the
                    // event is recorded once, at the end.
                    if (v == 1.0f) events.push_back("ins");
                }));
    seq.OnComplete([&] { events.push_back("seq"); });
    // Two seconds for the joined pair, one for the interval and one for c.
    EXPECT_DOUBLE_EQ(seq.LoopDuration(), 4.0);
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "nested tweens are driven by their sequence only";

    struct Frame {
        float a, b, c;
        std::vector<std::string> events;
    };
    // State after each half second, with events accumulating. At 1 s both a and the inserted tween
    // end, and a reports first. At 3 s the callback has run while c is still at 0.
    const Frame frames[] = {
        {0.5f, 0.5f, 0.0f, {}},
        {1.0f, 1.0f, 0.0f, {"a", "ins"}},
        {1.0f, 1.5f, 0.0f, {"a", "ins"}},
        {1.0f, 2.0f, 0.0f, {"a", "ins", "b"}},
        {1.0f, 2.0f, 0.0f, {"a", "ins", "b"}},
        {1.0f, 2.0f, 0.0f, {"a", "ins", "b", "call"}},
        {1.0f, 2.0f, 2.0f, {"a", "ins", "b", "call"}},
        {1.0f, 2.0f, 4.0f, {"a", "ins", "b", "call", "seq"}},
    };
    int n = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(++n);
        Step(0.5f);
        EXPECT_FLOAT_EQ(a, f.a);
        EXPECT_FLOAT_EQ(b, f.b);
        EXPECT_FLOAT_EQ(c, f.c);
        EXPECT_EQ(events, f.events);
    }
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceOfTwoMovesOnOneValueChainsStartValues) {
    float x = 0.0f;
    auto& seq = Tweens::Sequence();
    // Both moves are made while x is 0, but the second reads its start only when its turn comes.
    // It therefore runs from 10 to 20 and gives 15 at 1.5 s; a start read too early would give 10.
    seq.Append(Move(x, 10.0f, 1.0f)).Append(Move(x, 20.0f, 1.0f));
    const float expected[] = {5, 10, 15, 20};
    for (float e : expected) {
        Step(0.5f);
        EXPECT_FLOAT_EQ(x, e);
    }
}

TEST_F(TweenTest, JoinStartsWithTheItemOrIntervalAddedLast) {
    // The start field is the time in seconds at which the joined tween should begin.
    struct Case {
        const char* name;
        std::function<void(engine::Sequence&, engine::Tween&)> build;
        double start;
    };
    // The filler tweens have a null setter, as only their place and length matter. Join takes the
    // start of the last added item, not the end of the sequence: after a one-second tween and a
    // two-second interval that is 1.0, and after an insert at 0.25 it is 0.25 although the
    // sequence already lasts 3 s.
    const Case cases[] = {
        {"empty sequence", [](auto& s, auto& t) { s.Join(t); }, 0.0},
        {"after an append",
         [](auto& s, auto& t) { s.AppendInterval(0.5f).Append(Tweens::DOValue(0, 1, 1, nullptr)).Join(t); }, 0.5},
        {"after an interval",
         [](auto& s, auto& t) { s.Append(Tweens::DOValue(0, 1, 1, nullptr)).AppendInterval(2).Join(t); }, 1.0},
        {"after an insert",
         [](auto& s, auto& t) { s.AppendInterval(3).Insert(0.25f, Tweens::DOValue(0, 1, 1, nullptr)).Join(t); }, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float x = 0.0f;
        auto& seq = Tweens::Sequence();
        c.build(seq, Move(x, 1.0f, 1.0f));
        // The joined tween starts (and reads its start value) at its start time.
        double t = 0.0;
        // Steps until x first moves. At its start time x is still 0, so movement shows one step
        // later: a start of 0.5 is seen at 0.625, hence the subtraction below. Eighths are exact
        // in binary, which allows the strict comparison. The 10 s limit ends the loop if the tween
        // never starts.
        while (x == 0.0f && t < 10.0) {
            Step(0.125f);
            t += 0.125;
        }
        EXPECT_DOUBLE_EQ(t - 0.125, c.start);
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, SequenceRestartLoopsRewindAndRepeatCallbacks) {
    float x = 0.0f;
    int calls = 0, done = 0;
    auto& seq = Tweens::Sequence();
    // The callback sits at time 0, so it must run at the start of each pass, the first included.
    seq.AppendCallback([&] { ++calls; }).Append(Move(x, 10.0f, 1.0f));
    seq.SetLoops(2, LoopType::Restart).OnComplete([&] { ++done; });
    const float expected[] = {5, 0, 5, 10};  // frame 2 is the restart: back to the start
    for (float e : expected) {
        Step(0.5f);
        EXPECT_FLOAT_EQ(x, e);
    }
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, NestedSequenceRestartsWithoutReplayingItsCallbacks) {
    float x = 0.0f;
    std::vector<std::string> events;
    auto& inner = Tweens::Sequence();
    inner.AppendCallback([&] { events.push_back("in-start"); }).Append(Move(x, 10.0f, 1.0f)).AppendCallback([&] {
        events.push_back("in-end");
    });
    auto& outer = Tweens::Sequence();
    outer.Append(inner).SetLoops(2, LoopType::Restart);
    // Two seconds, which is two full passes of the one-second inner sequence.
    Step(0.5f, 4);
    EXPECT_FLOAT_EQ(x, 10.0f);
    // Each callback appears once per pass and in forward order. Rewinding the inner sequence for
    // the second pass must reset its callbacks without running them, or extra entries would show
    // up here.
    EXPECT_EQ(events, (std::vector<std::string>{"in-start", "in-end", "in-start", "in-end"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceYoyoPlaysItsChildrenBackwards) {
    float x = 0.0f, y = 0.0f;
    auto& seq = Tweens::Sequence();
    seq.Append(Move(x, 10.0f, 1.0f)).Append(Move(y, 10.0f, 1.0f)).SetLoops(2, LoopType::Yoyo);
    // The second pass undoes the first in reverse: y goes back to 0 before x starts to move back.
    const std::pair<float, float> expected[] = {{5, 0}, {10, 0}, {10, 5}, {10, 10}, {10, 5}, {10, 0}, {5, 0}, {0, 0}};
    for (auto [ex, ey] : expected) {
        Step(0.5f);
        EXPECT_FLOAT_EQ(x, ex);
        EXPECT_FLOAT_EQ(y, ey);
    }
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceRefusesChangesAfterItStarted) {
    float x = 0.0f, y = 0.0f;
    auto& seq = Tweens::Sequence();
    seq.Append(Move(x, 1.0f, 1.0f));
    Step(0.5f);
    // Created just before the late append, so that its warning is captured.
    engine::LogCapture log;
    auto& late = Move(y, 1.0f, 1.0f);
    seq.Append(late);
    EXPECT_TRUE(log.Contains("cannot change"));
    // The refusal leaves the tween free and the sequence's length unchanged, so the update below
    // still drives it directly.
    EXPECT_FALSE(late.IsNested());
    EXPECT_DOUBLE_EQ(seq.LoopDuration(), 1.0);
    Step(1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f) << "the refused tween runs on its own";
}

// ---- Killing ----

TEST_F(TweenTest, KillByTargetOrIdStopsWithoutCallback) {
    // The value and callbacks fields are what x and the counter must show right after the kill,
    // and still show later.
    struct Case {
        const char* name;
        bool byId;
        bool complete;
        float value;
        int callbacks;
    };
    const Case cases[] = {
        {"target", false, false, 2.5f, 0},
        {"target, complete", false, true, 10.0f, 1},
        {"id", true, false, 2.5f, 0},
        {"id, complete", true, true, 10.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float x = 0.0f, other = 0.0f;
        int callbacks = 0;
        Move(x, 10.0f, 1.0f).SetTarget(&x).SetId("slide").OnComplete([&] { ++callbacks; });
        Move(other, 10.0f, 1.0f).SetTarget(&other).SetId("other");
        Step(0.25f);
        // A string literal must pick the id overload, not the target one.
        const int killed = c.byId ? Tweens::Kill("slide", c.complete) : Tweens::Kill(&x, c.complete);
        // The other tween has a different target and id, so exactly one matches. After a quarter
        // second x is 2.5; plain killing leaves it there, and completing moves it to 10 and calls
        // back.
        EXPECT_EQ(killed, 1);
        EXPECT_FLOAT_EQ(x, c.value);
        EXPECT_EQ(callbacks, c.callbacks);
        // Two more seconds let the other tween finish and would expose one that was not really
        // killed.
        Step(0.25f, 8);
        EXPECT_FLOAT_EQ(x, c.value);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_FLOAT_EQ(other, 10.0f) << "other tweens go on";
        EXPECT_EQ(Tweens::Kill(&x), 0);
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, KillingANestedTweenLeavesTheRestOfTheSequence) {
    float x = 0.0f, y = 0.0f;
    int xDone = 0, seqDone = 0;
    auto& seq = Tweens::Sequence();
    seq.Append(Move(x, 10.0f, 1.0f).SetTarget(&x).OnComplete([&] { ++xDone; }))
        .Join(Move(y, 10.0f, 1.0f))
        .OnComplete([&] { ++seqDone; });
    Step(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(&x));
    // Inside a sequence the complete flag has no effect: the tween counts as killed, but x stays
    // at 5 and its callback stays silent. The sequence keeps its length and completes with y.
    EXPECT_EQ(Tweens::Kill(&x, true), 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 10.0f);
    EXPECT_EQ(xDone, 0);
    EXPECT_EQ(seqDone, 1);
}

TEST_F(TweenTest, KillFromACallbackInTheSameUpdateSilencesTheOther) {
    float x = 0.0f, y = 0.0f;
    int yDone = 0;
    // This tween is made first and so completes first. Its callback kills the other before that
    // one has its turn in the same update, which is why y is still 0 and not 1.
    Move(x, 1.0f, 0.5f).OnComplete([&] { Tweens::Kill(&y); });
    Move(y, 1.0f, 0.5f).SetTarget(&y).OnComplete([&] { ++yDone; });
    Step(0.5f);
    EXPECT_EQ(yDone, 0);
    EXPECT_FLOAT_EQ(y, 0.0f);
}

TEST_F(TweenTest, KillingASequenceKillsItsChildrenAndCallbacks) {
    struct Case {
        bool complete;
        float x;
        int calls;
        int done;
    };
    // Stopped halfway through the first move, x stays at 5. Completing instead plays out the rest,
    // so the callback runs once and the second move ends at 20.
    for (const Case& c : {Case{false, 5.0f, 0, 0}, Case{true, 20.0f, 1, 1}}) {
        SCOPED_TRACE(c.complete);
        float x = 0.0f;
        int calls = 0, done = 0;
        auto& seq = Tweens::Sequence();
        seq.Append(Move(x, 10.0f, 1.0f)).AppendCallback([&] { ++calls; }).Append(Move(x, 20.0f, 1.0f));
        seq.SetId("seq").OnComplete([&] { ++done; });
        Step(0.5f);
        // A sequence counts as one; its children are not added to the number.
        EXPECT_EQ(Tweens::Kill(std::string("seq"), c.complete), 1);
        EXPECT_FLOAT_EQ(x, c.x);
        Step(1.0f, 3);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(done, c.done);
    }
}

TEST_F(TweenTest, TweenWhoseObjectIsGoneIsKilledSilently) {
    float x = 0.0f;
    bool alive = true;
    int done = 0;
    // The link is a question asked while the tween runs: once it answers false, the tween ends
    // without another write or callback. The second step would otherwise have taken x to 10.
    Move(x, 10.0f, 1.0f).SetLink([&] { return alive; }).OnComplete([&] { ++done; });
    Step(0.5f);
    alive = false;
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweenMadeInACallbackStartsAtTheNextUpdate) {
    float x = 0.0f, y = 0.0f;
    // The tween on y is born in the middle of an update and must not receive that update's half
    // second; its first time comes with the next step.
    Move(x, 1.0f, 0.5f).OnComplete([&] { Move(y, 1.0f, 1.0f); });
    Step(0.5f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(TweenTest, DOValueReportsEachValueFromStartToEnd) {
    std::vector<float> seen;
    Tweens::DOValue(10.0f, 20.0f, 1.0f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    // The third step comes after the end and must report nothing. The setter is not called with
    // the start value 10 either, so two values are seen.
    Step(0.5f, 3);
    EXPECT_EQ(seen, (std::vector<float>{15.0f, 20.0f}));
}

}  // namespace
