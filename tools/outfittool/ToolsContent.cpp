/*
 * Builds and reads a tree of pictures held as nested vectors: theme, then pose, then category.
 * AddItems at each level passes the picture to the matching branch or makes the branch, so
 * branches stand in the order their first picture came. The readers return copies of
 * ToolsCategory, but items is a shared pointer, so a copy still refers to the tree's own picture
 * list. FillContentTree feeds the tree from disk with keys chosen by ToolsManager's path
 * classifiers, and pixels stay unread until Picture is called.
 */
#include "tools/outfittool/ToolsContent.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/render/Sprite.h"
#include "tools/outfittool/ToolsManager.h"

namespace QLN::ModelTools {

using MyGame::Category;
using MyGame::CharacterPose;
using MyGame::GameVariables;
using MyGame::SubCategory;

std::string ThemeName(SubCategory theme) { return GameVariables::EnumName(theme); }
std::string PoseName(CharacterPose pose) { return GameVariables::EnumName(pose); }
std::string CategoryName(Category category) { return GameVariables::EnumName(category); }

std::shared_ptr<engine::Sprite> ToolSprite::Picture() const {
    if (!m_tried) {
        // Set before the read, so a file that fails costs one attempt and not one per draw.
        m_tried = true;
        if (!m_file.empty()) {
            m_picture = engine::Sprite::FromFile(m_file);
            if (!m_picture) engine::Log::Error("[ToolsContent:] cannot read the picture " + m_file.string());
        }
    }
    return m_picture;
}

void ToolsCategory::AddItems(const SpriteRef& sprite) {
    if (!sprite) return;
    engine::Log::Info("[ToolsContent:] " + sprite->name);
    if (!items) items = std::make_shared<std::vector<SpriteRef>>();
    // The first picture of a name stays, and a later one of that name in the same branch is
    // dropped.
    for (const auto& s : *items)
        if (s->name == sprite->name) return;
    items->push_back(sprite);
}

void ToolsCategory::AddNewItems(Category c, const SpriteRef& sprite) {
    category = c;
    name = CategoryName(c);
    AddItems(sprite);
}

void ToolsModel::AddItems(Category category, const SpriteRef& sprite) {
    for (auto& c : toolsCategories)
        if (c.category == category) return c.AddItems(sprite);
    AddNewItems(category, sprite);
}

void ToolsModel::AddNewItems(Category category, const SpriteRef& sprite) {
    ToolsCategory c;
    c.AddNewItems(category, sprite);
    toolsCategories.push_back(std::move(c));
}

void ToolsItems::AddItems(CharacterPose pose, Category category, const SpriteRef& sprite) {
    for (auto& m : toolsModelList)
        if (m.model == pose) return m.AddItems(category, sprite);
    AddNewItems(pose, category, sprite);
}

// The branch gets its key and first category before it moves into the list, since later calls find
// it by model.
void ToolsItems::AddNewItems(CharacterPose pose, Category category, const SpriteRef& sprite) {
    ToolsModel m;
    m.model = pose;
    m.name = PoseName(pose);
    m.AddItems(category, sprite);
    toolsModelList.push_back(std::move(m));
}

void ToolsContent::AddItems(SubCategory theme, CharacterPose pose, Category category, const SpriteRef& sprite) {
    for (auto& t : toolsItemsList)
        if (t.theme == theme) return t.AddItems(pose, category, sprite);
    ToolsItems t;
    t.theme = theme;
    t.name = ThemeName(theme);
    t.AddItems(pose, category, sprite);
    toolsItemsList.push_back(std::move(t));
}

std::vector<ToolsCategory> ToolsContent::GetToolsCategoryList(SubCategory subCategory, CharacterPose pose) const {
    for (const auto& t : toolsItemsList) {
        if (t.theme != subCategory) continue;
        for (const auto& m : t.toolsModelList)
            if (m.model == pose) return m.toolsCategories;
    }
    return {};
}

std::vector<ToolsCategory> ToolsContent::GetToolsCategory(SubCategory subCategory, CharacterPose pose,
                                                          Category category) const {
    std::vector<ToolsCategory> out;
    for (const auto& c : GetToolsCategoryList(subCategory, pose))
        if (c.category == category) out.push_back(c);
    return out;
}

size_t ToolsContent::CountSprites() const {
    size_t n = 0;
    // A null sprite still makes its branch but no items list, so the pointer is tested before the
    // size is read.
    for (const auto& t : toolsItemsList)
        for (const auto& m : t.toolsModelList)
            for (const auto& c : m.toolsCategories) n += c.items ? c.items->size() : 0;
    return n;
}

size_t FillContentTree(ToolsContent& content, const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    // With ec, a folder that cannot be read ends the loop instead of throwing, and the files found
    // up to then are still added. The extension test is exact, so ".PNG" is passed over.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::follow_directory_symlink, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".png") files.push_back(it->path());
    }
    if (ec) engine::Log::Error("[ToolsContent:] cannot read the content folder " + root.string() + ": " + ec.message());
    // The library promises no order for a folder walk; sorting fixes the order of the tree and
    // which of two equal names is kept.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // Classified by the path inside the tree, so the folders above it never count.
        const std::string path = "/" + file.lexically_relative(root).generic_string();
        // The classifiers look for a name between two slashes, so the slash put in front lets them
        // find the first folder too, as in "/Party/brd_a/Dress/dress_3.png".
        content.AddItems(ToolsManager::GetThemeName(path), ToolsManager::GetCharacterPose(path),
                         ToolsManager::GetCategory(path), std::make_shared<ToolSprite>(file.stem().string(), file));
    }
    return files.size();
}

}  // namespace QLN::ModelTools
