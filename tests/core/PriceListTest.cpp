// The locked-item price list text: blocks by category, merged, sorted by item id; a bad
// row is skipped alone, a text without a version part is refused whole.
#include <gtest/gtest.h>

#include "core/LockedItemCurrency.h"
#include "engine/Log.h"

using MyGame::Category;
using MyGame::CurrencyType;

namespace {

// Gives the item names in stored order, so one comparison checks both the content and the sorting.
std::vector<std::string> Names(const LockedItemCurrency& block) {
    std::vector<std::string> out;
    for (const auto& i : block.lockedItemCategoryList) out.push_back(i.itemName);
    return out;
}

// The version ends at "@", blocks are split by "%", a category ends at "|", rows are split by ";"
// and fields by ",". A row is item name, currency number and amount, where 0 is Coin, 1 is Diamond
// and 2 is Video. dress_7 is written first but must come out second.
TEST(PriceList, ReadsVersionBlocksAndPricesInIdOrder) {
    auto data = LockedItemCurrecyData::FromJSON("1.5@dress|dress_7,2,3;dress_3,0,500%bg|bg_2,1,20");
    EXPECT_FLOAT_EQ(data.version, 1.5f);
    ASSERT_EQ(data.lockedItemCurrencyList.size(), 2u);
    const auto& dress = data.lockedItemCurrencyList[0];
    EXPECT_EQ(dress.category, Category::Dress);
    EXPECT_EQ(dress.categoryString, "dress");
    EXPECT_EQ(Names(dress), (std::vector<std::string>{"dress_3", "dress_7"}));
    EXPECT_EQ(dress.lockedItemCategoryList[0].currencyType, CurrencyType::Coin);
    EXPECT_EQ(dress.lockedItemCategoryList[0].currencyValue, 500);
    EXPECT_TRUE(dress.lockedItemCategoryList[0].IsCoin());
    EXPECT_EQ(dress.lockedItemCategoryList[1].currencyTypeString, "Video");
    const auto& bg = data.lockedItemCurrencyList[1];
    EXPECT_EQ(bg.category, Category::BG);
    EXPECT_EQ(bg.lockedItemCategoryList[0].currencyTypeString, "Diamond");
    EXPECT_EQ(bg.lockedItemCategoryList[0].currencyValue, 20);
}

// The three blocks fold into one. dress_3 goes from 500 coins to 9 diamonds and ends at 4 videos,
// because the last block prices it again. Sorting uses the number in the name; as text, dress_10
// would come before dress_3.
TEST(PriceList, MergesRepeatedItemsAndBlocksAndSortsNumerically) {
    // dress_3 priced twice (second wins); "Dress" and an unknown name both count as dress.
    auto data = LockedItemCurrecyData::FromJSON(
        "2@dress|dress_10,0,1;dress_3,0,500;dress_3,1,9%Dress|dress_9,2,2%"
        "mystery|dress_3,2,4");
    ASSERT_EQ(data.lockedItemCurrencyList.size(), 1u);
    const auto& dress = data.lockedItemCurrencyList[0];
    EXPECT_EQ(Names(dress), (std::vector<std::string>{"dress_3", "dress_9", "dress_10"}));
    EXPECT_EQ(dress.lockedItemCategoryList[0].currencyType, CurrencyType::Video);
    EXPECT_EQ(dress.lockedItemCategoryList[0].currencyValue, 4);
}

// "swim" is the text for Category::Beach, and its block is stored under "beach". The text "beach"
// itself is not recognised and falls back to Dress like other unknown names, so two separate
// blocks result.
TEST(PriceList, SwimNamesBeachButTheEnumeratorNameDoesNot) {
    auto data = LockedItemCurrecyData::FromJSON("1@swim|swim_1,0,5%beach|swim_2,0,6");
    ASSERT_EQ(data.lockedItemCurrencyList.size(), 2u);
    EXPECT_EQ(data.lockedItemCurrencyList[0].category, Category::Beach);
    EXPECT_EQ(data.lockedItemCurrencyList[0].categoryString, "beach");
    EXPECT_EQ(data.lockedItemCurrencyList[1].category, Category::Dress);
}

// A number must parse completely: "12z" gives 0, not 12. Currency "abc" also becomes 0, which is
// Coin. "top" has no number, so its id is 0 and it sorts ahead of top_4.
TEST(PriceList, BadNumbersReadAsZeroAndIdsWithoutNumberAreZero) {
    auto data = LockedItemCurrecyData::FromJSON("x.y@top|top,abc,12z;top_4,1,7");
    EXPECT_FLOAT_EQ(data.version, 0.0f);
    const auto& list = data.lockedItemCurrencyList[0].lockedItemCategoryList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].itemName, "top");
    EXPECT_EQ(list[0].itemId, 0);
    EXPECT_EQ(list[0].currencyType, CurrencyType::Coin);
    EXPECT_EQ(list[0].currencyValue, 0);
    EXPECT_EQ(list[1].itemId, 4);
}

