#pragma once
// The outfit layout: per item its drawing layer, layer name, bundle and its position and
// scale on each model. One layout per item category.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/GameVariables.h"

struct Cordinate {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;  // uniform scale
};

struct Coordinates {
    Coordinates() = default;
    Coordinates(const std::string& model, float x, float y, float z);
    std::string modelId;
    Cordinate cordinate;
};

class OutfitInfo {
public:
    OutfitInfo() = default;
    OutfitInfo(const std::string& itemId, int itemLayer, const std::string& bundleName,
               const std::string& itemLayerName);
    OutfitInfo(const std::string& itemId, int itemLayer, const std::string& bundleName);
    // Layer -10.
    OutfitInfo(const std::string& itemId, const std::string& itemLayerName, const std::string& bundleName);

    // The number after the first "_" of id; logs and gives 0 when there is none.
    int GetID() const;
    // The first entry for the model; nullptr when there is none.
    const Coordinates* GetCoordinates(const std::string& model) const;
    // Sets x, y, z of the model's entry or appends one.
    void AddorUpdateCordinates(const std::string& model, float x, float y, float z);

    std::string id;
    std::string layerName;
    int layer = 0;
    std::string assetBundleName;
    std::vector<Coordinates> coordinatesList;
};

class OutfitDatas {
public:
    // The first record with that id; nullptr when there is none.
    const OutfitInfo* GetOutfitInfo(const std::string& itemId) const;
    // True when a record has the id; else logs the id as an error.
    bool ContainsID(const std::string& itemId) const;
    // The record's bundle name; empty text (and an error line) when there is none.
    std::string GetAssetBundleName(const std::string& itemId) const;
    void Update(const std::string& itemId, const std::string& layerName);
    void Update(const std::string& itemId, int layer);

    std::vector<OutfitInfo> outfitLayerDatas;
};

// Reads the layout file's JSON ("outfitLayerDatas"); absent keys keep their defaults.
// Throws nlohmann::json::exception for a text that is no JSON or has wrong value kinds.
OutfitDatas ParseOutfitDatas(const std::string& text);
// The layout file's JSON text (indent < 0: compact).
std::string OutfitDatasToJson(const OutfitDatas& data, int indent = -1);

// Restricts the items a special event offers in a category.
class OutfitFilter {
public:
    void setJson(MyGame::Category filterCategory, const nlohmann::json& array);
    bool containsOutfit(const std::string& itemLabel) const;

    MyGame::Category category = MyGame::Category::Dress;
    std::vector<std::string> outfitsRequired;
};

// The engine data object form of one layout (the game reads layout resources instead).
class OutfitDataObject {
public:
    void InitOutfitInfo(std::vector<OutfitInfo> list) { m_outfitLayerDatas = std::move(list); }
    std::vector<OutfitInfo> m_outfitLayerDatas;
};

struct OutfitLablesForCanvas {
    std::string canvas;
    std::vector<std::string> outfitsData;
    int scroreBreakDown = 0;
};
