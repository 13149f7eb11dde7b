#pragma once
// The authoring tool's data: the content tree, the thirteen outfit layout tables read
// from the game's "Outfit/<category>" resources, the dropdown name lists, one model per
// pose, and loading a theme and pose with the categories it borrows from other themes and
// poses. Save All writes the tables as "Outfit/<category>.txt" into the data folder.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameVariables.h"
#include "core/OutfitDatas.h"
#include "tools/outfittool/CharacterHandler.h"
#include "tools/outfittool/ToolsContent.h"

namespace QLN::ModelTools {

struct CategoryDetails {
    explicit CategoryDetails(const ToolsCategory& from)
        : name(CategoryName(from.category)), category(from.category), items(from.items) {}
    std::string name;
    MyGame::Category category;
    SpriteList items;  // the tree's own list, not a copy
};

// What a Save All did: the files written, and each category that failed with why.
struct SaveReport {
    std::vector<std::filesystem::path> written;
    std::vector<std::pair<MyGame::Category, std::string>> failed;
    bool Ok() const { return failed.empty(); }
};

class ToolsManager {
public:
    ToolsManager();
    ~ToolsManager();
    ToolsManager(const ToolsManager&) = delete;
    ToolsManager& operator=(const ToolsManager&) = delete;
    static ToolsManager* Instance;

    // Path classifiers: the first enumeration name in slashes found in the path.
    static MyGame::SubCategory GetThemeName(const std::string& path);        // case-sensitive; Party
    static MyGame::CharacterPose GetCharacterPose(const std::string& path);  // case-sensitive; brd_a
    static MyGame::Category GetCategory(const std::string& path);            // any case; Dress

    // Layout tables (one per category but Beach and None).
    static void InitOutfitData();
    static void ParseOutfitData(MyGame::Category category);
    // The category's table; nullptr for Beach, None or any other value.
    static OutfitDatas* Table(MyGame::Category category);
    // A copy of the table; a fresh empty one for a category without a table.
    static OutfitDatas GetOutfitData(MyGame::Category category);
    static OutfitInfo* GetOutfitInfo(MyGame::Category category, const std::string& outfitId);
    static std::string GetOutfitLayerName(MyGame::Category category, const std::string& outfitId);
    // The categories with a table, in the order they are read.
    static const std::array<MyGame::Category, 13>& TableCategories();

    // Layout files: Save All writes all thirteen under dataFolder/"Outfit" (each through a
    // temporary file renamed over the old one; a failing category is reported and the
    // others still written); one category alone with SaveOutfitDataJSON.
    static SaveReport SaveAllOutfitDataJSON(const std::filesystem::path& dataFolder);
    static bool SaveOutfitDataJSON(MyGame::Category category, const std::filesystem::path& dataFolder,
                                   std::string* why = nullptr, std::filesystem::path* written = nullptr);
    // The file text of a table: its record (with what the loaded text held beyond it),
    // compact, then indented two spaces a level.
    static std::string OutfitFileText(MyGame::Category category);
    static std::filesystem::path OutfitFilePath(MyGame::Category category, const std::filesystem::path& dataFolder);

    // Name lists for the dropdowns (sorted; no Shop themes, no fg_a / fg_b poses).
    void InitContentData();
    // Loads a theme and pose: the categories, borrowed sets, the model and the panels.
    void StartLoadingCanvasItems(MyGame::SubCategory subCategory, MyGame::CharacterPose model);
    void LoadCanvasItems(MyGame::SubCategory subCategory, MyGame::CharacterPose model) {
        StartLoadingCanvasItems(subCategory, model);
    }
    std::vector<MyGame::Category> GetCanvasList() const;
    std::vector<SpriteRef> GetThumbnails(MyGame::Category category) const;
    // The body picture a load starts from: in the first skin-tone set, the first picture whose
    // number is 5 (first picture's number below 13) or that number plus 4.
    SpriteRef GetDefaultSkintone() const;
    static int GetSortOrder(MyGame::Category category);

    // The model of the current pose (nullptr when that pose has no model).
    CharacterHandler* GetCurrentCharacter() const;
    void ApplyItemToModel(MyGame::Category category, const SpriteRef& sprite);
    void ResetCharacter();
    void ToggleCamera(bool reset);
    void SaveCoordinationData(MyGame::Category category, const std::string& outfitId, const Cordinate& cordinate);
    void SaveLayerData(MyGame::Category category, const std::string& outfitId, int layer);

    ToolsContent toolsContent;
    std::array<std::unique_ptr<CharacterHandler>, MyGame::kCharacterPoseCount> m_characterHandler;
    std::vector<std::string> themeNames;
    std::vector<std::string> characterNames;
    std::vector<CategoryDetails> m_categoryDetails;
    MyGame::CharacterPose m_currentModel = MyGame::CharacterPose::brd_a;
    bool m_loaded = false;  // a theme and pose were loaded
    // The background behind the model (nullptr: none).
    SpriteRef m_backgroundImage;
    // Cameras: the zoomed camera's place (x, height) once moved for the current pose.
    bool m_zoomedCameraActive = false;
    float m_zoomedCameraX = -0.01f;
    float m_zoomedCameraHeight = 2.26f;
    // Called at the end of each load (the screen rebuilds its category bar and grid).
    std::function<void()> onLoaded;
    // A line for the author (the last thing that could not be done).
    std::string statusText;

private:
    static std::array<OutfitDatas, 13>& Tables();
    static std::array<nlohmann::ordered_json, 13>& Loaded();
    static int TableIndex(MyGame::Category category);
    void AppendSets(MyGame::SubCategory theme, MyGame::CharacterPose pose, std::optional<MyGame::Category> only);
};

// Layout of a model's base parts in the tool's content (models/<pose>/<part>.png under art).
CharacterHandler::BaseParts LoadBaseParts(const std::filesystem::path& artFolder, MyGame::CharacterPose pose);

}  // namespace QLN::ModelTools
