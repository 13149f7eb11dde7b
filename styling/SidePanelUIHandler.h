#pragma once
// The side panel of the styling screen: the level's categories as tiles in two columns
// (make-up: Hair, Eyes, Lips, Skintone; dress-up: the rest), one shown at a time, with
// locked tiles for categories later single-player levels unlock, the mandatory markers
// and a lock on the column toggle while make-up is not available yet.
#include <functional>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "engine/Component.h"

class CanvasOptions;
class CanvasUnlockData;
namespace engine {
class Button;
class GameObject;
}  // namespace engine

// One column: owns its tiles, reused by id.
class SidePanelLayoutHandler : public engine::Component {
public:
    std::vector<CanvasOptions*> m_canvasOptionsList;
    // The last tile with that id, or a new one from the template as the last child.
    CanvasOptions& GetSidePanelObject(int index, const std::function<CanvasOptions&(engine::GameObject&)>& prefab);
    void HandleMandatoryItem(MyGame::Category category, bool show, int level, int state);
    void HandleNonMandatoryItem(MyGame::Category category, int index);
    void SetAllUnselected();
    // Column height: paddings + preferred heights + spacing * 0.5 * (count - 1).
    static float ColumnHeight(float paddingTop, float paddingBottom, const std::vector<float>& preferredHeights,
                              float spacing);

    // How count tiles of a side fit a column of that height: the gap between them (down to
    // kMinGap) and, when even that is too tall, a scale below 1 for every tile.
    static constexpr float kGap = 16, kMinGap = 4;
    struct Fit {
        float gap = kGap;
        float scale = 1;
    };
    static Fit FitTiles(int count, float tileSide, float columnHeight);
    // Keeps the shown tiles inside the column (the wardrobe below never covers one).
    void LateUpdate() override;

private:
    Fit m_applied{-1, -1};
    int m_appliedCount = -1;
};

class SidePanelUIHandler : public engine::Component {
public:
    static constexpr const char* kTag = "[SidePanelUIHandler:] ";
    // Tile templates (set by the scene builder): a normal and a locked tile under a column.
    std::function<CanvasOptions&(engine::GameObject&column)> m_sideButtonPrefab, m_sideButtonPrefabLocked;
    engine::GameObject *m_sidePanelDressup = nullptr, *m_sidePanelMakeup = nullptr;
    SidePanelLayoutHandler *m_sidePanelUIHandlerDressup = nullptr, *m_sidePanelUIHandlerMakeup = nullptr;
    engine::GameObject* m_makeUpButton = nullptr;
    engine::Button* mainBtn_Toggle = nullptr;
    engine::GameObject *m_makeupTag = nullptr, *m_dressupTag = nullptr;
    engine::GameObject *m_manItemSelected = nullptr, *m_manItemNotSelected = nullptr, *m_glowImage = nullptr;
    engine::GameObject* MakeUPlocked = nullptr;

    // The level's categories, the unlock table and whether the level is single player
    // (the styling screen's by default; tests set them).
    std::vector<MyGame::Category> categories;
    const CanvasUnlockData* unlockData = nullptr;
    bool singlePlayerLevel = true;
    int levelNumber = 1;
    bool makeupOpen = false;

    void Awake() override;
    void OnDestroy() override;

    void InitSidePanel();
    void InitSidePanelToggle();
    void OpenSelectedCanvas(MyGame::Category category);
    void CanEnableMakeupButton(bool isEnable);
    void InitMandatoryItemIcon(bool canRefresh, int state);
    CanvasOptions& AddSideItem(MyGame::Category cat, int id);
    CanvasOptions& AddLockedSideItem(MyGame::Category cat, int id);
    bool hasMakeUpCanvasRequirement() const;
    static bool isMakeUpCategory(MyGame::Category cat);
    // The make-up lock shows (and the toggle cannot be used).
    bool MakeupLocked() const;
    // Every tile built, both columns.
    std::vector<CanvasOptions*> AllTiles() const;

private:
    void InitPanelObject();
    int m_subscription = 0;
    bool m_makeupLocked = false;
};
