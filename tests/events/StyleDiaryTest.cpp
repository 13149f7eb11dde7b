// The style diary: which levels are open, the oops panel and its play, the grace plays
// without a connection, the default-open levels, the rows' texts and header pictures.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "ListsFixture.h"
#include "core/NetworkStatus.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace {

std::string level_rows_lower(std::string s) {
    // std::tolower is undefined for negative values, which bytes above 127 have where char is
    // signed, hence the cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class StyleDiary : public ListsFixture {};

TEST_F(StyleDiary, AFreshProfileOpensAtTheTopWithTheSecondLevelLockedBehindTheOopsPanel) {
    auto& list = Diary();
    EXPECT_EQ(GameDatas::instance->gameMode, GameMode::SinglePlayer);
    EXPECT_EQ(list.startVal, 0);
    EXPECT_LE(list.ScrollOffsetY(), 0);
    EXPECT_FALSE(Locked(Row(list, 0)));
    EXPECT_TRUE(Locked(Row(list, 1)));
    EXPECT_FALSE(list.OopsPanelShowing());

    // A tap on a locked row must open the panel and leave OnLevelAssetsReady null. These tests
    // take that callback being set as the sign that a level start was asked for.
    ASSERT_TRUE(harness.Tap(Row(list, 1)));
    EXPECT_TRUE(list.OopsPanelShowing());
    EXPECT_EQ(QLN::GameManager::OnLevelAssetsReady, nullptr);  // nothing started

    // Its play starts the next unplayed level: level index 0.
    GameDatas::instance->contestId = 7;
    ASSERT_TRUE(harness.Tap("OfflineEventsLists/Canvas/OopsPanel/Panel/Play"));
    EXPECT_FALSE(list.OopsPanelShowing());
    // contestId was set to 7 before the tap, so reading 0 shows that the panel's play wrote it and
    // that it is not a leftover default.
    EXPECT_EQ(GameDatas::instance->contestId, 0);
    EXPECT_EQ(QLNPlayerState::SelectedEventID, GameDataManager::GetLevelOrder(GameMode::SinglePlayer, 0));
    EXPECT_EQ(QLN::GameManager::Instance().startLevelEventSource, "level_lock_popup");
    EXPECT_NE(QLN::GameManager::OnLevelAssetsReady, nullptr);  // StartLevel was asked
}

TEST_F(StyleDiary, WithoutAConnectionOnlyTheGracePlaysStart) {
    ReturningPlayer();
    OfflineEventsListsManager::FirstTimeOpening = false;
    // Five levels played leave indices 0 to 4 done and 5 as the next one, so the lock does not
    // stop any of the six rows tried. What separates them is the grace count of 3 alone.
    QLNGameConstants::LevelsPlayed(5);
    QLNGameConstants::LastPlayedLevelSinglePlayer(1);  // window 0..4
    QLNPlayerState::GracePlay(3);
    NetworkStatus::SetOverrideForTests(0);
    auto& list = Diary();
    list.LoadEventDetails(1);  // 4..13, so level indices 0..5 are all bound
    struct Case {
        int id;
        bool starts;
    };
    // With 3 grace plays, indices 0, 1 and 2 start and 3, 4 and 5 are refused, although all six
    // are open levels.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false}, Case{5, false}}) {
        SCOPED_TRACE(c.id);
        EventButtonUtility* row = DiaryRow(c.id);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->isActive());
        // Both values are static and outlive a click. Without clearing them, the start of row 2
        // would still be seen when row 3 is refused.
        QLN::GameManager::OnLevelAssetsReady = nullptr;
        LevelLoader::activePanel.clear();
        // The handler is called directly, so the row need not lie in the viewport as it would for
        // a tap.
        row->clickedButton();
        EXPECT_EQ(QLN::GameManager::OnLevelAssetsReady != nullptr, c.starts);
        EXPECT_EQ(LevelLoader::activePanel, c.starts ? "" : Strings::POPUP_GRACEPLAY);
        if (c.starts) {
            EXPECT_EQ(GameDatas::instance->contestId, c.id);
            // The rows that start are 0 to 2, all below the five levels played, so their source is
            // a replay.
            EXPECT_EQ(QLNGameConstants::LEVELSTARTSOURCE, "level_select_replay");
        }
        // The popup scene is unloaded between cases, with frames stepped before and after, so that
        // a refused click leaves no popup over the next row.
        harness.Step(2);
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        harness.Step(2);
    }
    // The oops panel's play obeys the same rule: five levels played, no connection.
    QLN::GameManager::OnLevelAssetsReady = nullptr;
    list.DisplayOopsPanel();
    list.OpenLastPlayedLevel();
    // The panel closes even when the play is refused. The next level here is index 5, beyond the 3
    // grace plays.
    EXPECT_FALSE(list.OopsPanelShowing());
    EXPECT_EQ(LevelLoader::activePanel, Strings::POPUP_GRACEPLAY);
    EXPECT_EQ(QLN::GameManager::OnLevelAssetsReady, nullptr);
}

