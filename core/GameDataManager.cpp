/*
 * Holds the game's level, scoring, price, outfit and contest tables, parsed from JSON text
 * resources, and answers lookups by level, category or game mode. The tables live in one object
 * that the first access through T() builds and Unload drops; a later access builds it again from
 * the resources, so overwritten content is gone by then. The Overwrite methods send newly supplied
 * text through the parsers used at load, which log bad input instead of passing the exception on.
 * In special-event mode, lookups go to the installed special-event source when it has a manager.
 * Contest pointers in ContentContext are read during loading, so they must be set before the first
 * access.
 */
#include "core/GameDataManager.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/ContentContext.h"
#include "core/ContentItemTables.h"
#include "core/GameManager.h"
#include "core/QLNUtility.h"
#include "core/Resources.h"
#include "core/Installed.h"
#include "core/SpecialEventQueries.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace {

using json = nlohmann::json;
using MyGame::Category;
using MyGame::GameMode;

// Check HasSpecialEventManager before asking this source for anything else, as the lookups below
// do; without a manager they use a built-in table or an empty result.
SpecialEventQueries& SE() { return Installed<SpecialEventQueries>::Get(); }
bool HasSpecialEventManager() { return SE().HasManager(); }

constexpr const char* kSpCoinMultiplier = "CoinMultiplier/coinMultiplierDataUrl";
constexpr const char* kMpCoinMultiplier = "CoinMultiplier/multiplayer_coin_multiplier_url";
constexpr const char* kLockedItemData = "locked_item_data";
constexpr const char* kSpOutfitCategory = "OutFitCategory/outfit_category_data_url";
constexpr const char* kMpOutfitCategory = "OutFitCategory/multiplayer_outfit_category";
constexpr const char* kSpLevelOrder = "LevelOrder/single_player_level_order";
constexpr const char* kMpLevelOrder = "LevelOrder/multi_player_level_order";
constexpr const char* kSpEventHeader = "EventHeader/singleplayer_eventheader";
constexpr const char* kMpEventHeader = "EventHeader/multiplayer_eventheader";
constexpr const char* kSpScoring = "Scoring/OfflineScoring";
constexpr const char* kMpScoring = "Scoring/OnlineScoring";
constexpr const char* kOnlineContest = "EventsContest/OnlineContest";
constexpr const char* kOfflineContest = "EventsContest/OfflineContest";
constexpr const char* kOutfitFolder = "Outfit/";

// Beach is left out because it has no outfit resource. The order here only sets the order of
// reading: ParseOutfitData stores by the category's own value, not by its position in this list.
constexpr std::array<Category, 13> kOutfitLoadOrder = {
    Category::Accessory, Category::Bag,      Category::BG,        Category::Bottom, Category::Dress,
    Category::Eyes,      Category::Hair,     Category::Jewellery, Category::Lips,   Category::Prop,
    Category::Shoes,     Category::Skintone, Category::Top};

// The online and offline pointers may point at members of this same object, so it must not be
// copied or moved once loaded; a copy would still point into the old one. Holding it through
// g_tables keeps its address fixed.
struct Tables {
    // Indexed by level from 0; levels past the end use the last entry.
    std::vector<float> spCoin, mpCoin;
    LockedItemCurrecyData lockedItems;
    // One string per level, holding item names joined by commas; it is split only when a level is
    // asked for.
    std::vector<std::string> spHot, spPerfect, spRelevant, mpHot, mpPerfect, mpRelevant;
    std::vector<int> spOrder, mpOrder;
    std::vector<int> spHeader, mpHeader;
    std::vector<std::string> spKeyMap, mpKeyMap;
    // Rows by level from 0, cells by score from 1, with the key names already put into the text.
    std::vector<std::vector<std::string>> spScoring, mpScoring;
    // Load leaves this and its text empty; they are filled by
    // OverwriteMultiplayerBotScoreControllerData. Until then the lookup answers 0.9 for any level.
    std::vector<float> mpBotScore;
    std::string mpBotScoreText;
    // The texts as read at load, kept beside the parsed tables. Changing one does not parse it
    // again.
    std::string spCoinText, mpCoinText, spOutfitCategoryText, mpOutfitCategoryText;
    EventsContestDataObject onlineBuiltIn, offlineBuiltIn;
    // Not owned. After loading it points either at the scene's contest object or at the built-in
    // one above.
    EventsContestDataObject* online = nullptr;
    EventsContestDataObject* offline = nullptr;
    std::array<OutfitDatas, 14> outfits;  // by category value; Beach stays empty
};

