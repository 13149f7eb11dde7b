#include "tools/SampleContent.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameVariables.h"
#include "core/ItemTableFiles.h"
#include "core/OutfitDatas.h"
#include "core/Table.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "tools/SampleArt.h"

namespace {

using json = nlohmann::ordered_json;
using MyGame::Category;

constexpr int kItemsPerCategory = 14;  // per scale step
constexpr int kSinglePlayerEvents = 12;
constexpr int kMultiplayerEvents = 8;
constexpr int kSinglePlayerLevels = 175;
constexpr int kMultiplayerLevels = 71;
constexpr int kUnlockedItems = 8;  // items 1..8 of each group of 14 start unlocked

// Models dressed by the events; every layout places items on these and on the default
// model the game falls back to when an event names none.
const std::array<const char*, 4> kModels = {"brd_a", "brd_b", "bms_a", "fg_a"};
const std::array<const char*, 5> kLayoutModels = {"brd_a", "brd_b", "bms_a", "fg_a", "brd_c"};
// Bundle event names of the item groups (seven items a group).
const std::array<const char*, 4> kBundleEvents = {"Modern", "Festive", "Party", "Wedding"};

struct CanvasSet {
    std::vector<std::string> canvas;
    std::vector<int> scores;  // add up to 100; hair and skintone weigh 0
};
const std::array<CanvasSet, 4> kCanvasSets = {{
    {{"dress", "shoes", "bag", "jewellery", "hair", "bg"}, {40, 20, 15, 15, 0, 10}},
    {{"top", "bottom", "shoes", "accessory", "hair", "bg"}, {30, 30, 15, 15, 0, 10}},
    {{"dress", "shoes", "prop", "eyes", "lips", "hair", "skintone", "bg"}, {35, 20, 10, 10, 10, 0, 0, 15}},
    {{"top", "bottom", "bag", "jewellery", "shoes", "hair", "bg"}, {25, 25, 15, 10, 15, 0, 10}},
}};

// Scoring key map: index i stands for the category named here.
const std::vector<std::string> kScoringKeyMap = {"dress",     "top",  "bottom", "shoes", "bag", "hair",    "accessory",
                                                 "jewellery", "prop", "eyes",   "lips",  "bg",  "skintone"};

bool WornByModel(Category c) { return c != Category::BG && c != Category::Prop; }

Table MakeItem(Category c, int n) {
    const std::string name = MyGame::GameVariables::GetCategoryName(c);
    Table t(name + "_" + std::to_string(n));
    const int group = (n - 1) / 7;
    t.lockState = ((n - 1) % kItemsPerCategory) < kUnlockedItems ? kItemUnlocked : kItemLocked;
    t.category = kBundleEvents[static_cast<size_t>(group) % kBundleEvents.size()];
    t.scoreMap = t.label;
    t.character = WornByModel(c) ? (group % 2 == 0 ? "brd_a" : "bms_a") : "none";
    t.assetBundleTag = "Pack" + std::to_string(group / static_cast<int>(kBundleEvents.size()) + 1);
    return t;
}

// Coin prices of the wardrobe's coin-locked items. A new player starts with some 2,000 coins and
// a level pays about 5 to 9 (its score of 1 to 10 times the level's multiplier of 1 to 2; a
// won style-events match adds as much again), some 70 to 100 coins a day for a player of
// ten or so levels a day. So:
// - the cheap tier (150 to 500) lies within the start: the first coin purchase can come with
//   the first level that shows a coin-locked item, and several fit in the start;
// - the middle tier (600 to 1,200) takes the start, or what is left of it and some days of
//   levels;
// - the dearest (1,500 to 2,400) take the start and up to 400 coins more, 50 to 60 levels:
//   a few days of play for a player who saves for them.
// Each category's first coin-locked item is taken from the table at the category's place and
// each further one six tiers on, so every category has a cheaper and a dearer coin item and
// every tier is used.
constexpr std::array<int, 13> kCoinPriceTiers = {150, 200, 250, 300, 400, 500, 600, 800, 1000, 1200, 1500, 1800, 2400};

int CoinPrice(Category c, int n) {
    int category = 0;
    for (size_t i = 0; i < kItemTableFiles.size(); ++i)
        if (kItemTableFiles[i].category == c) category = static_cast<int>(i);
    // The coin-locked items are every third locked one: this is the k-th of its category.
    int k = 0;
    for (int m = 1; m < n; ++m)
        if (m % 3 == 0 && ((m - 1) % kItemsPerCategory) >= kUnlockedItems) ++k;
    return kCoinPriceTiers[static_cast<size_t>(category + 6 * k) % kCoinPriceTiers.size()];
}

// Price of a locked item: coins, diamonds or videos in turn.
std::string PriceEntry(const Table& t, Category c) {
    const int n = t.GetIndex();
    switch (n % 3) {
        case 0: return t.label + ",0," + std::to_string(CoinPrice(c, n));
        case 1: return t.label + ",1," + std::to_string(5 + n);
        default: return t.label + ",2," + std::to_string(1 + n % 4);
    }
}

std::string ItemId(const std::string& canvas, int n) { return canvas + "_" + std::to_string(n); }

json MakeEvent(int id, int salt, int itemsPerCategory) {
    const auto& set = kCanvasSets[static_cast<size_t>(id + salt) % kCanvasSets.size()];
    const auto& themes = sample_art::EventThemes();
    const std::string theme = themes[static_cast<size_t>(id + salt) % themes.size()];
    json e;
    e["id"] = id;
    e["client"] = "";
    e["name"] = theme + " Look " + std::to_string(id + 1);
    e["description"] = "Dress the model for a " + theme + " evening.";
    e["styleTip"] = "Match the accessories to the outfit.";
    e["themebackground"] = "";
    e["eventPromo"] = "";
    e["type"] = theme;
    e["model"] = kModels[static_cast<size_t>(id) % kModels.size()];
    e["canvas"] = set.canvas;
    e["scores"] = set.scores;
    auto look = [&](int shift) {
        json best = json::array();
        for (size_t k = 0; k < set.canvas.size(); ++k)
            best.push_back(ItemId(set.canvas[k], 1 + (id + shift + static_cast<int>(k)) % itemsPerCategory));
        return json{{"best", best}};
    };
    e["bestScoreType1"] = json::array({look(0), look(3)});
    e["bestScoreType2"] = json::array({look(5)});
    return e;
}

std::string TaggedEntry(const json& event, int shift, int count, int itemsPerCategory) {
    const auto& canvas = event["canvas"];
    std::string out;
    for (int k = 0; k < count; ++k) {
        const std::string c = canvas[static_cast<size_t>(k) % canvas.size()].get<std::string>();
        if (!out.empty()) out += ",";
        out += ItemId(c, 1 + (event["id"].get<int>() + shift + k) % itemsPerCategory);
    }
    return out;
}

json ScoringRows(const json& events, int itemsPerCategory) {
    json rows = json::array();
    for (const auto& e : events) {
        json row = json::array();
        for (int value = 1; value <= 10; ++value) {
            std::string text;
            int k = 0;
            for (const auto& c : e["canvas"]) {
                const auto it = std::find(kScoringKeyMap.begin(), kScoringKeyMap.end(), c.get<std::string>());
                if (it == kScoringKeyMap.end()) continue;
                if (!text.empty()) text += ",";
                text += std::to_string(it - kScoringKeyMap.begin()) + "_" +
                        std::to_string(1 + (value + k + e["id"].get<int>()) % itemsPerCategory);
                ++k;
            }
            row.push_back(text);
        }
        rows.push_back(row);
    }
    return rows;
}

// The pack that ships with the game; the other packs come from the content server.
constexpr const char* kShippedPack = "modern";

// Which bundles each level needs and where each bundle comes from, from the event
// catalogues and the bundle names ("<pack>_<model>_<canvas>_pack<n>"): a level takes every
// bundle of its canvases and of the skin tone from the pack of its theme when there is
// one, else from the shipped pack; the shipped pack streams with the game, the others are
// downloaded; every bundle is listed unpinned (CRC 0: the content server's list carries the
// CRCs of what it serves). A larger wardrobe has more packs a canvas, so longer lists.
void AddBundleLists(std::map<std::string, std::string>& files, const std::set<std::string>& bundles,
                    const json& spEvents, const json& mpEvents) {
    std::map<std::string, std::vector<std::string>> packs;
    for (const auto& n : bundles) packs[n.substr(0, n.find('_'))].push_back(n);
    auto canvasOf = [](const std::string& n) {
        const auto last = n.rfind('_');
        const auto before = n.rfind('_', last - 1);
        return n.substr(before + 1, last - before - 1);
    };
    auto bundlesFor = [&](const std::string& theme, const json& canvases) {
        std::string pack = theme;
        std::transform(pack.begin(), pack.end(), pack.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!packs.contains(pack)) pack = kShippedPack;
        std::vector<std::string> chosen;
        std::vector<std::string> wanted;
        for (const auto& c : canvases) wanted.push_back(c.get<std::string>());
        wanted.push_back("skintone");
        for (const auto& canvas : wanted)
            for (const auto& n : packs[pack])
                if (canvasOf(n) == canvas && std::find(chosen.begin(), chosen.end(), n) == chosen.end())
                    chosen.push_back(n);
        return chosen;
    };
    for (const auto& [mode, events] :
         {std::pair<const char*, const json*>{"Offline", &spEvents}, {"Online", &mpEvents}}) {
        json records = json::array();
        for (const auto& e : *events)
            records.push_back(json{{"level", e["id"].get<int>() + 1},
                                   {"levelName", e["name"]},
                                   {"eventType", e["type"]},
                                   {"modelID", e["model"]},
                                   {"assetBundleList", bundlesFor(e["type"].get<std::string>(), e["canvas"])}});
        files[std::string("AssetBundleLevelInfo/") + mode + "AssetBundleLevelInfoJSON.json"] = records.dump(1);
    }
    json download = json::array(), info = json::array();
    for (const auto& n : bundles) {
        if (!n.starts_with(std::string(kShippedPack) + "_")) download.push_back(n);
        info.push_back(json{{"Name", n}, {"CRC", 0}, {"Version", 1}});
    }
    files["AssetPackList.json"] =
        json{{"list_to_stream", packs[kShippedPack]}, {"list_to_download", download}, {"list_to_update", json::array()}}
            .dump(1);
    files["BundleInfoJSON/BundleInfoJSON_Android.json"] = json{{"assetBundleInfoList", info}}.dump(1);
}

}  // namespace

