#pragma once
// A self-contained level list of the current game mode: its own scroll component, a pool
// of 15 display-only rows bound a window at a time (5, then 10), paged by swipes near the
// window's ends. No scene opens it yet; it runs in whichever scene holds it.
#include <array>
#include <functional>
#include <string>

#include "core/GameVariables.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "events/EventsHeaderReference.h"

namespace engine {
class GameObject;
class Image;
class Label;
class ScrollView;
}  // namespace engine

class EventsLevelUIPrefab : public engine::Behaviour {
public:
    int id = 0;
    int levelId = 0;
    engine::Label *m_levelNoText = nullptr, *m_eventNameText = nullptr, *m_eventDescriptionText = nullptr,
                  *m_scoreText = nullptr;
    engine::Image* m_eventHeaderImage = nullptr;
    engine::GameObject *m_lockedPanel = nullptr, *m_tickImage = nullptr, *m_scorePanel = nullptr;
    // The label keys the row set (the texts of the current language follow them).
    std::string nameKey, descriptionKey;

    void InitLevelDetails(int level);
    // Open in the current mode: completed-or-next, default-open, or scored.
    bool IsActive() const;
};

class ScrollContentHandler : public engine::Behaviour {
public:
    static constexpr int kPoolSize = 15;
    engine::ScrollView* m_scrollRect = nullptr;
    engine::GameObject* content = nullptr;
    int m_columnCount = 1;
    std::array<engine::GameObject*, kPoolSize> m_poolObjects{};
    float itemHeight = 0, itemWidth = 0;

    float Content_Height() const { return itemHeight; }
    float Content_Width() const { return itemWidth; }
    engine::Vec2 ContentAnchoredPosition() const;

    // 15 inactive rows made by the row template.
    void InitPoolObject(const std::function<engine::GameObject&(engine::GameObject&, int)>& rowTemplate);
    // Row size from the template; content sized for startIndex..endIndex-1, at the top.
    void ExpandContainer(engine::Vec2 rowSize, int startIndex, int endIndex);
    // Scrolls to the top (toFirst) or to item itemIndex.
    void AutoScrollToItem(int itemIndex, bool toFirst);
    engine::Routine LoadEventsLevels(int startIndex, int endIndex);
};

class EventsListScreen : public engine::Behaviour {
public:
    static inline EventsListScreen* Instance = nullptr;
    EventsHeaderReference eventsHeaderReference;
    std::function<engine::GameObject&(engine::GameObject&, int)> m_eventsLevelUIPrefab;
    engine::Vec2 rowSize{1080, 700};
    ScrollContentHandler* m_scrollContentHandler = nullptr;
    int m_startValue = 0, m_endValue = 0;
    engine::Vec2 startPosition{}, currentYPos{}, previousYPos{};
    float swipe = 0;
    bool isLevelLoading = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LoadEventDetails(int index);
    void LoadNext() { LoadEventDetails(1); }
    void LoadPrev() { LoadEventDetails(-1); }
    void DoUpdate();
    void OnClickBack();

    static MyGame::GameMode Mode();
};