std::unique_ptr<Tables> g_tables;

void Error(const std::string& line) { engine::Log::Error(line); }

// A missing resource becomes empty text, so it ends up in the parsers' normal error path and needs
// no handling of its own.
std::string ResourceText(const char* path) { return LoadTextResource(path).value_or(std::string()); }

// Whatever is not an object comes back as null JSON, which callers detect with is_object and which
// dumps as "null" in their log. Several callers run this before their try block, so an exception
// from here would escape them.
json ParseObject(const std::string& text) {
    json j = engine::ParseJsonBounded(text, false);
    return j.is_object() ? j : json();
}

// Null gives an empty list, and a lone number gives a list of one, because the JSON library
// iterates a scalar as a single element. One bad entry throws for the whole list, so a caller
// never gets a shortened list whose levels have shifted.
std::vector<float> FloatList(const json& arr) {
    std::vector<float> out;
    for (const auto& v : arr) {
        if (!v.is_number()) throw std::invalid_argument("entry is not a number: " + v.dump());
        const double d = v.get<double>();
        // Checked before the cast because converting a double beyond float's range is undefined;
        // 1e39 is refused, as float ends near 3.4e38. Written as a negated comparison, the test
        // also refuses NaN.
        if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
            throw std::invalid_argument("entry is out of range: " + v.dump());
        out.push_back(static_cast<float>(d));
    }
    return out;
}

std::vector<int> IntList(const json& arr) {
    std::vector<int> out;
    for (const auto& v : arr) {
        // A number written with a decimal point is refused even when its value is whole: 3 passes,
        // 3.0 does not.
        if (!v.is_number_integer()) throw std::invalid_argument("entry is not a whole number: " + v.dump());
        // Unsigned values are compared as unsigned first. Read as int64_t, 18446744073709551615
        // would turn into -1 and pass the range test.
        const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                                 : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
        if (!fits) throw std::invalid_argument("entry is out of range: " + v.dump());
        out.push_back(static_cast<int>(v.get<int64_t>()));
    }
    return out;
}

std::vector<std::string> StringList(const json& arr) {
    std::vector<std::string> out;
    for (const auto& v : arr) {
        if (!v.is_string()) throw std::invalid_argument("entry is not a string: " + v.dump());
        out.push_back(v.get<std::string>());
    }
    return out;
}

// Versions are stored as strings: "1.5" gives 1.5, while "1.5b" gives 0 because the whole text
// must be consumed. An object without the key counts as version 1; a non-object, or a version that
// is not a string, counts as 0.
float VersionOf(const json& obj) {
    if (!obj.is_object()) return 0.0f;
    auto it = obj.find("version");
    if (it == obj.end()) return 1.0f;
    if (!it->is_string()) return 0.0f;
    const auto text = it->get<std::string>();
    float v = 0.0f;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return (ec == std::errc() && p == text.data() + text.size() && !text.empty()) ? v : 0.0f;
}

// Declared early because the parsers write through it, while its definition needs Load, which in
// turn calls the parsers.
Tables& T();

// The list is completed before it is assigned, so a bad entry leaves the former multipliers in
// use. An object without the level key is accepted and empties the table;
// GetCoinMultiplierForLevel then logs and answers 1.
void ParseCoinMultiplierData(const std::string& text, bool sp) {
    const json obj = ParseObject(text);
    try {
        if (!obj.is_object()) throw std::invalid_argument("not a JSON object");
        ContentContext::RaiseVersion(
            sp ? ContentContext::VersionMark::CoinMultiplier : ContentContext::VersionMark::MultiplayerCoinMultiplier,
            VersionOf(obj));
        std::vector<float> list;
        if (auto it = obj.find("coin_multiplier_per_level"); it != obj.end()) list = FloatList(*it);
        (sp ? T().spCoin : T().mpCoin) = std::move(list);
    } catch (const std::exception& e) {
        Error("ParseCoinMultiplierData: " + obj.dump());
        Error(std::string("ParseCoinMultiplierData") + e.what());
    }
}

