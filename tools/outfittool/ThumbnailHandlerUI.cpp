/*
 * Builds and drives the thumbnail grid of one category. InitThumbnailItems takes the category's
 * pictures from ToolsManager, AddorUpdateThumbDetail merges them into records keyed by the number
 * in their names, and the sorted records become the ThumbnailUI entries and the grid's size.
 * Choosing runs the other way: Choose switches the old entry off and the new one on, and
 * OnValueChanged hands the item picture back to ToolsManager. Each build clears both lists first,
 * so pointers and indexes into them do not outlast it.
 */
#include "tools/outfittool/ThumbnailHandlerUI.h"

#include <algorithm>
#include <charconv>

#include "engine/Log.h"
#include "tools/outfittool/ToolsManager.h"

namespace QLN::ModelTools {

using MyGame::Category;

namespace {
constexpr const char* kTag = "[ThumbnailHandlerUI:] ";

// Empty pieces are kept, so "dress_" gives two parts, the last one empty. There is at least one
// part, which is what makes back() in PictureNumber valid.
std::vector<std::string> Parts(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = name.find('_', start)) != std::string::npos; start = at + 1)
        parts.push_back(name.substr(start, at - start));
    parts.push_back(name.substr(start));
    return parts;
}
}  // namespace

std::optional<int> PictureNumber(const std::string& name) {
    const auto parts = Parts(name);
    if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
    const std::string& text = parts.back();
    int n = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character that does not fit, so "dress_3b" reads 3 but fails
    // the end check. A number too large for int fails through ec.
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
    return n;
}

void ThumbnailDetail::AddId(const std::string& spriteName) {
    // The part count tells the two kinds apart: "dress_thumb_3" has three and fills thumb_id,
    // "dress_3" has two and fills item_id. Both set id to 3, which is what pairs them.
    const auto count = Parts(spriteName).size();
    const auto n = PictureNumber(spriteName);
    if (!n) return;
    id = *n;
    if (count == 3) thumb_id = spriteName;
    else item_id = spriteName;
}

bool ThumbnailDetail::IsEqual(const std::string& spriteName) const {
    const auto n = PictureNumber(spriteName);
    return n ? *n == id : id == -10;
}

void ThumbnailUI::InitThumbDetail(Category category, const ThumbnailDetail& detail) {
    m_thumbnailDetail = detail;
    m_category = category;
    const float cellW = category == Category::BG ? 160.0f : 160.0f, cellH = category == Category::BG ? 330.0f : 160.0f;
    // The icon is a little smaller than its cell: 149 by 150 in the square cell, 149 by 320 for
    // BG.
    iconWidth = cellW - 11;
    iconHeight = cellH - 10;
    name = detail.item_id;
    m_itemName = std::to_string(detail.id);
    m_selected = false;
    isOn = false;
    if (!ToolsManager::Instance) return;
    CharacterHandler* model = ToolsManager::Instance->GetCurrentCharacter();
    // The flags are set directly for the worn item; going through OnValueChanged would put it on
    // again at each build.
    const std::string worn = model ? model->GetItemName(category) : std::string();
    if (!worn.empty() && worn == detail.item_id) {
        isOn = true;
        m_selected = true;
    }
}

void ThumbnailUI::OnValueChanged(bool on) {
    isOn = on;
    m_selected = on;
    // Switching off ends here: only the flags change, and nothing is taken off the model.
    if (!on || !ToolsManager::Instance) return;
    if (!m_thumbnailDetail.itemSprite) {
        // Only a thumbnail picture: nothing to put on.
        ToolsManager::Instance->statusText = "No item picture for thumbnail " + m_thumbnailDetail.thumb_id;
        return;
    }
    ToolsManager::Instance->ApplyItemToModel(m_category, m_thumbnailDetail.itemSprite);
}

void ThumbnailUI::ItemRemoved(Category, const std::string& outfitId) {
    if (!m_thumbnailDetail.item_id.empty() && m_thumbnailDetail.item_id == outfitId) m_selected = false;
}

