// Faults found in review: lifetimes of widgets, objects and scenes that game screens rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

class ReviewFindings : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::ClearRegistry();
        SceneManager::Register("S", [](Scene&) {});
        scene = SceneManager::LoadSceneNow("S");
    }
    Harness harness;
    Scene* scene = nullptr;
};

// A toggle (or group) on an object that never became active gets no OnDestroy; it must
// still leave its group (or its toggles) when freed, or the next switch reads freed memory.
TEST_F(ReviewFindings, NeverActiveTogglesAndGroupsForgetEachOtherWhenFreed) {
    GameObject& root = scene->CreateObject("Root");
    auto& group = root.AddComponent<ToggleGroup>();
    auto& shown = root.CreateChild("Shown").AddComponent<Toggle>();
    GameObject& hiddenObject = root.CreateChild("Hidden");
    hiddenObject.SetActive(false);
    auto& hidden = hiddenObject.AddComponent<Toggle>();
    shown.SetGroup(&group);
    hidden.SetGroup(&group);
    ASSERT_EQ(group.Toggles().size(), 2u);

    GameObject::Destroy(&hiddenObject);
    harness.Step();
    EXPECT_EQ(group.Toggles(), (std::vector<Toggle*>{&shown}));
    shown.SetIsOn(true);  // walks the group's toggles
    EXPECT_TRUE(shown.IsOn());

    GameObject& asleep = scene->CreateObject("Asleep");
    asleep.SetActive(false);
    auto& sleepingGroup = asleep.AddComponent<ToggleGroup>();
    shown.SetGroup(&sleepingGroup);
    GameObject::Destroy(&asleep);
    harness.Step();
    EXPECT_EQ(shown.Group(), nullptr);
    shown.SetIsOn(false);
    EXPECT_FALSE(shown.IsOn());
}

// A manager with listeners, and a screen that leaves it from its hooks, as screens do.
struct Registry : Component {
    std::vector<Component*> listeners;
    void Remove(Component* c) { std::erase(listeners, c); }
};
struct Listener : Component {
    Registry* registry = nullptr;
    std::vector<std::string>* journal = nullptr;
    void OnDisable() override {
        journal->push_back("disable");
        registry->Remove(this);
    }
    void OnDestroy() override {
        journal->push_back("destroy");
        registry->Remove(this);
    }
};