void ParseOutfitCategory(const std::string& text, bool sp) {
    const json obj = ParseObject(text);
    auto& t = T();
    try {
        if (!obj.is_object()) throw std::invalid_argument("not a JSON object");
        ContentContext::RaiseVersion(
            sp ? ContentContext::VersionMark::OutfitCategory : ContentContext::VersionMark::MultiplayerOutfitCategory,
            VersionOf(obj));
        (sp ? t.spHot : t.mpHot) = StringList(obj.at("Hot"));
        (sp ? t.spPerfect : t.mpPerfect) = StringList(obj.at("Perfect"));
        // Hot and Perfect are required, since at() throws without them, but Relevant is optional:
        // when it is absent the earlier list stays.
        if (auto it = obj.find("Relevant"); it != obj.end()) (sp ? t.spRelevant : t.mpRelevant) = StringList(*it);
    } catch (const std::exception& e) {
        Error("ParseOutfitCategory: " + obj.dump());
        Error(std::string("ParseOutfitCategory: ") + e.what());
    }
}

void ParseLevelOrder(const std::string& text, bool sp) {
    const json obj = ParseObject(text);
    try {
        if (!obj.is_object()) throw std::invalid_argument("not a JSON object");
        // Only the single-player order has a version mark to raise; the multiplayer order is taken
        // without one.
        if (sp) ContentContext::RaiseVersion(ContentContext::VersionMark::SinglePlayerLevelOrder, VersionOf(obj));
        (sp ? T().spOrder : T().mpOrder) = IntList(obj.at("event_no"));
    } catch (const std::exception& e) {
        Error("ParseLevelOrder: " + obj.dump());
        Error(std::string("ParseLevelOrder: ") + e.what());
    }
}

// A missing header_no key or a bad entry throws before the assignment, so the headers already held
// stay.
void ParseEventHeaderData(const std::string& text, bool sp) {
    try {
        const json obj = engine::ParseJsonBounded(text);
        (sp ? T().spHeader : T().mpHeader) = IntList(obj.at("header_no"));
    } catch (const std::exception& e) {
        Error(std::string(GameDataManager::DEBUG_TAG) + "Unable to read event headers: " + e.what());
    }
}

// Reads a keyMap list of names and a scoring array of rows, and replaces index markers in each
// cell with the names. With names {"hair", "dress"}, the cell "1_20" is stored as "dress_20".
// Replacing here, once per load, lets GetScoringDataForLevel return the cell as it is.
void ParseScoringData(const std::string& text, bool sp) {
    auto& t = T();
    auto& keyMap = sp ? t.spKeyMap : t.mpKeyMap;
    auto& rows = sp ? t.spScoring : t.mpScoring;
    try {
        const json obj = engine::ParseJsonBounded(text);
        std::vector<std::string> newKeys = StringList(obj.at("keyMap"));
        std::vector<std::vector<std::string>> newRows;
        for (const auto& row : obj.at("scoring")) {
            std::vector<std::string> texts;
            // Cells that are not strings are turned into their JSON text, so the number 5 becomes
            // "5".
            for (const auto& cell : row)
                texts.push_back(GameDataManager::GetReplacedStringForScoringData(
                    cell.is_string() ? cell.get<std::string>() : cell.dump(), newKeys));
            newRows.push_back(std::move(texts));
        }
        // Both moves come after the last step that can throw, so names and rows change together or
        // not at all.
        keyMap = std::move(newKeys);
        rows = std::move(newRows);
    } catch (const std::exception& e) {
        Error(std::string(GameDataManager::DEBUG_TAG) + "Unable to read scoring data: " + e.what());
    }
}

void ParseMultiplayerBotScoreControllerData(const std::string& text) {
    try {
        const json obj = engine::ParseJsonBounded(text);
        T().mpBotScore = FloatList(obj.at("bot_score_controller"));
    } catch (const std::exception& e) {
        Error(std::string(GameDataManager::DEBUG_TAG) + "Unable to read bot score controller data: " + e.what());
    }
}

