// The star header as laid out: markers at their share of the bar in every language, the
// bar, count and knob following the stars, the completed state; and what each reward
// popup reports to analytics, with the milestone number it pays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QLNPlayerState.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/render/Sprite.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventStarsFixture.h"

namespace {

class SpecialEventStarsLayout : public SpecialEventStarsFixture {
protected:
    const AnalyticsEvent* Last(const std::string& name) const {
        auto all = Events(name);
        return all.empty() ? nullptr : all.back();
    }
};

// 50 and 100 of 150 on the 840-wide bar: markers at 270 and 550 (their centres at a third
// and two thirds of the bar), the super prize at its end; in Arabic the bar runs from its
// right edge, as the whole layout is mirrored, so the shares count from there.
TEST_F(SpecialEventStarsLayout, MarkersSitAtTheirShareOfTheBarInEveryLanguage) {
    for (const char* language : {"English", "Arabic"}) {
        SCOPED_TRACE(language);
        const bool fromRight = std::string(language) == "Arabic";
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(language));
        TextLocalization::SelectLanguage(language);
        SpecialEventProgressHandler& header = OpenHeader(40);
        EXPECT_FLOAT_EQ(header.barWidth, SpecialEventProgressHandler::kBar.w);
        ASSERT_EQ(header.milestones.size(), 3u);
        const float expected[] = {270, 550, 830};
        const engine::Rect bar = Part("EventDetails/Bar")->Rect().WorldRect();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(header.milestones[i].x, expected[i]);
            engine::GameObject* marker = Part("EventDetails/Bar/Milestone" + std::to_string(i));
            ASSERT_TRUE(marker);
            const engine::Rect r = marker->Rect().WorldRect();
            const float centre = r.x + r.w / 2;
            const float share = (fromRight ? bar.xMax() - centre : centre - bar.x) / bar.w;
            EXPECT_NEAR(share, (i + 1) / 3.0f, 0.002f);
            EXPECT_EQ(marker->Find("Target")->GetComponent<engine::Label>()->text, std::to_string(50 * (i + 1)));
        }
        engine::SceneManager::UnloadScene(kScene);
        harness.Step(2);
    }
}

// The count, the fill and the knob follow the stars; a reached milestone shows its tick
// and hides its reward, one not reached shows its gift and amount.
TEST_F(SpecialEventStarsLayout, BarCountAndMarkersFollowTheStars) {
    Progress().claimReward(0);
    SpecialEventProgressHandler& header = OpenHeader(70);
    EXPECT_EQ(Part("EventDetails/StarsCollected")->GetComponent<engine::Label>()->text, " 70/150");
    EXPECT_NEAR(Part("EventDetails/Bar")->GetComponent<engine::Slider>()->Value(), 70.0f / 150, 1e-4f);
    EXPECT_FALSE(Part("EventDetails/Timer")->GetComponent<engine::Label>()->text.empty());
    const engine::Color knob = Part("EventDetails/Bar/HandleArea/Knob")->GetComponent<engine::Image>()->color;
    EXPECT_GT(knob.g, knob.r);  // green once a star is collected
    engine::GameObject* paid = Part("EventDetails/Bar/Milestone0");
    EXPECT_TRUE(paid->Find("Claimed")->ActiveSelf());
    EXPECT_FALSE(paid->Find("GiftBox")->ActiveSelf());
    EXPECT_FALSE(paid->Find("RewardText")->ActiveSelf());
    engine::GameObject* next = Part("EventDetails/Bar/Milestone1");
    EXPECT_FALSE(next->Find("Claimed")->ActiveSelf());
    EXPECT_TRUE(next->Find("GiftBox")->ActiveSelf());
    EXPECT_EQ(next->Find("RewardText")->GetComponent<engine::Label>()->text, "5");
    EXPECT_FALSE(header.milestoneRewardPopup->panel.root->ActiveSelf());
    EXPECT_TRUE(Part("EventDetails")->ActiveSelf());
    EXPECT_FALSE(Part("EventCompletedDetails")->ActiveSelf());
}

TEST_F(SpecialEventStarsLayout, NoStarsShowAGreyKnobAndAClaimedSuperPrizeTheCompletedState) {
    OpenHeader(0);
    const engine::Color grey = Part("EventDetails/Bar/HandleArea/Knob")->GetComponent<engine::Image>()->color;
    EXPECT_NEAR(grey.r, grey.g, 0.05f);
    engine::SceneManager::UnloadScene(kScene);
    harness.Step(2);
    for (int i = 0; i < 3; ++i) Progress().claimReward(i);
    OpenHeader(150);
    EXPECT_FALSE(Part("EventDetails")->ActiveSelf());
    EXPECT_TRUE(Part("EventCompletedDetails")->ActiveSelf());
}

