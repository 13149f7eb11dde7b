// The test harness itself: lookups by path, taps, stepping until a condition.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

using namespace engine;

namespace {

// Counts the clicks that reach it, so a test can tell which object handled a tap.
struct Button : Component {
    int clicks = 0;
    bool IsRaycastTarget() const override { return true; }
    void OnPointerClick(PointerEvent&) override { ++clicks; }
};
// Can be hit by the pointer but handles no click, so a tap that lands on it counts only if a
// parent handles it.
struct Cover : Component {
    bool IsRaycastTarget() const override { return true; }
};

// Each test starts with a freshly loaded Menu scene. The harness is a member, so it exists before
// SetUp loads the scene and outlives the test body.
class HarnessUse : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("Menu", [](Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            canvas.CreateChild("Play").AddComponent<Button>();
            auto& icon = canvas.CreateChild("Settings");
            // Moved 500 units away from Play, which keeps its default place, so that a tap meant
            // for one does not land on the other.
            icon.Rect().anchoredPosition = {0, 500};
            icon.AddComponent<Button>();
            icon.CreateChild("Icon").AddComponent<Cover>();
        });
        SceneManager::LoadSceneNow("Menu");
    }
    Harness h;
};

TEST_F(HarnessUse, FindAcceptsSceneQualifiedAndBarePaths) {
    EXPECT_NE(h.Find("Menu/Canvas/Play"), nullptr);
    EXPECT_EQ(h.Find("Menu/Canvas/Play"), h.Find("Canvas/Play"));
    // A scene's name alone names no object, so the result is null.
    EXPECT_EQ(h.Find("Menu"), nullptr);
    EXPECT_EQ(h.Find("Menu/Canvas/Nope"), nullptr);
}

TEST_F(HarnessUse, TapReportsWhetherTheObjectGotTheClick) {
    EXPECT_TRUE(h.Tap("Menu/Canvas/Play"));
    EXPECT_EQ(h.Find("Canvas/Play")->GetComponent<Button>()->clicks, 1);
    EXPECT_TRUE(h.Tap("Canvas/Settings/Icon"));  // handled by its parent button
    EXPECT_EQ(h.Find("Canvas/Settings")->GetComponent<Button>()->clicks, 1);
    EXPECT_FALSE(h.Tap("Canvas/Missing"));
    // Something drawn over the button takes the tap.
    auto& over = h.Find("Canvas")->CreateChild("Overlay");
    // Overlay is a sibling of Play, not its child, so the click it takes is not passed on to
    // Play's button and the count stays at 1.
    over.AddComponent<Cover>();
    EXPECT_FALSE(h.Tap("Canvas/Play"));
    EXPECT_EQ(h.Find("Canvas/Play")->GetComponent<Button>()->clicks, 1);
}

TEST_F(HarnessUse, StepUntilStopsWhenTrueOrGivesUp) {
    long start = Time::frameCount();
    EXPECT_TRUE(h.StepUntil([&] { return Time::frameCount() >= start + 7; }, 100));
    // Stopped on the very frame the condition came true, well short of the limit of 100.
    EXPECT_EQ(Time::frameCount(), start + 7);
    EXPECT_FALSE(h.StepUntil([] { return false; }, 12));
    // All 12 steps were used up before giving up: 7 + 12 = 19.
    EXPECT_EQ(Time::frameCount(), start + 19);
    h.StepSeconds(0.5f);
    // Half a second took 30 frames (49 - 19), which is 60 frames a second.
    EXPECT_EQ(Time::frameCount(), start + 49);
}

TEST(HarnessData, TempDataFolderIsUsedAndRemoved) {
    // Declared outside the block so the path can still be checked after the harness is destroyed.
    std::filesystem::path dir;
    {
        Harness h({.tempDataDir = true});
        dir = h.DataDir();
        ASSERT_FALSE(dir.empty());
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        EXPECT_EQ(Paths::PersistentData(), dir);
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

}  // namespace