std::map<std::string, std::string> GenerateSampleContent(int scale) {
    if (scale < 1) scale = 1;
    const int itemsPerCategory = kItemsPerCategory * scale;
    std::map<std::string, std::string> files;
    std::set<std::string> bundles;
    std::map<std::string, std::vector<std::string>> bundleContents;  // bundle -> asset names
    std::string priceBlocks;

    for (const auto& file : kItemTableFiles) {
        json table = json::object();
        OutfitDatas layout;
        std::string entries;
        for (int n = 1; n <= itemsPerCategory; ++n) {
            const Table t = MakeItem(file.category, n);
            table[std::to_string(n - 1)] = t.Serialise();
            const std::string bundle = ItemBundleName(t, file.category);
            bundles.insert(bundle);
            OutfitInfo info(t.label, sample_art::LayerOf(file.category), bundle,
                            MyGame::GameVariables::GetCategoryName(file.category));
            // The item's pictures and its place on every model come from one drawing.
            const sample_art::ItemArt art = sample_art::DrawItem(file.category, n);
            const std::string piece = sample_art::PieceAssetName(file.category, n);
            const std::string thumb = sample_art::ThumbAssetName(file.category, n);
            files["art/items/" + piece + ".svg"] = art.piece;
            files["art/items/" + thumb + ".svg"] = art.thumb;
            bundleContents[bundle].push_back(piece);
            bundleContents[bundle].push_back(thumb);
            for (const char* model : kLayoutModels) {
                const sample_art::ModelShape* shape = sample_art::FindModel(model);
                if (file.category == Category::BG || !shape) {
                    info.AddorUpdateCordinates(model, 0.0f, 0.0f, 1.0f);  // the screen's background layer
                    continue;
                }
                const auto at = sample_art::PlaceOnModel(*shape, art.centreX, art.centreY);
                info.AddorUpdateCordinates(model, at.x, at.y, at.z);
            }
            layout.outfitLayerDatas.push_back(std::move(info));
            if (!t.IsUnlocked()) entries += (entries.empty() ? "" : ";") + PriceEntry(t, file.category);
        }
        files[std::string(file.fileName) + ".json"] = table.dump(1);
        files["Outfit/" + MyGame::GameVariables::GetCategoryName(file.category) + ".json"] = OutfitDatasToJson(layout);
        if (!entries.empty())
            priceBlocks += (priceBlocks.empty() ? "" : "%") + MyGame::GameVariables::GetCategoryName(file.category) +
                           "|" + entries;
    }
    files["locked_item_data.txt"] = "1.0@" + priceBlocks;

    auto catalogue = [&](int count, int salt) {
        json list = json::array();
        for (int id = 0; id < count; ++id) list.push_back(MakeEvent(id, salt, itemsPerCategory));
        return list;
    };
    const json spEvents = catalogue(kSinglePlayerEvents * scale, 0);
    const json mpEvents = catalogue(kMultiplayerEvents * scale, 1);
    files["EventsContest/OfflineContest.json"] = json{{"m_eventDataList", spEvents}}.dump(1);
    files["EventsContest/OnlineContest.json"] = json{{"m_eventDataList", mpEvents}}.dump(1);
    files["EventsContest/OfflineContestText.json"] = json{{"eventDataList", spEvents}}.dump(1);
    files["EventsContest/OnlineContestText.json"] = json{{"eventDataList", mpEvents}}.dump(1);

    auto perLevel = [&](const json& events, auto make) {
        json arr = json::array();
        for (const auto& e : events) arr.push_back(make(e));
        return arr;
    };
    auto multipliers = [&](const json& events) {
        return perLevel(events, [](const json& e) { return 1.0 + 0.25 * (e["id"].get<int>() % 5); });
    };
    files["CoinMultiplier/coinMultiplierDataUrl.json"] =
        json{{"version", "1.0"}, {"coin_multiplier_per_level", multipliers(spEvents)}}.dump();
    files["CoinMultiplier/multiplayer_coin_multiplier_url.json"] =
        json{{"version", "1.0"}, {"coin_multiplier_per_level", multipliers(mpEvents)}}.dump();

    auto outfitCategory = [&](const json& events) {
        return json{
            {"version", "1.0"},
            {"Hot", perLevel(events, [&](const json& e) { return TaggedEntry(e, 0, 2, itemsPerCategory); })},
            {"Perfect", perLevel(events, [&](const json& e) { return TaggedEntry(e, 2, 2, itemsPerCategory); })},
            {"Relevant", perLevel(events, [&](const json& e) { return TaggedEntry(e, 4, 3, itemsPerCategory); })}}
            .dump(1);
    };
    files["OutFitCategory/outfit_category_data_url.json"] = outfitCategory(spEvents);
    files["OutFitCategory/multiplayer_outfit_category.json"] = outfitCategory(mpEvents);

    json spOrder = json::array(), mpOrder = json::array();
    for (int i = 0; i < kSinglePlayerLevels; ++i) spOrder.push_back(i % static_cast<int>(spEvents.size()));
    for (int i = 0; i < kMultiplayerLevels; ++i) mpOrder.push_back(i % static_cast<int>(mpEvents.size()) + 1);
    files["LevelOrder/single_player_level_order.json"] = json{{"version", "1.0"}, {"event_no", spOrder}}.dump();
    files["LevelOrder/multi_player_level_order.json"] = json{{"event_no", mpOrder}}.dump();

    // Every event shows its theme's header picture (the numbers count from 1; 0 means none).
    auto headers = [&](const json& events) {
        return json{{"header_no", perLevel(events,
                                           [](const json& e) {
                                               return sample_art::EventHeaderNumber(e["type"].get<std::string>());
                                           })}}
            .dump();
    };
    files["EventHeader/singleplayer_eventheader.json"] = headers(spEvents);
    files["EventHeader/multiplayer_eventheader.json"] = headers(mpEvents);
    files["Scoring/OfflineScoring.json"] =
        json{{"keyMap", kScoringKeyMap}, {"scoring", ScoringRows(spEvents, itemsPerCategory)}}.dump(1);
    files["Scoring/OnlineScoring.json"] =
        json{{"keyMap", kScoringKeyMap}, {"scoring", ScoringRows(mpEvents, itemsPerCategory)}}.dump(1);

    files["CurrentEventInfo.json"] = json{
        {"StyleDiary", json::array()},
        {"OnlineContest", json::array()},
        {"BotLook", json::array()},
        {"SpecialEvents", json::array()}}.dump(1);
    files["Bundles/bundle_names.json"] = json{{"bundles", bundles}}.dump(1);
    AddBundleLists(files, bundles, spEvents, mpEvents);
    // What the build packs into each bundle: asset names, each the path of its picture
    // under art/items/ without ".png".
    files["Bundles/bundle_contents.json"] = json(bundleContents).dump(1);
    sample_art::AddSampleArt(files);
    return files;
}

bool WriteSampleContent(const std::map<std::string, std::string>& files, const std::string& root) {
    bool ok = true;
    for (const auto& [path, text] : files) {
        const auto file = std::filesystem::path(root) / path;
        // A file that already holds its text keeps its date, so the build does not redo its art.
        if (engine::ReadFileBytes(file) == text + "\n") continue;
        if (!engine::WriteFileAtomic(file, text + "\n")) {
            engine::Log::Error("[SampleContent:] Unable to write " + path);
            ok = false;
        }
    }
    return ok;
}