// A row with too few fields and a block without "|" are dropped while their neighbours stay. A
// trailing ";" or "%" leaves an empty last piece, which is reported in the same way.
TEST(PriceList, ABadRowOrBlockIsSkippedAloneWithALogLine) {
    struct Case {
        const char* text;
        std::vector<std::string> dressItems;
        const char* logged;
    };
    const Case cases[] = {
        {"1@dress|dress_1,0,5;dress_2,0;dress_3,1,2", {"dress_1", "dress_3"}, "Skipping price entry \"dress_2,0\""},
        {"1@dress|dress_1,0,5;", {"dress_1"}, "Skipping price entry \"\""},
        {"1@dress|dress_1,0,5%", {"dress_1"}, "Skipping price block \"\""},
        {"1@bag%dress|dress_1,0,5", {"dress_1"}, "Skipping price block \"bag\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps a line logged by an earlier case from satisfying this
        // one.
        engine::LogCapture log;
        auto data = LockedItemCurrecyData::FromJSON(c.text);
        ASSERT_EQ(data.lockedItemCurrencyList.size(), 1u);
        EXPECT_EQ(Names(data.lockedItemCurrencyList[0]), c.dressItems);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

// This is the one kind of bad text here that throws, so a caller has to be ready for
// std::invalid_argument. Empty text counts as lacking the "@".
TEST(PriceList, TextWithoutVersionSeparatorIsRefusedWhole) {
    EXPECT_THROW(LockedItemCurrecyData::FromJSON("dress|dress_1,0,5"), std::invalid_argument);
    EXPECT_THROW(LockedItemCurrecyData::FromJSON(""), std::invalid_argument);
}

// An item is exclusive when its category has a block that does not list it. Top has no block at
// all, so top_1 is not exclusive.
TEST(PriceList, ExclusiveItemsAreThoseMissingFromAnExistingBlock) {
    auto data = LockedItemCurrecyData::FromJSON("1@dress|dress_3,0,500");
    EXPECT_TRUE(data.isExlusiveItem(Category::Dress, "dress_4"));
    EXPECT_FALSE(data.isExlusiveItem(Category::Dress, "dress_3"));
    EXPECT_FALSE(data.isExlusiveItem(Category::Top, "top_1"));
}

}  // namespace

namespace {

// C0 AF is an overlong encoding and ED A0 80 an encoded surrogate; neither is valid UTF-8. Each
// bad name costs its own row and one log line.
TEST(PriceList, NameThatIsNotTextIsSkippedAlone) {
    engine::LogCapture log;
    auto data = LockedItemCurrecyData::FromJSON("1@dress|dress_\xC0\xAF,0,5;dress_2,0,7;\xED\xA0\x80,1,1");
    ASSERT_EQ(data.lockedItemCurrencyList.size(), 1u);
    EXPECT_EQ(Names(data.lockedItemCurrencyList[0]), (std::vector<std::string>{"dress_2"}));
    EXPECT_EQ(log.Count("not UTF-8"), 2);
}

// The remote list may be a megabyte long: merging it must not compare every entry with
// every other one.
TEST(PriceList, LongListMergesWithTheLaterEntryWinning) {
    // 20 rounds of 5000 names make 100,000 rows. The amount is the round number, so the value that
    // must survive is 19.
    std::string text = "1@dress|";
    constexpr int kNames = 5000, kRounds = 20;
    for (int round = 0; round < kRounds; ++round)
        for (int i = 0; i < kNames; ++i) text += "dress_" + std::to_string(i) + ",0," + std::to_string(round) + ";";
    auto data = LockedItemCurrecyData::FromJSON(text);
    ASSERT_EQ(data.lockedItemCurrencyList.size(), 1u);
    const auto& items = data.lockedItemCurrencyList[0].lockedItemCategoryList;
    ASSERT_EQ(items.size(), static_cast<size_t>(kNames));
    // Sampling in steps of 997 is enough: after numeric sorting, the position of an item equals
    // the number in its name.
    for (int i = 0; i < kNames; i += 997) {
        EXPECT_EQ(items[static_cast<size_t>(i)].itemId, i);
        EXPECT_EQ(items[static_cast<size_t>(i)].currencyValue, kRounds - 1);
    }
}

}  // namespace
