#pragma once
// The authoring tool's thumbnail grid: the pictures of the category chosen in the bar,
// each item picture paired with its thumbnail by the number in their names, in number
// order, with the item the model wears marked; choosing a thumbnail puts its item on.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "tools/outfittool/ToolsContent.h"

namespace QLN::ModelTools {

struct ThumbnailDetail {
    int id = -10;
    std::string item_id;
    std::string thumb_id;
    SpriteRef itemSprite;
    SpriteRef thumbSprite;
    bool IsNull() const { return !itemSprite && !thumbSprite; }
    void AddId(const std::string& spriteName);
    bool IsEqual(const std::string& spriteName) const;
};

// A picture name's parts at "_" and its number (the third of three parts, the second of
// two); nullopt for another count or a part that is no number.
std::optional<int> PictureNumber(const std::string& name);

class ThumbnailUI {
public:
    void InitThumbDetail(MyGame::Category category, const ThumbnailDetail& detail);
    // The toggle's handler: marks the thumbnail and, switched on, puts its item on.
    void OnValueChanged(bool isOn);
    void ItemRemoved(MyGame::Category category, const std::string& outfitId);
    MyGame::Category m_category = MyGame::Category::Dress;
    ThumbnailDetail m_thumbnailDetail;
    std::string name;         // the object's name: the item picture's name
    std::string m_itemName;   // the number shown
    bool m_selected = false;  // the marker
    bool isOn = false;        // the toggle
    float iconWidth = 0, iconHeight = 0;
};

class ThumbnailHandlerUI {
public:
    // Grid settings that stay (the template's): left padding, spacing and the content height.
    static constexpr float kLeftPadding = 0, kSpacingX = 10, kSpacingY = 10, kContentHeight = 351.8f;
    void InitThumbnailItems(MyGame::Category category);
    void ResetValues();
    void AddorUpdateThumbDetail(const SpriteRef& sprite);
    // Switches one thumbnail on (the group switches the others off).
    void Choose(size_t index);
    void ItemRemoved(MyGame::Category category, const std::string& outfitId);

    std::vector<ThumbnailUI> thumbnailsUIList;
    std::vector<ThumbnailDetail> m_thumbnailDetailList;
    MyGame::Category m_category = MyGame::Category::Dress;
    bool shown = false;
    // Set by each build.
    float topPadding = 0, cellWidth = 160, cellHeight = 160, contentWidth = 0, contentHeight = 0;
    int columns = 0, rows = 2;
    float scrollX = 0;
};

}  // namespace QLN::ModelTools
