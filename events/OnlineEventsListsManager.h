#pragma once
// The style events: the list of the multiplayer levels (scene "OnlineEventsLists").
// Opening it always puts the game into multiplayer mode.
#include "events/OEventsListsManager.h"

class EventsContestDataObject;

class OnlineEventsListsManager : public OEventsListsManager {
public:
    static inline OnlineEventsListsManager* instance = nullptr;
    // Which view the caller asked for: the level list (1), or the winners list (3) over it.
    static constexpr int kLevelScreen = 1, kWinnersScreen = 3;
    static inline int screenNumber = kLevelScreen;
    // True at start-up and again after a multiplayer result screen's home action; this list
    // never clears it, so every opening starts at the player's progress.
    static inline bool FirstTimeOpening = true;

    engine::GameObject* onlinePlayPanel = nullptr;
    engine::GameObject* levelDropDown = nullptr;
    engine::GameObject* startButton = nullptr;
    const EventsContestDataObject* m_LevelData = nullptr;

    engine::GameObject* GetLoadingPatch() const { return loadingPatchGameObject; }

    MyGame::GameMode Mode() const override { return MyGame::GameMode::Multiplayer; }
    void BindRow(engine::GameObject& row, int index) override;

    void Awake() override;
    void OnDestroy() override;
    void AddButtonToContest() override;
    // The oops panel's play: level MultiPlayerLevelsPlayed, online only.
    void OpenLastPlayedLevel() override;
    std::shared_ptr<engine::Sprite> GetEventHeader(int levelID, MyGame::GameMode gameMode) override;

    // Opens the list whatever the number.
    void DisplayScreen(int num);
    // Multiplayer mode, the list panel shown, the list built.
    void OnLineEvents();

protected:
    ScreenClass PresenceClass() const override { return ScreenClass::OnlineEventsListsManager; }
    void DeviceBack() override { Back(); }
};
