// The styling hints: the closet hint's variants, single report and 5 s life; the
// no-internet hint's small variant; the preview-locked message and bubble.
#include <cmath>
#include <memory>

#include "StylingFixture.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Label.h"
#include "styling/StylingHint.h"
#include "ui/ScreenKit.h"

using MyGame::Category;

namespace {

// Puts the three hints on one canvas and drives them through the harness, so the waits in the
// tests are stepped time rather than real delays. The scene's builder fills the raw pointers,
// which the tests use to call the hints directly, while taps and lookups go by a path that starts
// at "Hints/Canvas". Analytics reports land in the sink that the base fixture installs and
// empties, so its SetUp has to run first. The scene is loaded anew for each test, and the hints
// are owned by it, not by the pointers here.
class StylingHintTest : public StylingFixture {
protected:
    void SetUp() override {
        StylingFixture::SetUp();
        // The builder writes into this fixture's members, so the pointers stay null until the
        // scene has been loaded. The toast panel is created before the preview-locked hint because
        // that hint takes it as an argument.
        engine::SceneManager::Register("Hints", [this](engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            closet = &ToggleClosetPopup::Create(canvas);
            noInternet = &ToggleNoInternetPopup::Create(canvas);
            toastPanel = &canvas.CreateChild("ToastPanel");
            toastPanel->SetActive(false);
            previewLocked = &TogglePreviewLockedPopup::Create(canvas, toastPanel);
            greyButton = &canvas.CreateChild("PreviewButtonGrey");
        });
        engine::SceneManager::LoadScene("Hints");
        harness->Step(2);
    }
    void TearDown() override {
        // The harness goes first, while the sink and the content folder it may still use are in
        // place; the base TearDown then takes the sink away.
        harness.reset();
        StylingFixture::TearDown();
    }
    // Counts by a piece of the event name, so an event with "closet" anywhere in its name adds
    // one; the sink starts empty in each test.
    int ClosetReports() const {
        int n = 0;
        for (const auto& e : sink.events) n += e.name.find("closet") != std::string::npos ? 1 : 0;
        return n;
    }
    std::unique_ptr<engine::Harness> harness = std::make_unique<engine::Harness>();
    ToggleClosetPopup* closet = nullptr;
    ToggleNoInternetPopup* noInternet = nullptr;
    TogglePreviewLockedPopup* previewLocked = nullptr;
    engine::GameObject* toastPanel = nullptr;
    engine::GameObject* greyButton = nullptr;
};

TEST_F(StylingHintTest, TheClosetHintReportsOnceAndHidesAfterFiveSeconds) {
    for (const auto& [category, small] :
         {std::pair{Category::Prop, true}, {Category::Shoes, true}, {Category::Dress, false}}) {
        closet->InitClosetPopup(category);
        EXPECT_EQ(closet->PopUpSmall->ActiveSelf(), small);
        EXPECT_EQ(closet->PopUp->ActiveSelf(), !small);
    }
    closet->TogglePopup(true);
    EXPECT_EQ(ClosetReports(), 1);
    harness->StepSeconds(3.0f);
    // Shown at 0 s and asked for again at 3 s, the hint must still go by 5.2 s; a restarted timer
    // would have kept it until 8 s.
    closet->TogglePopup(true);  // already shown: no second report, no fresh 5 s
    EXPECT_EQ(ClosetReports(), 1);
    harness->StepSeconds(2.2f);
    EXPECT_FALSE(closet->gameObject().ActiveSelf());

    // Hidden early and shown again, it gets its whole 5 s.
    closet->TogglePopup(true);
    harness->StepSeconds(1.0f);
    closet->TogglePopup(false);
    closet->TogglePopup(true);
    // This is 5.5 s after the previous showing began but 4.5 s after the latest one, so a timer
    // left over from the hidden showing would already have closed the hint.
    harness->StepSeconds(4.5f);
    EXPECT_TRUE(closet->gameObject().ActiveSelf());
    harness->StepSeconds(0.7f);
    EXPECT_FALSE(closet->gameObject().ActiveSelf());
}

TEST_F(StylingHintTest, TheNoInternetHintUsesTheSmallVariantForShoesWithItsTextsUntouched) {
    // Marker texts show whether Init writes to a label. Shoes must come before Top, since the big
    // variant replaces the marker with the localized text.
    noInternet->m_infoText->text = "before";
    noInternet->m_infoTextSmall->text = "before";
    noInternet->InitnoInternetPopup(Category::Shoes);
    EXPECT_TRUE(noInternet->PopUpSmall->ActiveSelf());
    EXPECT_FALSE(noInternet->PopUp->ActiveSelf());
    EXPECT_EQ(noInternet->m_infoText->text, "before");
    noInternet->InitnoInternetPopup(Category::Top);
    EXPECT_TRUE(noInternet->PopUp->ActiveSelf());
    EXPECT_EQ(noInternet->m_infoText->text, TextLocalization::GetText("nointernetpopuptext"));
    noInternet->TogglePopup(true);
    // Six seconds is longer than the closet hint's 5 s life, so a timer of that length here would
    // show up.
    harness->StepSeconds(6.0f);
    EXPECT_TRUE(noInternet->gameObject().ActiveSelf());  // only its close hides it
    ASSERT_TRUE(harness->Tap("Hints/Canvas/ToggleNoInternetPopup/PopUp/Close"));
    EXPECT_FALSE(noInternet->gameObject().ActiveSelf());
}

TEST_F(StylingHintTest, ThePreviewLockedMessageSitsLowerOverPropsAndGoesAfterThreeSeconds) {
    // The category is set before the call because TurnOnPopup places the message by it; the
    // position is read straight afterwards, with no frame in between.
    previewLocked->currentCat = Category::Dress;
    previewLocked->TurnOnPopup();
    const float bigY = previewLocked->PopUp->Rect().anchoredPosition.y;
    previewLocked->forcedDisable();
    previewLocked->currentCat = Category::Prop;
    previewLocked->TurnOnPopup();
    // Only the distance between the two heights is compared, so the test does not depend on where
    // the message is anchored.
    EXPECT_FLOAT_EQ(previewLocked->PopUp->Rect().anchoredPosition.y - bigY,
                    TogglePreviewLockedPopup::kSmallY - TogglePreviewLockedPopup::kBigY);
    EXPECT_TRUE(toastPanel->ActiveSelf());
    EXPECT_FALSE(previewLocked->m_messageAnchor->ActiveSelf());
    harness->StepSeconds(2.8f);
    EXPECT_TRUE(previewLocked->gameObject().ActiveSelf());
    harness->StepSeconds(0.4f);
    EXPECT_FALSE(previewLocked->gameObject().ActiveSelf());
    EXPECT_FALSE(toastPanel->ActiveSelf());
}

TEST_F(StylingHintTest, TheBubbleBesideAButtonAtTheScreensEdgeShowsWholeWithItsCloseButton) {
    engine::GameObject* canvas = harness->Find("Hints/Canvas");
    ASSERT_NE(canvas, nullptr);
    canvas->Rect().StretchToParent();
    // The grey preview button sits in the top right corner, as on the styling screen.
    ui::Place(*canvas, "CornerButton", {960, 1560, 110, 110});
    engine::GameObject* corner = harness->Find("Hints/Canvas/CornerButton");
    harness->Step(1);
    previewLocked->TurnOnPopup(*corner);
    // Half a second lets the bubble finish growing from 0.5 to full scale, so the size checked
    // against the screen is the final one.
    harness->StepSeconds(0.5f);
    const engine::Rect screen = canvas->Rect().WorldRect();
    for (const char* path :
         {"Hints/Canvas/TogglePreviewLockedPopup/Bubble", "Hints/Canvas/TogglePreviewLockedPopup/Bubble/Close"}) {
        const engine::Rect r = harness->Find(path)->Rect().WorldRect();
        EXPECT_GE(r.x, screen.x) << path;
        EXPECT_LE(r.xMax(), screen.xMax()) << path;
        EXPECT_GE(r.y, screen.y) << path;
        EXPECT_LE(r.yMax(), screen.yMax()) << path;
    }
}

TEST_F(StylingHintTest, TheBubbleShrinksOnceAndEachShrinkSpeedsUpTheNext) {
    auto& bubble = previewLocked->m_messageAnchor->Rect();
    previewLocked->TurnOnPopup(*greyButton);
    EXPECT_FLOAT_EQ(bubble.localScale.x, 0.5f);
    harness->StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(bubble.localScale.x, 1.0f);
    previewLocked->OnClickClose();
    previewLocked->OnClickClose();  // already shrinking
    // One shrink divides the duration by 1.5, from 0.3 to 0.2, as soon as it starts. Had the
    // second click counted as well, it would be about 0.133.
    EXPECT_NEAR(previewLocked->tuneDuration, 0.3f / 1.5f, 1e-6f);
    harness->StepSeconds(0.5f);
    EXPECT_FALSE(previewLocked->gameObject().ActiveSelf());

    // Two more bubbles, each left to shrink on its own after 4 s.
    for (int i = 0; i < 2; ++i) {
        previewLocked->TurnOnPopup(*greyButton);
        // At 3.9 s the bubble is still held; by 4.5 s the 4 s hold and the shrink, 0.2 s at most
        // by now, are both over.
        harness->StepSeconds(3.9f);
        EXPECT_TRUE(previewLocked->gameObject().ActiveSelf());
        harness->StepSeconds(0.6f);
        EXPECT_FALSE(previewLocked->gameObject().ActiveSelf());
    }
    // Three shrinks in all, one by click and two by timeout: 0.3 / 3.375, about 0.089.
    EXPECT_NEAR(previewLocked->tuneDuration, 0.3f / std::pow(1.5f, 3.0f), 1e-6f);

    // The preview opening while the bubble is held hides it at once at 0.1; the next starts at 0.5.
    previewLocked->TurnOnPopup(*greyButton);
    harness->StepSeconds(1.0f);
    previewLocked->forcedDisable();
    EXPECT_FALSE(previewLocked->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(bubble.localScale.x, 0.1f);
    previewLocked->TurnOnPopup(*greyButton);
    EXPECT_FLOAT_EQ(bubble.localScale.x, 0.5f);
}

}  // namespace
