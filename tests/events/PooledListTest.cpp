// The pooled level list: its opening window and scroll position, its paging threshold from
// the row height, and rows that judge openness by the current mode's own progress.
#include "ListsFixture.h"
#include "engine/ui/Label.h"
#include "events/EventsListScreen.h"
#include "ui/ScreenKit.h"

namespace {

// The row factory handed to the screen. The name given here is a placeholder: a bound row carries
// its level index as its name, which is what RowOf looks for.
engine::GameObject& PooledRow(engine::GameObject& parent, int slot) {
    engine::GameObject& row = parent.CreateChild("Row" + std::to_string(slot));
    auto& ui = row.AddComponent<EventsLevelUIPrefab>();
    ui.m_levelNoText = &ui::Text(row, "No", {0, 0, 200, 100}, "");
    ui.m_lockedPanel = &ui::Place(row, "Locked", {0, 0, 100, 100});
    ui.m_tickImage = &ui::Place(row, "Tick", {0, 0, 100, 100});
    ui.m_scorePanel = &ui::Place(row, "ScorePanel", {0, 0, 100, 100});
    ui.m_scoreText = &ui::Text(row, "Score", {0, 0, 200, 100}, "");
    return row;
}

class PooledList : public ListsFixture {
protected:
    EventsListScreen& Open(GameMode mode) {
        // The mode has to be set before the scene loads, since the screen picks its progress and
        // texts by it while opening.
        GameDatas::instance->gameMode = mode;
        engine::SceneManager::Register("Pooled", [](engine::Scene& s) {
            engine::GameObject& canvas = s.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            engine::GameObject& view = ui::Place(canvas, "View", {0, 0, 1080, 1720});
            engine::GameObject& content = view.CreateChild("Content");
            // With anchor and pivot both at the top centre, the content's anchored y is the
            // scrolled distance itself: 0 at the top and growing as later rows come into view. The
            // offsets in the paging test rely on this.
            content.Rect().SetAnchor({0.5f, 1});
            content.Rect().pivot = {0.5f, 1};
            auto& handler = canvas.AddComponent<ScrollContentHandler>();
            handler.content = &content;
            auto& screen = canvas.AddComponent<EventsListScreen>();
            screen.m_scrollContentHandler = &handler;
            screen.m_eventsLevelUIPrefab = PooledRow;
        });
        LevelLoader::LoadLevel("Pooled", Strings::SCENE_MAIN_MENU);
        harness.Step(3);
        EXPECT_NE(EventsListScreen::Instance, nullptr);
        return *EventsListScreen::Instance;
    }
    // Levels 15 apart share a slot, for example 2 and 17 in slot 2, so the name is compared too.
    // The result is null when the slot holds another level at the moment.
    static EventsLevelUIPrefab* RowOf(int i) {
        auto* h = EventsListScreen::Instance->m_scrollContentHandler;
        engine::GameObject* row = h->m_poolObjects[static_cast<size_t>(i % 15)];
        return row && row->name == std::to_string(i) ? row->GetComponent<EventsLevelUIPrefab>() : nullptr;
    }
};

TEST_F(PooledList, OpensNearTheProgressAndPagesByTheRowHeight) {
    ReturningPlayer();
    QLNGameConstants::LevelsPlayed(175);
    auto& screen = Open(GameMode::SinglePlayer);
    // The end is exclusive: with 175 levels the window holds 172, 173 and 174, and it is cut off
    // at the last level.
    EXPECT_EQ(screen.m_startValue, 172);
    EXPECT_EQ(screen.m_endValue, 175);

    QLNGameConstants::LevelsPlayed(12);
    auto& again = Open(GameMode::SinglePlayer);
    EXPECT_FLOAT_EQ(again.m_scrollContentHandler->ContentAnchoredPosition().y, 12 * 10 + 700 * 12);  // 8,520
    // Next window with m_endValue 16: at (700 + 10) x 12 = 8,520 it pages on, below it not.
    for (const auto& [offset, pages] : {std::pair{8519.0f, false}, {8520.0f, true}}) {
        // Window, offset and swipe are set afresh in each round because a page turn changes them.
        // DoUpdate is then called directly, so no frame can move the content between setting the
        // offset and judging it.
        again.m_startValue = 11;
        again.m_endValue = 16;
        again.m_scrollContentHandler->content->Rect().anchoredPosition.y = offset;
        again.swipe = -100;
        again.DoUpdate();
        // A negative swipe asks for the next window, which begins at the last level of the old
        // one: 16 - 1 = 15.
        EXPECT_EQ(again.m_startValue, pages ? 15 : 11) << offset;
    }
}

TEST_F(PooledList, RowsOfEachModeAreOpenByThatModesOwnProgress) {
    ReturningPlayer();
    QLNGameConstants::LevelsPlayed(0);             // the style diary untouched
    QLNGameConstants::MultiPlayerLevelsPlayed(3);  // three style events completed
    Open(GameMode::Multiplayer);                   // opening window 2..6
    for (int i = 2; i < 7; ++i) {
        ASSERT_NE(RowOf(i), nullptr) << i;
        // Three completed events are indices 0 to 2, so index 3 is the next to play and open, and
        // 4 to 6 are locked. Judged by the untouched diary, rows 2 and 3 would be locked as well.
        EXPECT_EQ(RowOf(i)->IsActive(), i <= 3) << i;
        EXPECT_EQ(RowOf(i)->m_lockedPanel->ActiveSelf(), i > 3) << i;
        // The text key is built from the row's level id and not from its index in the list.
        EXPECT_EQ(RowOf(i)->nameKey, "mp_eventname_" + std::to_string(RowOf(i)->levelId));
    }
}

}  // namespace
