// The frame loop: the order of a frame's steps, time keeping, pausing on focus loss, quitting.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ComponentRecorder.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// Registers a scene with an empty builder and loads it at once, so the caller can add objects to
// the returned scene straight away. LoadScene, by contrast, leaves the load to the next frame.
// Each test here calls this after its Harness or Application is set up.
Scene& Empty() {
    SceneManager::Register("F", [](Scene&) {});
    return *SceneManager::LoadSceneNow("F");
}

TEST(FrameLoop, StepsRunInOrder) {
    // Declared before the harness, so it is destroyed after it; the hooks and components below
    // hold its address.
    Journal j;
    Harness h({.drawEveryFrame = true});
    Scene& s = Empty();
    auto& r = s.CreateObject("r").AddComponent<Recorder>(&j, "c");
    struct Clicky : Component {
        Journal* j;
        explicit Clicky(Journal* jj) : j(jj) {}
        bool IsRaycastTarget() const override { return true; }
        void OnPointerDown(PointerEvent&) override { j->push_back("input"); }
    };
    r.gameObject().AddComponent<Clicky>(&j);
    SceneManager::Register("Extra", [&j](Scene&) { j.push_back("load"); });
    h.App().AddPreUpdateHook([&j](float dt, float) { j.push_back(dt > 0 ? "tween" : "tween(0)"); });
    h.App().SetDrawHook([&j] { j.push_back("draw"); });
    h.App().SetPlatformEventHook([&j] { j.push_back("platform"); });
    // Start queues an invoke and a routine, then destroys its own object. Neither "invoke" nor
    // "routine" may show up in the journal, nor may an Update.
    r.onStart = [&j](Recorder& self) {
        self.Invoke("inv", 0, [&j] { j.push_back("invoke"); });
        // The journal goes in as a parameter because a coroutine keeps its parameters in its own
        // frame. The captures of a lambda coroutine would be gone once the lambda object is.
        struct R {
            static Routine Run(Journal* j) {
                co_await NextFrame();
                j->push_back("routine");
            }
        };
        self.StartRoutine(R::Run(&j));
        GameObject::Destroy(&self.gameObject());
    };
    // Drops whatever the setup wrote, so the journal holds the two steps alone.
    j.clear();
    // The press and the load are both requested before the step but take effect inside it: after
    // the platform hook, input first, then the load, then the pre-update hook.
    Input::InjectPointerDown({540, 960});
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    h.Step();
    h.Step();
    // The destroyed component gets OnDisable and OnDestroy only after the draw, so it still exists
    // while its last frame is drawn. The second frame has just the hooks left.
    EXPECT_EQ(enginetest::Join(j),
              "platform input load tween c.Start draw c.OnDisable c.OnDestroy "
              "platform tween draw");
}

TEST(FrameLoop, RoutinesAndInvokesRunBetweenUpdateAndLateUpdate) {
    Journal j;
    Harness h;
    Scene& s = Empty();
    auto& r = s.CreateObject("r").AddComponent<Recorder>(&j, "c");
    // Gets Start out of the way, so the step under test is an ordinary frame.
    h.Step();
    // A delay of 0 still waits for the next frame's invoke step, which comes after Update.
    r.Invoke("inv", 0, [&j] { j.push_back("invoke"); });
    struct R {
        static Routine Run(Journal* j) {
            co_await NextFrame();
            j->push_back("routine");
        }
    };
    r.StartRoutine(R::Run(&j));
    j.clear();
    h.Step();
    EXPECT_EQ(enginetest::Join(j), "c.Update invoke routine c.LateUpdate");
}

TEST(FrameLoop, FixedStepTimeAndTimeScale) {
    Harness h;
    // 60 steps of 1/60 make 1 s. The next 60 run at half scale and add 0.5 s of scaled time but a
    // full second of unscaled time, giving 1.5 and 2.0.
    h.Step(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4);
    Time::SetTimeScale(0.5f);
    h.Step(60);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
    EXPECT_NEAR(Time::time(), 1.5f, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0f, 1e-4);
    // A negative scale is clamped to 0, so time can stop but not run backwards.
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0);
    // The scale is set through a static call, so it is put back to 1 and not left at 0.
    Time::SetTimeScale(1);
}

TEST(FrameLoop, VariableStepFollowsTheClockAndClampsStalls) {
    auto clock = std::make_shared<ManualClock>();
    Application app;
    AppOptions o;
    o.headless = true;
    o.clock = clock;
    app.Init(o);
    clock->Advance(0.02);
    app.RunFrame();
    EXPECT_NEAR(Time::deltaTime(), 0.02f, 1e-6);
    clock->Advance(5.0);  // a stall: the game sees at most the cap
    app.RunFrame();
    EXPECT_FLOAT_EQ(Time::deltaTime(), Application::kMaxDeltaTime);
    // Only the delta is capped; real time still counts the whole stall, 0.02 + 5.0.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.02f, 1e-4);
}

