// The tutorial: its panels in order with their step analytics, the closing screen, skip
// and the back key from any step, and the banner while it is up.
#include <string>
#include <utility>
#include <vector>

#include "StartUpFixture.h"
#include "ads/QLNAdHelper.h"
#include "core/QLNGameConstants.h"
#include "core/Strings.h"
#include "shell/TutorialHandler.h"
#include "shell/TutorialScene.h"

namespace {

using Step = std::pair<int, std::string>;

// Plays the tutorial by tapping its panels and reads the outcome from three places: the panels'
// active flags, the events in the memory sink and the static banner and visibility flags. SetUp
// turns a banner on, opens an empty hub and adds the tutorial over it, so each test starts on the
// first panel. The ad and visibility flags are static, so TearDown puts them back before the base
// fixture closes down.
class Tutorial : public StartUpFixture {
protected:
    void SetUp() override {
        Boot(true);
        QLNAdHelper::isBannerCreated = true;  // a banner was loaded: the tutorial's toggles reach it
        // The banner has to be on before the tutorial opens, or finding it hidden later would
        // prove nothing.
        QLNAdHelper::ToggleBanner(true);
        engine::SceneManager::Register(Strings::SCENE_TUTORIAL, BuildTutorialScene);
        Scenes({Strings::SCENE_MAIN_MENU});
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, "");
        harness.Step();
        LevelLoader::LoadLevelAdditive(Strings::SCENE_TUTORIAL, "");
        harness.Step();
        // A fatal failure in SetUp keeps gtest from running the test body, which uses this pointer
        // unchecked.
        ASSERT_NE(TutorialHandler::instance, nullptr);
    }
    void TearDown() override {
        QLNAdHelper::ResetState();
        QLNGameConstants::tutorialVisible = false;
        StartUpFixture::TearDown();
    }
    std::vector<Step> Logged() const {
        std::vector<Step> out;
        // Each event becomes a number and an action, so tutorial_no "4" with "skip" reads as {4,
        // "skip"}. A tutorial_no that isn't a number makes stoi throw.
        for (const auto& e : Events("tutorial"))
            out.emplace_back(std::stoi(e.Param("tutorial_no")), e.Param("tutorial_action"));
        return out;
    }
    // Names of the step panels shown now.
    std::vector<std::string> ShownPanels() const {
        std::vector<std::string> out;
        // ActiveSelf reads the panel's own flag and ignores its parents, so a panel can be listed
        // although the object above it is hidden.
        for (auto* p : TutorialHandler::instance->Panels())
            if (p->ActiveSelf()) out.push_back(p->name);
        return out;
    }
    void TapPanel(const std::string& name) { ASSERT_TRUE(harness.Tap("Tutorial/Canvas/Tutorial/" + name)) << name; }
    static bool Open() { return engine::SceneManager::GetSceneByName(Strings::SCENE_TUTORIAL) != nullptr; }
};

TEST_F(Tutorial, EachTapShowsTheNextPanelAndTheClosingScreenEndsIt) {
    EXPECT_TRUE(QLNGameConstants::tutorialVisible);
    EXPECT_FALSE(QLNAdHelper::bannerShown);
    // Panel3_1 is a step of its own, which shifts the numbers after it: it logs as 4, Panel4 as 5,
    // Panel5 as 6 and the closing screen as 7.
    const char* order[] = {"Panel1", "Panel2", "Panel3", "Panel3_1", "Panel4", "Panel5"};
    for (const char* name : order) {
        EXPECT_EQ(ShownPanels(), std::vector<std::string>{name});
        TapPanel(name);
    }
    EXPECT_TRUE(harness.Find("Tutorial/Canvas/FinalScreen")->ActiveSelf());
    EXPECT_FALSE(harness.Find("Tutorial/Canvas/Tutorial")->ActiveSelf());
    EXPECT_TRUE(TutorialHandler::instance->panel5->ActiveSelf());  // never hidden itself
    ASSERT_TRUE(harness.Tap("Tutorial/Canvas/FinalScreen/Panel/Play"));
    harness.Step(2);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(QLNGameConstants::tutorialVisible);
    EXPECT_TRUE(QLNAdHelper::bannerShown);
    // Six panels give a shown and a tap each, and the closing screen adds only its shown: 13
    // events. Pressing Play logs none.
    const std::vector<Step> expected{{1, "shown"}, {1, "tap"},   {2, "shown"}, {2, "tap"},   {3, "shown"},
                                     {3, "tap"},   {4, "shown"}, {4, "tap"},   {5, "shown"}, {5, "tap"},
                                     {6, "shown"}, {6, "tap"},   {7, "shown"}};
    EXPECT_EQ(Logged(), expected);
}

TEST_F(Tutorial, SkipOnStepFourLogsThatStepOnceAndLeavesTheBannerHidden) {
    for (const char* name : {"Panel1", "Panel2", "Panel3"}) TapPanel(name);
    // Drops what opening and the three taps logged, so the skip must be the one event left. Those
    // taps lead to Panel3_1, the fourth step.
    sink.Clear();
    ASSERT_TRUE(harness.Tap("Tutorial/Canvas/Tutorial/Skip"));
    harness.Step(2);
    EXPECT_EQ(Logged(), (std::vector<Step>{{4, "skip"}}));
    EXPECT_FALSE(Open());
    EXPECT_FALSE(QLNGameConstants::tutorialVisible);
    // Unlike Play on the closing screen, skipping doesn't bring the banner back.
    EXPECT_FALSE(QLNAdHelper::bannerShown);
}

TEST_F(Tutorial, TheBackKeyOnTheClosingScreenCountsAsSkippingStepSix) {
    for (const char* name : {"Panel1", "Panel2", "Panel3", "Panel3_1", "Panel4", "Panel5"}) TapPanel(name);
    sink.Clear();
    // The hook the tutorial registered is called directly, because this fixture's Services scene
    // has no BackButtonScript to pass the key on.
    const BackHooks* hooks = ScreenPresence::Hooks(ScreenClass::TutorialHandler);
    ASSERT_NE(hooks, nullptr);
    hooks->back();
    harness.Step(2);
    // The closing screen was logged as step 7 when shown, yet leaving it this way carries the
    // number 6.
    EXPECT_EQ(Logged(), (std::vector<Step>{{6, "skip"}}));
    EXPECT_FALSE(Open());
    EXPECT_FALSE(ScreenPresence::IsPresent(ScreenClass::TutorialHandler));
}

TEST_F(Tutorial, OpenedAgainItStartsAtStepOne) {
    // Moving on one panel first makes the check meaningful: a position kept from the earlier visit
    // would show Panel2.
    TapPanel("Panel1");
    TutorialHandler::instance->skipPressed();
    harness.Step(2);
    LevelLoader::LoadLevelAdditive(Strings::SCENE_TUTORIAL, "");
    harness.Step();
    ASSERT_NE(TutorialHandler::instance, nullptr);
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"Panel1"});
}

}  // namespace
