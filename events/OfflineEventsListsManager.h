#pragma once
// The style diary: the list of the single-player levels (scene "OfflineEventsLists"),
// with its page buttons and the first-run tutorial on the next level's row.
#include "events/OEventsListsManager.h"

namespace engine {
class RectTransform;
}
class EventsContestDataObject;

class OfflineEventsListsManager : public OEventsListsManager {
public:
    static inline OfflineEventsListsManager* instance = nullptr;
    // True at start-up and again after a single-player result screen's home action: the
    // next opening starts at the player's progress.
    static inline bool FirstTimeOpening = true;

    engine::GameObject* m_prevButton = nullptr;
    engine::GameObject* levelDropDown = nullptr;
    engine::GameObject* startButton = nullptr;
    engine::GameObject* backButton = nullptr;
    const EventsContestDataObject* m_LevelData = nullptr;
    engine::GameObject* m_TutorualPanel = nullptr;

    engine::GameObject* GetLoadingPatch() const { return loadingPatchGameObject; }
    engine::GameObject* prevButton() const { return m_prevButton; }
    engine::GameObject* TutorualPanel() const { return m_TutorualPanel; }

    MyGame::GameMode Mode() const override { return MyGame::GameMode::SinglePlayer; }
    void BindRow(engine::GameObject& row, int index) override;

    void Awake() override;
    void OnDestroy() override;
    // Rebuild: a player past the last level starts again at the top; then the offset of
    // the last level opened (the top on the first visit).
    void AddButtonToContest() override;
    void Back() override;
    // The oops panel's play: the next unplayed level, under the grace-play rule.
    void OpenLastPlayedLevel() override;
    std::shared_ptr<engine::Sprite> GetEventHeader(int levelID, MyGame::GameMode gameMode) override;

    // The scroll view moved: remember the offset (swipe paging waits until it rests).
    void onScrollstop();
    void showEvents(int direction) { LoadEventDetails(direction); }
    // The first-run tutorial on one row: paging stops, the row is lifted above the dimmer.
    void TutorialFunc(engine::RectTransform& row);
    // The on-screen back button is hidden until the first-run flow has begun.
    void ftue_fuc();

protected:
    ScreenClass PresenceClass() const override { return ScreenClass::OfflineEventsListsManager; }
    void DeviceBack() override { Back(); }

private:
    engine::Routine LiftRow(engine::GameObject* row);
};

// The page buttons of the style diary.
class HandleOfflinePage : public engine::Behaviour {
public:
    engine::GameObject* nextButton = nullptr;
    engine::GameObject* previousButton = nullptr;
    // The next (1) or previous (-1) window of the open style diary.
    void showEvents(int direction);
    void hideOopsPanel();
};
