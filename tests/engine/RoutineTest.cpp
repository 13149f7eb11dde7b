// Routines: start-up, every kind of wait, nesting, stopping with the owner, and errors.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "ComponentRecorder.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

using namespace engine;
using enginetest::Journal;

namespace {

// Records its destruction, to show a stopped routine's locals are destroyed.
struct Guard {
    // Not owned: the journal must outlive the routine, because the destructor still writes to it.
    Journal* j;
    std::string tag;
    ~Guard() { j->push_back(tag + ".freed"); }
};

// Runs until it is stopped, logging step and frame: "r0@1" is step 0 in frame 1. The tag is taken
// by value so that the coroutine frame holds its own copy; a reference to the caller's temporary
// would dangle after the first wait. The guard is a local, so its entry appears exactly when that
// frame is destroyed.
Routine Steps(Journal* j, std::string tag, detail::WaitAwaiter (*wait)()) {
    Guard g{j, tag};
    for (int i = 0;; ++i) {
        j->push_back(tag + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
        co_await wait();
    }
}

detail::WaitAwaiter OneFrame() { return NextFrame(); }

// Begins in the frame it is started in and ends two frames later, for example 1 and 3.
Routine Child(Journal* j) {
    j->push_back("child.begin@" + std::to_string(Time::frameCount()));
    co_await WaitFrames(2);
    j->push_back("child.end@" + std::to_string(Time::frameCount()));
}

Routine Parent(Journal* j) {
    j->push_back("parent.begin@" + std::to_string(Time::frameCount()));
    co_await Child(j);
    j->push_back("parent.after@" + std::to_string(Time::frameCount()));
}

// The error comes after a wait, so it is raised while the scheduler resumes the routine and not
// inside StartRoutine.
Routine Throws(Journal* j, int afterFrames) {
    co_await WaitFrames(afterFrames);
    j->push_back("about to throw");
    throw std::runtime_error("routine failed");
}

Routine CatchesChild(Journal* j) {
    try {
        // The child's error is rethrown at the co_await in the parent, so an ordinary catch works
        // across the wait.
        co_await Throws(j, 1);
    } catch (const std::exception& e) {
        j->push_back(std::string("caught ") + e.what());
    }
    // This wait comes after the handler because C++ does not allow co_await inside a catch block.
    co_await NextFrame();
    j->push_back("parent continues");
}

// Adds nothing to Component; it is here to own routines.
struct Host : Component {};

class Routines_ : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("R", [](Scene&) {});
        scene = SceneManager::LoadSceneNow("R");
        obj = &scene->CreateObject("host");
        host = &obj->AddComponent<Host>();
    }
    std::string J() { return enginetest::Join(j); }
    // Declared before the harness, so it is destroyed after it. Guards of routines that are still
    // alive when a test ends can then write their last entry.
    Journal j;
    Harness h;
    Scene* scene = nullptr;
    GameObject* obj = nullptr;
    Host* host = nullptr;
};

// StartRoutine runs the body up to its first wait before it returns, so r0 is logged without a
// step. After that there is one resume per frame.
TEST_F(Routines_, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    h.Step();  // frame 1
    host->StartRoutine(Steps(&j, "r", OneFrame));
    EXPECT_EQ(J(), "r0@1");
    h.Step(2);
    EXPECT_EQ(J(), "r0@1 r1@2 r2@3");
}

// A wait, the time scale it runs under and the journal it should leave. The frames to run are
// counted after the start in frame 1, and an empty expectation means the routine hasn't resumed by
// then.
struct WaitCase {
    const char* name;
    float timeScale;
    Routine (*make)(Journal*);
    int framesToRun;
    const char* expected;
};
// GoogleTest finds this by argument lookup and prints the name where it would otherwise dump the
// struct's bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

