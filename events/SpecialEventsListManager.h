#pragma once
// The level list of the selected event ("specialEventsLists"): the shared level list in
// special-event mode (rows of 440 units, levels opening one after the other), with the star
// header (SpecialEventProgressHandler) above it, the how-to-play popup, play next and the
// way back to the event-set screen.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "events/OEventsListsManager.h"
#include "ui/ScreenPresence.h"

namespace engine {
class GameObject;
}

class SpecialEventsListManager : public OEventsListsManager {
public:
    static inline SpecialEventsListManager* instance = nullptr;
    // The row pitch of the list.
    static inline int ButtonHeight = 440;
    // Rows the list shows at once (at most).
    static constexpr int kRowsOnScreen = 4;
    // The how-to-play popup is due when the list scene has loaded.
    static inline bool showFtue = false;
    static constexpr const char* kBackSource = "special_event_levelselect_screen";

    engine::GameObject *m_prevButton = nullptr, *levelDropDown = nullptr, *startButton = nullptr, *backButton = nullptr;
    engine::GameObject* replayLevelsPatch = nullptr;
    // The play-next button (hidden once every level is played).
    engine::GameObject* playNextButton = nullptr;
    engine::GameObject* starBarPos = nullptr;
    // Stars of the last play still to fly into the header.
    int inGameScore = 0;
    engine::Color levelSelectBgColor{};
    // Stars flown in by the last AddStars (the fly-in is drawn by the header).
    int starsFlying = 0;
    engine::Vec2 starsFrom{};

    engine::GameObject* GetLoadingPatch() const { return loadingPatchGameObject; }
    engine::GameObject* prevButton() const { return m_prevButton; }
    int GetLevel() const { return 0; }

    MyGame::GameMode Mode() const override { return MyGame::GameMode::SpecialEvents; }
    void BindRow(engine::GameObject& row, int index) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // A list opened before its event's levels were loaded asks for them and shows its rows
    // once they are in.
    void Update() override;
    bool WaitingForLevels() const { return m_waitingForLevels; }
    void SpecialEvents();
    // Base first; then the offset of the last played level (the one just played while its
    // stars are still pending).
    void AddButtonToContest() override;
    void Back() override;
    void OpenLastPlayedLevel() override;
    std::shared_ptr<engine::Sprite> GetEventHeader(int levelID, MyGame::GameMode gameMode) override;
    void HandleBackButton();

    // The header's scroll and star operations.
    void rePosition();
    void scrollToPos(float seconds);
    void AddStars(float seconds, int count);
    engine::Rect getInitialPosition(int levelIndex) const;
    void expandContainerAfterComplete();

    void openInfoPopup();
    void onScrollstop() { currentYPos.y = ScrollOffsetY(); }
    void showEvents(int direction) { LoadEventDetails(direction); }
    void SceneLoaded(const std::string& sceneName);

    // The current event's last played level and the mode's level count.
    int LastPlayed() const;

protected:
    ScreenClass PresenceClass() const override { return ScreenClass::SpecialEventsListManager; }
    void DeviceBack() override { HandleBackButton(); }

private:
    engine::Routine ScrollTo(float seconds);
    int m_sceneLoaded = 0;
    bool m_waitingForLevels = false, m_levelsAsked = false;
};
