// Faults found in review: lifetimes of widgets, objects and scenes that game screens rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Harness.h"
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
    shown.SetIsOn(true);   // walks the group's toggles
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
