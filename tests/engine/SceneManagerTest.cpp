// Scene loading: Single and Additive loads, unloads, the active scene, objects kept across
// loads, and the order of load / unload notifications.
#include <gtest/gtest.h>

#include "ComponentRecorder.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

using namespace engine;
using enginetest::Journal;

namespace {

// Checks scene loading through two channels: the list of open scenes and a journal of load and
// unload notifications. SetUp registers builders for scenes A, B and C and subscribes one listener
// of each kind, both writing to the same journal so that their relative order shows. LoadScene and
// UnloadScene only queue work, which takes effect in the harness's Step, while the Now variants
// have finished when they return. Tests that mix the two therefore depend on where Step is called.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"A", "B", "C"}) {
            std::string n = name;
            // The name is captured by value because the builder runs long after this loop variable
            // is gone. Scene "A" gets a single root called "ARoot".
            SceneManager::Register(n, [n](Scene& s) { s.CreateObject(n + "Root"); });
        }
        loadedId = SceneManager::OnSceneLoaded([this](Scene& s, LoadSceneMode m) {
            events.push_back("loaded " + s.name() + (m == LoadSceneMode::Single ? " single" : " additive"));
        });
        unloadedId = SceneManager::OnSceneUnloaded([this](Scene& s) { events.push_back("unloaded " + s.name()); });
    }
    // Names come out in the order the manager lists them, comma separated: "A,B" for two scenes,
    // an empty string for none.
    std::string Loaded() {
        std::string out;
        for (Scene* s : SceneManager::LoadedScenes()) out += (out.empty() ? "" : ",") + s->name();
        return out;
    }
    Journal events;
    Harness h;
    int loadedId = 0, unloadedId = 0;
};

TEST_F(Scenes, UnloadingTheActiveSceneActivatesAnother) {
    SceneManager::LoadScene("A");
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    // A single step applies both queued loads.
    h.Step();
    EXPECT_EQ(Loaded(), "A,B");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");  // additive loads do not take over
    SceneManager::UnloadScene("A");
    h.Step();
    EXPECT_EQ(Loaded(), "B");
    // Asserts rather than expects, since the next line dereferences the pointer.
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    EXPECT_EQ(enginetest::Join(events), "loaded A single loaded B additive unloaded A");
}

TEST_F(Scenes, LoadsApplyAtTheStartOfTheNextFrame) {
    SceneManager::LoadSceneNow("A");
    SceneManager::LoadScene("B");
    EXPECT_EQ(Loaded(), "A");
    EXPECT_NE(GameObject::FindByName("ARoot"), nullptr);
    h.Step();
    EXPECT_EQ(Loaded(), "B");
    EXPECT_EQ(GameObject::FindByName("ARoot"), nullptr);
    EXPECT_NE(GameObject::FindByName("BRoot"), nullptr);
}

TEST_F(Scenes, SingleLoadReplacesEveryOpenScene) {
    SceneManager::LoadSceneNow("A");
    SceneManager::LoadSceneNow("B", LoadSceneMode::Additive);
    // Drops the two "loaded" entries from the setup, leaving only what the single load reports.
    events.clear();
    SceneManager::LoadSceneNow("C");
    EXPECT_EQ(Loaded(), "C");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "C");
    EXPECT_EQ(enginetest::Join(events), "unloaded A unloaded B loaded C single");
}

// The open scenes go A, then A,B, then B, then B,C. Unloading A makes B active, and the additive
// load of C leaves it so.
TEST_F(Scenes, QueuedOperationsKeepTheirOrder) {
    SceneManager::LoadScene("A");
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    SceneManager::UnloadScene("A");
    SceneManager::LoadScene("C", LoadSceneMode::Additive);
    h.Step();
    EXPECT_EQ(Loaded(), "B,C");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
}

TEST_F(Scenes, LoadAskedForDuringALoadWaitsForTheNextFrame) {
    SceneManager::Register("Chain", [](Scene& s) {
        struct Loader : Component {
            // Runs while Chain itself is being loaded by the first Step. If the request joined the
            // batch in progress, the first check below would already see "Chain,A".
            void Awake() override { SceneManager::LoadScene("A", LoadSceneMode::Additive); }
        };
        s.CreateObject("loader").AddComponent<Loader>();
    });
    SceneManager::LoadScene("Chain");
    h.Step();
    EXPECT_EQ(Loaded(), "Chain");
    h.Step();
    EXPECT_EQ(Loaded(), "Chain,A");
}

