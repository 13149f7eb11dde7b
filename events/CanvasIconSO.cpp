/*
 * Picks the art name of a category's icon from the category and the theme. TabIcon joins the two
 * halves: CurrentSubCategory finds the theme from the game mode and the selected event, and
 * GetIcon turns it into a name. The theme is looked up again on each call, so SelectedEventID must
 * be set before icons are asked for.
 */
#include "events/CanvasIconSO.h"

#include "core/EventData.h"
#include "core/GameDataManager.h"
#include "core/GameManager.h"
#include "core/QLNPlayerState.h"
#include "events/SpecialEventHandler.h"

using MyGame::Category;
using MyGame::SubCategory;

std::string CanvasIconSO::GetIcon(Category category, SubCategory subCategory) {
    const bool casual = subCategory == SubCategory::Casualglobal;
    switch (category) {
        case Category::Dress: return casual ? "icon_cat_dress1" : "icon_cat_dress";
        case Category::Accessory: return casual ? "icon_cat_accessory1" : "icon_cat_accessory";
        case Category::Beach: return "icon_cat_dress1";  // swimwear: the beach dress
        case Category::Top:
        case Category::Bottom:
        case Category::Shoes:
        case Category::Bag:
        case Category::Hair:
        case Category::Jewellery:
        case Category::Prop:
        case Category::Eyes:
        case Category::Lips:
        case Category::BG:
        // The name is built from the category's own name, so the UI art must exist under exactly
        // that text.
        case Category::Skintone: return "icon_cat_" + MyGame::GameVariables::GetCategoryName(category);
        default: return "icon_cat_dress";
    }
}

SubCategory CanvasIconSO::CurrentSubCategory() {
    const int id = QLNPlayerState::SelectedEventID;
    const MyGame::GameMode mode = QLN::GameManager::CurrentGameMode();
    if (mode == MyGame::GameMode::SpecialEvents)
        return SpecialEventHandler::instance ? SpecialEventHandler::instance->getSubCategory(id) : SubCategory::Festive;
    // Other modes get Festive, which GetIcon maps to the plain icons, so the catalogue is asked
    // for these two modes alone.
    if (mode != MyGame::GameMode::SinglePlayer && mode != MyGame::GameMode::Multiplayer) return SubCategory::Festive;
    return GameDataManager::EventsContest(mode).SubCategory(id);
}

std::string CanvasIconSO::TabIcon(Category category) { return GetIcon(category, CurrentSubCategory()); }
