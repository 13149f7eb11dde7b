// Hook order of components: waking, starting, updating, disabling and destroying,
// including objects created or destroyed while an update pass is running.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "ComponentRecorder.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// One row of the table. The journal is compared as a whole, joined with single spaces, so an extra
// hook fails a row just as a missing one does. A "|" in the text is an entry pushed by the row
// itself to split what came before an action from what came after it.
struct LifecycleCase {
    const char* name;
    // Builds the situation; runs inside a loaded, empty scene.
    std::function<void(Scene&, Journal&, Harness&)> run;
    const char* expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

// The builder adds nothing, so the hooks a row sees come from objects it creates in a scene that
// has finished loading. Callers construct their Harness first.
Scene& EmptyScene() {
    SceneManager::Register("Lifecycle", [](Scene&) {});
    return *SceneManager::LoadSceneNow("Lifecycle");
}

const LifecycleCase kCases[] = {
    {"AddedToActiveObject",
     [](Scene& s, Journal& j, Harness& h) {
         s.CreateObject("a").AddComponent<Recorder>(&j, "a");
         // Two frames tell the one-time hooks from the repeated ones: Start comes only in the
         // first, Update and LateUpdate in both.
         h.Step(2);
     },
     "a.Awake a.OnEnable a.Start a.Update a.LateUpdate a.Update a.LateUpdate"},
    {"AddedToInactiveObjectWakesWhenActivated",
     [](Scene& s, Journal& j, Harness& h) {
         auto& go = s.CreateObject("a");
         go.SetActive(false);
         go.AddComponent<Recorder>(&j, "a");
         h.Step();
         // Nothing stands before the divider in the expected text, so neither adding to an
         // inactive object nor a frame passing wakes the component.
         j.push_back("|");
         go.SetActive(true);
         h.Step();
     },
     "| a.Awake a.OnEnable a.Start a.Update a.LateUpdate"},
    {"UnderInactiveParent",
     [](Scene& s, Journal& j, Harness& h) {
         auto& parent = s.CreateObject("p");
         parent.SetActive(false);
         // The child's own flag is on; the inactive parent alone holds back its Awake.
         parent.CreateChild("c").AddComponent<Recorder>(&j, "c");
         h.Step();
         j.push_back("|");
         // No frame follows, so this shows that activation itself runs Awake and OnEnable, while
         // Start waits for a step.
         parent.SetActive(true);
     },
     "| c.Awake c.OnEnable"},
    {"DisabledBeforeFirstFrameStartsOnlyWhenEnabled",
     [](Scene& s, Journal& j, Harness& h) {
         auto& r = s.CreateObject("a").AddComponent<Recorder>(&j, "a");
         // Awake and OnEnable already ran inside AddComponent, hence the OnDisable here. Start is
         // still owed and is paid in the first frame after enabling.
         r.SetEnabled(false);
         h.Step();
         j.push_back("|");
         r.SetEnabled(true);
         h.Step();
     },
     "a.Awake a.OnEnable a.OnDisable | a.OnEnable a.Start a.Update a.LateUpdate"},
    {"DeactivateAndReactivateDoesNotAwakeTwice",
     [](Scene& s, Journal& j, Harness& h) {
         auto& go = s.CreateObject("a");
         go.AddComponent<Recorder>(&j, "a");
         h.Step();
         // Dropping the first frame's entries leaves a second Awake or Start nowhere to hide. The
         // step taken while inactive adds nothing.
         j.clear();
         go.SetActive(false);
         h.Step();
         go.SetActive(true);
         h.Step();
     },
     "a.OnDisable a.OnEnable a.Update a.LateUpdate"},
    {"ParentDeactivationReachesChildren",
     [](Scene& s, Journal& j, Harness&) {
         auto& p = s.CreateObject("p");
         p.AddComponent<Recorder>(&j, "p");
         p.CreateChild("c").AddComponent<Recorder>(&j, "c");
         j.clear();
         p.SetActive(false);
         // The parent's hook comes before the child's in both directions; disabling does not
         // reverse the order.
         p.SetActive(true);
     },
     "p.OnDisable c.OnDisable p.OnEnable c.OnEnable"},
    {"ChildInactiveItselfStaysAsleepWhenParentActivates",
     [](Scene& s, Journal& j, Harness&) {
         auto& p = s.CreateObject("p");
         p.SetActive(false);
         auto& c = p.CreateChild("c");
         c.SetActive(false);
         c.AddComponent<Recorder>(&j, "c");
         // The child is off by its own flag as well, so this must leave no entry before the
         // divider.
         p.SetActive(true);
         j.push_back("|");
         c.SetActive(true);
     },
     "| c.Awake c.OnEnable"},
    {"CreatedDuringUpdateStartsNextFrame",
     [](Scene& s, Journal& j, Harness& h) {
         auto& a = s.CreateObject("a").AddComponent<Recorder>(&j, "a");
         h.Step();
         j.clear();
         a.onUpdate = [&j, &s](Recorder& self) {
             self.onUpdate = nullptr;
             s.CreateObject("b").AddComponent<Recorder>(&j, "b");
         };
         // In the first frame b wakes inside a's Update but gets no Start, Update or LateUpdate.
         // In the second its Start runs ahead of both Updates.
         h.Step(2);
     },
     "a.Update b.Awake b.OnEnable a.LateUpdate b.Start a.Update b.Update a.LateUpdate b.LateUpdate"},
    {"DestroyedDuringUpdateEndsAtFrameEnd",
     [](Scene& s, Journal& j, Harness& h) {
         auto& a = s.CreateObject("a").AddComponent<Recorder>(&j, "a");
         auto& bObj = s.CreateObject("b");
         bObj.AddComponent<Recorder>(&j, "b");
         h.Step();
         j.clear();
         a.onUpdate = [&bObj](Recorder& self) {
             self.onUpdate = nullptr;
             GameObject::Destroy(&bObj);
         };
         // Destroy takes effect in two stages: b already misses the Update and LateUpdate of the
         // frame it is destroyed in, but its OnDisable and OnDestroy wait until a's LateUpdate is
         // done.
         h.Step(2);
     },
     "a.Update a.LateUpdate b.OnDisable b.OnDestroy a.Update a.LateUpdate"},
    {"DestroyingItselfDuringUpdate",
     [](Scene& s, Journal& j, Harness& h) {
         auto& a = s.CreateObject("a").AddComponent<Recorder>(&j, "a");
         s.CreateObject("b").AddComponent<Recorder>(&j, "b");
         h.Step();
         j.clear();
         // The recorder notes "Update" before calling this, so a.Update is still in the journal;
         // a.LateUpdate is not, because the object is already marked.
         a.onUpdate = [](Recorder& self) { GameObject::Destroy(&self.gameObject()); };
         h.Step(2);
     },
     "a.Update b.Update b.LateUpdate a.OnDisable a.OnDestroy b.Update b.LateUpdate"},
    {"DestroyedBeforeAwakeGetsNoOnDestroy",
     [](Scene& s, Journal& j, Harness& h) {
         auto& go = s.CreateObject("a");
         go.SetActive(false);
         go.AddComponent<Recorder>(&j, "a");
         // The component never woke, so it has nothing to undo: neither OnDisable nor OnDestroy is
         // expected.
         GameObject::Destroy(&go);
         h.Step();
     },
     ""},
    {"DestroyedComponentOnly",
     [](Scene& s, Journal& j, Harness& h) {
         auto& go = s.CreateObject("a");
         auto& a = go.AddComponent<Recorder>(&j, "a");
         go.AddComponent<Recorder>(&j, "b");
         h.Step();
         j.clear();
         // Destroying one component leaves its object and its sibling running. The request comes
         // between frames, so a gets no further Update, yet its closing hooks still wait for the
         // end of the next frame.
         GameObject::Destroy(&a);
         h.Step(2);
     },
     "b.Update b.LateUpdate a.OnDisable a.OnDestroy b.Update b.LateUpdate"},
    {"ThrowingUpdateDoesNotStopOthers",
     [](Scene& s, Journal& j, Harness& h) {
         auto& a = s.CreateObject("a").AddComponent<Recorder>(&j, "a");
         s.CreateObject("b").AddComponent<Recorder>(&j, "b");
         h.Step();
         j.clear();
         // The throw ends only this one call: b still updates, and a itself still gets its
         // LateUpdate in the same frame.
         a.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
         h.Step();
     },
     "a.Update b.Update a.LateUpdate b.LateUpdate"},
    {"EnabledByAnotherStartStartsSameFrame",
     [](Scene& s, Journal& j, Harness& h) {
         auto& b = s.CreateObject("b").AddComponent<Recorder>(&j, "b");
         b.SetEnabled(false);
         auto& a = s.CreateObject("a").AddComponent<Recorder>(&j, "a");
         // b was created first and is passed over while disabled. The start phase must pick it up
         // when a's Start enables it, even though it stands earlier in the order. Updates then run
         // in creation order, b before a.
         a.onStart = [&b](Recorder&) { b.SetEnabled(true); };
         j.clear();
         h.Step();
     },
     "a.Start b.OnEnable b.Start b.Update a.Update b.LateUpdate a.LateUpdate"},
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, HooksRunInEngineOrder) {
    Journal j;  // outlives the harness, which still reports OnDisable / OnDestroy
    Harness h;
    LogCapture log;
    Scene& s = EmptyScene();
    GetParam().run(s, j, h);
    // Compared while the harness is still alive, so hooks fired by its teardown are not part of
    // the text.
    EXPECT_EQ(enginetest::Join(j), GetParam().expected);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LifecycleLogging, ThrowingHookIsLoggedWithItsObject) {
    Journal j;
    Harness h;
    LogCapture log;
    Scene& s = EmptyScene();
    auto& r = s.CreateObject("Thrower").AddComponent<Recorder>(&j, "t");
    r.onUpdate = [](Recorder&) { throw std::runtime_error("bad state"); };
    h.Step();
    // The message names the hook and the GameObject, not the recorder's tag "t".
    EXPECT_TRUE(log.Contains("Update of 'Thrower' threw: bad state"));
}

TEST(LifecycleScene, AwakeRunsAfterTheWholeSceneIsBuilt) {
    // Awake may look up objects that the builder creates after this one.
    Journal j;
    Harness h;
    bool sawLater = false;
    SceneManager::Register("Built", [&](Scene& s) {
        auto& r = s.CreateObject("first").AddComponent<Recorder>(&j, "first");
        // This is set after AddComponent returns, so it works only because Awake is held back
        // while the builder runs. In a loaded scene Awake would already have run and sawLater
        // would stay false.
        r.onAwake = [&](Recorder&) { sawLater = GameObject::FindByName("second") != nullptr; };
        s.CreateObject("second").AddComponent<Recorder>(&j, "second");
    });
    SceneManager::LoadSceneNow("Built");
    EXPECT_TRUE(sawLater);
    // Waking is done object by object, Awake then OnEnable, not as one pass of each hook.
    EXPECT_EQ(enginetest::Join(j), "first.Awake first.OnEnable second.Awake second.OnEnable");
}

TEST(LifecycleScene, UnloadDisablesThenDestroys) {
    Journal j;
    Harness h;
    SceneManager::Register("Gone", [&](Scene& s) { s.CreateObject("a").AddComponent<Recorder>(&j, "a"); });
    SceneManager::LoadSceneNow("Gone");
    h.Step();
    j.clear();
    // No step follows: unloading runs the closing hooks before it returns, unlike Destroy, which
    // leaves them to the end of a frame.
    SceneManager::UnloadSceneNow("Gone");
    EXPECT_EQ(enginetest::Join(j), "a.OnDisable a.OnDestroy");
}

}  // namespace
