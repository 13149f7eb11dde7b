/*
 * Fills two columns of tiles from the level's categories and keeps their selection, lock and
 * mandatory markers in step with the player's look. SidePanelUIHandler picks the column for a
 * category, and that column's SidePanelLayoutHandler makes or reuses a tile by id. InitSidePanel
 * does the first build; InitSidePanelToggle goes over the level's tiles again for the current
 * makeupOpen, so that flag has to be set before the call. Both go through InitPanelObject, which
 * puts one column on view, works out the lock and refreshes the markers. Later marker updates
 * arrive through InGameScript::OnUpdateMandatoryItem.
 */
#include "styling/SidePanelUIHandler.h"

#include <algorithm>

#include "core/EventInfo.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "styling/CanvasOptions.h"
#include "styling/CanvasUnlockData.h"
#include "styling/InGameScript.h"

using MyGame::Category;

namespace {
bool IsMandatory(Category c) {
    for (const auto& name : QLNGameConstants::GetMandatoryItemList())
        if (MyGame::GameVariables::GetCategoryName(c) == name) return true;
    return false;
}
int LookIndex(Category c) { return QLN::GameManager::Instance().currentPlayerEvent.getDressIndex(c); }
}  // namespace

// --- columns ---

CanvasOptions& SidePanelLayoutHandler::GetSidePanelObject(
    int index, const std::function<CanvasOptions&(engine::GameObject&)>& prefab) {
    // An id already present wins over the template: prefab is not called, so a tile keeps the
    // template it was first made from. Ids have to be distinct within one column, but the two
    // columns may repeat them.
    for (auto it = m_canvasOptionsList.rbegin(); it != m_canvasOptionsList.rend(); ++it)
        if ((*it)->id == index) return **it;
    CanvasOptions& tile = prefab(gameObject());
    tile.gameObject().SetAsLastSibling();
    m_canvasOptionsList.push_back(&tile);
    return tile;
}

// Here level carries the item index from LookIndex, not a level number. Only the first tile of the
// category is updated; a category without a tile is passed over.
void SidePanelLayoutHandler::HandleMandatoryItem(Category category, bool show, int level, int state) {
    engine::Log::Info("HandleMandatoryItem: " + MyGame::GameVariables::EnumName(category) +
                      " INDEX: " + std::to_string(level));
    for (CanvasOptions* tile : m_canvasOptionsList)
        if (tile->myCat == category) {
            tile->InitMandatoryItemIcon(show, level, state);
            return;
        }
}

void SidePanelLayoutHandler::HandleNonMandatoryItem(Category category, int index) {
    for (CanvasOptions* tile : m_canvasOptionsList)
        if (tile->myCat == category) {
            tile->InitNonMandatoryItemICon(index);
            return;
        }
}

void SidePanelLayoutHandler::SetAllUnselected() {
    for (CanvasOptions* tile : m_canvasOptionsList) tile->setSelected(false);
}

float SidePanelLayoutHandler::ColumnHeight(float paddingTop, float paddingBottom,
                                           const std::vector<float>& preferredHeights, float spacing) {
    float h = paddingTop + paddingBottom;
    for (float p : preferredHeights) h += p;
    // Paddings 10 and 10, three tiles of 100 and spacing 20 give 20 + 300 + 20 * 0.5 * 2 = 340.
    // Without the check, an empty list would count as -1 gaps and cut into the paddings.
    if (!preferredHeights.empty()) h += spacing * 0.5f * (static_cast<float>(preferredHeights.size()) - 1);
    return h;
}

// Narrows the gaps first and scales only when kMinGap is still too wide. Five tiles of 100 need
// 500 + 4 * 16 = 564. A column of 540 gives a gap of 40 / 4 = 10 at scale 1. A column of 480 would
// give -5, so the gap is held at 4 and the scale becomes (480 - 16) / 500 = 0.928. The early
// return for a count of 0 or 1 also keeps gaps from being zero in the division.
SidePanelLayoutHandler::Fit SidePanelLayoutHandler::FitTiles(int count, float tileSide, float columnHeight) {
    Fit fit;
    if (count <= 1 || tileSide <= 0 || columnHeight <= 0) return fit;
    const float gaps = static_cast<float>(count - 1), tiles = static_cast<float>(count) * tileSide;
    if (tiles + gaps * kGap <= columnHeight) return fit;
    fit.gap = std::max(kMinGap, (columnHeight - tiles) / gaps);
    if (tiles + gaps * fit.gap > columnHeight) fit.scale = std::max(0.1f, (columnHeight - gaps * fit.gap) / tiles);
    return fit;
}

