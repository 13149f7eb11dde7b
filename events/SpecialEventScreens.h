#pragma once
// The two screens of the special-event mode.
//  - "SpecialEvents": the event-set screen, one card per event of the loaded set (title,
//    banner, model, stars and levels progress, play or replay, the completed tick) and a
//    closing card once every event's super prize is claimed. A card enters its event.
//  - "specialEventsLists": the level list of the selected event, the shared level list in
//    special-event mode (rows of 440 units, levels opening one after the other), with the
//    star header (SpecialEventProgressHandler) above it, the how-to-play popup, play next
//    and the way back to the event-set screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "events/OEventsListsManager.h"
#include "ui/ScreenPresence.h"

namespace engine { class GameObject; class Image; class Label; class Scene; }
class SpecialEvent;
struct EventInfo;
class TextLocalize;

// One card of the event-set screen.
class SpecialEventUI : public engine::Behaviour {
public:
    static constexpr const char* kTitleSuffix = "_specialevents";
    // Levels shown for an event whose levels data is not loaded yet.
    static constexpr int kLevelsWithoutData = 3;

    int selectedIndex = 0;
    const SpecialEvent* specialEvent = nullptr;
    bool isCompleted = false;

    engine::Label* title = nullptr;
    engine::Image* specialEventModel = nullptr;
    engine::Image* specialEventBg = nullptr;
    engine::GameObject *playButtonTextUI = nullptr, *ReplayButtonTextUI = nullptr;
    engine::GameObject* sliderObject = nullptr;
    // The stars towards the super prize (0..1) and the levels played (0..1).
    engine::Image* starsFill = nullptr;
    engine::Image* FillImage = nullptr;
    engine::GameObject* tickImage = nullptr;
    engine::Label* levelNumberText = nullptr;
    engine::Color incompleteColor{0.94f, 0.38f, 0.57f, 1};
    engine::Color completeColor{0.30f, 0.71f, 0.67f, 1};
    float sliderValue = 0.0f;

    void setData(int index, const SpecialEvent& event);
    void EnableUI();
    void inOnClickButton();

private:
    void BindTitle();
};

class SpecialEventsListUIHandler : public engine::Behaviour {
public:
    static inline SpecialEventsListUIHandler* instance = nullptr;
    static SpecialEventsListUIHandler* Instance() { return instance; }
    static constexpr const char* kBackSource = "specialEventsSelectUI";

    std::function<engine::GameObject&(engine::GameObject& parent, int index)> specialEventUiPrefab;
    std::function<engine::GameObject&(engine::GameObject& parent)> instaPrefab;
    engine::GameObject* parent = nullptr;
    engine::GameObject* instaObjectRef = nullptr;
    std::vector<SpecialEventUI*> eventsList;
    bool allEvnetsCompleted = true;

    void Awake() override;
    void OnEnable() override;
    // A set that arrives after the screen opened gets its cards then.
    void Update() override;
    void OnDestroy() override;
    // Leaves for the main menu (the device back key and the on-screen back button).
    void OnBackPressed(bool deviceBack);

private:
    void BuildCards();
    bool m_built = false;
    ScreenPresence::Registration m_presence;
};

// The level button of one row of an event's level list.
class SpecialEventLevelUtility : public engine::Behaviour {
public:
    static constexpr const char* kErrorPrefix = "QLN_ERROR SpecialeventUtility.clickedButton() Exception: ";
    int id = 0, levelID = 0;
    engine::Image* mySprite = nullptr;
    engine::Label *levelNo = nullptr, *txtEvent = nullptr, *txtDescription = nullptr, *txtScore = nullptr,
                  *m_TagText = nullptr;
    std::string m_TagName;
    engine::GameObject *levelCompletedImage = nullptr, *inActivePanel = nullptr, *scorePatch = nullptr,
                       *letsPlay = nullptr, *m_tapToStyle = nullptr;
    EventInfo* m_eventInfo = nullptr;

    void initObject(int index, const std::string& tag);
    // Open: every played level and the next one.
    bool isActive() const;
    void clickedButton();
    engine::RectTransform* getScorePatchRectTransform() const;
};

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

    engine::GameObject *m_prevButton = nullptr, *levelDropDown = nullptr, *startButton = nullptr,
                       *backButton = nullptr;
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

void BuildSpecialEventsScene(engine::Scene& scene);
void BuildSpecialEventsListsScene(engine::Scene& scene);