TEST(FrameLoop, LosingFocusPausesUpdatesAndTime) {
    Journal j;
    Harness h;
    Scene& s = Empty();
    s.CreateObject("r").AddComponent<Recorder>(&j, "c");
    h.Step();
    j.clear();
    float t = Time::time();
    long frames = Time::frameCount();
    h.App().OnFocusChanged(false);
    h.Step(10);
    EXPECT_EQ(Time::time(), t);
    EXPECT_EQ(Time::frameCount(), frames);
    h.App().OnFocusChanged(true);
    h.Step();
    // Each focus change reports Focus before Pause. The ten unfocused steps leave no Update, and
    // the first focused one runs a single Update.
    EXPECT_EQ(enginetest::Join(j), "c.Focus(0) c.Pause(1) c.Focus(1) c.Pause(0) c.Update c.LateUpdate");
    // Time moves on by one step, so the paused steps are not made up afterwards.
    EXPECT_FLOAT_EQ(Time::time(), t + 1.0f / 60);
}

TEST(FrameLoop, RunStopsAtMaxFramesAndCallsQuitOnce) {
    Journal j;
    auto clock = std::make_shared<ManualClock>();
    Application app;
    AppOptions o;
    o.headless = true;
    o.fixedStep = true;
    o.maxFrames = 5;
    o.clock = clock;
    app.Init(o);
    Scene& s = Empty();
    s.CreateObject("r").AddComponent<Recorder>(&j, "c");
    int quits = 0;
    app.AddOnQuit([&] { ++quits; });
    app.Run();
    EXPECT_EQ(app.FramesRun(), 5);
    EXPECT_EQ(quits, 1);
    // Run has already called the callbacks, so a further call must do nothing; otherwise work done
    // on quitting would be repeated.
    app.RunQuitCallbacks();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(j.back(), "c.Quit");
    app.Shutdown();
}

// A stop signal ends the loop and saves in every state: running, or paused without focus
// (where no frame advances and no update runs).
TEST(FrameLoop, AStopRequestEndsRunAndRunsTheQuitCallbacksFocusedOrNot) {
    for (bool focused : {true, false}) {
        auto clock = std::make_shared<ManualClock>();
        Application app;
        AppOptions o;
        o.headless = true;
        o.clock = clock;  // no frame limit: only the stop request ends the loop
        app.Init(o);
        Empty();
        int quits = 0, checks = 0;
        app.AddOnQuit([&] { ++quits; });
        if (!focused) app.OnFocusChanged(false);
        // Polls one to six return false and the seventh returns true. The unfocused pass can end
        // only if the loop keeps polling while no frame advances.
        app.SetStopRequest([&] { return ++checks > 6; });  // the signal arrives during the run
        app.Run();
        EXPECT_EQ(quits, 1) << "focused " << focused;
        EXPECT_TRUE(app.QuitRequested());
        if (!focused) {
            EXPECT_EQ(app.FramesRun(), 0);
        }
        app.Shutdown();
    }
}

TEST(FrameLoop, RunWaitsForTheFrameBudgetOnARealTimeLoop) {
    auto clock = std::make_shared<ManualClock>();
    Application app;
    AppOptions o;
    o.headless = true;
    o.maxFrames = 3;
    o.targetFrameRate = 30;
    o.clock = clock;
    app.Init(o);
    app.Run();
    // Each of the 3 frames waits out its 1/30 s, the last one included, which gives 0.1 s.
    EXPECT_NEAR(clock->Now(), 3.0 / 30, 1e-9);  // the manual clock jumps instead of sleeping
}

TEST(FrameLoop, QuitFromAComponentEndsTheLoop) {
    Harness h;
    Scene& s = Empty();
    struct Quitter : Component {
        void Update() override {
            // There is no frame limit here, so this call is what ends Run. The frame that asks to
            // quit is still counted, hence 3 frames run.
            if (Time::frameCount() == 3) Application::Instance()->Quit();
        }
    };
    s.CreateObject("q").AddComponent<Quitter>();
    h.App().Run();
    EXPECT_EQ(h.App().FramesRun(), 3);
    EXPECT_TRUE(h.App().QuitRequested());
}

TEST(FrameLoop, ThrowingHooksAreLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Harness h({.drawEveryFrame = true});
    int draws = 0;
    // The exception is caught around the hook, so the draw later in the same frame still happens.
    // The hook also stays registered: two steps give two log entries.
    h.App().AddPreUpdateHook([](float, float) { throw std::runtime_error("tween broke"); });
    h.App().SetDrawHook([&] { ++draws; });
    h.Step(2);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(log.Count("A pre-update hook threw: tween broke"), 2);
}

TEST(FrameLoop, HeadlessFramesAreDrawnOnlyWhenEveryFrameIsAsked) {
    for (bool every : {false, true}) {
        Harness h({.drawEveryFrame = every});
        int draws = 0;
        h.App().SetDrawHook([&] { ++draws; });
        h.Step(5);
        // Without the option the draw hook is not called at all, yet the five frames still run and
        // count.
        EXPECT_EQ(draws, every ? 5 : 0) << "drawEveryFrame " << every;
        EXPECT_EQ(h.App().FramesRun(), 5);
    }
}

TEST(FrameLoop, HeadlessWithNoHooksRuns) {
    Harness h;
    h.Step(3);
    EXPECT_EQ(h.App().FramesRun(), 3);
}

}  // namespace