// FromJSON finishes before the assignment, so a price list it rejects by throwing leaves the
// current one in place.
void ParseItemCostDataV2(const std::string& text) {
    try {
        T().lockedItems = LockedItemCurrecyData::FromJSON(text);
    } catch (const std::exception& e) {
        Error(std::string(GameDataManager::DEBUG_TAG) + "Unable to read the price list: " + e.what());
    }
}

// Chooses the contest object for one mode. The scene's object wins; otherwise the built-in one is
// filled from its resource under "m_eventDataList". If the chosen object then fails
// CheckEventDataList, a second resource is read into it under "eventDataList". Despite its name,
// fallbackText is a resource path, not the text itself. A scene object is only pointed at, so it
// must stay alive as long as the tables do.
void LoadContest(EventsContestDataObject*& slot, EventsContestDataObject* fromScene, EventsContestDataObject& builtIn,
                 const char* builtInPath, const std::string& fallbackText) {
    if (fromScene) {
        slot = fromScene;
    } else {
        slot = &builtIn;
        // A missing built-in resource is not logged at this point; the check below then decides
        // whether the fallback is read.
        if (auto text = LoadTextResource(builtInPath)) {
            try {
                builtIn.InitOutfitInfo(ParseEventList(*text, "m_eventDataList"));
            } catch (const std::exception& e) {
                Error(std::string(GameDataManager::DEBUG_TAG) + "Unable to read " + builtInPath + ": " + e.what());
            }
        }
    }
    // This applies to a scene object too, so loading can fill an object that belongs to the scene.
    if (slot->CheckEventDataList()) return;
    try {
        slot->InitOutfitInfo(ParseEventList(ResourceText(fallbackText.c_str()), "eventDataList"));
    } catch (const std::exception& e) {
        Error(std::string(GameDataManager::DEBUG_TAG) + "Unable to read " + fallbackText + ": " + e.what());
    }
}

// Stores under the category's numeric value, the index GetOutfitData uses. A file that cannot be
// read is logged and costs only its own category, whose slot stays empty, while the others still
// load.
void ParseOutfitData(Category category) {
    const auto index = static_cast<size_t>(category);
    if (category == Category::Beach || index >= 14) return;
    const std::string path = kOutfitFolder + MyGame::GameVariables::GetCategoryName(category);
    try {
        T().outfits[index] = ParseOutfitDatas(ResourceText(path.c_str()));
    } catch (const std::exception& e) {
        Error(std::string(GameDataManager::DEBUG_TAG) + "Unable to read " + path + ": " + e.what());
    }
}

void Load() {
    ContentItemTables::Register();
    // Must be set before any parser runs. They reach the tables through T(), which would find a
    // null pointer and call Load again without end.
    g_tables = std::make_unique<Tables>();
    auto& t = *g_tables;
    engine::Log::Info(std::string(GameDataManager::DEBUG_TAG) + "CTOr");
    t.spCoinText = ResourceText(kSpCoinMultiplier);
    t.mpCoinText = ResourceText(kMpCoinMultiplier);
    ParseCoinMultiplierData(t.spCoinText, true);
    ParseCoinMultiplierData(t.mpCoinText, false);
    ParseItemCostDataV2(ResourceText(kLockedItemData));
    t.spOutfitCategoryText = ResourceText(kSpOutfitCategory);
    t.mpOutfitCategoryText = ResourceText(kMpOutfitCategory);
    ParseOutfitCategory(t.spOutfitCategoryText, true);
    ParseOutfitCategory(t.mpOutfitCategoryText, false);
    ParseLevelOrder(ResourceText(kSpLevelOrder), true);
    ParseLevelOrder(ResourceText(kMpLevelOrder), false);
    // The scene pointers and fallback paths are read at this moment. Setting them later has no
    // effect until Unload is called and the tables are loaded anew.
    LoadContest(t.online, ContentContext::onlineEventsContest, t.onlineBuiltIn, kOnlineContest,
                ContentContext::onlineEventsContestText);
    LoadContest(t.offline, ContentContext::offlineEventsContest, t.offlineBuiltIn, kOfflineContest,
                ContentContext::offlineEventsContestText);
    for (Category c : kOutfitLoadOrder) ParseOutfitData(c);
    ParseEventHeaderData(ResourceText(kMpEventHeader), false);
    ParseEventHeaderData(ResourceText(kSpEventHeader), true);
    ParseScoringData(ResourceText(kSpScoring), true);
    ParseScoringData(ResourceText(kMpScoring), false);
}