TEST_F(Scenes, KeptObjectsSurviveSingleLoads) {
    Journal j;
    SceneManager::LoadSceneNow("A");
    auto& keeper = SceneManager::GetActiveScene()->CreateObject("Keeper");
    keeper.AddComponent<enginetest::Recorder>(&j, "k");
    keeper.CreateChild("KeeperChild");
    GameObject::DontDestroyOnLoad(&keeper);
    EXPECT_EQ(keeper.GetScene()->name(), kPersistentSceneName);
    SceneManager::LoadSceneNow("B");
    SceneManager::LoadSceneNow("C");
    // Compares addresses, so the very same object must have survived both loads, not a lookalike.
    EXPECT_EQ(GameObject::FindByName("Keeper"), &keeper);
    EXPECT_EQ(GameObject::FindByPath("Keeper/KeeperChild"), keeper.Find("KeeperChild"));
    EXPECT_EQ(Loaded(), "C");                              // the persistent scene is not one of the loaded scenes
    EXPECT_EQ(enginetest::Join(j), "k.Awake k.OnEnable");  // no disable while moving scenes
    // The loads above ran no frame, which is why Start is missing from the journal until this
    // step.
    h.Step();
    EXPECT_EQ(enginetest::Join(j), "k.Awake k.OnEnable k.Start k.Update k.LateUpdate");
    h.App().Shutdown();  // everything goes at shutdown, the persistent scene too
    EXPECT_EQ(enginetest::Join(j), "k.Awake k.OnEnable k.Start k.Update k.LateUpdate k.OnDisable k.OnDestroy");
}

TEST_F(Scenes, KeepingAChildObjectIsRefused) {
    LogCapture log;
    SceneManager::LoadSceneNow("A");
    auto& child = SceneManager::GetActiveScene()->Roots()[0]->CreateChild("child");
    GameObject::DontDestroyOnLoad(&child);
    SceneManager::LoadSceneNow("B");
    // Looked up by name because the child was destroyed along with A, leaving the reference
    // dangling.
    EXPECT_EQ(GameObject::FindByName("child"), nullptr);
    EXPECT_TRUE(log.Contains("DontDestroyOnLoad only works for root objects"));
}

TEST_F(Scenes, UnknownNamesLogAndChangeNothing) {
    LogCapture log;
    SceneManager::LoadSceneNow("A");
    // A Single load, yet A stays open: an unknown name must be turned down before any open scene
    // is unloaded.
    SceneManager::LoadScene("Nowhere");
    h.Step();
    EXPECT_EQ(SceneManager::LoadSceneNow("Nowhere"), nullptr);
    EXPECT_FALSE(SceneManager::UnloadSceneNow("Nowhere"));
    EXPECT_EQ(Loaded(), "A");
    // One message comes from the queued load, one from the immediate load. The failed unload has
    // its own wording.
    EXPECT_EQ(log.Count("'Nowhere' couldn't be loaded because it has not been registered"), 2);
    EXPECT_TRUE(log.Contains("'Nowhere' couldn't be unloaded"));
}

TEST_F(Scenes, RemovedSubscriptionsAreNotCalled) {
    SceneManager::RemoveOnSceneLoaded(loadedId);
    SceneManager::RemoveOnSceneUnloaded(unloadedId);
    SceneManager::LoadSceneNow("A");
    SceneManager::LoadSceneNow("B");
    EXPECT_TRUE(events.empty());
}

TEST_F(Scenes, ListenerThatUnsubscribesItselfIsSafe) {
    int calls = 0, id = 0;
    // Captures id by reference, as it is assigned only after this call returns. A copy would still
    // hold 0 and remove nothing.
    id = SceneManager::OnSceneLoaded([&](Scene&, LoadSceneMode) {
        ++calls;
        SceneManager::RemoveOnSceneLoaded(id);
    });
    SceneManager::LoadSceneNow("A");
    SceneManager::LoadSceneNow("B");
    EXPECT_EQ(calls, 1);
}

