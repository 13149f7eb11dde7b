/*
 * Lets an author adjust the worn item: InitItem points a panel at a renderer and its layout entry,
 * the buttons change that renderer, and ItemDetails rewrites the texts from it. The renderer
 * belongs to the model and is held weakly, so a reset of the model can leave a panel without one.
 * Layer steps reach the layout entry at once, while moves and scaling stay on the renderer until
 * OnClickSaveItem.
 */
#include "tools/outfittool/EditingPanels.h"

#include <charconv>
#include <cmath>

#include "core/OutfitDatas.h"
#include "tools/outfittool/ToolsManager.h"

namespace QLN::ModelTools {

// A value exactly half way goes to the even neighbour: 0.125 at 2 places becomes 12.5, then 12,
// then 0.12.
double RoundHalfEven(double value, int places) {
    const double scale = std::pow(10.0, places);
    return std::nearbyint(value * scale) / scale;  // the default rounding mode: halves to even
}

std::string FloatText(float value) {
    char buf[32];
    // Writes the shortest text that reads back as the same float, so 0.1f gives 0.1 without
    // trailing digits.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

std::string DoubleText(double value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

namespace {
float Round4(float v) { return static_cast<float>(RoundHalfEven(v, 4)); }
}  // namespace

void EditingPanel::InitItem(const std::string& itemId, MyGame::Category category, const RendererRef& renderer) {
    m_currentCategory = category;
    m_noticeText.clear();
    if (renderer) {
        m_currentSpriteRenderer = renderer;
        m_currentItem = itemId;
        m_currentOutfitInfo =
            ToolsManager::GetOutfitInfo(category, renderer->sprite ? renderer->sprite->name : std::string());
        if (!m_currentOutfitInfo) m_noticeText = "No layout entry for " + itemId + ": nothing to edit";
    } else {
        m_currentSpriteRenderer.reset();
        m_currentItem.clear();
        m_currentOutfitInfo = nullptr;
    }
    ItemDetails();
}

bool EditingPanel::HasItem() const { return !m_currentSpriteRenderer.expired(); }

void EditingPanel::OnClickRemoveItem() {
    if (!HasItem()) return;
    if (ToolsManager::Instance)
        if (CharacterHandler* h = ToolsManager::Instance->GetCurrentCharacter()) h->RemoveItem(m_currentCategory);
    // RemoveItem keeps the renderer alive in the model's map, so the link has to be dropped here;
    // it would not expire by itself.
    m_currentSpriteRenderer.reset();
    m_currentOutfitInfo = nullptr;
    m_noticeText.clear();
    ItemDetails();
}

void LayeringToolsUI::ItemDetails() {
    if (RendererRef r = Renderer()) {
        m_itemText = m_currentItem;
        m_layerText = "Layer: " + std::to_string(r->sortingOrder);
    } else {
        m_itemText.clear();
        m_layerText.clear();
    }
}

void LayeringToolsUI::Step(int by) {
    if (!HasEntry()) return;
    RendererRef r = Renderer();
    r->sortingOrder += by;
    m_currentOutfitInfo->layer = r->sortingOrder;  // into the layout table at once
    ItemDetails();
}

void LayeringToolsUI::OnClickSaveItem() {
    if (!HasEntry()) return;
    if (OutfitInfo* info = ToolsManager::GetOutfitInfo(m_currentCategory, m_currentItem))
        info->layer = Renderer()->sortingOrder;
}

void CordinationToolsUI::ItemDetails() {
    m_thresholdText = FloatText(threshold);
    if (RendererRef r = Renderer()) {
        m_itemText = m_currentItem;
        // Rounding as double hides the float's tail: 0.3f widens to about 0.30000001 and is shown
        // as 0.3.
        m_cordinationText = "X: " + DoubleText(RoundHalfEven(r->x, 4)) + "\nY: " + DoubleText(RoundHalfEven(r->y, 4)) +
                            "\nScale: " + DoubleText(RoundHalfEven(r->scaleX, 4));
    } else {
        m_itemText.clear();
        m_cordinationText.clear();
    }
}

void CordinationToolsUI::OnClickMoveHorizontal(bool right) {
    if (!HasEntry()) return;
    RendererRef r = Renderer();
    // Rounded after each step so that small float errors do not add up over many clicks.
    r->x = Round4(right ? r->x + threshold : r->x - threshold);
    ItemDetails();
}

void CordinationToolsUI::OnClickMoveVertical(bool up) {
    if (!HasEntry()) return;
    RendererRef r = Renderer();
    r->y = Round4(up ? r->y + threshold : r->y - threshold);
    ItemDetails();
}

void CordinationToolsUI::OnClickScale(bool up) {
    if (!HasEntry()) return;
    RendererRef r = Renderer();
    // Here the old scale is rounded and the sum is not; the text and the save round it themselves.
    const float base = Round4(r->scaleX);
    r->SetScale(up ? base + threshold : base - threshold);
    ItemDetails();
}

void CordinationToolsUI::OnSliderValueChanged(float value) {
    // Three places, one fewer than positions keep, so Round4 does not cut the step: 0.12345
    // becomes 0.123.
    threshold = static_cast<float>(RoundHalfEven(value, 3));
    m_thresholdText = FloatText(threshold);
}

void CordinationToolsUI::OnClickSaveItem() {
    if (!HasEntry() || !ToolsManager::Instance) return;
    RendererRef r = Renderer();
    // scaleX stands for the whole scale, as SetScale keeps the three axes equal, and goes into the
    // third coordinate.
    ToolsManager::Instance->SaveCoordinationData(m_currentCategory, m_currentItem,
                                                 Cordinate{Round4(r->x), Round4(r->y), Round4(r->scaleX)});
}

}  // namespace QLN::ModelTools
