// The style events: always multiplayer mode, the opening offset, the level-start sources
// and the oops panel's play.
#include <algorithm>
#include <string>
#include <vector>

#include "ListsFixture.h"
#include "core/NetworkStatus.h"

namespace {

// Opens the style events list through Events() and checks what an opening or a tap leaves in
// shared statics: the game mode, the screen number, the active panels, the last played level and
// the level-start sources. Each test sets up progress or those statics first, opens the list, then
// reads its rows by index or taps one. Rows are loaded for a range near the progress, so a row has
// to be in the loaded range before it can be tapped. The statics outlive one opening, so the order
// of resetting, opening and checking matters.
class StyleEvents : public ListsFixture {};

TEST_F(StyleEvents, OpeningAlwaysPutsTheGameIntoMultiplayerMode) {
    // Three different starting modes show that the opening overwrites the mode whatever it was.
    // fromIngame is raised again on each pass because the opening lowers it.
    for (const GameMode before : {GameMode::SinglePlayer, GameMode::SpecialEvents, GameMode::NONE}) {
        SCOPED_TRACE(static_cast<int>(before));
        GameDatas::instance->gameMode = before;
        QLN::GameManager::Instance().fromIngame = true;
        Events();
        EXPECT_EQ(GameDatas::instance->gameMode, GameMode::Multiplayer);
        EXPECT_FALSE(QLN::GameManager::Instance().fromIngame);
        OnlineEventsListsManager::screenNumber = 3;  // the hub's winners entry: the levels under the winners
    }
}

TEST_F(StyleEvents, TheWinnersEntryOpensTheWinnersListOverTheLevelsOnce) {
    for (const int screen : {OnlineEventsListsManager::kWinnersScreen, OnlineEventsListsManager::kLevelScreen}) {
        SCOPED_TRACE(screen);
        // The first pass leaves the winners popup's name here, which would fail the second pass's
        // check for an empty panel.
        LevelLoader::activePanel.clear();
        OnlineEventsListsManager::screenNumber = screen;
        Events();
        ASSERT_NE(OnlineEventsListsManager::instance, nullptr);
        EXPECT_EQ(LevelLoader::activePanel,
                  screen == OnlineEventsListsManager::kWinnersScreen ? Strings::POPUP_WINNERS_LIST : "");
        EXPECT_EQ(OnlineEventsListsManager::screenNumber, OnlineEventsListsManager::kLevelScreen)
            << "the next opening shows the levels alone";
    }
}

TEST_F(StyleEvents, ANewPlayerSeesTheTopWithTheSecondLevelLocked) {
    auto& list = Events();
    EXPECT_LT(list.ScrollOffsetY(), 0);  // set at -30, springing back to the top
    EXPECT_FALSE(QLNPlayerState::IsFirstStyleEvent());
    EXPECT_FALSE(Locked(Row(list, 0)));
    EXPECT_TRUE(Locked(Row(list, 1)));
    // Rows count from 0, their labels from 1 with two digits.
    EXPECT_EQ(EventsRow(0)->levelNo->text, "01");
}

TEST_F(StyleEvents, TheOpeningOffsetFollowsTheProgress) {
    struct Case {
        int last, tapped, defaultOpen;
        float offset;
    };
    // The offsets are 10 x 710, 9 x 710 and 2 less than 70 x 710. The second case has a progress
    // of only 3 yet lands at 6390, so there the tapped level and the raised default decide, not
    // the progress.
    const std::vector<Case> cases = {
        {10, 0, 1, 7100},
        {3, 10, 71, 6390},
        {70, 0, 1, 49698},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        ReturningPlayer();
        QLNGameConstants::MultiPlayerLevelsPlayed(c.last);  // every opening starts at the progress
        QLNGameConstants::LAST_PLAYED_LEVEL(c.tapped);
        QLNGameConstants::Default_MP_LevelsUnlocked(c.defaultOpen);
        auto& list = Events();
        // The opening brings the last played level back to the progress: to 3 in the second case,
        // although 10 was tapped.
        EXPECT_EQ(QLNGameConstants::LastPlayedLevelMultiPlayer(), c.last);
        list.AddButtonToContest();  // the offset as set, before the scroll view moves it
        EXPECT_FLOAT_EQ(list.ScrollOffsetY(), c.offset);
        // Put back so that the second case's 71 does not outlive the test. The checks above are
        // EXPECTs, so a failing pass still gets here.
        QLNGameConstants::Default_MP_LevelsUnlocked(1);
    }
}

TEST_F(StyleEvents, AReplayKeepsItsSourceOnlyInTheLevelContext) {
    ReturningPlayer();
    QLNGameConstants::MultiPlayerLevelsPlayed(5);
    auto& list = Events();  // 4..8
    // The range is moved to the start by hand: with a progress of 5, row 2 is an earlier level and
    // was not loaded by the opening.
    list.startVal = 0;
    list.endVal = 5;
    list.LoadEventDetails(-1);  // 0..9
    StyleEventUtility* two = EventsRow(2);
    ASSERT_NE(two, nullptr);
    two->clickedButton();
    EXPECT_EQ(QLN::GameManager::Instance().startLevelEventSource, "level_select_replay");
    EXPECT_EQ(QLNGameConstants::LEVELSTARTSOURCE, "level_select");
    // Row 2 is level 3: this value counts from 1, EventCount below from 0.
    EXPECT_EQ(QLNGameConstants::LAST_PLAYED_LEVEL(), 3);
    EXPECT_EQ(GameDatas::instance->EventCount, "2");
    EXPECT_EQ(GameDatas::instance->MultiPlayerEventID, two->levelID);
    EXPECT_NE(QLN::GameManager::OnLevelAssetsReady, nullptr);
}

// Both ways into a style event draw the bot opponent's look before the level starts: the
// row's tap and the oops panel's play.
TEST_F(StyleEvents, StartingALevelDrawsTheOpponentsLook) {
    const struct {
        const char* way;
        bool oopsPanel;
    } cases[] = {{"row tap", false}, {"oops panel play", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // A level start fills both of these, so leftovers from the first way could hide that the
        // second one started nothing.
        GameDatas::instance->BotLook.clear();
        QLN::GameManager::OnLevelAssetsReady = nullptr;
        auto& list = Events();
        int eventId = 0;
        if (c.oopsPanel) {
            list.OpenLastPlayedLevel();
            // No row is tapped here, so the expected id is looked up in the level order at the
            // current progress.
            eventId =
                GameDataManager::GetLevelOrder(GameMode::Multiplayer, QLNGameConstants::MultiPlayerLevelsPlayed());
        } else {
            StyleEventUtility* first = EventsRow(0);
            ASSERT_NE(first, nullptr);
            first->clickedButton();
            eventId = first->levelID;
        }
        EXPECT_NE(QLN::GameManager::OnLevelAssetsReady, nullptr);
        EXPECT_EQ(GameDatas::instance->MultiPlayerEventID, eventId);
        const auto looks = GameDataManager::EventsContest(GameMode::Multiplayer).BestScoreList(eventId, 1);
        ASSERT_FALSE(looks.empty());  // the level has opponent looks
        // An ASSERT, since front() below needs an element.
        ASSERT_EQ(GameDatas::instance->BotLook.size(), 1u);
        std::vector<std::string> drawn;
        for (const Table& t : GameDatas::instance->BotLook.front()) drawn.push_back(t.label);
        EXPECT_FALSE(drawn.empty());
        // The drawn look is one of the event's, each label once.
        bool fromTheEvent = false;
        // A listed look may repeat an id, so repeats are dropped and the first occurrence kept:
        // {a, b, a} becomes {a, b}. The vectors are then compared whole, so the order of the
        // labels counts too.
        for (const auto& look : looks) {
            std::vector<std::string> once;
            for (const std::string& id : look)
                if (std::find(once.begin(), once.end(), id) == once.end()) once.push_back(id);
            fromTheEvent = fromTheEvent || once == drawn;
        }
        EXPECT_TRUE(fromTheEvent);
    }
}

TEST_F(StyleEvents, WithinTheGracePlaysButOfflineTheLevelWaitsForAConnection) {
    NetworkStatus::SetOverrideForTests(0);
    Events();
    EventsRow(0)->clickedButton();
    // A tap that starts a level sets this callback, as the tests above show. Still null, it tells
    // that the start was held back.
    EXPECT_EQ(QLN::GameManager::OnLevelAssetsReady, nullptr);
    EXPECT_EQ(LevelLoader::activePanel2, Strings::POPUP_NO_INTERNET_PANEL);
}

}  // namespace