Routine WaitTwoFrames(Journal* j) {
    co_await WaitFrames(2);
    j->push_back("f" + std::to_string(Time::frameCount()));
}
// Even a wait of zero frames gives up control: started in frame 1, it resumes in frame 2 and not
// at once.
Routine WaitZeroFrames(Journal* j) {
    co_await WaitFrames(0);
    j->push_back("f" + std::to_string(Time::frameCount()));
}
// Uses scaled time. 0.5 s at 1/60 s a frame is 30 frames, so f31; at double speed it is 15, so
// f16; at scale 0 the time never comes.
Routine WaitHalfSecond(Journal* j) {
    co_await WaitSeconds(0.5f);
    j->push_back("f" + std::to_string(Time::frameCount()));
}
Routine WaitZeroSeconds(Journal* j) {
    co_await WaitSeconds(0);
    j->push_back("f" + std::to_string(Time::frameCount()));
}
// Counts unscaled time, so it ends at f31 even with the time scale at 0, as something shown during
// a pause would need.
Routine WaitHalfSecondReal(Journal* j) {
    co_await WaitSecondsRealtime(0.5f);
    j->push_back("f" + std::to_string(Time::frameCount()));
}
// The condition is tested as frames go by, and the routine resumes in the very frame in which it
// becomes true, f5.
Routine WaitUntilFrame5(Journal* j) {
    co_await WaitUntil([] { return Time::frameCount() >= 5; });
    j->push_back("f" + std::to_string(Time::frameCount()));
}
Routine WaitWhileBefore5(Journal* j) {
    co_await WaitWhile([] { return Time::frameCount() < 5; });
    j->push_back("f" + std::to_string(Time::frameCount()));
}
// A condition that already holds doesn't skip the wait; the routine still resumes one frame later,
// at f2.
Routine WaitUntilAlreadyTrue(Journal* j) {
    co_await WaitUntil([] { return true; });
    j->push_back("f" + std::to_string(Time::frameCount()));
}

// Started during frame 1 (after its Update); 1/60 s per frame.
const WaitCase kWaits[] = {
    {"TwoFrames", 1, WaitTwoFrames, 5, "f3"},
    {"ZeroFramesStillWaitsOne", 1, WaitZeroFrames, 5, "f2"},
    {"HalfSecondScaled", 1, WaitHalfSecond, 40, "f31"},
    {"HalfSecondAtDoubleSpeed", 2, WaitHalfSecond, 40, "f16"},
    {"ScaledNeverEndsAtTimeScaleZero", 0, WaitHalfSecond, 120, ""},
    {"ZeroSecondsWaitsOneFrame", 1, WaitZeroSeconds, 5, "f2"},
    {"RealtimeIgnoresTimeScaleZero", 0, WaitHalfSecondReal, 40, "f31"},
    {"UntilCondition", 1, WaitUntilFrame5, 10, "f5"},
    {"WhileCondition", 1, WaitWhileBefore5, 10, "f5"},
    {"UntilAlreadyTrueWaitsOneFrame", 1, WaitUntilAlreadyTrue, 5, "f2"},
};

