// A scripted scroll through the whole style diary, by slow drags and by flings: every bound
// row shows its own level in pool slot i mod 15 at its own place, and each window follows
// the one before as the paging rules say (or lies around the rows in view after a fling).
#include <algorithm>

#include "ListsFixture.h"

namespace {

class ScrollThrough : public ListsFixture {
protected:
    // Every level of the window is bound in slot i mod 15, named i, at its absolute place.
    void CheckWindow(OfflineEventsListsManager& list) {
        const float H = list.contentHolderForEvents->Rect().Size().y;
        for (int i = list.startVal; i < list.endVal; ++i) {
            engine::GameObject* row = list.PrefabPool[static_cast<size_t>(i % OEventsListsManager::kPoolSize)];
            ASSERT_EQ(row->name, std::to_string(i));
            ASSERT_TRUE(row->ActiveSelf()) << i;
            ASSERT_EQ(row->GetComponent<EventButtonUtility>()->id, i);
            ASSERT_EQ(row->GetComponent<EventButtonUtility>()->levelNo->text,
                      std::string(i < 9 ? "0" : "") + std::to_string(i + 1));
            ASSERT_FLOAT_EQ(row->Rect().anchoredPosition.y, H / 2 - 710.0f * static_cast<float>(i) - 355.0f) << i;
        }
    }
    // Lets the content come to rest (the paging acts once it has).
    void Settle() {
        float last = -1e9f;
        for (int n = 0; n < 600; ++n) {
            harness.Step();
            const float y = OfflineEventsListsManager::instance->ScrollOffsetY();
            if (std::abs(y - last) < 0.01f) break;
            last = y;
        }
        harness.Step(2);
    }
};

TEST_F(ScrollThrough, DragsAndFlingsPageThroughEveryLevelInTheirOwnSlots) {
    QLNGameConstants::LevelsPlayed(174);  // every row open, so none is locked and all bind alike
    QLNPlayerState::IsFirstStyleDiary(true);
    auto& list = Diary();
    ASSERT_EQ(list.startVal, 0);
    ASSERT_EQ(list.endVal, 5);
    CheckWindow(list);
    int pages = 0, gestures = 0;
    bool fling = false;
    while (list.endVal < 175 && gestures < 400) {
        const int start = list.startVal, end = list.endVal;
        // Upward: a slow drag (no coasting) or a fling (coasting on after the release).
        harness.Drag({540, 500}, {540, 1300}, fling ? 4 : 40);
        fling = !fling;
        ++gestures;
        Settle();
        if (list.startVal != start) {
            ++pages;
            // The next window overlaps the old one by one level; where that leaves rows in
            // view unbound (a fling past its end, a page turned early) the window is laid
            // around the rows in view instead.
            const float y = list.ScrollOffsetY();
            const int firstInView = static_cast<int>(y / 710.0f);
            if (list.startVal != end - 1) {
                ASSERT_LE(list.startVal, firstInView);
            }
            ASSERT_EQ(list.endVal, std::min(list.startVal + 10, 175));
            ASSERT_EQ(QLNGameConstants::SinglePlayerLevelPool, 10);
        }
        CheckWindow(list);
    }
    EXPECT_EQ(list.endVal, 175);
    EXPECT_GE(pages, 17);
    // A downward fling near the window's top loads earlier levels, and the rows it comes to
    // rest on are bound.
    const int start = list.startVal;
    list.SetScrollOffsetY(static_cast<float>(start + 1) * 710);
    Settle();
    harness.Drag({540, 1300}, {540, 900}, 4);
    Settle();
    EXPECT_LT(list.startVal, start);
    EXPECT_LE(list.startVal, static_cast<int>(list.ScrollOffsetY() / 710.0f));
    EXPECT_EQ(list.endVal, std::min(list.startVal + 10, 175));
    CheckWindow(list);
}

}  // namespace
