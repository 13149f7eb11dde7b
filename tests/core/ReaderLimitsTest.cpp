// What the content readers do with the bytes fuzzing turned up: numbers beyond their type
// and texts nested thousands deep are refused the way bad text is, never a crash; a reader
// that builds a tree still reads everything the game's own files nest.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "content/RemoteConfigValues.h"
#include "core/EventData.h"
#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/OutfitDatas.h"
#include "core/Table.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"

using MyGame::GameMode;

namespace {

std::string Nested(int depth, const std::string& inner = "") {
    return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

// An item table of one dress whose VideoCount is the value given.
std::string ItemTable(const std::string& videoCount) {
    return R"({"0":{"Label":"dress_1","Status":"locked","Category":"e","ScoreMap":"dress_1","Character":"none",)"
           R"("AssetBundleTag":"t","VideoCount":)" +
           videoCount + "}}";
}

constexpr int kDeep = 100000;  // far past what a tree's recursive copy or write survives

TEST(ReaderLimits, NestingIsCountedOutsideStringsOnly) {
    struct Case {
        std::string text;
        int maxDepth;
        bool within;
    } cases[] = {
        {"", 1, true},
        {"{}", 1, true},
        {"[[]]", 1, false},
        {R"({"a":[1,{"b":2}]})", 3, true},
        {R"({"a":[1,{"b":2}]})", 2, false},
        {R"(["[[[[", "\"[[[["])", 1, true},  // brackets and escaped quotes inside strings
        {R"(["\\", [[]]])", 2, false},       // an escaped backslash ends no string
        {"]]]][[", 2, true},                 // stray closers do not lend depth
        {R"(["\\\"[[", []])", 2, true},      // three backslashes: the quote after them is escaped
        {R"(["\\\\", [[]]])", 2, false},     // four: two escaped backslashes, then the string ends
        {R"(["", "", [[]]])", 2, false},     // empty strings end where they start
        {R"(["\"\"", [[]]])", 2, false},     // the end looked for again after each escaped quote
        {R"(["never ends [[[[)", 1, true},   // everything after an open quote is inside the string
        {R"(["ends in a backslash\)", 1, true},
        {"\"", 0, true},
        {std::string("[\"\0[\"\0[", 5) + "[[", 2, false},  // bytes after a NUL still count
        {Nested(engine::kMaxJsonDepth), engine::kMaxJsonDepth, true},
        {Nested(engine::kMaxJsonDepth + 1), engine::kMaxJsonDepth, false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::JsonDepthWithin(c.text, c.maxDepth), c.within) << c.text;
}

TEST(ReaderLimits, DeeplyNestedTextsAreRefusedByEveryTreeReader) {
    engine::LogCapture log;
    EXPECT_FALSE(ReadItemTableText(ItemTable(Nested(kDeep)), "Dresses"));
    EXPECT_THROW(EventInfoFile::ReadEventInfoText(R"({"StyleDiary":)" + Nested(kDeep) + "}"), std::runtime_error);
    EXPECT_THROW(ParseOutfitDatas(R"({"outfitLayerDatas":)" + Nested(kDeep) + "}"), nlohmann::json::exception);
    EXPECT_THROW(ParseEventList(R"({"eventDataList":)" + Nested(kDeep) + "}", "eventDataList"),
                 nlohmann::json::exception);

    RemoteConfigValues values;
    std::string error;
    ASSERT_TRUE(values.Parse(R"({"coins":"5"})", error));
    EXPECT_FALSE(values.Parse(R"({"coins":)" + Nested(kDeep) + "}", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(values.Text("coins"), "5");  // the values in use stay
}

TEST(ReaderLimits, NestingTheGameUsesStillReads) {
    engine::LogCapture log;
    // A VideoCount that is a list is a bad item, skipped alone; the table itself reads.
    const auto items = ReadItemTableText(ItemTable(Nested(engine::kMaxJsonDepth - 2)), "Dresses");
    ASSERT_TRUE(items);
    EXPECT_TRUE(items->empty());
    RemoteConfigValues values;
    std::string error;
    ASSERT_TRUE(values.Parse(R"({"box":)" + Nested(engine::kMaxJsonDepth - 1, "1") + "}", error)) << error;
    EXPECT_EQ(values.Text("box"), Nested(engine::kMaxJsonDepth - 1, "1"));
}

TEST(ReaderLimits, NumbersBeyondTheirTypeAreRefusedLikeWrongKinds) {
    const auto layout = [](const std::string& layer, const std::string& x) {
        return R"({"outfitLayerDatas":[{"id":"dress_1","layer":)" + layer +
               R"(,"coordinatesList":[{"modelId":"brd_a","cordinate":{"x":)" + x + "}}]}]}";
    };
    for (const char* layer : {"1.18e20", "-2147483649", "2147483648", "18446744073709551616"})
        EXPECT_THROW(ParseOutfitDatas(layout(layer, "0")), nlohmann::json::exception) << layer;
    EXPECT_THROW(ParseOutfitDatas(layout("1", "1e39")), nlohmann::json::exception);
    // In range, numbers read as they always did: a fraction cut off, a float as it is.
    const OutfitDatas read = ParseOutfitDatas(layout("7.9", "-12.5"));
    ASSERT_EQ(read.outfitLayerDatas.size(), 1u);
    EXPECT_EQ(read.outfitLayerDatas[0].layer, 7);
    EXPECT_FLOAT_EQ(read.outfitLayerDatas[0].coordinatesList.at(0).cordinate.x, -12.5f);

    // An event whose id or score does not fit is skipped alone.
    engine::LogCapture log;
    const auto events = ParseEventList(
        R"({"eventDataList":[{"id":2.01845e+23},{"id":3,"scores":[1,4294967296]},{"id":4,"scores":[50,50]}]})",
        "eventDataList");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, 4);
    EXPECT_EQ(log.Count("Skipping event"), 2);
}

class ReaderLimitsTables : public ContentFixture {};

TEST_F(ReaderLimitsTables, DeepScoringKeepsTheTableInUse) {
    const std::string before = GameDataManager::GetScoringDataForLevel(0, 1, GameMode::SinglePlayer);
    engine::LogCapture log;
    GameDataManager::OverwriteScoringData(R"({"keyMap":[],"scoring":[)" + Nested(kDeep) + "]}", true);
    GameDataManager::OverwriteCoinMultiplierData(R"({"coin_multiplier_per_level":)" + Nested(kDeep) + "}", true);
    EXPECT_EQ(GameDataManager::GetScoringDataForLevel(0, 1, GameMode::SinglePlayer), before);
    EXPECT_TRUE(log.Contains("QLN_ERROR: "));
}

TEST_F(ReaderLimitsTables, PriceNameThatIsNotTextIsSkippedAndTheRestSaved) {
    engine::LogCapture log;
    EXPECT_NO_THROW(GameDataManager::OverwriteItemCostDataV2("3@dress|dress_\x90\xff,1,5;dress_4,1,6"));
    EXPECT_EQ(GameDataManager::getPaidItems(), (std::vector<std::string>{"dress_4"}));
    EXPECT_TRUE(log.Contains("not UTF-8"));
}

}  // namespace
