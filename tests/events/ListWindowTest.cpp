// Which levels the lists bind: the opening window at the player's progress, the next and
// previous windows after a swipe, the bounds of the mode, the pool slot of each level and
// the swipe thresholds.
#include <vector>

#include "ListsFixture.h"

namespace {

class ListWindow : public ListsFixture {};

TEST_F(ListWindow, TheOpeningWindowFollowsTheLastLevelAndEachPageMovesByTen) {
    ReturningPlayer();
    OfflineEventsListsManager::FirstTimeOpening = false;
    QLNGameConstants::LastPlayedLevelSinglePlayer(12);
    QLNGameConstants::LevelsPlayed(12);
    auto& list = Diary();
    EXPECT_EQ(list.startVal, 11);
    EXPECT_EQ(list.endVal, 16);
    EXPECT_EQ(QLNGameConstants::SinglePlayerLevelPool, 5);
    EXPECT_FLOAT_EQ(list.ScrollOffsetY(), 8520);
    for (int i = 11; i < 16; ++i) EXPECT_NE(Row(list, i), nullptr) << i;

    struct Step {
        int index, startBefore, endBefore, start, end;
    };
    const std::vector<Step> steps = {
        {1, 11, 16, 15, 25},      // the next window overlaps the old one by one level
        {-1, 4, 14, 0, 10},       // never before the first level
        {1, 170, 175, 174, 175},  // the last window holds the last level only
        {1, 175, 175, 174, 175}, {-1, 0, 5, 0, 10},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.index << " from " << s.startBefore << ".." << s.endBefore);
        list.startVal = s.startBefore;
        list.endVal = s.endBefore;
        list.LoadEventDetails(s.index);
        EXPECT_EQ(list.startVal, s.start);
        EXPECT_EQ(list.endVal, s.end);
        EXPECT_EQ(QLNGameConstants::SinglePlayerLevelPool, 10);
        EXPECT_FALSE(list.isLevelLoading);
    }
}

TEST_F(ListWindow, LevelSeventeenTakesPoolSlotTwoAtItsOwnPlace) {
    ReturningPlayer();
    auto& list = Diary();
    list.startVal = 10;
    list.endVal = 16;
    list.LoadEventDetails(1);  // 15..24
    engine::GameObject* slot2 = list.PrefabPool[2];
    EXPECT_EQ(slot2->name, "17");
    EXPECT_EQ(slot2->GetComponent<EventButtonUtility>()->id, 17);
    // Row i spans H/2 - 710 (i + 1) .. H/2 - 710 i from the content's centre.
    const float H = list.contentHolderForEvents->Rect().Size().y;
    EXPECT_FLOAT_EQ(H, 175 * 710);
    EXPECT_FLOAT_EQ(slot2->Rect().anchoredPosition.y, H / 2 - 710 * 17 - 355);
}

TEST_F(ListWindow, AFirstVisitStartsEveryWindowAtTheTop) {
    QLNGameConstants::LastPlayedLevelSinglePlayer(40);
    OfflineEventsListsManager::FirstTimeOpening = false;
    QLNPlayerState::IsFirstStyleDiary(true);
    auto& list = Diary();
    EXPECT_EQ(list.startVal, 0);
    EXPECT_EQ(list.endVal, 5);
    EXPECT_LT(list.ScrollOffsetY(), 0);  // set at -30, springing back to the top
    harness.Step(60);
    EXPECT_NEAR(list.ScrollOffsetY(), 0, 0.5);
    EXPECT_FALSE(QLNPlayerState::IsFirstStyleDiary());  // the visit ends the first-visit state
    list.LoadEventDetails(1);
    EXPECT_EQ(list.startVal, 4);
}

TEST_F(ListWindow, ASwipeShortOfItsThresholdIsDropped) {
    ReturningPlayer();
    OfflineEventsListsManager::FirstTimeOpening = false;
    QLNGameConstants::LastPlayedLevelSinglePlayer(12);
    auto& list = Diary();  // 11..16; next threshold (16 - 4) x 720 = 8640
    harness.Step(30);      // the opening offset settles
    struct Case {
        float offset, swipe;
        int start;
    };
    for (const Case c : {Case{8600, -200, 11}, Case{8640, -200, 15}}) {
        SCOPED_TRACE(c.offset);
        list.startVal = 11;
        list.endVal = 16;
        list.SetScrollOffsetY(c.offset);
        list.currentYPos = list.previousYPos = {};
        list.swipe = c.swipe;
        list.DoUpdate();
        EXPECT_EQ(list.startVal, c.start);
        EXPECT_EQ(list.swipe, 0);  // used either way
    }
}

}  // namespace