TEST_F(Scenes, SetActiveSceneOnlyAcceptsLoadedScenes) {
    SceneManager::LoadSceneNow("A");
    Scene* b = SceneManager::LoadSceneNow("B", LoadSceneMode::Additive);
    EXPECT_TRUE(SceneManager::SetActiveScene(b));
    EXPECT_EQ(SceneManager::GetActiveScene(), b);
    // The persistent scene exists but does not count as loaded, so it is refused just like null,
    // and B stays active.
    EXPECT_FALSE(SceneManager::SetActiveScene(&SceneManager::PersistentScene()));
    EXPECT_FALSE(SceneManager::SetActiveScene(nullptr));
    EXPECT_EQ(SceneManager::GetActiveScene(), b);
    EXPECT_EQ(SceneManager::GetSceneByName("A")->name(), "A");
    EXPECT_EQ(SceneManager::GetSceneByName("Z"), nullptr);
}

TEST_F(Scenes, LoadedNotificationComesAfterObjectsAreAwake) {
    bool awakeBeforeNotice = false;
    bool awoken = false;
    SceneManager::Register("Awake", [&](Scene& s) {
        struct Flag : Component {
            bool* flag;
            explicit Flag(bool* f) : flag(f) {}
            void Awake() override { *flag = true; }
        };
        s.CreateObject("o").AddComponent<Flag>(&awoken);
    });
    // Copies the flag at the moment of the notice. Reading awoken after the load could not tell
    // which came first.
    int id = SceneManager::OnSceneLoaded([&](Scene&, LoadSceneMode) { awakeBeforeNotice = awoken; });
    SceneManager::LoadSceneNow("Awake");
    // The listener refers to locals of this test, so it is removed before they go out of scope.
    SceneManager::RemoveOnSceneLoaded(id);
    EXPECT_TRUE(awakeBeforeNotice);
}

// An exception in a builder is caught and logged, and the load still returns the scene with the
// objects made before the throw.
TEST_F(Scenes, ThrowingBuilderKeepsWhatItBuilt) {
    LogCapture log;
    SceneManager::Register("Broken", [](Scene& s) {
        s.CreateObject("made");
        throw std::runtime_error("missing layout");
    });
    Scene* s = SceneManager::LoadSceneNow("Broken");
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->Find("made"), nullptr);
    EXPECT_TRUE(log.Contains("Building scene 'Broken' threw: missing layout"));
}

}  // namespace

namespace {

TEST(SceneBuild, ObjectKeptDuringTheBuildStillWakes) {
    // Declared ahead of the harness so that it is destroyed after it, since the recorders hold its
    // address.
    Journal j;
    Harness h;
    bool sawLater = false;
    SceneManager::Register("Boot2", [&](Scene& s) {
        auto& keeper = s.CreateObject("Services");
        // The hook is set after AddComponent has returned, which works only because Awake is held
        // back until the builder is done. That delay also lets the hook find "Later", created
        // last.
        keeper.AddComponent<enginetest::Recorder>(&j, "svc").onAwake = [&](enginetest::Recorder&) {
            sawLater = GameObject::FindByName("Later") != nullptr;
        };
        GameObject::DontDestroyOnLoad(&keeper);
        auto& moved = s.CreateObject("Moved");
        moved.AddComponent<enginetest::Recorder>(&j, "moved");
        // Takes this object out of the scene being built as well, under a parent that has already
        // left it. Both must still wake exactly once, parent first.
        moved.SetParent(&keeper);
        s.CreateObject("Later");
    });
    SceneManager::LoadSceneNow("Boot2");
    // Checked before any step, so waking has to happen within LoadSceneNow.
    EXPECT_TRUE(sawLater);
    h.Step();
    EXPECT_EQ(enginetest::Join(j),
              "svc.Awake svc.OnEnable moved.Awake moved.OnEnable svc.Start moved.Start "
              "svc.Update moved.Update svc.LateUpdate moved.LateUpdate");
}

}  // namespace
