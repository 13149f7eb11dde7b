/*
 * Handles one category tile at the side of the styling screen: a click either opens the unlock
 * bubble or selects the tile and passes its category to the screen. The selected tile is kept in a
 * static pointer shared by the tiles, so choosing one unselects the other. The chosen category is
 * also published through GameDatas before the screen reacts to the click.
 */
#include "styling/CanvasOptions.h"

#include <algorithm>
#include <exception>

#include "analytics/QLNFireBaseEvents.h"
#include "styling/CanvasUnlockUI.h"
#include "core/EventInfo.h"
#include "events/CanvasIconSO.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "styling/InGameScript.h"
#include "ui/ScreenKit.h"

using MyGame::Category;

namespace {
CanvasOptions* g_selectedTile = nullptr;
// Static because GameDatas keeps its address after the click returns; each selection overwrites
// the same object.
GameDatas::SideCanvas g_sideCanvas;
}  // namespace

std::string CanvasOptions::IconArt(Category category) { return CanvasIconSO::TabIcon(category); }

void CanvasOptions::InitObject(Category cat, int index) {
    id = index;
    myCat = cat;
    const auto icon = ui::UiSprite(IconArt(cat));
    if (selIcon) selIcon->sprite = icon;
    if (unSIcon) unSIcon->sprite = icon;
    if (m_glowImage) {
        // Starts from off and turns on if a name in the mandatory list maps to this category, so
        // initialising a tile again for another category leaves no old glow.
        m_glowImage->SetActive(false);
        for (const auto& name : QLNGameConstants::GetMandatoryItemList())
            if (MyGame::GameVariables::GetCategoryByName(name) == cat) m_glowImage->SetActive(true);
    }
}

void CanvasOptions::clickedButton() {
    try {
        // A locked tile returns early, leaving the current selection as it is. The bubble gets its
        // category before it is activated, and one already open is left alone.
        if (IsLocked()) {
            if (unlockUi && !unlockUi->ActiveSelf()) {
                if (auto* bubble = unlockUi->GetComponent<CanvasUnlockUI>()) bubble->setData(myCat);
                unlockUi->SetActive(true);
            }
            QLNFireBaseEvents::SelectCategory(MyGame::GameVariables::EnumName(myCat), "category_tap", true);
            return;
        }
        if (g_selectedTile && g_selectedTile != this) g_selectedTile->setSelected(false);
        g_selectedTile = this;
        setSelected(true);
        if (GameDatas::instance) {
            g_sideCanvas.myCat = static_cast<int>(myCat);
            GameDatas::instance->sideCanvasSelected = &g_sideCanvas;
        }
        if (InGameScript* screen = InGameScript::instance) {
            screen->CANVASOPTION = MyGame::GameVariables::EnumName(myCat);
            screen->performSideCanvasClick(myCat);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("clickedButton Exception ") + e.what());
    }
}

void CanvasOptions::setSelected(bool b) {
    isSelected = b;
    if (background) background->sprite = ui::UiSprite(b ? selectedSprite : unSelectedSprite);
    if (!b && g_selectedTile == this) g_selectedTile = nullptr;
}

// Marks a mandatory category as filled or still missing. Index 3 shows the selected mark; index 0
// with state 1 shows the other one; index 0 with another state shows neither.
void CanvasOptions::InitMandatoryItemIcon(bool show, int index, int state) {
    if (!manItemSelected || !manItemNotSelected) return;
    if (!show) {
        manItemSelected->SetActive(false);
        manItemNotSelected->SetActive(false);
        return;
    }
    manItemSelected->SetActive(index > 0);
    manItemNotSelected->SetActive(state == 1 && index <= 0);
}

void CanvasOptions::InitNonMandatoryItemICon(int index) {
    if (manItemSelected) manItemSelected->SetActive(index > 0);
}

void CanvasOptions::OnDestroy() {
    // Keeps the shared pointer from naming a destroyed tile, which the next click would try to
    // unselect.
    if (g_selectedTile == this) g_selectedTile = nullptr;
}
