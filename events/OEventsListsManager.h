#pragma once
// The level list screen shared by the game modes: a virtual list whose content is sized
// for every level of the mode while only a window of consecutive levels is bound to rows
// (5 when the screen opens, 10 for every later window), from a pool of 15 rows. A vertical
// swipe that ends near the window's bottom loads the next window, one near its top the
// previous. The base also owns the oops panel ("complete the previous level"), the store,
// profile and back actions and the start of the next unplayed level.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/GameVariables.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "events/EventsHeaderReference.h"
#include "events/PreCachedConfig.h"
#include "ui/ScreenPresence.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollView;
}  // namespace engine
class ScrollerClass;

class OEventsListsManager : public engine::Behaviour {
public:
    static constexpr int kPoolSize = 15;
    // Paging thresholds count in steps of this many units per level.
    static constexpr float kPagingStep = 720;
    static constexpr int kOpeningWindow = 5;
    static constexpr int kLaterWindow = 10;

    // Wiring, set by the scene builder.
    engine::GameObject* loadingPatchGameObject = nullptr;
    ScrollerClass* scroll = nullptr;
    engine::ScrollView* scrollView = nullptr;
    engine::GameObject* contentHolderForEvents = nullptr;
    // Builds one row (the row template) under the given parent.
    std::function<engine::GameObject&(engine::GameObject& parent, int slot)> eventPrefab;
    engine::Image* googlePlayerImage = nullptr;
    engine::GameObject* m_oopsPanel = nullptr;

    std::array<engine::GameObject*, kPoolSize> PrefabPool{};
    EventsHeaderReference m_eventsHeaderReference;
    std::optional<::PreCachedConfig> preCachedConfig;
    engine::RectTransform* scrollContent = nullptr;
    float swipe = 0;
    bool isLevelLoading = false;
    int startVal = 0, endVal = 0;
    std::string eventName;
    int eventNum = 0;
    engine::Vec2 currentYPos{}, previousYPos{}, startPosition{};
    bool pauseScroll = false;
    // The header picture of the level being started (the styling and result screens read it).
    static inline std::shared_ptr<engine::Sprite> mainEventHeaderSprite;

    engine::GameObject* oopsPanel() const { return m_oopsPanel; }
    const ::PreCachedConfig& PreCachedConfig();
    // The open list of the current game mode (style diary, style events), or nullptr.
    static OEventsListsManager* ListOfCurrentMode();

    // The game mode this list shows.
    virtual MyGame::GameMode Mode() const = 0;
    // Binds pool row `row` to level index i (the derived list's level button).
    virtual void BindRow(engine::GameObject& row, int index) = 0;

    // Creation: per-run prompt flags cleared, the pool of 15 inactive rows made.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // First frame: last level's bundles released, screen analytics, first-run step,
    // free-storage warning.
    void Start() override;
    void OnDestroy() override;

    // Per-frame swipe paging (registered with the frame fan-out while enabled).
    virtual void DoUpdate();
    // Computes and lays out a window: 0 the opening window, +1 the next, -1 the previous.
    void LoadEventDetails(int index);
    void LoadNext() { LoadEventDetails(1); }
    void LoadPrev() { LoadEventDetails(-1); }
    // A page button: the next (+1) or previous (-1) window, scrolled into view.
    void ShowPage(int direction);
    // Binds a window around the rows in view when any of them lies outside the bound one, so
    // the part of the list on screen always shows its own levels (a drag or fling past the
    // window's edge, a jump to the top).
    void KeepViewBound();
    // Sizes the content for every level of the mode and lays out the opening window.
    virtual void AddButtonToContest();
    void DisplayOopsPanel();
    // Hides the oops panel and rebuilds the list (the derived list's own offset again).
    void HideOopsPanel();
    bool OopsPanelShowing() const;
    void OpenStore();
    void OpenProfile();
    virtual void Back();
    // Picks the next unplayed level of the mode into the level context (base part).
    virtual void OpenLastPlayedLevel();
    virtual std::shared_ptr<engine::Sprite> GetEventHeader(int levelID, MyGame::GameMode gameMode);
    void ShowPlayerImage();
    void OnSceneLoaded(const std::string& sceneName);

    // The scroll offset: the content's anchored y (larger shows later rows).
    float ScrollOffsetY() const;
    void SetScrollOffsetY(float y);
    void ShowLoadingPatch(bool show);

protected:
    // The next unplayed level's count of the mode (LevelsPlayed / MultiPlayerLevelsPlayed).
    int PlayedCountOfMode() const;
    // The back-key hooks the dispatcher uses for this screen.
    virtual ScreenClass PresenceClass() const = 0;
    virtual void DeviceBack() = 0;
    ScreenPresence::Registration m_presence;

private:
    int m_sceneLoadedHandler = 0;
};
