/*
 * Holds the item layout in memory and converts it to and from JSON text. ParseOutfitDatas builds
 * the records, the lookups scan them from the front, and OutfitDatasToJson writes the same keys
 * back. Where ids repeat, lookups and updates touch only the first record. The lookups hand out
 * pointers into the vectors, which hold only until such a vector grows or is replaced.
 * OutfitFilter stands apart and keeps a plain list of labels.
 */
#include "core/OutfitDatas.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "core/JsonNumbers.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"

Coordinates::Coordinates(const std::string& model, float x, float y, float z) : modelId(model) {
    cordinate = {x, y, z};
}

OutfitInfo::OutfitInfo(const std::string& itemId, int itemLayer, const std::string& bundleName,
                       const std::string& itemLayerName)
    : id(itemId), layerName(itemLayerName), layer(itemLayer), assetBundleName(bundleName) {}

OutfitInfo::OutfitInfo(const std::string& itemId, int itemLayer, const std::string& bundleName)
    : id(itemId), layer(itemLayer), assetBundleName(bundleName) {}

OutfitInfo::OutfitInfo(const std::string& itemId, const std::string& itemLayerName, const std::string& bundleName)
    : id(itemId), layerName(itemLayerName), layer(-10), assetBundleName(bundleName) {}

// Reads the piece between the first and second "_", or up to the end without a second one:
// "top_12_red" and "top_12" both give 12. A result of 0 can therefore be a real number or a
// failure, and only the log line tells them apart.
int OutfitInfo::GetID() const {
    const auto first = id.find('_');
    if (first != std::string::npos) {
        const auto second = id.find('_', first + 1);
        const std::string number =
            id.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        int n = 0;
        auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
        // The whole piece must be digits, with an optional minus sign, so "top_12a" is refused
        // instead of read as 12.
        if (ec == std::errc() && p == number.data() + number.size() && !number.empty()) return n;
    }
    engine::Log::Error(id + " Exception: no item number");
    return 0;
}

const Coordinates* OutfitInfo::GetCoordinates(const std::string& model) const {
    for (const auto& c : coordinatesList)
        if (c.modelId == model) return &c;
    return nullptr;
}

// A known model is changed in place and keeps its position; appending a new one can move the list
// and invalidate pointers from GetCoordinates.
void OutfitInfo::AddorUpdateCordinates(const std::string& model, float x, float y, float z) {
    for (auto& c : coordinatesList) {
        if (c.modelId == model) {
            c.cordinate = {x, y, z};
            return;
        }
    }
    coordinatesList.emplace_back(model, x, y, z);
}

const OutfitInfo* OutfitDatas::GetOutfitInfo(const std::string& itemId) const {
    for (const auto& info : outfitLayerDatas)
        if (info.id == itemId) return &info;
    return nullptr;
}

// A miss writes an error line, so use GetOutfitInfo to probe for an item that may be absent.
bool OutfitDatas::ContainsID(const std::string& itemId) const {
    if (GetOutfitInfo(itemId)) return true;
    engine::Log::Error(itemId);
    return false;
}

std::string OutfitDatas::GetAssetBundleName(const std::string& itemId) const {
    if (const OutfitInfo* info = GetOutfitInfo(itemId)) return info->assetBundleName;
    engine::Log::Error("No asset bundle name for item " + itemId);
    return {};
}

// An unknown id changes nothing and is not reported; the same holds for the overload that sets the
// layer number.
void OutfitDatas::Update(const std::string& itemId, const std::string& newLayerName) {
    for (auto& info : outfitLayerDatas)
        if (info.id == itemId) {
            info.layerName = newLayerName;
            return;
        }
}

void OutfitDatas::Update(const std::string& itemId, int newLayer) {
    for (auto& info : outfitLayerDatas)
        if (info.id == itemId) {
            info.layer = newLayer;
            return;
        }
}

// The result is built in a local value, so an exception leaves the caller with no half-read
// layout.
OutfitDatas ParseOutfitDatas(const std::string& text) {
    const auto root = engine::ParseJsonBounded(text);
    OutfitDatas data;
    if (!root.is_object()) throw nlohmann::json::type_error::create(302, "layout is not an object", &root);
    auto list = root.find("outfitLayerDatas");
    // An object without this key is a valid, empty layout.
    if (list == root.end()) return data;
    for (const auto& e : *list) {
        OutfitInfo info;
        // An absent key is fine, but a present null or number throws, because get does not convert
        // it to text.
        if (auto it = e.find("id"); it != e.end()) info.id = it->get<std::string>();
        if (auto it = e.find("layerName"); it != e.end()) info.layerName = it->get<std::string>();
        // A fraction is cut off, so 2.7 becomes layer 2, while 3000000000 does not fit an int and
        // throws.
        if (auto it = e.find("layer"); it != e.end()) info.layer = json_numbers::ToInt(*it);
        if (auto it = e.find("assetBundleName"); it != e.end()) info.assetBundleName = it->get<std::string>();
        if (auto it = e.find("coordinatesList"); it != e.end()) {
            for (const auto& c : *it) {
                Coordinates coords;
                if (auto m = c.find("modelId"); m != c.end()) coords.modelId = m->get<std::string>();
                if (auto xyz = c.find("cordinate"); xyz != c.end()) {
                    if (auto v = xyz->find("x"); v != xyz->end()) coords.cordinate.x = json_numbers::ToFloat(*v);
                    if (auto v = xyz->find("y"); v != xyz->end()) coords.cordinate.y = json_numbers::ToFloat(*v);
                    if (auto v = xyz->find("z"); v != xyz->end()) coords.cordinate.z = json_numbers::ToFloat(*v);
                }
                info.coordinatesList.push_back(std::move(coords));
            }
        }
        data.outfitLayerDatas.push_back(std::move(info));
    }
    return data;
}

std::string OutfitDatasToJson(const OutfitDatas& data, int indent) {
    // Starting from array() makes an empty layout write [] rather than null; ordered_json keeps
    // the keys in the order written here.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& info : data.outfitLayerDatas) {
        nlohmann::ordered_json coords = nlohmann::ordered_json::array();
        for (const auto& c : info.coordinatesList)
            coords.push_back({{"modelId", c.modelId},
                              {"cordinate", {{"x", c.cordinate.x}, {"y", c.cordinate.y}, {"z", c.cordinate.z}}}});
        list.push_back({{"id", info.id},
                        {"layerName", info.layerName},
                        {"layer", info.layer},
                        {"assetBundleName", info.assetBundleName},
                        {"coordinatesList", coords}});
    }
    nlohmann::ordered_json root = {{"outfitLayerDatas", list}};
    // dump throws when a text in the layout is not valid UTF-8.
    return root.dump(indent);
}

// The old labels are dropped before the kind check, so a value that is not an array leaves the new
// category with an empty list, and containsOutfit then refuses every label.
void OutfitFilter::setJson(MyGame::Category filterCategory, const nlohmann::json& array) {
    category = filterCategory;
    outfitsRequired.clear();
    if (!array.is_array()) return;
    // Strings are taken without quotes, which dump would add; other values become their JSON text,
    // so the number 7 matches the label "7".
    for (const auto& e : array) outfitsRequired.push_back(e.is_string() ? e.get<std::string>() : e.dump());
}

bool OutfitFilter::containsOutfit(const std::string& itemLabel) const {
    for (const auto& l : outfitsRequired)
        if (l == itemLabel) return true;
    return false;
}
