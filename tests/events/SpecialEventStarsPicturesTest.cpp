// What a player sees of the star header and its reward popups in English, Arabic, Hindi and
// Thai, compared with the reference pictures beside this file (LOOKDUEL_WRITE_REFERENCES=1
// writes them afresh), and that every text shown fits its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/QLNPlayerState.h"
#include "engine/HarnessDraw.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Label.h"
#include "events/SpecialEventStarsFixture.h"
#include "support/ReferencePicture.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
constexpr long kMaxDifferingPixels = 2500;

class SpecialEventStarsPictures : public SpecialEventStarsFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        SpecialEventStarsFixture::SetUp();
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(GetParam()));
        TextLocalization::SelectLanguage(GetParam());
    }
    // Every label shown fits its rect: no key shown bare, no template mark, the lines within
    // the height, and a best-fit label above its smallest size.
    static void ExpectTextsFit() {
        for (engine::Label* label :
             SpecialEventProgressHandler::instance->gameObject().GetComponentsInChildren<engine::Label>()) {
            if (!label->gameObject().ActiveInHierarchy()) continue;
            SCOPED_TRACE(label->gameObject().Path());
            const std::string shown = label->FinalText();
            EXPECT_EQ(shown.find("se_"), std::string::npos);
            EXPECT_EQ(shown.find("_specialevents"), std::string::npos);
            EXPECT_EQ(shown.find("{0}"), std::string::npos);
            const engine::Rect r = label->gameObject().Rect().LocalRect();
            EXPECT_LE(label->LineCount() * label->UsedFontSize() * 1.2f, r.h + 1.0f);
            if (label->bestFit && !shown.empty()) {
                EXPECT_GT(label->UsedFontSize(), label->bestFitMinSize);
            }
        }
    }
    void Check(const std::string& name) {
        ExpectTextsFit();
        // The time left moves with the clock (a second boundary may fall inside a slow run);
        // the picture shows a fixed one.
        if (SpecialEventProgressHandler* h = SpecialEventProgressHandler::instance; h && h->timerLabel)
            h->timerLabel->text = " 03d:05h:00m:00s";
        const engine::PixelImage got = m_draw.CaptureFrame();
        const auto file =
            std::filesystem::path(__FILE__).parent_path() / "reference" / (name + "_" + GetParam() + ".png");
        testing_support::ExpectMatchesReferenceAndTexts(got, file, kChannelTolerance, kMaxDifferingPixels);
    }
    engine::HarnessDraw m_draw{harness, kWidth, kHeight};
};

// Back from a play that took the stars from 40 to 140: halfway through the count-up.
TEST_P(SpecialEventStarsPictures, StarBarCountingUp) {
    OpenHeader(140, 100);
    harness.StepSeconds(1.0f);
    ASSERT_TRUE(SpecialEventProgressHandler::instance->Animating());
    Check("star_bar_counting");
}

// 70 stars with the 50 milestone paid: its tick, the 100 milestone's gift and reward, the
// super prize at the end.
TEST_P(SpecialEventStarsPictures, StarBarSettled) {
    Progress().claimReward(0);
    OpenHeader(70);
    harness.StepSeconds(1.0f);
    EXPECT_FALSE(SpecialEventProgressHandler::instance->milestoneRewardPopup->shown);
    Check("star_bar_settled");
}

// The 100 milestone's popup after the count-up, its gift opened.
TEST_P(SpecialEventStarsPictures, MilestonePopupOpened) {
    SpecialEventProgressHandler& header = OpenHeader(140, 100);
    harness.StepSeconds(2.2f);
    ASSERT_TRUE(header.milestoneRewardPopup->shown);
    ASSERT_TRUE(harness.Tap(header.milestoneRewardPopup->panel.card->Find("Gift")));
    harness.StepSeconds(1.2f);
    EXPECT_TRUE(header.milestoneRewardPopup->closeButton);
    Check("milestone_popup");
}

// The super prize reached: its popup once claimed, both payouts shown, the video offer.
TEST_P(SpecialEventStarsPictures, SuperPrizePopupClaimed) {
    Progress().claimReward(0);
    Progress().claimReward(1);
    SpecialEventProgressHandler& header = OpenHeader(150);
    ASSERT_TRUE(header.megaRewardPopup->shown);
    ASSERT_TRUE(harness.Tap(header.megaRewardPopup->panel.card->Find("Claim")));
    harness.StepSeconds(1.2f);
    Check("super_prize_popup");
}

// The super prize's information, from the gift at the bar's end.
TEST_P(SpecialEventStarsPictures, SuperPrizeInformation) {
    SpecialEventProgressHandler& header = OpenHeader(40);
    ASSERT_TRUE(harness.Tap(Part("EventDetails/Bar/Milestone2/SuperGift")));
    harness.Step(2);
    ASSERT_TRUE(header.megaRewardInfoPopup->shown);
    Check("super_prize_info");
}

INSTANTIATE_TEST_SUITE_P(Languages, SpecialEventStarsPictures, testing::Values("English", "Arabic", "Hindi", "Thai"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