// The reference is good until Unload. Do not keep it across that call, as the next T() builds a
// new object.
Tables& T() {
    if (!g_tables) Load();
    return *g_tables;
}

const char* ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::SinglePlayer: return "SinglePlayer";
        case GameMode::Multiplayer: return "Multiplayer";
        case GameMode::SpecialEvents: return "SpecialEvents";
        default: return "NONE";
    }
}

}  // namespace

// Loads up front, so that the first lookup does not have to read and parse every resource. When
// the tables are already loaded it only logs.
void GameDataManager::Init() {
    T();
    engine::Log::Info(std::string(DEBUG_TAG) + "Initing GDM");
}

// Ends the life of everything handed out by reference or pointer from the tables, such as outfit
// data, the price list, the raw texts and the built-in contests.
void GameDataManager::Unload() { g_tables.reset(); }

void GameDataManager::SaveGameData() { ContentContext::SaveGameData(); }

void GameDataManager::SavePlayerData() { ContentContext::SavePlayerState(); }

// Levels past the table keep the last multiplier: with {1, 1.5, 2}, level 1 gives 1.5 and level 7
// gives 2. Special-event mode without a manager falls back to the single-player table.
float GameDataManager::GetCoinMultiplierForLevel(int level, GameMode mode) {
    if (mode == GameMode::SpecialEvents && HasSpecialEventManager()) return SE().CoinMultiplier(level);
    const auto& table = mode == GameMode::Multiplayer ? T().mpCoin : T().spCoin;
    // An empty table must be caught here, because back() below needs at least one entry. The
    // answer 1 leaves a reward multiplied by it unchanged.
    if (table.empty() || level < 0) {
        Error(std::string(DEBUG_TAG) + "No coin multiplier for level " + std::to_string(level) + " in " +
              ModeName(mode) + "; using 1");
        return 1.0f;
    }
    if (static_cast<size_t>(level) >= table.size()) return table.back();
    return table[static_cast<size_t>(level)];
}

// The built-in price wins. The special event is asked only when the built-in list has the category
// but not the item, or when the current mode is special events. The result is a copy, and nullopt
// means that no price was found, not that the price is zero.
std::optional<LockedItemCategory> GameDataManager::GetItemCost(Category category, const std::string& itemName) {
    bool categoryFound = false;
    for (const auto& block : T().lockedItems.lockedItemCurrencyList) {
        if (block.category != category) continue;
        categoryFound = true;
        for (const auto& item : block.lockedItemCategoryList)
            if (item.itemName == itemName) return item;
        // Only the first block of a category is searched; a later block of the same category is
        // not looked at.
        break;
    }
    if (HasSpecialEventManager() && SE().IsSpecialEventAvailable() &&
        (categoryFound || ContentContext::CurrentGameMode() == GameMode::SpecialEvents))
        return SE().ItemCost(category, itemName);
    return std::nullopt;
}

// Names come in price-list order and are not made unique, so an item listed in two blocks appears
// twice. Items in a currency other than coins or diamonds are left out.
std::vector<std::string> GameDataManager::getPaidItems() {
    std::vector<std::string> out;
    for (const auto& block : T().lockedItems.lockedItemCurrencyList)
        for (const auto& item : block.lockedItemCategoryList)
            if (item.currencyType == MyGame::CurrencyType::Coin || item.currencyType == MyGame::CurrencyType::Diamond)
                out.push_back(item.itemName);
    return out;
}

bool GameDataManager::isExlusiveItem(Category category, const std::string& itemId) {
    return T().lockedItems.isExlusiveItem(category, itemId);
}

