// Loading a special-event set bundle and an event's levels bundle from memory: opening both
// bundles, reading the set, and reading and parsing the levels data of an event with its own
// content (30 levels, 14 item tables of 40 items, 14 layer texts).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "QuietBenchmarkMain.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleBuilder.h"
#include "events/SpecialEventBundles.h"

namespace {

using nlohmann::json;

// Every entry of both bundles goes through here, so all of them carry the "json" type.
engine::BundleSource Text(const std::string& name, const std::string& text) { return {name, text, "json"}; }

// Four events with ids 1 to 4, each with six milestones. All of them name levels bundle
// "se_levels" at version 1, the name and version LevelsBundle builds with.
std::string SetBundle() {
    json events = json::array();
    for (int id = 1; id <= 4; ++id) {
        json milestones = json::array();
        // Milestones rise in steps of 25 stars: m = 1 needs 25 and pays 100, m = 6 needs 150 and
        // pays 600. Only the sixth is marked as the mega reward.
        for (int m = 1; m <= 6; ++m)
            milestones.push_back({{"starsRequired", m * 25},
                                  {"isMegaReward", m == 6},
                                  {"milestoneRewards", {{{"rewardType", 0}, {"reward", 100 * m}}}}});
        events.push_back({{"config",
                           {{"eventId", id},
                            {"endTime", "1893456000000"},
                            {"levelsBundleName", "se_levels"},
                            {"levelsBundleVersion", 1},
                            {"specialEventType", 0},
                            {"milestoneRewards", milestones}}},
                          {"localisationFile", "KEY,English\nse_name,Event\n"}});
    }
    return engine::AssetBundleBuilder::BuildBytes(
               "se_set", 1, {Text(special_event_bundles::kSetObject, json{{"specialEvents", events}}.dump())})
        .value();
}

std::string LevelsBundle() {
    // tables and layers run in parallel: index t names the item table in one and the layer text in
    // the other. The layers spelling is also the label prefix and the Category, so t = 0 gives
    // table "dresses" with items "dress_1" onwards.
    const char* tables[] = {"dresses", "tops",      "bottoms", "shoes", "bags", "hair", "accessories",
                            "swim",    "jewellery", "prop",    "eyes",  "lips", "bg",   "skintone"};
    const char* layers[] = {"dress", "top",       "bottom", "shoes", "bag",  "hair", "accessory",
                            "swim",  "jewellery", "prop",   "eyes",  "lips", "bg",   "skintone"};
    std::vector<engine::BundleSource> entries;
    json levels = json::array(), info = json::object(), hot = json::array(), order = json::array();
    for (int i = 0; i < 30; ++i) {
        levels.push_back({{"id", i}, {"eventHeaderBg", "headers/level_" + std::to_string(i)}});
        // Keys here count from 1 while the level ids and the order count from 0: i = 0 is level id
        // 0 under key "1". Every third level, starting with the first, is "MP", which makes 10
        // "MP" and 20 "SP".
        info[std::to_string(i + 1)] = {{"Mode", i % 3 ? "SP" : "MP"}, {"dress", {"dress_1", "dress_2", "dress_3"}}};
        // One comma-joined string per level; the same 30 strings serve as both the Hot and the
        // Perfect list below.
        hot.push_back("dress_1,top_2");
        order.push_back(i);
    }
    entries.push_back(Text(special_event_bundles::kLevelsObject, json{{"levels", levels}}.dump()));
    entries.push_back(Text("level_order", json{{"event_no", order}}.dump()));
    entries.push_back(Text("levels_info", info.dump()));
    entries.push_back(Text("hot_and_perfect", json{{"Hot", hot}, {"Perfect", hot}}.dump()));
    entries.push_back(Text("level_bundle_info", "[]"));
    // The bound must match the length of both name arrays, since t indexes them without a check.
    for (int t = 0; t < 14; ++t) {
        json items = json::object(), layer = json::array();
        for (int n = 1; n <= 40; ++n) {
            const std::string label = std::string(layers[t]) + "_" + std::to_string(n);
            // Item keys run from "0" to "39" while labels run from 1 to 40, so key "0" of the
            // first table holds "dress_1".
            items[std::to_string(n - 1)] = {{"Label", label}, {"Status", "unlocked"}, {"Category", layers[t]},
                                            {"ScoreMap", ""}, {"Character", "brd_a"}, {"AssetBundleTag", "pack1"}};
            // The layer entry reuses the item's label as its id, so each of the 40 items has a
            // layer of the same name.
            layer.push_back({{"id", label}});
        }
        entries.push_back(Text(std::string("tables/") + tables[t], items.dump()));
        entries.push_back(Text(std::string("layers/") + layers[t], json{{"outfitLayerDatas", layer}}.dump()));
    }
    return engine::AssetBundleBuilder::BuildBytes("se_levels", 1, entries).value();
}

void BM_LoadSetAndLevelsData(benchmark::State& state) {
    // Both bundles are built once, before the loop, so the cost of building them stays out of the
    // figure. The bytes outlive every bundle opened from them.
    const std::string setBytes = SetBundle(), levelsBytes = LevelsBundle();
    for (auto _ : state) {
        // Bundles, set and levels data are locals of the loop body, so each iteration opens them
        // anew and the time includes freeing them.
        auto setBundle = engine::AssetBundle::LoadFromMemory(setBytes);
        auto set = special_event_bundles::ReadSet(*setBundle);
        auto levelsBundle = engine::AssetBundle::LoadFromMemory(levelsBytes);
        auto data = special_event_bundles::ReadLevelsData(*levelsBundle);
        if (!set || !data || !data->loadData(true)) state.SkipWithError("the bundles do not load");
        benchmark::DoNotOptimize(data->gettMaxLevels());
    }
}
BENCHMARK(BM_LoadSetAndLevelsData)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
