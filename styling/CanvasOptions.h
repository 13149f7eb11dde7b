#pragma once
// A side tile of the styling screen: one item category of the level (or, locked, one
// that a later level unlocks), with its icon, selected state and mandatory markers.
#include <string>

#include "core/GameVariables.h"
#include "engine/Component.h"

class InGameScript;
namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

class CanvasOptions : public engine::Component {
public:
    engine::Image* background = nullptr;
    std::string selectedSprite = "tab_on", unSelectedSprite = "tab_off";
    engine::Image *selIcon = nullptr, *unSIcon = nullptr;
    engine::GameObject *manItemSelected = nullptr, *manItemNotSelected = nullptr, *m_glowImage = nullptr;
    engine::GameObject* unlockUi = nullptr;  // present on locked tiles only
    int id = 0;
    MyGame::Category myCat = MyGame::Category::Dress;
    engine::Button* button = nullptr;
    bool isSelected = false;

    bool IsLocked() const { return unlockUi != nullptr; }
    // The category's icon art name on the current level's theme ("icon_cat_dress").
    static std::string IconArt(MyGame::Category category);

    void InitObject(MyGame::Category cat, int index);
    void clickedButton();
    void OnDestroy() override;
    void setSelected(bool b);
    void InitMandatoryItemIcon(bool show, int index, int state);
    void InitNonMandatoryItemICon(int index);
    MyGame::Category getMe() const { return myCat; }
};