// The milestone popup: shown when it opens, the video tap (with the rewarded-video reward
// events) and the close, each with the milestone's amounts and its number (index + 1).
// Two milestones reached at once fill the one popup twice, so it reports shown for each
// and ends on the highest.
TEST_F(SpecialEventStarsLayout, MilestonePopupReportsEachActionWithItsMilestoneNumber) {
    engine::Prefs::SetInt("1_inGameScoreSE", 100);  // the result screen's note of the stars to show
    SpecialEventProgressHandler& header = OpenHeader(140, 100);
    EXPECT_EQ(engine::Prefs::GetInt("1_inGameScoreSE", -1), 0);
    harness.StepSeconds(2.2f);
    MileStoneRewardPopUp& popup = *header.milestoneRewardPopup;
    ASSERT_TRUE(popup.shown);
    EXPECT_EQ(QLNGameConstants::MilestoneRewardCount, 2);
    auto rewards = Events("display_spl_event_bonus_reward");
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0]->Param("milestone_reward_no"), "1");
    EXPECT_EQ(rewards[0]->Param("count_coins"), "300");
    EXPECT_EQ(rewards[1]->Param("action"), "shown");
    EXPECT_EQ(rewards[1]->ParamCount("button_name"), 0);
    EXPECT_EQ(rewards[1]->Param("currency_type"), "diamonds");
    EXPECT_EQ(rewards[1]->Param("count_diamonds"), "5");
    EXPECT_EQ(rewards[1]->Param("milestone_reward_no"), "2");

    ASSERT_TRUE(harness.Tap(popup.panel.card->Find("Gift")));
    harness.Step(1);
    EXPECT_EQ(Events("display_spl_event_bonus_reward").size(), 2u);  // opening the gift reports nothing
    ASSERT_TRUE(harness.Tap(popup.panel.card->Find("DoubleReward")));
    harness.Step(1);
    const AnalyticsEvent* unlock = Last("unlock_item");
    ASSERT_TRUE(unlock);
    EXPECT_EQ(unlock->Param("type"), "rv_milestone_reward_double");
    EXPECT_EQ(unlock->Param("item_no"), "2");
    EXPECT_EQ(unlock->Param("count_diamonds"), "5");
    EXPECT_EQ(unlock->Param("multiplier"), "2");
    EXPECT_EQ(Last("display_spl_event_bonus_reward")->Param("button_name"), "video");
    EXPECT_EQ(Last("display_spl_event_bonus_reward")->Param("action"), "tap");

    harness.StepSeconds(1.1f);
    ASSERT_TRUE(harness.Tap(popup.panel.card->Find("Close")));
    harness.Step(1);
    EXPECT_EQ(Last("display_spl_event_bonus_reward")->Param("button_name"), "close");
    EXPECT_EQ(Events("display_spl_event_bonus_reward").size(), 4u);
    // The 50 milestone follows a second later and reports itself as number 1.
    harness.StepSeconds(1.1f);
    ASSERT_TRUE(popup.shown);
    EXPECT_EQ(popup.rewardIndex, 0);
    EXPECT_EQ(QLNGameConstants::MilestoneRewardCount, 1);
    EXPECT_EQ(Last("display_spl_event_bonus_reward")->Param("milestone_reward_no"), "1");
    EXPECT_EQ(Last("display_spl_event_bonus_reward")->Param("count_coins"), "300");
}

// The super prize: shown only when it can be claimed, with both amounts; the video and the
// close; the close's source for the event-set screen.
TEST_F(SpecialEventStarsLayout, SuperPrizePopupReportsBothAmountsAndItsCloseSource) {
    Progress().claimReward(0);
    Progress().claimReward(1);
    SpecialEventProgressHandler& header = OpenHeader(150);
    MegaRewardPopup& mega = *header.megaRewardPopup;
    ASSERT_TRUE(mega.shown);
    EXPECT_EQ(QLNGameConstants::MilestoneRewardCount, 3);
    const AnalyticsEvent* shown = Last("display_spl_event_bonus_reward");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Param("action"), "shown");
    EXPECT_EQ(shown->Param("currency_type"), "coins_diamonds");
    EXPECT_EQ(shown->Param("count_coins"), "500");
    EXPECT_EQ(shown->Param("count_diamonds"), "20");
    ASSERT_TRUE(harness.Tap(mega.panel.card->Find("Claim")));
    harness.Step(1);
    ASSERT_TRUE(harness.Tap(mega.panel.card->Find("DoubleReward")));
    harness.Step(1);
    EXPECT_EQ(Last("unlock_item_attempt")->Param("type"), "rv_mega_reward_double");
    EXPECT_EQ(Last("display_spl_event_bonus_reward")->Param("button_name"), "video");
    harness.StepSeconds(1.1f);
    ASSERT_TRUE(harness.Tap(mega.panel.card->Find("Close")));
    harness.Step(1);
    EXPECT_EQ(Last("display_spl_event_bonus_reward")->Param("button_name"), "close");
    EXPECT_EQ(QLNFireBaseEvents::DisplaySpecialEventsSource, "superprize_popup_rv_doubled_close");
}

