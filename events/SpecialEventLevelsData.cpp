/*
 * Turns the texts of a special event's levels bundle into lookups by level index, level number,
 * category or hair id. loadData does all the parsing and has to succeed before the getters are of
 * use; they only read what it stored. Broken required texts throw inside it and end as one logged
 * error and a false result, while the hair prices, level info and coin multipliers tolerate bad
 * input. Getters answer a missing level or record with a default, null or an empty result rather
 * than throwing.
 */
#include "events/SpecialEventLevelsData.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/QLNUtility.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace {

using Json = nlohmann::json;
using MyGame::Category;

constexpr const char* kTag = "[SpecialEventLevelsData:] ";

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Matches a file name to its item table, ignoring case. Both "beachwear" and "swim" lead to
// BeachTable, and an unknown name gives nothing, so loadData skips that file.
std::optional<TableType> TableFor(const std::string& name) {
    static const std::pair<const char*, TableType> kNames[] = {
        {"dresses", TableType::DressTable},     {"tops", TableType::TopTable},
        {"bottoms", TableType::PantTable},      {"shoes", TableType::ShoeTable},
        {"bags", TableType::BagTable},          {"hair", TableType::HairTable},
        {"accessories", TableType::AccTable},   {"beachwear", TableType::BeachTable},
        {"swim", TableType::BeachTable},        {"jewellery", TableType::JewelleryTable},
        {"prop", TableType::PropTable},         {"eyes", TableType::EyesTable},
        {"lips", TableType::LipsTable},         {"bg", TableType::BGsTable},
        {"skintone", TableType::SkintoneTable},
    };
    const std::string key = Lower(name);
    for (const auto& [n, type] : kNames)
        if (key == n) return type;
    return std::nullopt;
}

// The layer files mostly use singular names ("dress", "top") where the item tables use plurals
// ("dresses", "tops"), so the two lists can't be merged.
std::optional<Category> LayerFor(const std::string& name) {
    static const std::pair<const char*, Category> kNames[] = {
        {"dress", Category::Dress},         {"top", Category::Top},         {"bottom", Category::Bottom},
        {"shoes", Category::Shoes},         {"bag", Category::Bag},         {"hair", Category::Hair},
        {"accessory", Category::Accessory}, {"beachwear", Category::Beach}, {"swim", Category::Beach},
        {"jewellery", Category::Jewellery}, {"prop", Category::Prop},       {"eyes", Category::Eyes},
        {"lips", Category::Lips},           {"bg", Category::BG},           {"skintone", Category::Skintone},
    };
    const std::string key = Lower(name);
    for (const auto& [n, category] : kNames)
        if (key == n) return category;
    return std::nullopt;
}

// Rethrows a parse error with the name of the text in front, so that the single log line in
// loadData tells which input broke.
Json Parse(const std::string& text, const char* what) {
    try {
        return engine::ParseJsonBounded(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(what) + ": " + e.what());
    }
}

// The array of strings under key; throws when it is missing or holds anything else.
std::vector<std::string> StringList(const Json& object, const char* key, const char* what) {
    auto it = object.is_object() ? object.find(key) : object.end();
    if (it == object.end() || !it->is_array())
        throw std::runtime_error(std::string(what) + ": no array \"" + key + "\"");
    std::vector<std::string> out;
    for (const Json& e : *it) {
        if (!e.is_string()) throw std::runtime_error(std::string(what) + ": \"" + key + "\" holds a non-text");
        out.push_back(e.get<std::string>());
    }
    return out;
}

}  // namespace