TEST_F(StyleDiary, DefaultOpenLevelsCountAsPlayedOnceWhenFirstBound) {
    QLNGameConstants::DefaultLevelsUnlocked(5);
    auto& list = Diary();  // a new player: window 0..4
    // Five default-open levels give a count of 4: indices 0 to 3 are marked as played, and index 4
    // is open as the next level to play.
    EXPECT_EQ(QLNGameConstants::LevelsPlayed(), 4);
    for (int i = 0; i < 4; ++i) {
        const EventInfo& look = EventInfoFile::GetEventInfo(EventCategory::StyleDiary, DiaryRow(i)->levelID);
        // A default-open level is marked cracked like a played one, but keeps a score of 0.
        EXPECT_TRUE(look.isCracked) << i;
        EXPECT_EQ(look.score, 0) << i;
    }
    list.LoadEventDetails(1);  // 4..13: rows 0..3 not bound again
    // Index 4 is the last open level and 5 the first locked one, so the wider window must not
    // unlock more.
    for (int i = 4; i <= 5; ++i) EXPECT_EQ(Locked(Row(list, i)), i == 5) << i;
    // Going back to the earlier window gives the first levels another chance to be counted, which
    // would raise the total above 4.
    list.LoadEventDetails(-1);
    EXPECT_EQ(QLNGameConstants::LevelsPlayed(), 4);  // counted once each
}

TEST_F(StyleDiary, APlayerPastTheLastLevelStartsAgainAtTheTop) {
    ReturningPlayer();
    OfflineEventsListsManager::FirstTimeOpening = false;
    // The levels have indices 0 to 174, so 175 is one past the end. Opening the list must set it
    // back to 0.
    QLNGameConstants::LastPlayedLevelSinglePlayer(175);
    QLNGameConstants::LevelsPlayed(175);
    auto& list = Diary();
    EXPECT_EQ(QLNGameConstants::LastPlayedLevelSinglePlayer(), 0);
    EXPECT_FLOAT_EQ(list.ScrollOffsetY(), 0);
    // Every level played: the oops panel's play starts the last level, not one past it.
    engine::LogCapture log;
    list.OpenLastPlayedLevel();
    EXPECT_EQ(GameDatas::instance->contestId, 174);
    EXPECT_EQ(QLNPlayerState::SelectedEventID, GameDataManager::GetLevelOrder(GameMode::SinglePlayer, 174));
    // The capture began before the play, so an order lookup with index 175 in place of 174 would
    // show up here.
    EXPECT_FALSE(log.Contains("No level order entry"));
}

TEST_F(StyleDiary, RowsShowTheirNumberNameTagScoreAndHeader) {
    ReturningPlayer();
    OfflineEventsListsManager::FirstTimeOpening = false;
    // The opening window reaches from one level before the last played to three after it: 9 gives
    // 8 to 12, just as 1 gives 0 to 4 in the grace-play test.
    QLNGameConstants::LastPlayedLevelSinglePlayer(9);
    QLNGameConstants::LevelsPlayed(12);
    const int scoredEvent = GameDataManager::GetLevelOrder(GameMode::SinglePlayer, 9);
    // The score is recorded before the list opens, so that it is already there when row 9 is
    // bound.
    EventInfoFile::GetEventInfo(EventCategory::StyleDiary, scoredEvent).levelComplete(7.5f);
    auto& list = Diary();  // 8..12
    EventButtonUtility* eight = DiaryRow(8);
    EventButtonUtility* nine = DiaryRow(9);
    ASSERT_TRUE(eight && nine);
    // The label is the index plus one, padded to two digits: index 8 reads 09 and index 9 reads
    // 10.
    EXPECT_EQ(eight->levelNo->text, "09");
    EXPECT_EQ(nine->levelNo->text, "10");
    EXPECT_EQ(nine->txtScore->text, "7.5");
    EXPECT_TRUE(nine->scorePatch->ActiveSelf());
    EXPECT_FALSE(Locked(Row(list, 9)));
    const auto& catalogue = GameDataManager::EventsContest(GameMode::SinglePlayer);
    EXPECT_EQ(nine->txtEvent->text, TextLocalization::GetText("eventname_" + std::to_string(nine->levelID)));
    // The comparison above would also hold if both texts were empty, so the name is checked for
    // content too.
    EXPECT_FALSE(nine->txtEvent->text.empty());
    // The tag's text key is the catalogue type in lower case. The catalogue is indexed by level
    // index, while the name's key uses the row's levelID.
    EXPECT_EQ(nine->m_TagName, TextLocalization::GetText(level_rows_lower(catalogue.eventData()[9].type)));
    // Header number 0 (an event the header table does not know) shows no picture; others do.
    for (int i = 8; i < 13; ++i) {
        EventButtonUtility* row = DiaryRow(i);
        const int number = GameDataManager::GetSingleplayerEventHeaderDataForLevel(row->levelID);
        EXPECT_EQ(row->mySprite->sprite != nullptr, number >= 1) << i;
        EXPECT_EQ(row->mySprite->gameObject().ActiveSelf(), number >= 1) << i;
    }
}

}  // namespace

