#pragma once
// The authoring tool's content tree: item pictures by theme, pose and category, filled
// from a folder laid out as <Theme>/<pose>/<Category>/<picture>.png (the build stages one
// from the rasterised art), read through the path classifiers of ToolsManager.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameVariables.h"

namespace engine {
class Sprite;
}

namespace QLN::ModelTools {

// One picture of the tree, known by its name (the file name without ".png"); its pixels
// are read the first time something draws it.
class ToolSprite {
public:
    ToolSprite(std::string name, std::filesystem::path file = {}) : name(std::move(name)), m_file(std::move(file)) {}
    std::string name;
    // The picture, loaded once; nullptr (logged once) when the file cannot be read or none was given.
    std::shared_ptr<engine::Sprite> Picture() const;
    const std::filesystem::path& File() const { return m_file; }

private:
    std::filesystem::path m_file;
    mutable std::shared_ptr<engine::Sprite> m_picture;
    mutable bool m_tried = false;
};
using SpriteRef = std::shared_ptr<ToolSprite>;
using SpriteList = std::shared_ptr<std::vector<SpriteRef>>;

struct ToolsCategory {
    std::string name;
    MyGame::Category category = MyGame::Category::Dress;
    SpriteList items;
    // Appends the sprite unless one of the same name is there.
    void AddItems(const SpriteRef& sprite);
    void AddNewItems(MyGame::Category c, const SpriteRef& sprite);
};

struct ToolsModel {
    std::string name;
    MyGame::CharacterPose model = MyGame::CharacterPose::brd_a;
    std::vector<ToolsCategory> toolsCategories;
    void AddItems(MyGame::Category category, const SpriteRef& sprite);
    void AddNewItems(MyGame::Category category, const SpriteRef& sprite);
};

struct ToolsItems {
    std::string name;
    MyGame::SubCategory theme = MyGame::SubCategory::Party;
    std::vector<ToolsModel> toolsModelList;
    void AddItems(MyGame::CharacterPose model, MyGame::Category category, const SpriteRef& sprite);
    void AddNewItems(MyGame::CharacterPose model, MyGame::Category category, const SpriteRef& sprite);
};

struct ToolsContent {
    std::vector<ToolsItems> toolsItemsList;
    void AddItems(MyGame::SubCategory theme, MyGame::CharacterPose model, MyGame::Category category,
                  const SpriteRef& sprite);
    // The categories of a theme and pose; an empty list when either is missing.
    std::vector<ToolsCategory> GetToolsCategoryList(MyGame::SubCategory subCategory, MyGame::CharacterPose model) const;
    // The entries of that list with the category.
    std::vector<ToolsCategory> GetToolsCategory(MyGame::SubCategory subCategory, MyGame::CharacterPose model,
                                                MyGame::Category category) const;
    // Pictures counted over the whole tree.
    size_t CountSprites() const;
};

// Fills the tree from every ".png" under root (in name order), classifying each path
// relative to root. Returns the number of pictures added.
size_t FillContentTree(ToolsContent& content, const std::filesystem::path& root);

// Enumeration names (the text keys of the tool and of the layout files).
std::string ThemeName(MyGame::SubCategory theme);
std::string PoseName(MyGame::CharacterPose pose);
std::string CategoryName(MyGame::Category category);

}  // namespace QLN::ModelTools
