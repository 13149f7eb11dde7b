#pragma once
// The category icons of the styling tabs and of every grid that shows a level's categories
// (brief, opponent search, score card, incomplete-look popup). The casual theme has its own
// dress and accessory icons; every other theme the plain ones.
#include <string>

#include "core/GameVariables.h"

class CanvasIconSO {
public:
    // The UI art name of the icon for a category on a theme ("icon_cat_dress"); a value
    // outside the categories gives the dress's.
    static std::string GetIcon(MyGame::Category category, MyGame::SubCategory subCategory);
    // The theme of the level being played: the special event's for a special-event level,
    // else the catalogue's of the mode for the selected event.
    static MyGame::SubCategory CurrentSubCategory();
    // GetIcon on the current level's theme.
    static std::string TabIcon(MyGame::Category category);
};
