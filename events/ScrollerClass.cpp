/*
 * Sizes the scroll content of a level list and fills one window of it with pooled rows.
 * expandContainer sets the full height, and handleStyleDiaryPage then runs loadStyleDiaryLevel,
 * which binds each row through the list manager and positions it with PlaceRow. The content must
 * be sized first, because PlaceRow measures from the content's current height. Both take the pitch
 * from RowPitch, so the game mode must not change between them.
 */
#include "events/ScrollerClass.h"

#include <algorithm>
#include <cctype>

#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "events/OEventsListsManager.h"
#include "events/SpecialEventsListManager.h"
#include "ui/Devices.h"

namespace {
// tolower is undefined for negative values, hence the unsigned char parameter.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

// Line r counts from 1, so a row's top edge is one pitch above the computed bottom. With one
// column, H 14200 and pitch 710, row 15 of a window starting at 15 has r 1: bottom is 7100 - 710 -
// 10650 = -4260 and its centre is -3905. Its top, -3550, lies 15 pitches below the content's top.
void list_layout::PlaceRow(engine::GameObject& row, engine::GameObject& content, int i, int r, int startIndex, int c,
                           float a) {
    const float W = content.Rect().Size().x;
    const float H = content.Rect().Size().y;
    const float left = -W / 2 + (W / static_cast<float>(c)) * static_cast<float>(i % c);
    const float bottom = H / 2 - a * static_cast<float>(r) - a * static_cast<float>(startIndex);
    auto& rt = row.Rect();
    rt.SetAnchor({0.5f, 0.5f});
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = {W / static_cast<float>(c), a};
    rt.anchoredPosition = {left + W / (2.0f * static_cast<float>(c)), bottom + a / 2};
}

namespace {
bool SpecialEventMode() {
    return GameDatas::instance && GameDatas::instance->gameMode == MyGame::GameMode::SpecialEvents;
}
}  // namespace

float ScrollerClass::RowPitch() {
    return SpecialEventMode() ? static_cast<float>(SpecialEventsListManager::ButtonHeight) : CONTENT_HEIGHT;
}

void ScrollerClass::expandContainer(engine::GameObject& contentHolder, engine::GameObject* eventHeaderPrefab,
                                    int startIndex, int endIndex) {
    rowRectTransform = eventHeaderPrefab ? &eventHeaderPrefab->Rect() : nullptr;
    containerRectTransform = &contentHolder.Rect();
    // A window whose end lies before its start counts as empty instead of giving a negative
    // height.
    float h = RowPitch() * static_cast<float>(std::max(0, endIndex - startIndex));
    // The special-event list ends with room below its last row.
    if (SpecialEventMode()) h += Devices::IsIPhoneX() ? 40 + 175 : Devices::IsPhone() ? 240 + 100 : 700 + 100;
    containerRectTransform->sizeDelta.y = h;
}

void ScrollerClass::handleStyleDiaryPage(engine::GameObject& contentHolder, engine::GameObject* /*eventHeaderPrefab*/,
                                         int startIndex, int endIndex) {
    StartRoutine(loadStyleDiaryLevel(contentHolder, startIndex, endIndex));
}

std::string ScrollerClass::ThemeTagOf(int index, int eventId) const {
    if (!m_LevelData) return {};
    const auto& list = m_LevelData->eventData();
    // The position decides first: with 40 entries, index 12 takes entry 12 whatever the event id,
    // and index 40 falls through to the search by id.
    if (index >= 0 && static_cast<size_t>(index) < list.size()) return Lower(list[static_cast<size_t>(index)].type);
    // A catalogue shorter than the level count: the row's own event names its theme.
    for (const EventData& e : list)
        if (e.id == eventId) return Lower(e.type);
    return {};
}

engine::Routine ScrollerClass::loadStyleDiaryLevel(engine::GameObject& contentHolder, int startIndex, int endIndex) {
    // The list of this screen (the current mode's list when the layout stands apart).
    OEventsListsManager* list = gameObject().GetComponent<OEventsListsManager>();
    if (!list) list = OEventsListsManager::ListOfCurrentMode();
    if (list) {
        // At least one column, as the count is used as a divisor here and in PlaceRow.
        const int c = std::max(1, columnCount);
        const float a = RowPitch();
        int r = 0;
        for (int i = startIndex; i < endIndex; ++i) {
            // A new line begins at each multiple of the column count: with two columns, rows 0 and
            // 1 get r 1, rows 2 and 3 get r 2.
            if (i % c == 0) ++r;
            // Level 17 uses slot 2 of the 15. A window longer than the pool would bind a slot
            // twice, and the later level would keep it.
            engine::GameObject* row = list->PrefabPool[static_cast<size_t>(i % OEventsListsManager::kPoolSize)];
            if (!row) continue;
            row->SetActive(true);
            if (row->Parent() != &contentHolder) row->SetParent(&contentHolder);
            list->BindRow(*row, i);
            if (auto* button = row->GetComponentInChildren<engine::Button>(true))
                button->gameObject().name = std::to_string(i);
            list_layout::PlaceRow(*row, contentHolder, i, r, startIndex, c, a);
        }
    }
    // The rows are all in place before this wait; it only lets the routine end a frame later.
    co_await engine::WaitFrames(1);
}
