#pragma once
// One wardrobe item record (a dress, a hair style, a background, ...) with its lock
// state, bundle tag and video counts; the sprite paths are derived from its label.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/GameVariables.h"

struct TableProgression;

inline constexpr const char* kItemUnlocked = "unlocked";
inline constexpr const char* kItemLocked = "locked";

class Table {
public:
    Table() = default;
    // label := label, then SetPaths; throws std::invalid_argument for a label without
    // "_" or with a non-numeric item number.
    explicit Table(const std::string& label);
    explicit Table(const char* label) : Table(std::string(label)) {}
    // Reads an item object; throws std::invalid_argument when one of the six string keys
    // is missing or the label is bad (the caller decides what survives).
    explicit Table(const nlohmann::ordered_json& item);

    // The copy the game makes of a record: everything but the two videos-by-kind counts.
    static Table CopyOf(const Table& other);

    // Derives item number, Category and both paths from label; throws like the constructor.
    void SetPaths();
    // The item object, keys Label, Status, Category, ScoreMap, VideoCount, Character, AssetBundleTag.
    nlohmann::ordered_json Serialise() const;
    // Lays the player's video progression over the record (never locks an item).
    void UpdateFromProgressionData(const TableProgression& progression);

    static std::string InitThumbnailPath(const std::string& categoryName, int itemNumber);
    static std::string InitImagePath(const std::string& categoryName, int itemNumber);
    // The number after the first "_"; logs and gives 0 when there is none.
    static int GetIntId(const std::string& itemId);

    bool IsUnlocked() const { return lockState == kItemUnlocked; }
    bool IsItemDownloaded() const { return true; }
    const std::string& eventName() const { return category; }
    const std::string& GetThumbnailPath() const { return m_thumbnailPath; }
    const std::string& GetImagePath() const { return m_imagePath; }
    int GetIndex() const { return m_index; }

    std::string label;
    std::string lockState;
    std::string category;  // event name of the item's bundle
    std::string scoreMap;
    std::string character;  // model id or "none"
    std::string assetBundleTag;
    int videoCount = 0;
    int videoCount_Rewarded = 0;
    int videoCount_Interstitial = 0;
    MyGame::Category Category = MyGame::Category::Dress;

private:
    std::string m_thumbnailPath;
    std::string m_imagePath;
    int m_index = 0;
};

// The record kinds of the per-category lists; the kind decides which list a record is in.
struct DressTable : Table {
    using Table::Table;
};
struct TopTable : Table {
    using Table::Table;
};
struct PantTable : Table {
    using Table::Table;
};
struct ShoeTable : Table {
    using Table::Table;
};
struct BagTable : Table {
    using Table::Table;
};
struct HairTable : Table {
    using Table::Table;
};
struct AccTable : Table {
    using Table::Table;
};
struct BeachTable : Table {
    using Table::Table;
};
struct JewelleryTable : Table {
    using Table::Table;
};
struct PropTable : Table {
    using Table::Table;
};
struct EyesTable : Table {
    using Table::Table;
};
struct LipsTable : Table {
    using Table::Table;
};
struct BGsTable : Table {
    using Table::Table;
};
struct SkintoneTable : Table {
    using Table::Table;
};

// Names the record kind of a list (the classes above).
enum class TableType {
    DressTable,
    TopTable,
    PantTable,
    ShoeTable,
    BagTable,
    HairTable,
    AccTable,
    BeachTable,
    JewelleryTable,
    PropTable,
    EyesTable,
    LipsTable,
    BGsTable,
    SkintoneTable
};

// The records of an item table file's text (an object of item objects, keys "0".."n-1");
// nullopt when the text is not a JSON object. An item that cannot be read is skipped
// with a log line naming fileName, and counted in *skipped when given.
std::optional<std::vector<Table>> ReadItemTableText(const std::string& text, const std::string& fileName,
                                                    int* skipped = nullptr);

// The name of the asset bundle holding an item of a category: lower(eventName) + "_" +
// character + "_" + category name + "_" + lower(assetBundleTag); a "none" character
// stands for the default model "brd_a".
std::string ItemBundleName(const Table& item, MyGame::Category category);
