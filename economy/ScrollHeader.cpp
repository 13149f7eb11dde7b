/*
 * Shows a store section's title on a patch that follows the text's width. Build makes the row and
 * stores the key but leaves the title empty; OnEnable looks the text up and writes it, and
 * UpdateHeader can replace it until the next enable. Both then call FitPatch, which measures the
 * label, so the text must be written first.
 */
#include "economy/ScrollHeader.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

namespace {
// The pill is nearly the row's height: Arabic's descenders reach well below a Latin line's,
// and the text keeps one size in every language.
constexpr float kRowW = 1000, kRowH = 100, kTextH = 92, kPatchY = 4, kMaxTextW = 900;
}  // namespace

std::string ScrollHeader::HeaderText() const { return m_headerText ? m_headerText->text : std::string(); }

void ScrollHeader::OnEnable() {
    // The patch stays hidden while text and width change, and returns once they match.
    if (m_patchImage) m_patchImage->SetActive(false);
    const std::string text = TextLocalization::Get(m_localisationKey);
    if (m_headerText) m_headerText->text = text;
    // Build points both fields at one label, so this write runs only for a separate main label.
    if (m_headerMainText && m_headerMainText != m_headerText) m_headerMainText->text = text;
    FitPatch();
    if (m_patchImage) m_patchImage->SetActive(true);
    m_isActive = true;
}

void ScrollHeader::UpdateHeader(const std::string& text) {
    if (m_headerText) m_headerText->text = text;
    if (m_headerMainText && m_headerMainText != m_headerText) m_headerMainText->text = text;
    FitPatch();
}

// Text 300 wide gives a patch of 340 at x = (1000 - 340) / 2 = 330; text 1200 wide counts as 900,
// giving 940 at x = 30.
void ScrollHeader::FitPatch() {
    if (!m_patchImage || !m_headerText) return;
    engine::Vec2 size{0, 0};
    m_headerText->PreferredSize(size);
    const float width = std::min(size.x, kMaxTextW) + kPatchPadding;
    auto& rect = m_patchImage->Rect();
    rect.sizeDelta = {width, rect.sizeDelta.y};
    rect.anchoredPosition = {(kRowW - width) / 2, rect.anchoredPosition.y};
}

ScrollHeader& ScrollHeader::Build(engine::GameObject& parent, const std::string& name, StoreSlot::Type type,
                                  const std::string& key, float x, float y) {
    engine::GameObject& row = ui::Place(parent, name, {x, y, kRowW, kRowH});
    auto& header = row.AddComponent<ScrollHeader>();
    header.m_headerType = type;
    header.m_localisationKey = key;
    header.m_patchImage = &ui::SlicedPanel(row, "Patch", {50, kPatchY, kRowW - 100, kTextH}, "panel_header");
    ui::TextLook look{54, ui::colors::kWhite};
    look.bestFit = false;
    look.wrap = false;
    header.m_headerText = &ui::Text(*header.m_patchImage, "Title", {20, 0, kMaxTextW, kTextH}, "", look);
    // Anchored and pivoted at the centre, the title stays in the middle whatever width FitPatch
    // gives the patch.
    header.m_headerText->gameObject().Rect().SetAnchor({0.5f, 0.5f});
    header.m_headerText->gameObject().Rect().pivot = {0.5f, 0.5f};
    header.m_headerText->gameObject().Rect().anchoredPosition = {0, 0};
    header.m_headerMainText = header.m_headerText;
    return header;
}
