/*
 * Tests how the texts of a levels bundle become the lookups the game asks for. OwnContent fills an
 * object with every kind of text, a test may then spoil or drop one, loadData parses them, and the
 * getters are checked. The flag given to loadData decides how much is read: true takes in the item
 * tables, layers, hot lists, bundle lists and hair data as well, false only the level order, level
 * configuration and multipliers. Some faults fail the whole load with a reason, others fall back
 * to defaults.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "events/SpecialEventLevelsData.h"
#include "support/TempDir.h"

namespace {

using MyGame::Category;

// A printf format whose only placeholder is the label; it must stay the only percent sign, since
// Items passes just one argument.
const char* kItem =
    R"({"Label":"%s","Status":"unlocked","Category":"x","ScoreMap":"","Character":"brd_a","AssetBundleTag":"pack1"})";

// Builds an item table as an object keyed by position, so two labels give {"0":{...},"1":{...}}.
// An item longer than 255 characters would be cut by snprintf and leave invalid JSON, so labels
// have to stay short.
std::string Items(const std::vector<std::string>& labels) {
    std::string out = "{";
    for (std::size_t i = 0; i < labels.size(); ++i) {
        char buf[256];
        std::snprintf(buf, sizeof buf, kItem, labels[i].c_str());
        out += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + buf;
    }
    return out + "}";
}

// Three levels with every text of an event with its own content.
SpecialEventLevelsData OwnContent() {
    SpecialEventLevelsData data;
    data.levels.resize(3);
    for (int i = 0; i < 3; ++i) {
        data.levels[static_cast<std::size_t>(i)].id = i;
        data.levels[static_cast<std::size_t>(i)].eventHeaderBg = "headers/level_" + std::to_string(i);
    }
    // Item tables and layers go by different names: "tops" names a table but no layer, "top" a
    // layer but no table. Two texts here belong to the beach category, to show that tables of one
    // category are joined.
    data.tablesFiles = {{"Dresses", Items({"dress_1", "dress_2"})},
                        {"dress", Items({"dress_9"})},  // the layer name: no item table
                        {"swim", Items({"swim_1"})},
                        {"beachwear", Items({"swim_2"})},
                        {"bg", Items({"bg_3"})}};
    data.outfitDataLayerFiles = {{"Dress", R"({"outfitLayerDatas":[{"id":"dress_1"}]})"},
                                 {"swim", R"({"outfitLayerDatas":[{"id":"swim_1"}]})"},
                                 {"beachwear", R"({"outfitLayerDatas":[{"id":"swim_2"},{"id":"swim_3"}]})"},
                                 {"tops", R"({"outfitLayerDatas":[{"id":"top_1"}]})"}};
    // The position in each list is the level index. One entry may hold several items separated by
    // commas, and empty entries keep the later levels in place.
    data.hotAndPerfect = R"({"Hot":["dress_1,shoes_2","",""],"Perfect":["bag_1","bg_3,dress_2"]})";
    data.specialEventAssetBundleLevelInfoDataFile =
        R"([{"level":"1","levelName":"a","eventType":"Party","modelID":"brd_a","assetBundleList":["x_1"]},
            {"level":2,"levelName":"b","eventType":"Party","modelID":"brd_a","assetBundleList":[]}])";
    // The arrays run in parallel: hair "7" is at index 1 of hairIds, so its values are at index 1
    // of every other array, with their parts separated by commas.
    data.hairPurchaseData = R"({"hairIds":["3","7"],"type":["coin","video,coin"],"videoCount":["0","2,0"],
                                "currencyType":["0","2,0"],"currencyAmount":["50","0,90"]})";
    data.specialEventLevelOrderFile = R"({"event_no":[2,0,1]})";
    // The keys count levels from 1, so "1" and "3" configure indexes 0 and 2. "2" is left out to
    // test a level without a configuration.
    data.levlsInfo = R"({"1":{"Mode":"MP","ActualLevel":4,"dress":["dress_1"]},"3":{"Mode":"SP"}})";
    // Two multipliers for three levels, so the last level reads past the end of the array.
    data.coinMultiplier = R"({"coin_multiplier_per_level":[10,12.5]})";
    return data;
}

class LevelsData : public ::testing::Test {
protected:
    testing_support::TempDataDir dir;
    engine::LogCapture log;
};

TEST_F(LevelsData, OwnContentReadsEveryText) {
    SpecialEventLevelsData data = OwnContent();
    // Set before loading, because no text gives level index 1 an actual level: the 6 has to
    // survive and come back as 5, counted from 0.
    data.levels[1].actualLevel = 6;
    ASSERT_TRUE(data.loadData(true));
    // A missing table gives an empty list, so a failed lookup shows up as a failed comparison
    // instead of a null dereference.
    auto labels = [](const std::vector<Table>* list) {
        std::vector<std::string> out;
        if (list)
            for (const Table& t : *list) out.push_back(t.label);
        return out;
    };
    // 1. item tables by case-insensitive name; "dress" is not a table name.
    EXPECT_EQ(labels(data.GetSourceTable(TableType::DressTable)), (std::vector<std::string>{"dress_1", "dress_2"}));
    // Both beach texts contribute, in the order they were added, whereas among the layers below
    // the later text wins.
    EXPECT_EQ(labels(data.GetSourceTable(TableType::BeachTable)), (std::vector<std::string>{"swim_1", "swim_2"}));
    EXPECT_EQ(labels(data.GetSourceTable(TableType::BGsTable)), (std::vector<std::string>{"bg_3"}));
    EXPECT_EQ(data.GetSourceTable(TableType::TopTable), nullptr);
    // 2. layers: a later text of the same category replaces; "tops" is no layer name.
    ASSERT_NE(data.getOutfitData(Category::Dress), nullptr);
    // Two entries, the size of the later text alone; joining both texts would give three.
    EXPECT_EQ(data.getOutfitData(Category::Beach)->outfitLayerDatas.size(), 2u);
    EXPECT_EQ(data.getOutfitData(Category::Top), nullptr);
    EXPECT_EQ(data.getOutfitData(Category::BG), nullptr);
    // Category None has an entry of its own that is empty, unlike a category without a layer text,
    // which gives null.
    ASSERT_NE(data.getOutfitData(Category::None), nullptr);
    EXPECT_TRUE(data.getOutfitData(Category::None)->outfitLayerDatas.empty());
    // 3. hot and perfect per level index.
    EXPECT_EQ(data._specialEventsHotItems.size(), 3u);
    EXPECT_EQ(data._specialEventsPerfectItems[1], "bg_3,dress_2");
    // 4. level bundle lists, the level also as text.
    ASSERT_NE(data.getAssetBundleInfo(1), nullptr);
    EXPECT_EQ(data.getAssetBundleInfo(1)->assetBundleList, std::vector<std::string>{"x_1"});
    EXPECT_NE(data.getAssetBundleInfo(2), nullptr);
    EXPECT_EQ(data.getAssetBundleInfo(3), nullptr);
    // 5. hair purchase rows by the id's text, parts split at ",".
    EXPECT_EQ(data.GetHairPurchaseData(7, "currencyAmount"), (std::vector<std::string>{"0", "90"}));
    EXPECT_EQ(data.GetHairPurchaseData(3, "type"), std::vector<std::string>{"coin"});
    // An unknown column and an unknown hair id both give an empty list, not a failure.
    EXPECT_TRUE(data.GetHairPurchaseData(7, "price").empty());
    EXPECT_TRUE(data.GetHairPurchaseData(5, "type").empty());
    // 6. level order.
    EXPECT_EQ(data.getLevelOrder(), (std::vector<int>{2, 0, 1}));
    // 7. level configuration: a missing key makes the level single player, keeps its actual level.
    EXPECT_TRUE(data.isMultiplayerGame(0));
    // The text says 4, counted from 1, so the getter gives 3.
    EXPECT_EQ(data.getActualLevel(0), 3);
    EXPECT_NE(data.getOutfitFilterForCateogory(0, Category::Dress), nullptr);
    EXPECT_TRUE(data.isLevelSinglePlayer(1));
    EXPECT_EQ(data.getActualLevel(1), 5);
    EXPECT_EQ(data.getOutfitFilterForCateogory(1, Category::Dress), nullptr);
    // 8. coin multipliers: past the array's end 0.
    EXPECT_EQ(data.getCoinMultiplier(0), 10.0f);
    EXPECT_EQ(data.getCoinMultiplier(1), 12.5f);
    EXPECT_EQ(data.getCoinMultiplier(2), 0.0f);
    // Headers by id, none past the list.
    EXPECT_EQ(data.getEventHeader(2), "headers/level_2");
    EXPECT_EQ(data.getEventHeader(3), std::nullopt);
    EXPECT_EQ(data.getEventHeader(-1), std::nullopt);
    // Outside the level list: the defaults.
    EXPECT_EQ(data.getActualLevel(3), -1);
    EXPECT_EQ(data.getOutfitFilterForCateogory(7, Category::Dress), nullptr);
    // dress_1 is in this event's own dress table, yet that alone does not make it exclusive.
    EXPECT_FALSE(data.isItemExclusive(Category::Dress, "dress_1"));
    EXPECT_EQ(log.Count(engine::kErrorPrefix), 0);
}

TEST_F(LevelsData, ReplayingEventsReadOnlyTheLevelTexts) {
    SpecialEventLevelsData data = OwnContent();
    // The multiplier text is removed altogether, which differs from one that is too short: here
    // the levels keep their default of 15, while an index past the end of a given array reads 0.
    data.coinMultiplier.reset();
    ASSERT_TRUE(data.loadData(false));
    EXPECT_EQ(data.GetSourceTable(TableType::DressTable), nullptr);
    EXPECT_EQ(data.getOutfitData(Category::Dress), nullptr);
    EXPECT_TRUE(data._specialEventsHotItems.empty());
    EXPECT_EQ(data.getAssetBundleInfo(1), nullptr);
    EXPECT_EQ(data.getLevelOrder(), (std::vector<int>{2, 0, 1}));
    EXPECT_TRUE(data.isMultiplayerGame(0));
    EXPECT_EQ(data.getCoinMultiplier(2), 15.0f);  // no multiplier text: the level's own
}

TEST_F(LevelsData, BrokenTextsFailTheLoadWithAReason) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*breakIt)(SpecialEventLevelsData&);
        bool ownContent;
    };
    // ownContent must be true for the texts that are read only with the full content; with false
    // they would be skipped and the load would succeed. The deeply nested case has to end in an
    // ordinary failure instead of using up the stack.
    const Case cases[] = {
        {"OrderNotJson", [](SpecialEventLevelsData& d) { d.specialEventLevelOrderFile = "{"; }, false},
        {"OrderWithoutKey", [](SpecialEventLevelsData& d) { d.specialEventLevelOrderFile = R"({"order":[1]})"; },
         false},
        {"OrderOfTexts", [](SpecialEventLevelsData& d) { d.specialEventLevelOrderFile = R"({"event_no":["1"]})"; },
         false},
        {"HotMissing", [](SpecialEventLevelsData& d) { d.hotAndPerfect = R"({"Perfect":[]})"; }, true},
        {"PerfectOfNumbers", [](SpecialEventLevelsData& d) { d.hotAndPerfect = R"({"Hot":[],"Perfect":[1]})"; }, true},
        {"TableNotObject",
         [](SpecialEventLevelsData& d) {
             d.tablesFiles = {{"tops", "[1,2]"}};
         },
         true},
        {"LayerNotJson",
         [](SpecialEventLevelsData& d) {
             d.outfitDataLayerFiles = {{"top", "nope"}};
         },
         true},
        {"LevelListNotArray", [](SpecialEventLevelsData& d) { d.specialEventAssetBundleLevelInfoDataFile = "{}"; },
         true},
        {"DeepNesting", [](SpecialEventLevelsData& d) { d.specialEventLevelOrderFile = std::string(5000, '['); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from complete content, so the one text it breaks is the only possible
        // reason for the failure.
        SpecialEventLevelsData data = OwnContent();
        c.breakIt(data);
        std::string error;
        EXPECT_FALSE(data.loadData(c.ownContent, &error));
        EXPECT_FALSE(error.empty());
    }
    // The lenient ones: the hair table catches its own faults, the level texts fall back.
    SpecialEventLevelsData data = OwnContent();
    // The ids are read before the fault in "type", so they remain while the type column stays
    // empty.
    data.hairPurchaseData = R"({"hairIds":["3"],"type":"coin"})";
    data.levlsInfo = "[]";
    // The text is present but its value is no array, so the multiplier is 0 and not the level's
    // default of 15.
    data.coinMultiplier = R"({"coin_multiplier_per_level":"x"})";
    EXPECT_TRUE(data.loadData(true));
    EXPECT_EQ(data._indexes, std::vector<std::string>{"3"});
    EXPECT_TRUE(data._type.empty());
    EXPECT_TRUE(data.isLevelSinglePlayer(0));
    EXPECT_EQ(data.getCoinMultiplier(0), 0.0f);
}

}  // namespace