// With ownContent false only the level order, level info and multipliers are read, and the tables,
// layers, hot items and hair prices are left untouched. The levels vector must already have its
// final size, since the later steps fill existing entries and never add any.
bool SpecialEventLevelsData::loadData(bool ownContent, std::string* error) {
    try {
        if (ownContent) {
            for (const NamedText& file : tablesFiles) {
                const auto type = TableFor(file.name);
                if (!type) continue;
                // The parsed document serves only as a check for a JSON object; the records come
                // from ReadItemTableText, which gets the raw text again.
                const Json doc = Parse(file.text, "item table");
                if (!doc.is_object()) throw std::runtime_error("item table " + file.name + ": not a JSON object");
                auto records = ReadItemTableText(file.text, file.name);
                if (!records) throw std::runtime_error("item table " + file.name + ": unreadable");
                auto& table = tables[*type];
                // Appending lets several files feed one table: "beachwear" and "swim" rows end up
                // together. It also means that a second load into the same object would add the
                // rows again.
                table.insert(table.end(), records->begin(), records->end());
            }
            for (const NamedText& file : outfitDataLayerFiles) {
                const auto category = LayerFor(file.name);
                if (!category) continue;
                const Json doc = Parse(file.text, "outfit layers");
                if (!doc.is_object() || !doc.contains("outfitLayerDatas"))
                    throw std::runtime_error("outfit layers " + file.name + ": no \"outfitLayerDatas\"");
                // Unlike the item tables, layers are assigned, so of two files for one category
                // the later one stays.
                outfitLayers[*category] = ParseOutfitDatas(file.text);
            }
            const Json hotPerfect = Parse(hotAndPerfect, "hot and perfect");
            _specialEventsHotItems = StringList(hotPerfect, "Hot", "hot and perfect");
            _specialEventsPerfectItems = StringList(hotPerfect, "Perfect", "hot and perfect");
            // Text that isn't JSON doesn't throw here and is passed on to InitLevelInfoData as it
            // is; only valid JSON of another kind, such as an object, fails the load.
            const Json levelInfo = Json::parse(specialEventAssetBundleLevelInfoDataFile, nullptr, false);
            if (!levelInfo.is_discarded() && !levelInfo.is_array())
                throw std::runtime_error("level bundle list: not a JSON array");
            specialEventAssetBundleLevelInfoDataList =
                AssetBundleLevelInfo::InitLevelInfoData(specialEventAssetBundleLevelInfoDataFile);
            // Hair prices have their own catch, so a fault in them is logged without failing the
            // load. Columns read before the fault stay: if "currencyType" is missing, the ids,
            // types and video counts are kept and both currency columns are not filled from this
            // text.
            try {
                const Json hair = engine::ParseJsonBounded(hairPurchaseData);
                _indexes = StringList(hair, "hairIds", "hair purchase");
                _type = StringList(hair, "type", "hair purchase");
                _videoCount = StringList(hair, "videoCount", "hair purchase");
                _currencyType = StringList(hair, "currencyType", "hair purchase");
                _currencyAmount = StringList(hair, "currencyAmount", "hair purchase");
            } catch (const std::exception& e) {
                engine::Log::Error(std::string(kTag) + e.what());
            }
        }
        // The level order is required whether or not the event has its own content.
        const Json order = Parse(specialEventLevelOrderFile, "level order");
        auto list = order.is_object() ? order.find("event_no") : order.end();
        if (list == order.end() || !list->is_array()) throw std::runtime_error("level order: no array \"event_no\"");
        specialeventLevelOrder.clear();
        for (const Json& e : *list) {
            if (!e.is_number_integer()) throw std::runtime_error("level order: \"event_no\" holds a non-integer");
            specialeventLevelOrder.push_back(e.get<int>());
        }
        if (levlsInfo) {
            Json info = Json::parse(*levlsInfo, nullptr, false);
            // Unreadable level info counts as an empty object, so every level still goes through
            // setJson, with an empty object of its own.
            if (!info.is_object()) info = Json::object();
            for (std::size_t i = 0; i < levels.size(); ++i) {
                // Keys count from 1 while the vector counts from 0: levels[0] reads entry "1".
                auto it = info.find(std::to_string(i + 1));
                const Json level = it != info.end() && it->is_object() ? *it : Json::object();
                try {
                    levels[i].setJson(level);
                } catch (const std::exception& e) {
                    throw std::runtime_error("level " + std::to_string(i + 1) + ": " + e.what());
                }
            }
        }
        if (coinMultiplier) {
            const Json doc = Json::parse(*coinMultiplier, nullptr, false);
            const Json* values = nullptr;
            if (doc.is_object())
                if (auto it = doc.find("coin_multiplier_per_level"); it != doc.end() && it->is_array()) values = &*it;
            for (std::size_t i = 0; i < levels.size(); ++i) {
                // A level beyond the array, or with a non-number in its place, gets 0. With [1.5,
                // 2] and three levels the multipliers become 1.5, 2 and 0.
                const bool has = values && i < values->size() && (*values)[i].is_number();
                levels[i].setMultipler(has ? (*values)[i].get<float>() : 0.0f);
            }
        }
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + e.what());
        if (error) *error = e.what();
        // Nothing is rolled back: whatever was filled before the error stays in the object, so a
        // caller should drop it on false.
        return false;
    }
}