// Not reachable yet: opening the super-prize popup reports nothing; the information popup
// reports shown once per opening and each of its two buttons by name.
TEST_F(SpecialEventStarsLayout, SuperPrizeInformationReportsShownOnceAndItsButtons) {
    SpecialEventProgressHandler& header = OpenHeader(40);
    header.megaRewardPopup->openMegaPopup();
    EXPECT_TRUE(Events("display_spl_event_bonus_reward").empty());
    header.megaRewardPopup->shown = false;
    for (const char* button : {"close", "lets_play"}) {
        SCOPED_TRACE(button);
        sink.Clear();
        ASSERT_TRUE(harness.Tap(Part("EventDetails/Bar/Milestone2/SuperGift")));
        harness.Step(1);
        header.onClickOPenMegaPopup();
        auto events = Events("display_super_prize_popup");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]->Param("action"), "shown");
        EXPECT_EQ(events[0]->Param("source"), "levelselect");
        ASSERT_TRUE(harness.Tap(
            header.megaRewardInfoPopup->panel.card->Find(std::string(button) == "close" ? "Close" : "LetsPlay")));
        harness.Step(1);
        events = Events("display_super_prize_popup");
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1]->Param("action"), "tap");
        EXPECT_EQ(events[1]->Param("button_name"), button);
        EXPECT_FALSE(header.megaRewardInfoPopup->panel.root->ActiveSelf());
    }
}

}  // namespace

namespace {

// The level list places the header at its top and draws its rows after it: the reward
// popups still cover the whole canvas above the rows and take the taps meant for them.
TEST_F(SpecialEventStarsLayout, PopupsCoverTheListDrawnAfterTheHeader) {
    Progress().currentStars = {60};
    static int listTaps = 0;
    listTaps = 0;
    engine::SceneManager::Register("SeList", [](engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.Rect().SetAnchor({0, 0});
        canvas.Rect().pivot = {0, 0};
        canvas.Rect().SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
        SpecialEventProgressHandler::Create(
            canvas, {0, 1920 - SpecialEventProgressHandler::kHeight, SpecialEventProgressHandler::kWidth,
                     SpecialEventProgressHandler::kHeight});
        auto& rows = ui::Place(canvas, "Rows", {0, 0, 1080, 1920 - SpecialEventProgressHandler::kHeight});
        rows.AddComponent<engine::Image>().color = ui::colors::kWhite;
        rows.AddComponent<engine::Button>().onClick.AddListener([] { ++listTaps; });
    });
    engine::SceneManager::LoadSceneNow("SeList", engine::LoadSceneMode::Additive);
    harness.Step(2);
    SpecialEventProgressHandler& header = *SpecialEventProgressHandler::instance;
    ASSERT_TRUE(header.milestoneRewardPopup->shown);
    const engine::Rect panel = header.milestoneRewardPopup->panel.root->Rect().WorldRect();
    EXPECT_FLOAT_EQ(panel.x, 0);
    EXPECT_FLOAT_EQ(panel.y, 0);
    EXPECT_FLOAT_EQ(panel.w, engine::kCanvasWidth);
    EXPECT_FLOAT_EQ(panel.h, engine::kCanvasHeight);
    const int coins = QLNPlayerState::CoinBalance();
    const engine::Rect gift = header.milestoneRewardPopup->panel.card->Find("Gift")->Rect().WorldRect();
    ASSERT_TRUE(harness.TapAt({gift.x + gift.w / 2, gift.y + gift.h / 2}));
    harness.Step(1);
    EXPECT_EQ(QLNPlayerState::CoinBalance(), coins + 300);
    harness.TapAt({540, 100});  // on the dimmer, over the rows
    harness.Step(1);
    EXPECT_EQ(listTaps, 0);
}

}  // namespace

namespace {

// Banners that arrive while the list is open replace the header's picture; a header that is
// disabled is left alone.
TEST_F(SpecialEventStarsFixture, ArrivedBannersReachTheHeaderWhileItIsEnabled) {
    SpecialEventProgressHandler& header = OpenHeader(20);
    ASSERT_NE(header.bannerBg, nullptr);
    const auto before = header.bannerBg->sprite;
    m_event->specialEventBanner = "ui/special_event_next_banner";
    auto raise = [] {
        for (auto& handler : SpecialEventHandler::onDownloadedSpecialEventBanners) handler();
    };
    header.gameObject().SetActive(false);
    raise();
    EXPECT_EQ(header.bannerBg->sprite, before);
    header.gameObject().SetActive(true);
    raise();
    ASSERT_NE(header.bannerBg->sprite, nullptr);
    EXPECT_NE(header.bannerBg->sprite, before);
    EXPECT_NE(header.bannerBg->sprite->Name().find("special_event_next_banner"), std::string::npos)
        << header.bannerBg->sprite->Name();
}

}  // namespace
