/*
 * Checks whether a look fills the level's mandatory categories, and runs the popup that lists
 * those categories with the filled ones ticked. AllOutfitApplied and InitItems both filter through
 * MandatoryCategories and both count an index of 1 or more as filled, so the check and the ticks
 * agree. Create must come first and leaves the popup hidden; the rows are made on opening and
 * destroyed on closing.
 */
#include "styling/PreviewIncompleteStyling.h"

#include "analytics/QLNFireBaseEvents.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "events/LevelInfoPanel.h"
#include "ui/ScreenKit.h"

using MyGame::Category;

namespace {

// Layout, in reference-canvas units.
constexpr ui::Rect kPanel{140, 620, 800, 680};
// Three bands inside the panel that do not overlap along y: the button from 50 to 170, the grid
// from 210 to 460, the header from 480 to 630.
constexpr ui::Rect kHeader{50, 480, 700, 150};
constexpr ui::Rect kGrid{50, 210, 700, 250};
constexpr ui::Rect kOkay{250, 50, 300, 120};
// Five cells fit across the grid (5 * 110 + 4 * 24 = 646 of 700) and two rows fit its height (244
// of 250), so an eleventh item would overflow.
constexpr float kCell = 110, kSpacing = 24;

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

// The result keeps the level's order. The break adds a category once even if the mandatory list
// repeats its name.
std::vector<Category> MandatoryCategories(const std::vector<Category>& levelCategories) {
    const auto names = QLNGameConstants::GetMandatoryItemList();
    std::vector<Category> out;
    for (Category c : levelCategories) {
        const std::string name = MyGame::GameVariables::GetCategoryName(c);
        for (const auto& n : names)
            if (n == name) {
                out.push_back(c);
                break;
            }
    }
    return out;
}

// Stops at the first gap in the level's order. outfitName is written only when the result is
// false; a level without mandatory categories passes.
bool AllOutfitApplied(const EventInfo& look, const std::vector<Category>& levelCategories, std::string& outfitName) {
    for (Category c : MandatoryCategories(levelCategories)) {
        if (look.getDressIndex(c) >= 1) continue;
        outfitName = MyGame::GameVariables::EnumName(c);
        engine::Log::Info("[InGameScript:] AllOutfitApplied: " + outfitName + " not applied");
        return false;
    }
    return true;
}

InCompleteStylingPopup& InCompleteStylingPopup::Create(engine::GameObject& parent) {
    auto& root = ui::Fill(parent, "InCompleteStylingPopup");
    ui::Dimmer(root);
    auto& panel = ui::SlicedPanel(root, "Panel", kPanel, "panel_rounded");
    auto& header = ui::Label(panel, "Header", kHeader, kHeaderKey, {.size = 46});
    auto& grid = ui::Place(panel, "Grid", kGrid);
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.childAlignment = engine::TextAnchor::UpperCenter;
    layout.cellSize = {kCell, kCell};
    layout.spacing = {kSpacing, kSpacing};
    auto& okay = ui::TextButton(panel, "Okay", kOkay, "okaybutton");
    auto& self = root.AddComponent<InCompleteStylingPopup>();
    self.m_gridLayoutGroup = &grid;
    self.m_headerText = &header;
    okay.onClick.AddListener([&self] { self.OnClickOkayButton(); });
    // Must start inactive, since InitItems takes an active popup as already open and returns.
    root.SetActive(false);
    return self;
}

void InCompleteStylingPopup::InitItems(const std::vector<Category>& itemCategory, const EventInfo& eventInfo) {
    // A call while the popup is open is ignored, so the rows keep the indexes read when it opened.
    if (gameObject().ActiveSelf()) return;
    std::vector<std::pair<Category, int>> items;
    for (Category c : MandatoryCategories(itemCategory)) {
        const int index = eventInfo.getDressIndex(c);
        engine::Log::Info(MyGame::GameVariables::EnumName(c) + " : " + std::to_string(index));
        items.emplace_back(c, index);
    }
    ShowItems(items);
}

void InCompleteStylingPopup::ShowItems(const std::vector<std::pair<Category, int>>& allStylingItems) {
    // ShowItems has no open check of its own, so the old rows go first or a second call would
    // double them.
    DestroyAllItems();
    std::vector<std::string> ticked, empty;
    for (const auto& [category, index] : allStylingItems) {
        const std::string name = MyGame::GameVariables::EnumName(category);
        auto& row = ItemPrefab::Create(*m_gridLayoutGroup, name);
        row.SetItemPrefab(ui::UiSprite(ItemPrefab::IconArt(category)), index > 0);
        row.m_grayTickIcon->SetActive(false);
        m_allStylingItemList.push_back(&row);
        (index > 0 ? ticked : empty).push_back(name);
    }
    QLNFireBaseEvents::InCompleteMandatoryItem(Joined(ticked), Joined(empty));
    gameObject().SetActive(true);
}

void InCompleteStylingPopup::OnClickOkayButton() {
    // Runs before the popup closes, so an InitItems call made from the callback is ignored.
    if (onOkay) onOkay();
    HidePanel();
}

void InCompleteStylingPopup::HidePanel() {
    gameObject().SetActive(false);
    DestroyAllItems();
}

// The list holds plain pointers, so it is cleared along with the rows; calling this again then
// does nothing.
void InCompleteStylingPopup::DestroyAllItems() {
    for (auto* row : m_allStylingItemList) engine::GameObject::Destroy(&row->gameObject());
    m_allStylingItemList.clear();
}