namespace {

// The diary as a player moves through it: whatever part of the list is in view shows its own
// levels, numbered from 01, however the player got there.
class DiaryInView : public ListsFixture {
protected:
    // The level indices whose rows lie in the viewport now.
    std::pair<int, int> InView(OfflineEventsListsManager& list) {
        // The offset can be below zero at the top of the list, so it is clamped before it is
        // turned into an index.
        const float y = std::max(0.0f, list.ScrollOffsetY());
        const float h = list.scrollView->gameObject().Rect().Size().y;
        const int max = QLNGameConstants::GetMaxLevel(GameMode::SinglePlayer);
        // Rows are 710 high. An offset of 1420 with a view of 1500 gives first 1420 / 710 = 2 and
        // last 2919 / 710 = 4. The 1 taken off keeps out a row that only touches the lower edge:
        // offset 0 and height 1420 end at index 1, not 2. Both ends are capped at the last level.
        return {std::min(max - 1, static_cast<int>(y / 710.0f)),
                std::min(max - 1, static_cast<int>((y + h - 1.0f) / 710.0f))};
    }
    void ExpectViewBound(OfflineEventsListsManager& list, const std::string& where) {
        const auto [first, last] = InView(list);
        for (int i = first; i <= last; ++i) {
            EventButtonUtility* row = DiaryRow(i);
            // A failed assertion leaves only this helper, not the calling test, so callers that
            // need a row must check it for themselves.
            ASSERT_NE(row, nullptr) << where << ": no card for level " << i + 1 << " in view";
            EXPECT_TRUE(row->gameObject().ActiveInHierarchy()) << where << " " << i;
            EXPECT_EQ(row->levelNo->text, std::string(i < 9 ? "0" : "") + std::to_string(i + 1)) << where;
        }
    }
    void Settle() {
        // The start value is far from any real offset, so the first frame cannot pass for a list
        // at rest.
        float last = -1e9f;
        // Steps until the offset moves less than 0.01 in a frame. After 600 frames it gives up
        // without failing, and the caller's checks then judge the list as it stands.
        for (int n = 0; n < 600; ++n) {
            harness.Step();
            const float y = OfflineEventsListsManager::instance->ScrollOffsetY();
            if (std::abs(y - last) < 0.01f) break;
            last = y;
        }
        harness.Step(2);
    }
};

TEST_F(DiaryInView, AfterSixLevelsTheListScrolledToTheTopShowsEveryCardFromTheFirst) {
    for (int played : {1, 6}) {
        SCOPED_TRACE(std::to_string(played) + " levels played");
        QLNGameConstants::LevelsPlayed(played);
        QLNPlayerState::IsFirstStyleDiary(false);
        // This flag is static, so it is set again in each round to give the opening with 6 levels
        // played the same start as the one with 1.
        OfflineEventsListsManager::FirstTimeOpening = true;
        auto& list = Diary();
        ExpectViewBound(list, "at the opening");
        // Slow drags down the list, to its top.
        for (int n = 0; n < 30 && list.ScrollOffsetY() > 1.0f; ++n) {
            // The finger travels 400 units, less than the 710 of one row, and the view is checked
            // after each drag has settled, so cards are tested all along the way and not just at
            // the top.
            harness.Drag({540, 1500}, {540, 1100}, 30);
            Settle();
            ExpectViewBound(list, "on the way up");
        }
        // The loop also ends after 30 drags, so reaching the top has to be checked separately.
        EXPECT_LE(list.ScrollOffsetY(), 1.0f);
        ExpectViewBound(list, "at the top");
        ASSERT_NE(DiaryRow(0), nullptr);
        EXPECT_FALSE(Locked(&DiaryRow(0)->gameObject()));
    }
}

TEST_F(DiaryInView, ThePageButtonsShowTheNextAndThePreviousPage) {
    QLNGameConstants::LevelsPlayed(6);
    QLNPlayerState::IsFirstStyleDiary(false);
    auto& list = Diary();
    // With six levels played the list opens below its top, which leaves room to page back past
    // this offset at the end of the test.
    const float opening = list.ScrollOffsetY();
    ASSERT_TRUE(harness.Tap("OfflineEventsLists/Canvas/NextPage"));
    Settle();
    EXPECT_GT(list.ScrollOffsetY(), opening);
    ExpectViewBound(list, "after >");
    const float next = list.ScrollOffsetY();
    ASSERT_TRUE(harness.Tap("OfflineEventsLists/Canvas/PrevPage"));
    Settle();
    // One page back need only land above the second page. The exact opening offset is not
    // required, and the second press must then go above that opening.
    EXPECT_LT(list.ScrollOffsetY(), next);
    ExpectViewBound(list, "after > <");
    ASSERT_TRUE(harness.Tap("OfflineEventsLists/Canvas/PrevPage"));
    Settle();
    EXPECT_LT(list.ScrollOffsetY(), opening);
    ExpectViewBound(list, "after > < <");
}

}  // namespace