// The range check behind most level getters; callers must handle null for a negative index or one
// past the last level.
const SpecialEventLevel* SpecialEventLevelsData::Level(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= gettMaxLevels()) return nullptr;
    return &levels[static_cast<std::size_t>(levelIndex)];
}

Level_Type SpecialEventLevelsData::getLevelType(int levelIndex) const {
    const SpecialEventLevel* level = Level(levelIndex);
    return level ? level->level_Type : Level_Type::Single_player;
}

float SpecialEventLevelsData::getCoinMultiplier(int levelIndex) const {
    const SpecialEventLevel* level = Level(levelIndex);
    return level ? level->CoinsMultipler : 0.0f;
}

const OutfitFilter* SpecialEventLevelsData::getOutfitFilterForCateogory(int levelIndex,
                                                                        MyGame::Category category) const {
    const SpecialEventLevel* level = Level(levelIndex);
    return level ? level->getOutfitFilterForCateogory(category) : nullptr;
}

int SpecialEventLevelsData::getActualLevel(int levelIndex) const {
    const SpecialEventLevel* level = Level(levelIndex);
    return level ? level->getActualLevel() : -1;
}

// Finds the level by its stored id, not by its position in the vector, so an index within range
// still gives nothing when no level carries that id.
std::optional<std::string> SpecialEventLevelsData::getEventHeader(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= gettMaxLevels()) return std::nullopt;
    for (const SpecialEventLevel& level : levels)
        if (level.id == levelIndex) return level.eventHeaderBg;
    return std::nullopt;
}

// Takes a level number as stored in the record, not a list index; the first match wins.
const AssetBundleLevelInfo::AssetBundleLevelInfoData* SpecialEventLevelsData::getAssetBundleInfo(
    int levelNumber) const {
    for (const auto& record : specialEventAssetBundleLevelInfoDataList)
        if (record.level == levelNumber) return &record;
    return nullptr;
}

// The pointer leads to the stored table itself, so changes made through it last.
std::vector<Table>* SpecialEventLevelsData::GetSourceTable(TableType type) {
    auto it = tables.find(type);
    return it == tables.end() ? nullptr : &it->second;
}

// Two kinds of "nothing": a category outside Dress to Skintone gets the shared empty layers, while
// one inside that range without a loaded file gets null, which callers must check.
const OutfitDatas* SpecialEventLevelsData::getOutfitData(MyGame::Category category) const {
    const int value = static_cast<int>(category);
    if (value < static_cast<int>(Category::Dress) || value > static_cast<int>(Category::Skintone))
        return &m_emptyLayers;
    auto it = outfitLayers.find(category);
    return it == outfitLayers.end() ? nullptr : &it->second;
}

// Ids are compared as text, so item 7 matches "7" but not "07".
int SpecialEventLevelsData::GethairIdIndex(int itemId) const {
    const std::string key = std::to_string(itemId);
    auto it = std::find(_indexes.begin(), _indexes.end(), key);
    return it == _indexes.end() ? -1 : static_cast<int>(it - _indexes.begin());
}

// The hair columns are parallel lists: the id's position in _indexes picks the row in the named
// column. With ids "12", "15" and video counts "1", "3", item 15 and "videoCount" read "3". An
// unknown field or id gives an empty list.
std::vector<std::string> SpecialEventLevelsData::GetHairPurchaseData(int itemId, const std::string& fieldName) const {
    const std::vector<std::string>* column = fieldName == "type"             ? &_type
                                             : fieldName == "videoCount"     ? &_videoCount
                                             : fieldName == "currencyType"   ? &_currencyType
                                             : fieldName == "currencyAmount" ? &_currencyAmount
                                                                             : nullptr;
    const int row = GethairIdIndex(itemId);
    // The size check is needed because nothing at load time makes the columns equally long.
    if (!column || row < 0 || row >= static_cast<int>(column->size())) return {};
    return QLNUtility::SplitComma((*column)[static_cast<std::size_t>(row)]);
}