std::vector<std::string> GameDataManager::GetHotItemsForLevel(int level, GameMode mode) {
    return GetTaggedItemsForLevel(level, mode, "Hot");
}
std::vector<std::string> GameDataManager::GetPefectItemsForLevel(int level, GameMode mode) {
    return GetTaggedItemsForLevel(level, mode, "Perfect");
}
std::vector<std::string> GameDataManager::getRelevantItemsForLevel(int level, GameMode mode) {
    return GetTaggedItemsForLevel(level, mode, "Relevant");
}

// The tag is compared exactly, and in the built-in modes anything other than "Hot" or "Perfect"
// selects the Relevant list. Special events receive the tag unchanged.
std::vector<std::string> GameDataManager::GetTaggedItemsForLevel(int level, GameMode mode, const std::string& tag) {
    if (mode == GameMode::SpecialEvents) {
        if (HasSpecialEventManager()) return SE().TaggedItemsForLevel(level, tag);
        return {};
    }
    if (mode != GameMode::SinglePlayer && mode != GameMode::Multiplayer) return {};
    const bool sp = mode == GameMode::SinglePlayer;
    auto& t = T();
    const auto& list = tag == "Hot"       ? (sp ? t.spHot : t.mpHot)
                       : tag == "Perfect" ? (sp ? t.spPerfect : t.mpPerfect)
                                          : (sp ? t.spRelevant : t.mpRelevant);
    // Unlike the coin multiplier, a level past the end does not reuse the last entry. Having no
    // tagged items is an accepted result, so it is logged as information and gives an empty list.
    if (level < 0 || static_cast<size_t>(level) >= list.size()) {
        engine::Log::Info(std::string(DEBUG_TAG) + "No " + tag + " items for level " + std::to_string(level));
        return {};
    }
    return QLNUtility::SplitComma(list[static_cast<size_t>(level)]);
}

// Returns a copy with the entries as stored. Multiplayer entries are not reduced by 1 here, as
// they are in GetLevelOrder, so do not mix the two results.
std::vector<int> GameDataManager::GetLevelOrderList(GameMode mode) {
    if (mode == GameMode::SpecialEvents) return HasSpecialEventManager() ? SE().LevelOrder() : std::vector<int>{};
    return mode == GameMode::Multiplayer ? T().mpOrder : T().spOrder;
}

int GameDataManager::GetLevelOrder(GameMode mode, int index) {
    // The built-in orders are read in place; a special event's comes as its own copy.
    std::vector<int> special;
    if (mode == GameMode::SpecialEvents) special = GetLevelOrderList(mode);
    // All three choices are existing vectors of one type, so the reference binds directly and
    // nothing is copied. The special list has to be a named local that outlives this reference.
    const std::vector<int>& list = mode == GameMode::SpecialEvents ? special
                                   : mode == GameMode::Multiplayer ? T().mpOrder
                                                                   : T().spOrder;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        Error(std::string(DEBUG_TAG) + "No level order entry " + std::to_string(index) + " in " + ModeName(mode) +
              " (" + std::to_string(list.size()) + " entries)");
        return -1;
    }
    const int entry = list[static_cast<size_t>(index)];
    // Multiplayer entries are stored counting from 1 and returned counting from 0: with {3, 1, 2},
    // index 0 gives 2. In the other modes the same list would give 3.
    return mode == GameMode::Multiplayer ? entry - 1 : entry;
}

namespace {
// A missing level gives 0, which callers cannot tell from a stored 0; only the log shows the
// difference.
int HeaderAt(const std::vector<int>& list, int level) {
    if (level >= 0 && static_cast<size_t>(level) < list.size()) return list[static_cast<size_t>(level)];
    engine::Log::Info(std::string(GameDataManager::DEBUG_TAG) + "No event header for level " + std::to_string(level));
    return 0;
}
}  // namespace

int GameDataManager::GetSingleplayerEventHeaderDataForLevel(int level) { return HeaderAt(T().spHeader, level); }

int GameDataManager::GetMultiplayerEventHeaderDataForLevel(int level) { return HeaderAt(T().mpHeader, level); }

// 0.9 stands in for a level outside the table, which includes every level while no controller data
// has been supplied.
float GameDataManager::GetMultiplayerBotScoreControllerDataForLevel(int level) {
    const auto& l = T().mpBotScore;
    return (level >= 0 && static_cast<size_t>(level) < l.size()) ? l[static_cast<size_t>(level)] : 0.9f;
}