void SidePanelLayoutHandler::LateUpdate() {
    auto* layout = gameObject().GetComponent<engine::VerticalLayoutGroup>();
    if (!layout) return;
    std::vector<engine::GameObject*> shown;
    for (engine::GameObject* child : gameObject().Children())
        if (child->ActiveSelf()) shown.push_back(child);
    const float side = shown.empty() ? 0 : shown.front()->Rect().sizeDelta.y;
    const Fit fit = FitTiles(static_cast<int>(shown.size()), side, gameObject().Rect().sizeDelta.y);
    // The layout is written only when the count or the fit changes. The -1 start values match no
    // real result, so the first pass is applied.
    if (static_cast<int>(shown.size()) == m_appliedCount && fit.gap == m_applied.gap && fit.scale == m_applied.scale)
        return;
    m_appliedCount = static_cast<int>(shown.size());
    m_applied = fit;
    // A scaled tile keeps its slot's size and shrinks about its centre: the gap takes up the
    // rest, and the first slot starts above the column by the first tile's shrink.
    const float shrink = side * (1 - fit.scale);
    // For side 100, scale 0.928 and gap 4, shrink is 7.2 and spacing -3.2. Slots then start 96.8
    // apart: a drawn tile of 92.8 plus the gap of 4.
    layout->spacing = fit.gap - shrink;
    layout->padding.top = -shrink / 2;
    for (engine::GameObject* child : shown) {
        engine::RectTransform& r = child->Rect();
        r.pivot = {0.5f, 0.5f};
        r.localScale = {fit.scale, fit.scale};
    }
}

// --- the panel ---

void SidePanelUIHandler::Awake() {
    // The handler captures this, so OnDestroy has to remove it by the id kept here, or the event
    // would call into a destroyed panel.
    m_subscription = InGameScript::OnUpdateMandatoryItem.Add([this](bool r, int s) { InitMandatoryItemIcon(r, s); });
}

void SidePanelUIHandler::OnDestroy() { InGameScript::OnUpdateMandatoryItem.Remove(m_subscription); }

bool SidePanelUIHandler::isMakeUpCategory(Category cat) {
    return cat == Category::Hair || cat == Category::Lips || cat == Category::Eyes || cat == Category::Skintone;
}

bool SidePanelUIHandler::hasMakeUpCanvasRequirement() const {
    return std::any_of(categories.begin(), categories.end(), isMakeUpCategory);
}

CanvasOptions& SidePanelUIHandler::AddSideItem(Category cat, int id) {
    SidePanelLayoutHandler* column = isMakeUpCategory(cat) ? m_sidePanelUIHandlerMakeup : m_sidePanelUIHandlerDressup;
    CanvasOptions& tile = column->GetSidePanelObject(id, m_sideButtonPrefab);
    tile.InitObject(cat, id);
    return tile;
}

CanvasOptions& SidePanelUIHandler::AddLockedSideItem(Category cat, int id) {
    CanvasOptions& tile = m_sidePanelUIHandlerDressup->GetSidePanelObject(id, m_sideButtonPrefabLocked);
    tile.InitObject(cat, id);
    return tile;
}

void SidePanelUIHandler::InitSidePanel() {
    CanvasOptions* first = nullptr;
    for (size_t p = 0; p < categories.size(); ++p) {
        CanvasOptions& tile = AddSideItem(categories[p], static_cast<int>(p));
        if (p == 0) first = &tile;
    }
    if (first) first->clickedButton();
    if (singlePlayerLevel && unlockData && !unlockData->canvasUnlockList.empty()) {
        const auto& table = unlockData->canvasUnlockList;
        for (size_t i = 0; i < table.size(); ++i) {
            const UnlockData& r = table[i];
            if (isMakeUpCategory(r.category)) continue;
            if (std::find(categories.begin(), categories.end(), r.category) != categories.end()) continue;
            // The offset keeps locked ids clear of the level's own, which are positions in
            // categories: with 5 categories, table row 2 gets id 7. A row for level 5 adds a tile
            // at level 4 but not at level 5.
            if (levelNumber < r.level) AddLockedSideItem(r.category, static_cast<int>(i + categories.size()));
        }
    }
    InitPanelObject();
}

void SidePanelUIHandler::InitSidePanelToggle() {
    CanvasOptions* toClick = nullptr;
    for (size_t p = 0; p < categories.size(); ++p) {
        CanvasOptions& tile = AddSideItem(categories[p], static_cast<int>(p));
        if (!makeupOpen && p == 0) toClick = &tile;
        // With make-up open, Skintone is the tile to click wherever it stands in the list; if the
        // level lacks it, nothing is clicked.
        if (makeupOpen && categories[p] == Category::Skintone) toClick = &tile;
    }
    InitPanelObject();
    if (toClick) toClick->clickedButton();
}

