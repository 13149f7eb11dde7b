// Delayed and repeating calls: timing, cancelling by tag and by owner, and owner lifetime.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

using namespace engine;

namespace {

// The tests schedule callbacks on components and let the harness advance the clock, then check in
// which frames, or how often, the callbacks ran. Each test starts with a new scene holding two
// owners, since a call is identified by its owner together with its tag. Frames count from 1 at 60
// a second, so a delay converts directly into an expected frame number.
struct Host : Component {};

class Invokes : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("I", [](Scene&) {});
        scene = SceneManager::LoadSceneNow("I");
        obj = &scene->CreateObject("host");
        host = &obj->AddComponent<Host>();
        other = &scene->CreateObject("other").AddComponent<Host>();
    }
    // The returned call keeps a reference, so the vector must outlive every frame in which the
    // call can still run.
    std::function<void()> Count(std::vector<long>& frames) {
        return [&frames] { frames.push_back(Time::frameCount()); };
    }
    Harness h;
    Scene* scene = nullptr;
    // Not owned here: the scene holds the objects. Destroying obj takes host with it, so neither
    // may be used afterwards.
    GameObject* obj = nullptr;
    Host* host = nullptr;
    Host* other = nullptr;
};

TEST_F(Invokes, DelayedCallRunsOnceAfterItsDelay) {
    std::vector<long> frames;
    host->Invoke("later", 0.5f, Count(frames));
    EXPECT_TRUE(host->IsInvoking("later"));
    // Half a second is 30 frames, so 29 stop just short of it. The ten that follow also show that
    // the call does not run twice.
    h.Step(29);
    EXPECT_TRUE(frames.empty());
    h.Step(10);
    EXPECT_EQ(frames, std::vector<long>({30}));
    EXPECT_FALSE(host->IsInvoking("later"));
}

TEST_F(Invokes, ZeroDelayRunsOnTheNextFrame) {
    // Moves to frame 1 first, so that frame 2 is clearly the next frame and not merely the first
    // one.
    h.Step();
    std::vector<long> frames;
    host->Invoke("now", 0, Count(frames));
    EXPECT_TRUE(frames.empty());
    h.Step(3);
    EXPECT_EQ(frames, std::vector<long>({2}));
}

TEST_F(Invokes, RepeatingCallKeepsItsPeriod) {
    std::vector<long> frames;
    host->InvokeRepeating("CoinTimerUpdate", 0.1f, 0.25f, Count(frames));
    h.StepSeconds(1.0f);
    // Due at 0.1, 0.35, 0.6, 0.85 s: frames 6, 21, 36, 51 at 60 frames a second.
    EXPECT_EQ(frames, std::vector<long>({6, 21, 36, 51}));
}

TEST_F(Invokes, RepeatingWithNoPeriodRunsEveryFrame) {
    std::vector<long> frames;
    host->InvokeRepeating("tick", 0, 0, Count(frames));
    h.Step(3);
    EXPECT_EQ(frames, std::vector<long>({1, 2, 3}));
}

TEST_F(Invokes, CancelByTagLeavesOtherTagsAndOwners) {
    int a = 0, b = 0, c = 0;
    host->InvokeRepeating("a", 0, 0.1f, [&] { ++a; });
    host->InvokeRepeating("b", 0, 0.1f, [&] { ++b; });
    other->InvokeRepeating("a", 0, 0.1f, [&] { ++c; });
    h.Step();
    host->CancelInvoke("a");
    EXPECT_FALSE(host->IsInvoking("a"));
    EXPECT_TRUE(other->IsInvoking("a"));
    h.StepSeconds(0.5f);
    EXPECT_EQ(a, 1);
    EXPECT_GT(b, 1);
    // Same delay and period under another owner: equal counts show that cancelling host's "a" left
    // this one running.
    EXPECT_EQ(c, b);
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking());
    int before = b;
    h.StepSeconds(0.5f);
    EXPECT_EQ(b, before);
}

TEST_F(Invokes, DestroyingTheOwnerCancelsItsCalls) {
    int calls = 0;
    host->InvokeRepeating("r", 0, 0.05f, [&] { ++calls; });
    h.Step(2);
    GameObject::Destroy(obj);
    // The count is read only after this frame, so a last call during the destruction would not
    // matter.
    h.Step();
    int after = calls;
    h.StepSeconds(1);
    EXPECT_EQ(calls, after);
}

TEST_F(Invokes, DisabledOwnerKeepsItsCalls) {
    int calls = 0;
    host->Invoke("later", 0.1f, [&] { ++calls; });
    host->SetEnabled(false);
    obj->SetActive(false);
    h.StepSeconds(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Invokes, CallbackMayCancelItselfOrScheduleMore) {
    std::vector<long> frames;
    // Frame 1 logs 1 and schedules a chained call. Frame 2 logs 2, cancels the repeat but still
    // finishes its body, which schedules another; then the first chained call logs -2. The second
    // logs -3 in frame 3.
    host->InvokeRepeating("self", 0, 0, [&] {
        frames.push_back(Time::frameCount());
        if (frames.size() == 2) host->CancelInvoke("self");
        host->Invoke("chained", 0, [&] { frames.push_back(-Time::frameCount()); });
    });
    h.Step(5);
    EXPECT_EQ(frames, std::vector<long>({1, 2, -2, -3}));
}

TEST_F(Invokes, TimeScaleZeroHoldsDelayedCalls) {
    int calls = 0;
    host->Invoke("later", 0.1f, [&] { ++calls; });
    // Frames go on but scaled time stands still, so the delay makes no progress. The scale is
    // global and must return to 1.
    Time::SetTimeScale(0);
    h.StepSeconds(1);
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(1);
    h.StepSeconds(0.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Invokes, ThrowingCallIsLoggedAndOthersRun) {
    LogCapture log;
    int calls = 0;
    // Scheduled ahead of "good" and due in the same frame, so the exception must not end the pass
    // over the due calls.
    host->Invoke("bad", 0, [] { throw std::runtime_error("no coins"); });
    host->Invoke("good", 0, [&] { ++calls; });
    h.Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("Delayed call 'bad' threw: no coins"));
}

}  // namespace