// Objects that go together (one scene, or one frame's destroys) are freed only once all
// their OnDisable and OnDestroy hooks have run: a hook may still reach its neighbours.
TEST_F(ReviewFindings, ObjectsGoingTogetherAreFreedOnlyAfterAllTheirHooks) {
    struct Case {
        const char* name;
        void (*remove)(GameObject& registry, GameObject& screen);
    };
    const Case cases[] = {
        {"scene unload", [](GameObject&, GameObject&) { SceneManager::UnloadScene("Screens"); }},
        {"destroyed in one frame",
         [](GameObject& registry, GameObject& screen) {
             GameObject::Destroy(&registry);
             GameObject::Destroy(&screen);
         }},
        {"child destroyed before its parent",
         [](GameObject& registry, GameObject& screen) {
             GameObject::Destroy(&screen);
             GameObject::Destroy(&registry);
         }},
        {"component and object destroyed in one frame",
         [](GameObject& registry, GameObject& screen) {
             GameObject::Destroy(registry.GetComponent<Registry>());
             GameObject::Destroy(&screen);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> journal;
        GameObject* registryObject = nullptr;
        GameObject* screenObject = nullptr;
        const bool nested = std::string(c.name).find("child") != std::string::npos;
        SceneManager::Register("Screens", [&](Scene& s) {
            registryObject = &s.CreateObject("Registry");
            auto& registry = registryObject->AddComponent<Registry>();
            screenObject = nested ? &registryObject->CreateChild("Screen") : &s.CreateObject("Screen");
            auto& listener = screenObject->AddComponent<Listener>();
            listener.registry = &registry;
            listener.journal = &journal;
            registry.listeners.push_back(&listener);
        });
        SceneManager::LoadSceneNow("Screens", LoadSceneMode::Additive);
        harness.Step();
        c.remove(*registryObject, *screenObject);
        harness.Step(2);
        EXPECT_EQ(journal, (std::vector<std::string>{"disable", "destroy"}));
        EXPECT_EQ(SceneManager::GetActiveScene(), scene);
        SceneManager::UnloadSceneNow("Screens");
    }
}

// A popup scene opened over a screen holds on to the screen's manager; a single load of
// the next screen closes both, and the popup's hooks must not meet a freed manager.
TEST_F(ReviewFindings, SingleLoadFreesEveryOldSceneOnlyAfterAllTheirHooks) {
    std::vector<std::string> journal;
    Registry* registry = nullptr;
    SceneManager::Register("Screen",
                           [&](Scene& s) { registry = &s.CreateObject("Registry").AddComponent<Registry>(); });
    SceneManager::Register("Popup", [&](Scene& s) {
        auto& listener = s.CreateObject("Popup").AddComponent<Listener>();
        listener.registry = registry;
        listener.journal = &journal;
        registry->listeners.push_back(&listener);
    });
    SceneManager::Register("Next", [](Scene& s) { s.CreateObject("Next"); });
    SceneManager::LoadSceneNow("Screen");
    SceneManager::LoadSceneNow("Popup", LoadSceneMode::Additive);
    harness.Step();
    SceneManager::LoadScene("Next");
    harness.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"disable", "destroy"}));
    ASSERT_EQ(SceneManager::LoadedScenes().size(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
}

// Quitting with a popup open: the screen below still reaches the popup from its hooks.
TEST_F(ReviewFindings, ShutdownFreesEverySceneOnlyAfterAllTheirHooks) {
    std::vector<std::string> journal;
    Registry* popup = nullptr;
    SceneManager::Register("Screen", [&](Scene& s) {
        auto& listener = s.CreateObject("Screen").AddComponent<Listener>();
        listener.journal = &journal;
        SceneManager::OnSceneLoaded([&listener, &popup](Scene& loaded, LoadSceneMode) {
            if (loaded.name() == "Popup") listener.registry = popup;
        });
    });
    SceneManager::Register("Popup", [&](Scene& s) { popup = &s.CreateObject("Popup").AddComponent<Registry>(); });
    SceneManager::LoadSceneNow("Screen", LoadSceneMode::Additive);
    SceneManager::LoadSceneNow("Popup", LoadSceneMode::Additive);
    harness.Step();
    harness.App().Shutdown();
    EXPECT_EQ(journal, (std::vector<std::string>{"disable", "destroy"}));
}

// Scene code may throw anything; like every other hook, it is logged and the game goes on.
TEST_F(ReviewFindings, SceneBuildersAndListenersThatThrowNonStandardErrorsAreLogged) {
    LogCapture log;
    SceneManager::Register("Throws", [](Scene& s) {
        s.CreateObject("Built");
        throw 42;
    });
    SceneManager::OnSceneLoaded([](Scene&, LoadSceneMode) { throw 'x'; });
    SceneManager::OnSceneUnloaded([](Scene&) { throw 7.0; });
    SceneManager::LoadScene("Throws", LoadSceneMode::Additive);
    harness.Step();
    EXPECT_NE(harness.Find("Throws/Built"), nullptr);
    SceneManager::UnloadScene("Throws");
    harness.Step();
    EXPECT_EQ(SceneManager::GetSceneByName("Throws"), nullptr);
    EXPECT_EQ(log.Count("QLN_ERROR: "), 3);
}

// A screen that keeps another root across loads from its own OnDisable during the unload.
struct Keeper : Component {
    GameObject* keep = nullptr;
    void OnDisable() override { GameObject::DontDestroyOnLoad(keep); }
};

TEST_F(ReviewFindings, RootKeptByANeighbourDuringAnUnloadSurvivesIt) {
    SceneManager::Register("Screens", [](Scene& s) {
        GameObject& first = s.CreateObject("First");
        first.AddComponent<Keeper>().keep = &s.CreateObject("Kept");
    });
    SceneManager::LoadSceneNow("Screens", LoadSceneMode::Additive);
    harness.Step();
    SceneManager::UnloadSceneNow("Screens");
    GameObject* kept = harness.Find(std::string(kPersistentSceneName) + "/Kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->ActiveInHierarchy());
}

// A close button that destroys its own popup is the commonest click of all: the harness
// must still report the tap as delivered once the popup is gone.
TEST_F(ReviewFindings, TapOnAButtonThatDestroysItsPopupCountsAsDelivered) {
    GameObject& popup = scene->CreateObject("Popup");
    popup.Rect().StretchToParent();
    GameObject& close = popup.CreateChild("Close");
    close.Rect().sizeDelta = {200, 100};
    close.AddComponent<Image>();
    int clicks = 0;
    close.AddComponent<Button>().onClick.AddListener([&] {
        ++clicks;
        GameObject::Destroy(&popup);
    });
    EXPECT_TRUE(harness.Tap("S/Popup/Close"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(harness.Find("S/Popup"), nullptr);
}

}  // namespace