void ThumbnailHandlerUI::ResetValues() {
    thumbnailsUIList.clear();
    m_thumbnailDetailList.clear();
}

void ThumbnailHandlerUI::AddorUpdateThumbDetail(const SpriteRef& sprite) {
    if (!sprite) return;
    const bool thumb = sprite->name.find("thumb") != std::string::npos;
    if (!PictureNumber(sprite->name)) {
        engine::Log::Error(std::string(kTag) + "no item number in the picture name " + sprite->name + ": left out");
        return;
    }
    auto it = std::find_if(m_thumbnailDetailList.begin(), m_thumbnailDetailList.end(),
                           [&](const ThumbnailDetail& d) { return d.IsEqual(sprite->name); });
    // The first picture of a number opens a record and the other kind completes it, so item and
    // thumbnail may come in either order. A repeat of the same kind and number replaces the
    // earlier picture.
    if (it == m_thumbnailDetailList.end() || it->IsNull()) {
        ThumbnailDetail d;
        (thumb ? d.thumbSprite : d.itemSprite) = sprite;
        d.AddId(sprite->name);
        m_thumbnailDetailList.push_back(std::move(d));
        return;
    }
    if (thumb) {
        it->thumb_id = sprite->name;
        it->thumbSprite = sprite;
    } else {
        it->item_id = sprite->name;
        it->itemSprite = sprite;
    }
}

void ThumbnailHandlerUI::InitThumbnailItems(Category category) {
    shown = false;
    ResetValues();
    m_category = category;
    const auto pictures =
        ToolsManager::Instance ? ToolsManager::Instance->GetThumbnails(category) : std::vector<SpriteRef>{};
    engine::Log::Info(std::string(kTag) + std::to_string(pictures.size()));
    for (const auto& p : pictures) AddorUpdateThumbDetail(p);
    // Sorted by value, so 2 comes before 10, which an order by name would not give.
    std::stable_sort(m_thumbnailDetailList.begin(), m_thumbnailDetailList.end(),
                     [](const ThumbnailDetail& a, const ThumbnailDetail& b) { return a.id < b.id; });
    for (const auto& d : m_thumbnailDetailList) {
        ThumbnailUI t;
        t.InitThumbDetail(category, d);
        thumbnailsUIList.push_back(std::move(t));
    }
    scrollX = 0;
    topPadding = 10;
    const int n = static_cast<int>(m_thumbnailDetailList.size());
    if (category == Category::BG) {
        cellWidth = 160;
        cellHeight = 330;
        columns = n;
        rows = 1;
    } else {
        cellWidth = 160;
        cellHeight = 160;
        // Rounded up for an odd count: 7 pictures need (7 + 1) / 2 = 4 columns.
        columns = (n + 1) / 2;
        rows = 2;
    }
    // The last column has its spacing too: 4 columns of 160 give 0 + 4 * 10 + 4 * 160 = 680.
    contentWidth = kLeftPadding + static_cast<float>(columns) * kSpacingX + static_cast<float>(columns) * cellWidth;
    contentHeight = kContentHeight;
    engine::Log::Info(std::string(kTag) + "width: " + std::to_string(contentWidth) +
                      " m_thumbnailDetailList.Count: " + std::to_string(n));
    shown = true;
}

void ThumbnailHandlerUI::Choose(size_t index) {
    if (index >= thumbnailsUIList.size()) return;
    for (size_t i = 0; i < thumbnailsUIList.size(); ++i)
        if (i != index && thumbnailsUIList[i].isOn) thumbnailsUIList[i].OnValueChanged(false);
    thumbnailsUIList[index].OnValueChanged(true);
}

void ThumbnailHandlerUI::ItemRemoved(Category category, const std::string& outfitId) {
    for (auto& t : thumbnailsUIList) t.ItemRemoved(category, outfitId);
}

}  // namespace QLN::ModelTools
