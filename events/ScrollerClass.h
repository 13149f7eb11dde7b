#pragma once
// The layout of a level list: sizes the scroll content once for every level of the mode
// and places the rows of one window at their absolute place in it. Level index i always
// uses pool slot i mod 15 of the current mode's list.
#include <string>

#include "core/EventData.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace list_layout {
// Places row i (on line r of the window starting at startIndex, c columns, pitch a) at
// its absolute place in content, with edges relative to the content's centre: left
// -W/2 + (W/c)(i mod c), bottom H/2 - a r - a startIndex, one pitch high.
void PlaceRow(engine::GameObject& row, engine::GameObject& content, int i, int r, int startIndex, int c, float a);
}  // namespace list_layout

class ScrollerClass : public engine::Behaviour {
public:
    // The row pitch of the single-player and multiplayer lists.
    static constexpr float CONTENT_HEIGHT = 710;

    // The event catalogue of the screen's mode (entry i gives row i's theme tag).
    const EventsContestDataObject* m_LevelData = nullptr;
    engine::RectTransform* rowRectTransform = nullptr;
    engine::RectTransform* containerRectTransform = nullptr;
    int columnCount = 1;

    // Sizes the content for the levels startIndex..endIndex-1 (its top at the scroll
    // origin, the offset kept).
    void expandContainer(engine::GameObject& contentHolder, engine::GameObject* eventHeaderPrefab, int startIndex,
                         int endIndex);
    // Binds and places the rows of the window startIndex..endIndex-1; done within this call.
    void handleStyleDiaryPage(engine::GameObject& contentHolder, engine::GameObject* eventHeaderPrefab, int startIndex,
                              int endIndex);
    // The lower-case theme type of catalogue entry index; the event's own type when the
    // catalogue has fewer entries than levels; "" when neither is known.
    std::string ThemeTagOf(int index, int eventId) const;
    // The row pitch of the current mode.
    static float RowPitch();

private:
    engine::Routine loadStyleDiaryLevel(engine::GameObject& contentHolder, int startIndex, int endIndex);
};