// Gives the text last passed to the overwrite method, even when that text could not be parsed, and
// an empty string before the first one.
std::string GameDataManager::GetMultiplayerBotScoreControllerDataAsString() { return T().mpBotScoreText; }

// Levels count from 0 but scores from 1, so level 0 with score 1 reads the first cell of the first
// row. For special events the score is not passed on; the source answers by level alone.
std::string GameDataManager::GetScoringDataForLevel(int level, int scoreValue, GameMode mode) {
    if (mode == GameMode::SpecialEvents)
        return HasSpecialEventManager() ? SE().ScoringDataForLevel(level) : std::string();
    // Static so that the reference below has a lasting empty table to bind to for modes that have
    // no scoring rows.
    static const std::vector<std::vector<std::string>> kNoRows;
    const auto& rows = mode == GameMode::SinglePlayer  ? T().spScoring
                       : mode == GameMode::Multiplayer ? T().mpScoring
                                                       : kNoRows;
    if (level > static_cast<int>(rows.size())) return {};
    // The order of the tests matters: the level is proved valid before its row is indexed, and the
    // score is proved to be at least 1 before 1 is subtracted and the result becomes unsigned.
    if (level < 0 || static_cast<size_t>(level) >= rows.size() || scoreValue < 1 ||
        static_cast<size_t>(scoreValue - 1) >= rows[static_cast<size_t>(level)].size()) {
        Error("Unable to get scoring data for Level : " + std::to_string(level) +
              ", Score VAlue : " + std::to_string(scoreValue) + ", GameMode : " + ModeName(mode));
        Error("GetScoringDataForLevel: index out of range StackTrace: ");
        return {};
    }
    return rows[static_cast<size_t>(level)][static_cast<size_t>(scoreValue - 1)];
}

EventsContestDataObject& GameDataManager::EventsContest(GameMode mode) {
    if (mode == GameMode::SpecialEvents) {
        if (HasSpecialEventManager()) return *SE().EventContest(ContentContext::CurrentSpecialEventID());
        // Static because the method returns a reference, which must outlive the call; callers that
        // land here share this one object.
        static EventsContestDataObject empty;
        Error(std::string(DEBUG_TAG) + "No special-event catalogue");
        return empty;
    }
    return mode == GameMode::Multiplayer ? *T().online : *T().offline;
}

// Depends on the current game mode, not on a parameter, so the same category can give different
// data after a mode change. In special-event mode a null answer from the source means it has no
// data of its own for the category, and the built-in data is used.
const OutfitDatas& GameDataManager::GetOutfitData(Category category) {
    if (ContentContext::CurrentGameMode() == GameMode::SpecialEvents && HasSpecialEventManager())
        if (const OutfitDatas* own = SE().OutfitData(category)) return *own;
    static const OutfitDatas kEmpty;
    const auto index = static_cast<size_t>(category);
    if (category == Category::Beach || index >= 14) return kEmpty;
    return T().outfits[index];
}

// The pointer leads into the outfit data, so use it at once or copy what is needed. It can be
// null, as GetOutfitLayerName allows for.
const OutfitInfo* GameDataManager::GetOutfitInfo(Category category, const std::string& label) {
    return GetOutfitData(category).GetOutfitInfo(label);
}

// An unknown label gives an empty name, the same result as an entry whose layer name is empty.
std::string GameDataManager::GetOutfitLayerName(Category category, const std::string& label) {
    const OutfitInfo* info = GetOutfitInfo(category, label);
    return info ? info->layerName : std::string();
}

void GameDataManager::OverwriteCoinMultiplierData(const std::string& text, bool sp) {
    ParseCoinMultiplierData(text, sp);
}

void GameDataManager::OverwriteItemCostDataV2(const std::string& text) {
    auto& t = T();
    ContentContext::RaiseVersion(ContentContext::VersionMark::LockItemCoin, t.lockedItems.version);
    ParseItemCostDataV2(text);
    // Must come after the parse, since the free-video records are matched against the paid items
    // of the price list now in force. It also runs when the new text was rejected, and then works
    // from the list that was kept.
    QLN::GameManager::Instance().freeVideoConfig.UpdateFreeVideoData();
}

