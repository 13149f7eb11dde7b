// The per-frame fan-out and the tagged delayed calls, on the harness's fixed clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "ShellFixture.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "core/Strings.h"

namespace {

using Strs = std::vector<std::string>;

// Exercises the two ways code gets called over time: handlers added to the static per-frame
// events, and delayed or repeating calls scheduled through Yielder. The first three tests
// subscribe counting or recording lambdas, advance the clock with harness.Step, and compare what
// ran with what was expected. The last test is a table: a case schedules calls, may act on them at
// a set moment, and has its call times compared with a list. Handlers and schedules are static
// state, so the table test cancels what it scheduled before going on to the next case.
class FrameFanOut : public ShellFixture {};

// A subscription is keyed by target address and name, so the two ints serve only as distinct
// addresses. The recorded letters show both order and omissions: "new" is absent from the first
// raise because it was added during it, and "late" because b's handler removed it before its turn.
TEST_F(FrameFanOut, HandlersRunInOrderAndChangesDuringARaiseWaitForTheNext) {
    Strs j;
    int a = 0, b = 0;  // two targets
    auto& ev = UpdateManager::OnUpdateAction;
    ev.Add(&a, "Tick", [&] { j.push_back("a1"); });
    ev.Add(&b, "Tick", [&] {
        j.push_back("b");
        ev.Remove(&a, "Late");  // removes a later one of this raise: skipped now
        ev.Add(&b, "New", [&] { j.push_back("new"); });
    });
    ev.Add(&a, "Late", [&] { j.push_back("late"); });
    ev.Add(&a, "Tick", [&] { j.push_back("a2"); });  // the same pair again runs twice
    // Removing a pair that was not added must leave the other handlers alone.
    ev.Remove(&b, "NeverAdded");
    harness.Step();
    EXPECT_EQ(j, (Strs{"a1", "b", "a2"}));
    j.clear();
    ev.Remove(&b, "New");   // b's "Tick" added "New" again on the first raise...
    ev.Remove(&a, "Tick");  // ...and this takes a's most recent "Tick" ("a2")
    harness.Step();
    EXPECT_EQ(j, (Strs{"a1", "b"}));
}

// "Broken" is added ahead of "After", so the count of 3 in the second handler shows that the
// exception does not end the raise. The late and fixed counters show that the later phases of the
// frame still run as well.
TEST_F(FrameFanOut, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    engine::LogCapture log;
    int after = 0;
    int lates = 0, fixed = 0;
    UpdateManager::OnUpdateAction.Add(this, "Broken", [] { throw std::runtime_error("screen broke"); });
    UpdateManager::OnUpdateAction.Add(this, "After", [&] { ++after; });
    UpdateManager::OnLateUpdateAction.Add(this, "Late", [&] { ++lates; });
    UpdateManager::OnFixedUpdateAction.Add(this, "Fixed", [&] { ++fixed; });
    harness.Step(3);
    EXPECT_EQ(after, 3);
    EXPECT_EQ(lates, 3);
    EXPECT_EQ(fixed, 3);
    // One line per frame: the handler that threw stays subscribed and throws again on the next
    // raise.
    EXPECT_EQ(log.Count("[UpdateManager:] a handler of OnUpdateAction threw: screen broke"), 3);
}

TEST_F(FrameFanOut, OnlyTheFirstInstanceRaisesAndWithoutOneNothingIs) {
    int ticks = 0;
    UpdateManager::OnUpdateAction.Add(this, "Tick", [&] { ++ticks; });
    // A scene that carries another manager: the copy removes itself.
    engine::SceneManager::Register("WithCopy",
                                   [](engine::Scene& s) { s.CreateObject("Copy").AddComponent<UpdateManager>(); });
    // The load is additive so that the first manager stays alive beside the copy; replacing the
    // scene would not put the two side by side.
    engine::SceneManager::LoadScene("WithCopy", engine::LoadSceneMode::Additive);
    harness.Step(2);
    EXPECT_EQ(ticks, 2) << "raised once per frame, not once per manager";
    EXPECT_EQ(harness.Find("WithCopy/Copy"), nullptr);
    // The step after the destroy lets the removal take effect, and the counter is zeroed after
    // that step, so a tick raised in the transitional frame does not count against the three
    // frames that follow.
    engine::GameObject::Destroy(&UpdateManager::instance->gameObject());
    harness.Step();
    ticks = 0;
    harness.Step(3);
    EXPECT_EQ(UpdateManager::instance, nullptr);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(UpdateManager::OnUpdateAction.Count(), 1) << "subscriptions stay registered";
}

// A component that owns calls.
class Owner : public engine::Component {};

// Times are measured from the start of a case, not from zero on the clock. A repeating call waits
// its initial delay and then one interval before it first fires, so 1/1 gives 2, 3, 4 and not 1,
// 2, 3.
TEST_F(FrameFanOut, DelayedCallsFireAtTheirTimesAndObeyCancelsOwnersAndSweeps) {
    Scenes({"Popup"});
    // One row of the table. A null action means the calls run undisturbed, and the time given for
    // it is then ignored.
    struct Case {
        const char* name;
        // Schedules the calls; note(t) records a call.
        std::function<void(std::function<void()> note, Owner& owner)> schedule;
        // Runs once the clock passes at (seconds), if set.
        float at;
        std::function<void(Owner& owner)> then;
        std::vector<float> expected;  // call times in seconds, within the first 4.5 s
    };
    const std::vector<Case> cases = {
        {"one-shot", [](auto note, Owner&) { Yielder::InvokeAfterYield(note, 1.0f); }, 0, nullptr, {1.0f}},
        {"repeating 1/1 starts after two seconds",
         [](auto note, Owner&) { Yielder::InvokeRepeatingAfterYield(note, 1, 1, "Tick"); },
         0,
         nullptr,
         {2.0f, 3.0f, 4.0f}},
        {"a cancel during the initial wait stops it",
         [](auto note, Owner&) { Yielder::InvokeRepeatingAfterYield(note, 1, 1, "Tick"); },
         1.5f,
         [](Owner&) { Yielder::CancelRepeatingCall("Tick"); },
         {}},
        {"a cancel after it started stops it",
         [](auto note, Owner&) { Yielder::InvokeRepeatingAfterYield(note, 1, 1, "Tick"); },
         2.5f,
         [](Owner&) { Yielder::CancelRepeatingCall("Tick"); },
         {2.0f}},
        {"create repeating: first call one interval from now",
         [](auto note, Owner&) { Yielder::CreateRepeatingCall(note, 1.5f, "Tick"); },
         0,
         nullptr,
         {1.5f, 3.0f, 4.5f}},
        {"owner destroyed: no call",
         [](auto note, Owner& o) {
             // Both calls would first come due at 1.0 s, the repeating one after 0.5 + 0.5, so
             // destroying the owner at 0.5 s must silence both.
             Yielder::InvokeAfterYield(note, 1.0f, &o);
             Yielder::InvokeRepeatingAfterYield(note, 0.5f, 0.5f, "Tick", &o);
         },
         0.5f,
         [](Owner& o) { engine::GameObject::Destroy(&o.gameObject()); },
         {}},
        {"owner destroyed in the frame a call is due: no call",
         [](auto note, Owner& o) { Yielder::InvokeAfterYield(note, 1.0f, &o); },
         1.0f - 1.0f / 60,
         [](Owner& o) { engine::GameObject::Destroy(&o.gameObject()); },
         {}},
        {"an additive load drops one-shots and repeating calls under Yielder",
         [](auto note, Owner&) {
             Yielder::InvokeAfterYield(note, 1.0f);
             // Fires once at 0.2 + 0.2 = 0.4 s. The load at 0.5 s comes before the next call at
             // 0.6 s and before the one-shot at 1.0 s, which leaves one recorded call.
             Yielder::InvokeRepeatingAfterYield(note, 0.2f, 0.2f, std::string(Yielder::kCommonId));
         },
         0.5f,
         [](Owner&) { LevelLoader::LoadLevelAdditive("Popup", ""); },
         {0.4f}},
        {"other tags outlive a scene load",
         [](auto note, Owner&) { Yielder::InvokeRepeatingAfterYield(note, 1, 1, "UpdateRewardButton"); },
         0.5f,
         [](Owner&) { LevelLoader::LoadLevelAdditive("Popup", ""); },
         {2.0f, 3.0f, 4.0f}},
        {"several at once: delays add up unless absolute",
         [](auto note, Owner&) {
             // The first call is due at 1 s. The second is absolute and fires at 2 s, yet its
             // delay still counts in the running sum, so the third fires at 1 + 2 + 3 = 6 s.
             Yielder::MultiExecuteAfterYield({1, 2, 3}, {false, true, false}, {note, note, note});
         },
         0,
         nullptr,
         {1.0f, 2.0f, 6.0f}},
        {"quitting drops what is pending under Yielder",
         [](auto note, Owner&) {
             Yielder::InvokeAfterYield(note, 1.0f);
             // Carries its own tag, so it outlives the quit callbacks that drop the one-shot
             // above.
             Yielder::InvokeRepeatingAfterYield(note, 1, 1, "Tick");
         },
         0.5f,
         [](Owner&) { engine::Application::Instance()->RunQuitCallbacks(); },
         {2.0f, 3.0f, 4.0f}},
    };
    for (const auto& c : cases) {
        engine::Scene& scene = *engine::SceneManager::GetActiveScene();
        Owner& owner = scene.CreateObject("Owner").AddComponent<Owner>();
        std::vector<float> calls;
        const float start = engine::Time::time();
        c.schedule([&calls, start] { calls.push_back(engine::Time::time() - start); }, owner);
        bool thenDone = !c.then;
        // Watches at least 4.5 s, so that an unwanted late call is noticed even where none is
        // expected. A last call at or beyond 4.5 s extends the watch by 0.1 s: 6.0 gives 6.1.
        const float span = c.expected.empty() || c.expected.back() < 4.5f ? 4.5f : c.expected.back() + 0.1f;
        while (engine::Time::time() - start < span) {
            // The action runs between frames, before the step that moves the clock on. An action
            // set one frame before 1.0 s thus destroys the owner just ahead of the frame in which
            // its call is due. The small tolerance absorbs rounding in the summed frame times.
            if (!thenDone && engine::Time::time() - start >= c.at - 1e-4f) {
                c.then(owner);
                thenDone = true;
            }
            harness.Step();
        }
        // Must be fatal, because the loop below indexes the expected times by the number of
        // recorded calls.
        ASSERT_EQ(calls.size(), c.expected.size()) << c.name;
        // The tolerance is a little more than one frame of 1/60 s, about 0.0167.
        for (size_t i = 0; i < calls.size(); ++i) EXPECT_NEAR(calls[i], c.expected[i], 0.02f) << c.name << " #" << i;
        // The recording lambda holds a reference to this iteration's vector, so a repeating call
        // left alive would write to a vector that no longer exists during the next case.
        Yielder::CancelRepeatingCall("Tick");
        Yielder::CancelRepeatingCall("UpdateRewardButton");
        Yielder::CancelRepeatingCall(std::string(Yielder::kCommonId));
        // Some cases have already destroyed the owner, hence the lookup instead of the reference
        // taken above.
        if (engine::GameObject* o = harness.Find("Owner")) engine::GameObject::Destroy(o);
        // Repeats until the scene is really gone, since an unload needs frames to finish.
        while (engine::SceneManager::GetSceneByName("Popup")) {
            LevelLoader::UnloadAdditive("Popup");
            harness.Step();
        }
        harness.Step();
    }
}

}  // namespace
