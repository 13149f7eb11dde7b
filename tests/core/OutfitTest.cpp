// The outfit layout records and their lookups.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/OutfitDatas.h"
#include "engine/Log.h"

namespace {

TEST(Outfit, LayoutFileReadsAndWritesWithDefaultsForAbsentKeys) {
    // The second record has no layer and no coordinatesList and carries an unknown key, yet it
    // still counts as a record.
    const OutfitDatas data = ParseOutfitDatas(
        R"({"outfitLayerDatas":[{"id":"top_2","layer":6,"coordinatesList":[{"modelId":"brd_a","cordinate":{"x":1.5,"y":-2,"z":0.8}}]},{"id":"bg_15","extra":1}]})");
    ASSERT_EQ(data.outfitLayerDatas.size(), 2u);
    const OutfitInfo* top = data.GetOutfitInfo("top_2");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->layer, 6);
    EXPECT_EQ(top->layerName, "");
    const Coordinates* c = top->GetCoordinates("brd_a");
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->cordinate.z, 0.8f);
    EXPECT_EQ(top->GetCoordinates("fg_a"), nullptr);
    EXPECT_EQ(data.GetOutfitInfo("bg_15")->GetCoordinates("brd_a"), nullptr);
    // The writer must use the same keys the parser reads, the spelling "cordinate" included, or
    // the second parse loses the position.
    const OutfitDatas again = ParseOutfitDatas(OutfitDatasToJson(data, 2));
    EXPECT_FLOAT_EQ(again.GetOutfitInfo("top_2")->GetCoordinates("brd_a")->cordinate.x, 1.5f);
    EXPECT_THROW(ParseOutfitDatas("not json"), nlohmann::json::exception);
    // Well-formed JSON with a value of the wrong type throws the same exception family as text
    // that is no JSON, so a caller can catch one type.
    EXPECT_THROW(ParseOutfitDatas(R"({"outfitLayerDatas":[{"layer":"six"}]})"), nlohmann::json::exception);
}

TEST(Outfit, LookupsOfMissingItemsAreLogged) {
    OutfitDatas data;
    data.outfitLayerDatas.emplace_back("dress_1", 7, "bundle_a", "dress");
    engine::LogCapture log;
    EXPECT_TRUE(data.ContainsID("dress_1"));
    EXPECT_FALSE(data.ContainsID("dress_2"));
    EXPECT_EQ(data.GetAssetBundleName("dress_1"), "bundle_a");
    EXPECT_EQ(data.GetAssetBundleName("dress_2"), "");
    EXPECT_TRUE(log.Contains("No asset bundle name for item dress_2"));
    // The type of the second argument picks the field: text replaces layerName, an int replaces
    // layer.
    data.Update("dress_1", "skirt");
    data.Update("dress_1", 3);
    data.Update("dress_9", 3);
    EXPECT_EQ(data.GetOutfitInfo("dress_1")->layerName, "skirt");
    EXPECT_EQ(data.GetOutfitInfo("dress_1")->layer, 3);
}

TEST(Outfit, ItemNumbersCoordinatesAndFilters) {
    engine::LogCapture log;
    EXPECT_EQ(OutfitInfo("bg_15", 0, "b").GetID(), 15);
    // An id without a number after an underscore gives 0 and a log line instead of an exception,
    // so 0 alone doesn't prove a real number.
    EXPECT_EQ(OutfitInfo("bg", 0, "b").GetID(), 0);
    EXPECT_TRUE(log.Contains("bg Exception: "));
    // Layer text that is no number falls back to -10.
    EXPECT_EQ(OutfitInfo("x_1", "layer", "b").layer, -10);
    OutfitInfo info("dress_1", 1, "b");
    info.AddorUpdateCordinates("brd_a", 1, 2, 3);
    // The same model id overwrites its entry, so the list stays at one and y goes from 2 to 5.
    info.AddorUpdateCordinates("brd_a", 4, 5, 6);
    ASSERT_EQ(info.coordinatesList.size(), 1u);
    EXPECT_FLOAT_EQ(info.GetCoordinates("brd_a")->cordinate.y, 5);
    OutfitFilter filter;
    filter.setJson(MyGame::Category::Dress, nlohmann::json::array({"dress_1"}));
    EXPECT_TRUE(filter.containsOutfit("dress_1"));
    // The filter compares whole ids: dress_1 is a prefix of dress_10 but must not admit it.
    EXPECT_FALSE(filter.containsOutfit("dress_10"));
}

}  // namespace
