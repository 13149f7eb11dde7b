// Item prices turned into numbers of rewarded videos: the roundings, the per-level
// discount table, its remote replacement and the guards against nonsense converters.
#include <gtest/gtest.h>

#include "core/LockedItemCurrency.h"
#include "core/QLNGameConstants.h"
#include "core/RVDiscountData.h"
#include "engine/Log.h"
#include "engine/Paths.h"

#include <filesystem>

namespace {

using MyGame::CurrencyType;

// The shipped assets beside the sources.
std::filesystem::path SourceAssets() {
    // Climbs from the file to ads, then tests, then the project root. Moving this file to another
    // depth changes the number of steps needed.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

// Gives each test a known converter table, loaded the way a remote one would be. The worths of one
// video are static, so they are set before each test and put back after it.
class VideoPrices : public ::testing::Test {
protected:
    void SetUp() override {
        QLNGameConstants::OneVideoEquivalentCoin = 1000;
        QLNGameConstants::OneVideoEquivalentDiamond = 1;
        // Emptied first, because a fetched table leaves the defaults it does not name as they
        // were; without this, older values could show through.
        data.rvDiscountData = {};
        // Single player has two levels: 0 with its own worths, and 1 with zeros to force the
        // defaults. Multiplayer has level 0 only, so higher levels fall to its defaults of 2000
        // coins and 2 diamonds.
        data.OnRemoteConfigFetched(R"({"default_SP_Coins_RVConverter": 1000, "default_MP_Coins_RVConverter": 2000,
            "default_SP_Diamond_RVConverter": 1.0, "default_MP_Diamond_RVConverter": 2.0,
            "SP_RVConverter": [{"coinConverterValue": 1500, "diamondConverterValue": 1.5},
                               {"coinConverterValue": 0, "diamondConverterValue": 0}],
            "MP_RVConverter": [{"coinConverterValue": 1000, "diamondConverterValue": 4}]})");
    }
    void TearDown() override {
        QLNGameConstants::OneVideoEquivalentCoin = 1000;
        QLNGameConstants::OneVideoEquivalentDiamond = 1;
    }
    // The level is a zero-based index into the converter list, and online picks the multiplayer
    // list over the single-player one.
    int Videos(CurrencyType type, int price, int level, bool online) {
        return data.getDiscountVideoValue(LockedItemCategory("top_1", type, price), level, online);
    }
    RVDiscountData data;
};

// Both 1400 and 2400 coins give 2 videos. Rounding to the nearest would make the first 1, and
// rounding up would make the second 3, so neither can replace the calculation. A video price is 1
// whatever its amount, and type None is 0.
TEST_F(VideoPrices, APriceIsWorthItsVideosRoundedHalfToEven) {
    struct Case {
        int price;
        CurrencyType type;
        int videos;
    };
    const Case cases[] = {
        {500, CurrencyType::Coin, 1},  {1400, CurrencyType::Coin, 2}, {2400, CurrencyType::Coin, 2},
        {2500, CurrencyType::Coin, 3}, {3400, CurrencyType::Coin, 4}, {5400, CurrencyType::Coin, 6},
        {0, CurrencyType::Coin, 0},    {7, CurrencyType::Diamond, 7}, {0, CurrencyType::Video, 1},
        {900, CurrencyType::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + " of type " + std::to_string(static_cast<int>(c.type)));
        EXPECT_EQ(RVDiscountData::CalculateVideoCount(c.price, c.type), c.videos);
    }
    // A worth of 0 would divide by zero: the built-in worth of one video stands in.
    QLNGameConstants::OneVideoEquivalentCoin = 0;
    EXPECT_EQ(RVDiscountData::CalculateVideoCount(2500, CurrencyType::Coin), 3);
}

TEST_F(VideoPrices, FloorRoundsTwoDecimalsThenHalfUp) {
    const std::pair<float, int> cases[] = {{1.5f, 2},   {1.33f, 1}, {2.5f, 3},  {2.496f, 3},
                                           {2.494f, 2}, {0.0f, 0},  {-1.5f, -2}};
    for (const auto& [value, whole] : cases) EXPECT_EQ(RVDiscountData::Floor(value), whole) << value;
}

// The price is divided by the level's worth and rounded: 2500 / 1500 = 1.67 gives 2, and the
// default gives 2500 / 1000 = 2.5, so 3. For multiplayer diamonds 6 / 4 = 1.5 gives 2. The result
// is at least 1: 1 / 4 = 0.25 would round to 0, and a price of 0 also costs a video here, unlike
// in CalculateVideoCount.
TEST_F(VideoPrices, TheLevelsConverterDiscountsThePrice) {
    struct Case {
        const char* name;
        CurrencyType type;
        int price, level;
        bool online;
        int videos;
    };
    const Case cases[] = {
        {"a level whose video is worth 1500 coins", CurrencyType::Coin, 2500, 0, false, 2},
        {"past the list: the mode's default", CurrencyType::Coin, 2500, 7, false, 3},
        {"a converter of 0 uses the default", CurrencyType::Coin, 2500, 1, false, 3},
        {"multiplayer default of 2000 coins", CurrencyType::Coin, 4000, 3, true, 2},
        {"diamonds per video at the level", CurrencyType::Diamond, 6, 0, false, 4},
        {"multiplayer diamonds", CurrencyType::Diamond, 6, 0, true, 2},
        {"a diamond converter of 0 uses the default", CurrencyType::Diamond, 6, 1, false, 6},
        {"a price of 0 still costs a video", CurrencyType::Coin, 0, 0, false, 1},
        {"a tiny price costs a video", CurrencyType::Diamond, 1, 0, true, 1},
        {"a video-priced item", CurrencyType::Video, 3, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Videos(c.type, c.price, c.level, c.online), c.videos);
    }
}

TEST_F(VideoPrices, ARemoteTableReplacesTheListsAndKeepsTheDefaultsItLeavesOut) {
    data.OnRemoteConfigFetched(R"({"SP_RVConverter": [{"coinConverterValue": 2500, "diamondConverterValue": 1}]})");
    // 5000 / 2500 = 2 shows the new level 0 in use; the old worth of 1500 would have given 3.
    EXPECT_EQ(Videos(CurrencyType::Coin, 5000, 0, false), 2);
    // The multiplayer list is gone: every multiplayer level takes its default, still 2000.
    EXPECT_EQ(data.Table().default_MP_Coins_RVConverter, 2000);
    // 4000 / 2000 = 2. Had the old multiplayer entry of 1000 survived, this would be 4.
    EXPECT_EQ(Videos(CurrencyType::Coin, 4000, 0, true), 2);
    // Empty text changes nothing; broken text is logged and changes nothing either.
    data.OnRemoteConfigFetched("");
    // Created before the broken text is fed in, so that the message is caught.
    engine::LogCapture log;
    data.OnRemoteConfigFetched("{not json");
    EXPECT_TRUE(log.Contains("rvDiscountData does not parse"));
    EXPECT_EQ(Videos(CurrencyType::Coin, 5000, 0, false), 2);
    // The JSON form reads back the same table.
    RVDiscountData copy;
    // The copy starts empty, so whatever matches in the end must have come through the JSON text.
    copy.rvDiscountData = {};
    copy.OnRemoteConfigFetched(RVDiscountData::ToJson(data.Table()));
    EXPECT_EQ(RVDiscountData::ToJson(copy.Table()), RVDiscountData::ToJson(data.Table()));
}

TEST_F(VideoPrices, TheBuiltInTableAsksFewerVideosOnTheFirstLevels) {
    const auto content = engine::Paths::Content();
    // The content folder is a global setting, so the old one is saved above and put back below. It
    // must point at the shipped assets before builtIn is asked for a price, since no remote table
    // is fed to it here.
    engine::Paths::SetContent(SourceAssets());
    RVDiscountData builtIn;
    // The same 2500 coins cost 2 videos at level 0 and 3 at level 500, so the shipped table has to
    // keep its discount at the start and the full count later on.
    EXPECT_EQ(builtIn.getDiscountVideoValue(LockedItemCategory("top_1", CurrencyType::Coin, 2500), 0, false), 2);
    EXPECT_EQ(builtIn.getDiscountVideoValue(LockedItemCategory("top_1", CurrencyType::Coin, 2500), 500, false), 3);
    engine::Paths::SetContent(content);
}

}  // namespace
