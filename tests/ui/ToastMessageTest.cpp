// A toast grows in at its anchor, stays four seconds and shrinks away; every showing takes
// the same time (its stored duration never shrinks), a tap closes it early, and hiding it
// clears the watching-video flag.
#include <gtest/gtest.h>

#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Label.h"
#include "support/TempDir.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"
#include "ui/ToastMessageUI.h"

namespace {

using namespace engine;

class ToastMessage : public testing::Test {
protected:
    void SetUp() override {
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        SceneManager::Register("ToastTest", [this](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            m_anchor = &ui::Place(canvas, "Anchor", {300, 1200, 100, 100});
            m_toast = &ToastMessageUI::Create(canvas);
        });
        SceneManager::LoadSceneNow("ToastTest");
    }
    void TearDown() override { TextLocalization::ResetForTests(); }
    RectTransform& Bubble() { return m_toast->m_messageAnchor->Rect(); }
    // Frames from showing until the toast is hidden; the bubble's scale 9 frames in.
    std::pair<int, float> ShowAndTime() {
        m_toast->ViewToastMessage("nointernetpopuptext", m_anchor);
        int frames = 0;
        float early = 0;
        while (m_toast->gameObject().ActiveSelf() && frames < 600) {
            m_h.Step();
            if (++frames == 9) early = Bubble().localScale.x;
        }
        return {frames, early};
    }

    testing_support::TempDataDir m_dir;
    Harness m_h;
    GameObject* m_anchor = nullptr;
    ToastMessageUI* m_toast = nullptr;
};

TEST_F(ToastMessage, ShowsTheTextAtTheAnchorForFourSecondsAndEveryShowingTakesAsLong) {
    EXPECT_FALSE(m_toast->gameObject().ActiveSelf());
    const auto first = ShowAndTime();
    EXPECT_EQ(m_toast->m_messageText->text, "No internet connection");
    EXPECT_EQ(m_toast->m_anchor, m_anchor);
    const Vec2 at = Bubble().WorldPosition(), want = m_anchor->Rect().WorldPosition();
    EXPECT_NEAR(at.x, want.x, 0.01f);
    EXPECT_NEAR(at.y, want.y, 0.01f);
    // Four seconds shown, then a shrink of two thirds of the 0.3 s grow until half size.
    EXPECT_GE(first.first, 240);
    EXPECT_LE(first.first, 240 + 8);
    EXPECT_GT(first.second, ToastMessageUI::kGrowFromScale);
    EXPECT_LT(first.second, 1.0f) << "still growing halfway through 0.3 s";
    for (int i = 0; i < 2; ++i) {
        const auto again = ShowAndTime();
        EXPECT_EQ(again.first, first.first) << "showing " << i + 2;
        EXPECT_FLOAT_EQ(again.second, first.second) << "showing " << i + 2;
    }
    EXPECT_FLOAT_EQ(m_toast->tuneDuration, 0.3f);
    EXPECT_FLOAT_EQ(m_toast->ShrinkDuration(), 0.2f);
}

TEST_F(ToastMessage, ATapShrinksItAwayAndHidingClearsTheVideoFlag) {
    m_toast->ViewToastMessage("nointernetpopuptext", m_anchor);
    m_h.Step(30);
    QLNGameConstants::isWatchingVideo = true;
    ASSERT_TRUE(m_h.Tap(m_toast->m_messageAnchor));
    EXPECT_TRUE(m_h.StepUntil([&] { return !m_toast->gameObject().ActiveSelf(); }, 20));
    EXPECT_FALSE(QLNGameConstants::isWatchingVideo);

    // A new message while one shows restarts the four seconds; an unknown key keeps the text.
    m_toast->ViewToastMessage("whoops_text", nullptr);
    m_h.StepSeconds(3);
    m_toast->ViewToastMessage("no_such_key", nullptr);
    EXPECT_EQ(m_toast->m_messageText->text, "Whoops!");
    m_h.StepSeconds(3);
    EXPECT_TRUE(m_toast->gameObject().ActiveSelf()) << "the first showing's timer no longer runs";

    QLNGameConstants::isWatchingVideo = true;
    m_toast->InActive();
    EXPECT_FALSE(m_toast->gameObject().ActiveSelf());
    EXPECT_FALSE(QLNGameConstants::isWatchingVideo);
    m_h.StepSeconds(5);
    EXPECT_FALSE(m_toast->gameObject().ActiveSelf());
}

}  // namespace