class Waits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(Waits, ResumeOnTheRightFrame) {
    Journal j;
    Harness h;
    SceneManager::Register("W", [](Scene&) {});
    Scene* s = SceneManager::LoadSceneNow("W");
    auto& host = s->CreateObject("host").AddComponent<Host>();
    Time::SetTimeScale(GetParam().timeScale);
    // Moves to frame 1 before the start, which the frame numbers in the table count from.
    h.Step();
    host.StartRoutine(GetParam().make(&j));
    h.Step(GetParam().framesToRun);
    // The time scale is static and would carry over into later tests, so it is put back before the
    // check.
    Time::SetTimeScale(1);
    EXPECT_EQ(enginetest::Join(j), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Waits, ::testing::ValuesIn(kWaits),
                         [](const auto& info) { return std::string(info.param.name); });

// The child runs as part of its parent: it begins in the same frame, and when it ends in frame 3
// the parent goes on in frame 3 too, with no frame lost.
TEST_F(Routines_, NestedRoutineRunsInlineAndResumesTheParent) {
    h.Step();
    host->StartRoutine(Parent(&j));
    EXPECT_EQ(J(), "parent.begin@1 child.begin@1");
    h.Step(3);
    EXPECT_EQ(J(), "parent.begin@1 child.begin@1 child.end@3 parent.after@3");
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(Routines_, AwaitingAHandleWaitsForThatRoutine) {
    h.Step();
    RoutineHandle slow = host->StartRoutine(Child(&j));
    // A static function keeps its parameters in the coroutine frame. Captures of a lambda would
    // stay in the lambda object, which may be gone when the routine resumes.
    struct Waiter {
        static Routine Run(Journal* j, RoutineHandle other) {
            co_await other;
            j->push_back("waiter@" + std::to_string(Time::frameCount()));
        }
    };
    host->StartRoutine(Waiter::Run(&j, slow));
    h.Step(5);
    // Unlike a nested routine, one waiting on a handle resumes a frame after the other has ended:
    // 3, then 4.
    EXPECT_EQ(J(), "child.begin@1 child.end@3 waiter@4");
    EXPECT_FALSE(slow.IsRunning());
}

// The action gets the object, the component and the handle, and uses whichever it needs to stop
// the routine.
struct StopCase {
    const char* name;
    void (*stop)(GameObject& obj, Host& host, RoutineHandle& h);
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

const StopCase kStops[] = {
    {"StopRoutine", [](GameObject&, Host& c, RoutineHandle& r) { c.StopRoutine(r); }},
    {"StopAllRoutines", [](GameObject&, Host& c, RoutineHandle&) { c.StopAllRoutines(); }},
    {"OwnerDisabled", [](GameObject&, Host& c, RoutineHandle&) { c.SetEnabled(false); }},
    {"ObjectDeactivated", [](GameObject& o, Host&, RoutineHandle&) { o.SetActive(false); }},
    {"ParentDeactivated", [](GameObject& o, Host&, RoutineHandle&) { o.Parent()->SetActive(false); }},
    {"ObjectDestroyed", [](GameObject& o, Host&, RoutineHandle&) { GameObject::Destroy(&o); }},
    {"ComponentDestroyed", [](GameObject&, Host& c, RoutineHandle&) { GameObject::Destroy(&c); }},
};

class Stops : public ::testing::TestWithParam<StopCase> {};

// The routine starts in frame 0 and is stopped after frame 1, so no r2@2 may appear, even where
// Destroy leaves the object in place until the end of that frame. The guard must log once, and the
// handle must still answer after the routine is freed.
TEST_P(Stops, StoppedRoutineNeverResumesAndFreesItsLocals) {
    Journal j;
    Harness h;
    SceneManager::Register("S", [](Scene&) {});
    Scene* s = SceneManager::LoadSceneNow("S");
    // The host sits under a parent because the ParentDeactivated case needs one to switch off.
    auto& obj = s->CreateObject("parent").CreateChild("host");
    auto& host = obj.AddComponent<Host>();
    RoutineHandle r = host.StartRoutine(Steps(&j, "r", OneFrame));
    h.Step();
    GetParam().stop(obj, host, r);
    h.Step(3);  // destruction completes at the end of the first of these frames
    EXPECT_EQ(enginetest::Join(j), "r0@0 r1@1 r.freed");
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, Stops, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines_, ThrowingRoutineEndsAndIsLoggedWhileOthersGoOn) {
    LogCapture log;
    h.Step();
    RoutineHandle bad = host->StartRoutine(Throws(&j, 1));
    host->StartRoutine(Steps(&j, "ok", OneFrame));
    h.Step(2);
    // The failing routine was started first and resumes first in frame 2, so ok1@2 right after the
    // throw shows that the error didn't cut short the scheduler's pass.
    EXPECT_EQ(J(), "ok0@1 about to throw ok1@2 ok2@3");
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(log.Contains("QLN_ERROR: A routine was ended by an error: routine failed"));
}

// The error is caught in the parent and never reaches the scheduler, so the parent can wait again
// and run to its end.
TEST_F(Routines_, ErrorInANestedRoutineReachesTheParent) {
    h.Step();
    host->StartRoutine(CatchesChild(&j));
    h.Step(3);
    EXPECT_EQ(J(), "about to throw caught routine failed parent continues");
}

TEST_F(Routines_, ThrowingBeforeTheFirstWaitIsLoggedAtStart) {
    LogCapture log;
    struct Bad {
        static Routine Run() {
            throw std::runtime_error("at once");
            // Never reached, but it makes this function a coroutine. Without it the throw would
            // happen in the call to Run, before StartRoutine is entered.
            co_return;
        }
    };
    RoutineHandle r = host->StartRoutine(Bad::Run());
    EXPECT_FALSE(r.IsRunning());
    EXPECT_TRUE(log.Contains("A routine was ended by an error: at once"));
}

// A coroutine can't be destroyed while it is executing, so a stop from inside takes effect at the
// next wait. The rest of the current step still runs, and what follows the wait does not.
TEST_F(Routines_, RoutineCanStopItselfAndItsOwner) {
    struct Self {
        static Routine Run(Journal* j, GameObject* obj) {
            j->push_back("before");
            obj->SetActive(false);  // stops this routine once it next waits
            j->push_back("same step");
            co_await NextFrame();
            j->push_back("never");
        }
    };
    host->StartRoutine(Self::Run(&j, obj));
    h.Step(2);
    EXPECT_EQ(J(), "before same step");
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(Routines_, StartingOnAnInactiveObjectFails) {
    LogCapture log;
    obj->SetActive(false);
    RoutineHandle r = host->StartRoutine(Steps(&j, "r", OneFrame));
    EXPECT_FALSE(r.IsRunning());
    // Not even "r.freed" is logged: calling Steps only creates the routine, and since its body was
    // never entered the guard was never built.
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(log.Contains("Routine couldn't be started because the game object 'host' is inactive"));
}

// With no component as owner, the single load that replaces the host's scene leaves this routine
// running. StopAll frees it on the spot, as the journal shows without another step.
TEST_F(Routines_, OwnerlessRoutinesOutliveSceneChanges) {
    RoutineHandle r = engine::Routines::Start(Steps(&j, "free", OneFrame));
    SceneManager::Register("Other", [](Scene&) {});
    SceneManager::LoadSceneNow("Other");
    h.Step();
    EXPECT_TRUE(r.IsRunning());
    engine::Routines::StopAll();
    EXPECT_EQ(J(), "free0@0 free1@1 free.freed");
}

// Started out of order on purpose of the check: the shortest wait ends first, and equal waits keep
// their starting order, a before a2. The longest, 0.3 s, is about 18 frames, well within the 30.
TEST_F(Routines_, ManyTimedWaitsResumeInDueOrder) {
    struct Timed {
        static Routine Run(Journal* j, float s, std::string tag) {
            co_await WaitSeconds(s);
            j->push_back(tag);
        }
    };
    host->StartRoutine(Timed::Run(&j, 0.3f, "c"));
    host->StartRoutine(Timed::Run(&j, 0.1f, "a"));
    host->StartRoutine(Timed::Run(&j, 0.2f, "b"));
    host->StartRoutine(Timed::Run(&j, 0.1f, "a2"));
    h.Step(30);
    EXPECT_EQ(J(), "a a2 b c");
}

}  // namespace

namespace {

// The load frees the owner while the routine is in the middle of a step. That step must finish on
// its own frame, and the routine must end at its next wait without touching the freed component.
TEST(RoutineOwnerFreed, RoutineThatUnloadsItsOwnSceneEndsSafely) {
    Journal j;
    Harness h;
    SceneManager::Register("Old", [](Scene&) {});
    SceneManager::Register("New", [](Scene&) {});
    Scene* s = SceneManager::LoadSceneNow("Old");
    auto& host = s->CreateObject("host").AddComponent<Host>();
    struct Switch {
        static Routine Run(Journal* j) {
            co_await NextFrame();
            SceneManager::LoadSceneNow("New");  // frees this routine's owner while it runs
            j->push_back("after load");
            co_await NextFrame();
            j->push_back("never");
        }
    };
    host.StartRoutine(Switch::Run(&j));
    h.Step(3);
    EXPECT_EQ(enginetest::Join(j), "after load");
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

}  // namespace

namespace {

// Here the routine is told to stop twice in one step, first by the disable and then by the unload.
// It must still finish the step and be removed from the scheduler.
TEST(RoutineOwnerFreed, DisablingThenFreeingTheOwnerFromInsideTheRoutine) {
    Journal j;
    Harness h;
    SceneManager::Register("Old", [](Scene&) {});
    SceneManager::Register("New", [](Scene&) {});
    Scene* s = SceneManager::LoadSceneNow("Old");
    auto& host = s->CreateObject("host").AddComponent<Host>();
    struct Switch {
        static Routine Run(Journal* j, Host* owner) {
            co_await NextFrame();
            owner->SetEnabled(false);           // asks this routine to stop
            // From here on the owner pointer is dangling, so the disable has to come first and
            // nothing below may use it.
            SceneManager::LoadSceneNow("New");  // then frees its owner
            j->push_back("still running");
            co_await NextFrame();
            j->push_back("never");
        }
    };
    host.StartRoutine(Switch::Run(&j, &host));
    h.Step(3);
    EXPECT_EQ(enginetest::Join(j), "still running");
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

}  // namespace