bool SidePanelUIHandler::MakeupLocked() const { return m_makeupLocked; }

void SidePanelUIHandler::InitPanelObject() {
    engine::GameObject* shown = makeupOpen ? m_sidePanelMakeup : m_sidePanelDressup;
    if (m_makeUpButton && shown) {
        m_makeUpButton->SetActive(false);
        m_makeUpButton->SetParent(shown);
        m_makeUpButton->SetAsLastSibling();
        m_makeUpButton->SetActive(true);
    }
    // Make-up locks only when the unlock table has rows, the level has no make-up category of its
    // own, and the table reports data for Skintone. A single make-up category in the level lifts
    // the lock.
    m_makeupLocked = !(!unlockData || unlockData->canvasUnlockList.empty() || hasMakeUpCanvasRequirement() ||
                       !unlockData->isDataPresent(Category::Skintone));
    if (MakeUPlocked) MakeUPlocked->SetActive(m_makeupLocked);
    if (m_makeupLocked && mainBtn_Toggle) mainBtn_Toggle->interactable = false;
    if (m_makeupTag) m_makeupTag->SetActive(!makeupOpen);
    if (m_dressupTag) m_dressupTag->SetActive(makeupOpen);
    if (m_sidePanelMakeup) m_sidePanelMakeup->SetActive(makeupOpen);
    if (m_sidePanelDressup) m_sidePanelDressup->SetActive(!makeupOpen);
    SidePanelLayoutHandler* hidden = makeupOpen ? m_sidePanelUIHandlerDressup : m_sidePanelUIHandlerMakeup;
    if (hidden) hidden->SetAllUnselected();
    InitMandatoryItemIcon(false, 0);
}

void SidePanelUIHandler::OpenSelectedCanvas(Category category) {
    for (CanvasOptions* tile : AllTiles())
        if (tile->myCat == category && !tile->IsLocked()) {
            tile->clickedButton();
            return;
        }
}

void SidePanelUIHandler::CanEnableMakeupButton(bool isEnable) {
    // The lock outranks the request, so m_makeupLocked has to be worked out by InitPanelObject
    // before this call can be relied on.
    if (mainBtn_Toggle) mainBtn_Toggle->interactable = isEnable && !m_makeupLocked;
}

void SidePanelUIHandler::InitMandatoryItemIcon(bool /*canRefresh*/, int state) {
    for (auto* marker : {m_manItemSelected, m_manItemNotSelected, m_glowImage})
        if (marker) marker->SetActive(false);
    // A positive shared state replaces the argument, so the 0 passed by InitPanelObject does not
    // wipe a state already raised.
    if (InGameScript::mandatoryState > 0) state = InGameScript::mandatoryState;
    bool hiddenHasMandatory = false, hiddenAllFilled = true;
    SidePanelLayoutHandler* shownColumn = makeupOpen ? m_sidePanelUIHandlerMakeup : m_sidePanelUIHandlerDressup;
    for (Category c : categories) {
        const int index = LookIndex(c);
        const bool mandatory = IsMandatory(c);
        // True when the category's column is out of view: with make-up open, Dress gives false !=
        // true. Such a category feeds the three panel markers instead of a tile.
        const bool inHidden = isMakeUpCategory(c) != makeupOpen;
        if (inHidden) {
            if (mandatory) {
                hiddenHasMandatory = true;
                if (index <= 0) hiddenAllFilled = false;
            }
            continue;
        }
        if (!shownColumn) continue;
        if (mandatory) shownColumn->HandleMandatoryItem(c, true, index, state);
        else shownColumn->HandleNonMandatoryItem(c, index);
    }
    // hiddenAllFilled starts true, so it counts only together with hiddenHasMandatory. With one
    // filled and one empty mandatory category hidden, the glow shows, and m_manItemNotSelected
    // joins it only when state is 1.
    if (m_glowImage) m_glowImage->SetActive(hiddenHasMandatory);
    if (m_manItemSelected) m_manItemSelected->SetActive(hiddenHasMandatory && hiddenAllFilled);
    if (m_manItemNotSelected) m_manItemNotSelected->SetActive(hiddenHasMandatory && state == 1 && !hiddenAllFilled);
}

std::vector<CanvasOptions*> SidePanelUIHandler::AllTiles() const {
    std::vector<CanvasOptions*> out;
    for (auto* column : {m_sidePanelUIHandlerDressup, m_sidePanelUIHandlerMakeup})
        if (column) out.insert(out.end(), column->m_canvasOptionsList.begin(), column->m_canvasOptionsList.end());
    return out;
}
