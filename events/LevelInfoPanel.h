#pragma once
// The brief of a level: the event's header picture, name, description, tag and two-digit
// level number, the icons of the level's mandatory categories with their worn status, a
// hand hint on first play and, in bot matches, the time left. Shown before a lone level
// starts (the level info popup) and from the styling screen's tip button.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventInfo.h"
#include "core/GameVariables.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
class Label;
class GridLayoutGroup;
class Sprite;
}  // namespace engine

// The mandatory-category icon: the category's picture with one status marker.
class ItemPrefab : public engine::Behaviour {
public:
    engine::Image* m_itemIcon = nullptr;
    engine::GameObject* m_tickIcon = nullptr;
    engine::GameObject* m_grayTickIcon = nullptr;
    engine::GameObject* m_blipIcon = nullptr;
    MyGame::Category m_category = MyGame::Category::None;

    // The UI art of a category's icon on the current level's theme ("icon_cat_dress").
    static std::string IconArt(MyGame::Category category);
    // Builds an icon under parent (its size comes from the grid it sits in).
    static ItemPrefab& Create(engine::GameObject& parent, const std::string& name);
    // The icon of a category, not worn yet (grey tick only).
    void SetItemPrefab(std::shared_ptr<engine::Sprite> itemIconSprite, MyGame::Category category);
    // The incomplete-look popup's form: the green tick when isTick, else the blip.
    void SetItemPrefab(std::shared_ptr<engine::Sprite> itemIconSprite, bool isTick);
    // Tick when the look holds an item in the category; else the grey tick, or the blip once
    // the screen has warned about missing mandatory items (mandatoryState above 0).
    void UpdateIconStatus(const EventInfo* look, int mandatoryState);
};

// What the brief shows of the level, gathered by the popup or the styling screen from the
// mode's event catalogue or the special-event manager.
struct LevelBrief {
    MyGame::GameMode mode = MyGame::GameMode::SinglePlayer;
    int selectedEventId = 0;
    int contestId = 0;
    int levelNumber = 1;
    bool botMatch = false;
    std::vector<std::string> eventCategories;         // lower-case names of the event's categories
    std::string catalogueName, catalogueDescription;  // shown where a text has no translation
    std::string tagText;
    std::shared_ptr<engine::Sprite> header;
    // Special events fill the name and description themselves.
    std::function<void(engine::Label& name, engine::Label& details)> HandleEventsData;

    // The level being played: the mode and ids of the level data, the catalogue's texts and
    // categories of the selected event (special events: the event's name and description;
    // a special event against a bot is for the caller to mark).
    static LevelBrief ForCurrentLevel();
};

class LevelInfoPanel : public engine::Behaviour {
public:
    static constexpr const char* kCloseAnim = "BriefPopCloseAnim";
    static constexpr const char* kTimeLeftKey = "time_left_seconds";
    static constexpr float kCloseSeconds = 0.3f;

    // Grid layout of the icons by their count; false for the counts that keep the layout.
    struct GridLook {
        float topPadding, cellSize, spacingX, spacingY;
    };
    static bool GridLookFor(int icons, GridLook& out);

    // Builds the (hidden) panel under parent.
    static LevelInfoPanel& Create(engine::GameObject& parent);

    LevelBrief brief;
    // The player's look (the level context's) and the screen's mandatory-item state.
    std::function<const EventInfo*()> currentPlayerEvent;
    std::function<int()> mandatoryState;
    // The back key at the level-start brief: to the level list through the pause screen
    // (empty: the panel just hides).
    std::function<void()> ShowLevelSelect;

    engine::GameObject* m_body = nullptr;
    engine::GameObject* m_tipBachPatch = nullptr;
    engine::GameObject* m_startButton = nullptr;
    engine::GameObject* m_coolButton = nullptr;
    engine::Image* event_header_Image = nullptr;
    engine::Label* txtEventName = nullptr;
    engine::Label* txtDetails = nullptr;
    engine::Label* m_TagText = nullptr;
    engine::Label* m_currentLevelNumber = nullptr;
    engine::Label* m_tipPanelTimeDetails = nullptr;
    engine::GameObject* m_timeDatailsLayout = nullptr;
    engine::GameObject* m_mandatoryItemContent = nullptr;
    engine::GridLayoutGroup* m_mandatoryGridLayoutGroup = nullptr;
    std::vector<ItemPrefab*> m_itemPrefabList;
    engine::GameObject* m_ButtonAnimation = nullptr;
    engine::Color m_tempTipBatchColor{1, 1, 1, 1};
    bool isShowingAtLevelStart = false;

    bool IsActive() const;
    void SetEventDetails();
    void ShowTipPanel(bool triggerEvent, bool atStart);
    void HideTipPanel();
    void ShowTimeDescription(int timeRemaining);
    // The styling screen's clock of a bot match: at 0 or less a shown panel hides; otherwise
    // (or while hidden) the time text is set.
    void ForwardTimeRemaining(int timeRemaining);
    void InitTipBatchColor();
    void StartOnlineTimer();
    void SetActiveTipBatch(bool active);
    void Enablehand();
    void IntMandatoryItem();
    void OnClickCloseButton();
    void CloseButtonHandler(const std::string& buttonsource);

private:
    engine::Routine HideRoutine();
    void FillTexts();
    void SetEventName();
    std::string Source() const;
};