void GameDataManager::OverwriteOutfitCategory(const std::string& text, bool sp) { ParseOutfitCategory(text, sp); }
void GameDataManager::OverwriteLevelOrder(const std::string& text, bool sp) { ParseLevelOrder(text, sp); }
// Only the multiplayer headers can be replaced; the single-player ones stay as loaded from their
// resource.
void GameDataManager::OverwriteMultiplayerEventHeaderData(const std::string& text) {
    ParseEventHeaderData(text, false);
}
void GameDataManager::OverwriteScoringData(const std::string& text, bool sp) { ParseScoringData(text, sp); }

void GameDataManager::OverwriteMultiplayerBotScoreControllerData(const std::string& text) {
    // Stored before parsing, so the text getter shows what was received whatever the parser makes
    // of it.
    T().mpBotScoreText = text;
    ParseMultiplayerBotScoreControllerData(text);
}

// These four give writable access to the stored text, not to the parsed table. Lookups follow a
// new text only once it goes through the matching Overwrite method.
std::string& GameDataManager::SinglePlayerCoinMultiplierData() { return T().spCoinText; }
std::string& GameDataManager::MultiPlayerCoinMultiplierData() { return T().mpCoinText; }
std::string& GameDataManager::SinglePlayerOutfitCategoryData() { return T().spOutfitCategoryText; }
std::string& GameDataManager::MultiPlayerOutfitCategoryData() { return T().mpOutfitCategoryText; }

// Refers to the live list, so OverwriteItemCostDataV2 changes its contents under a caller that
// still holds it. Copy entries that must last.
const LockedItemCurrecyData& GameDataManager::LockedItemData() { return T().lockedItems; }

// Replaces each index followed by "_" with the name at that index and keeps the "_". With names
// {"hair", "dress"}, "1_5,0_7" becomes "dress_5,hair_7"; the 5 and the 7 stay because no "_"
// follows them.
std::string GameDataManager::GetReplacedStringForScoringData(const std::string& text,
                                                             const std::vector<std::string>& keyMap) {
    // One pass over the text: a name put in is never read again, so a name that itself holds
    // "<i>_" cannot multiply the row (the result is at most as many times longer as the
    // longest name). Of the digits before a "_", the longest tail naming an entry is the
    // index, as the highest index replaced first always found it.
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Nine digits reach at most 999999999, which fits size_t even at 32 bits, so building the
    // index cannot overflow.
    constexpr size_t kMaxIndexDigits = 9;
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && isDigit(text[end])) ++end;
        bool replaced = false;
        if (end < text.size() && text[end] == '_') {
            // Tries the whole digit run first, then drops digits from the left. With five names,
            // "12_" fails at index 12 and succeeds at 2, giving "1", then the third name, then
            // "_".
            for (size_t start = i; start < end && !replaced; ++start) {
                const size_t digits = end - start;
                // An index has no leading zero, so in "01_" the tail "01" is skipped and "1" is
                // used, with the 0 kept in front. A single "0" is still a valid index.
                if (digits > kMaxIndexDigits || (digits > 1 && text[start] == '0')) continue;
                size_t index = 0;
                for (size_t k = start; k < end; ++k) index = index * 10 + static_cast<size_t>(text[k] - '0');
                if (index >= keyMap.size()) continue;
                // Keeps the digits to the left of the chosen index, which belong to the text and
                // not to the marker.
                out.append(text, i, start - i);
                out += keyMap[index];
                out += '_';
                replaced = true;
            }
        }
        // With no usable index the digits are copied unchanged, together with their "_", because
        // the next line steps past that character as well.
        if (!replaced) out.append(text, i, end - i + (end < text.size() && text[end] == '_' ? 1 : 0));
        i = end < text.size() && text[end] == '_' ? end + 1 : end;
    }
    return out;
}

// Reads only the given text and does not touch the tables, so it can test a candidate text without
// loading or replacing anything. Text that is not a JSON object gives 0; an object without a
// version gives 1.
float GameDataManager::GetJsonVersion(const std::string& jsonText) { return VersionOf(ParseObject(jsonText)); }
