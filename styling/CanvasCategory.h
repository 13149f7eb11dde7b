#pragma once
// A lower tab of the styling screen: the shop or the theme's wardrobe of the selected
// category, with its label and icon.
#include <string>

#include "core/GameVariables.h"
#include "engine/Component.h"

class InGameScript;
namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

class CanvasCategory : public engine::Component {
public:
    engine::Button* button = nullptr;
    engine::Image* background = nullptr;
    std::string selectedSprite = "tab_on", unSelectedSprite = "tab_off";
    engine::Label* myText = nullptr;
    engine::GameObject* itemsTextContainer = nullptr;
    engine::Image *canvasIcon = nullptr, *ownedIcon = nullptr;
    MyGame::SubCategory myCat = MyGame::SubCategory::Shop;
    MyGame::Category canvasCat = MyGame::Category::Dress;
    InGameScript* parentScript = nullptr;

    // The label key and which icon shows, by label word ("ITEMS", "CLOSET", ...); false for another word.
    struct LabelChoice {
        std::string key;
        bool showsCanvasIcon;
    };
    static bool ChooseLabel(const std::string& word, MyGame::Category cat, LabelChoice& out);

    void initObject(const std::string& text, MyGame::Category cat, MyGame::SubCategory tab, InGameScript* ing);
    void clickedButton();
    void OnDestroy() override;
    void setSelected(bool active);
    MyGame::SubCategory getMe() const { return myCat; }
};
