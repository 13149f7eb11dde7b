// Leaving the style diary and its first-run tutorial: the back key hides the oops panel
// before it leaves, the back button returns to the hub with the first-run flags, and the
// tutorial lifts the next level's row above its dimmer and stops paging.
#include "ListsFixture.h"

namespace {

class DiaryNavigation : public ListsFixture {};

TEST_F(DiaryNavigation, TheBackKeyHidesTheOopsPanelFirstThenLeavesForTheHub) {
    auto& list = Diary();
    list.DisplayOopsPanel();
    harness.PressBack();
    harness.Step(2);
    EXPECT_FALSE(list.OopsPanelShowing());
    EXPECT_TRUE(IsLoaded(Strings::SCENE_OFFLINE_EVENTS_LISTS));
    harness.PressBack();
    harness.Step(3);
    EXPECT_FALSE(IsLoaded(Strings::SCENE_OFFLINE_EVENTS_LISTS));
    EXPECT_TRUE(IsLoaded(Strings::SCENE_MAIN_MENU));
    EXPECT_TRUE(QLNGameConstants::IsGameFlowFtueShow());
}

TEST_F(DiaryNavigation, TheBackButtonReturnsToTheHubAndClearsTheDiaryRequest) {
    Diary();
    QLN::GameManager::Instance().doOpenStyleDiary = true;
    QLNGameConstants::clickedOnStyleDiary = true;
    ASSERT_TRUE(harness.Tap("OfflineEventsLists/Canvas/HeaderBar/Back"));
    harness.Step(2);
    EXPECT_TRUE(IsLoaded(Strings::SCENE_MAIN_MENU));
    EXPECT_FALSE(QLN::GameManager::Instance().doOpenStyleDiary);
    EXPECT_FALSE(QLNGameConstants::clickedOnStyleDiary);
    EXPECT_TRUE(QLNGameConstants::IsGameFlowFtueShow());
    EXPECT_EQ(LevelLoader::PreviousScene, Strings::SCENE_INTRO);
}

TEST_F(DiaryNavigation, TheFirstRunTutorialLiftsTheNextLevelAboveItsDimmerAndStopsPaging) {
    QLNGameConstants::IsFtueGameFlowOn(true);
    QLNGameConstants::FTUE(0);
    auto& list = Diary();
    EventButtonUtility* next = DiaryRow(0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(QLNGameConstants::FTUE(), 1);
    EXPECT_TRUE(list.pauseScroll);
    EXPECT_TRUE(next->overlay->ActiveSelf());
    EXPECT_EQ(next->tapToContinueButton->ActiveSelf(), next->levelID == 0);
    EXPECT_TRUE(list.TutorualPanel()->ActiveSelf());
    EXPECT_FALSE(list.backButton->ActiveSelf());  // hidden while the first run goes on
    list.SetScrollOffsetY(0);                     // at rest, so only the lift could move the row
    harness.Step();
    const auto before = next->gameObject().Rect().WorldRect();
    harness.StepSeconds(0.6f);
    EXPECT_EQ(next->gameObject().Parent(), list.TutorualPanel());
    const auto after = next->gameObject().Rect().WorldRect();
    EXPECT_NEAR(after.x, before.x, 0.5);
    EXPECT_NEAR(after.y, before.y, 0.5);
    // Paging stays off: a qualifying swipe changes nothing.
    list.swipe = -300;
    list.SetScrollOffsetY(5000);
    list.DoUpdate();
    EXPECT_EQ(list.startVal, 0);
    QLNGameConstants::IsFtueGameFlowOn(false);
}

}  // namespace
