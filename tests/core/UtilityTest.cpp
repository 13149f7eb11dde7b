/*
 * Checks the static helpers of QLNServicesConstants with fixed inputs: number parsing and
 * formatting, time spans, price formats, device locale, rewards, screenshot names and limits. The
 * price format is a static shared by the learning and the formatting helper, so each test that
 * uses it sets it first. Locale helpers read the environment on each call, which is why their
 * fixture clears and restores the variables. Tests that touch preferences or files work in a
 * temporary data folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/QLNServicesConstants.h"
#include "engine/Files.h"
#include "engine/Prefs.h"
#include "support/TempDir.h"

namespace {

using C = QLNServicesConstants;

TEST(UtilityNumbers, FloatTryParseUsesEnUsRulesOnly) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    } cases[] = {{"2.9", true, 2.9f}, {"  -1.5e2 ", true, -150.0f},
                 {"+3", true, 3.0f},  {".5", true, 0.5f},
                 {"1,5", false, 0},   {"", false, 0},
                 {"abc", false, 0},   {"nan", false, 0},
                 {"inf", false, 0},   {"1.2.3", false, 0},
                 {"0x10", false, 0},  {"1e", false, 0},
                 {"1 000", false, 0}};
    for (const auto& c : cases) {
        // -99 is no expected result in the table, so finding it after a failure proves that the
        // output was left untouched.
        float v = -99;
        EXPECT_EQ(C::FloatTryParse(c.text, v), c.ok) << c.text;
        if (c.ok) EXPECT_FLOAT_EQ(v, c.value) << c.text;
        else EXPECT_FLOAT_EQ(v, -99) << "failed parse wrote its result: " << c.text;
    }
    EXPECT_EQ(C::TryParseToInt(" 42 "), 42);
    EXPECT_EQ(C::TryParseToInt("4.2"), 0);
    // Too large for a 32-bit int, whose maximum is 2147483647; overflow gives 0 like any other
    // failure, so callers can't tell it from a real 0.
    EXPECT_EQ(C::TryParseToInt("99999999999"), 0);
    EXPECT_FLOAT_EQ(C::TryParseToFloat("x"), 0);
    EXPECT_DOUBLE_EQ(C::TryParseToDecimal("12.50"), 12.5);
    // The decimal parser is stricter than the float one: a minus sign or a leading blank, both
    // accepted by FloatTryParse, give 0 here.
    EXPECT_DOUBLE_EQ(C::TryParseToDecimal("-1"), 0);
    EXPECT_DOUBLE_EQ(C::TryParseToDecimal("1,000"), 0);
    EXPECT_DOUBLE_EQ(C::TryParseToDecimal(" 1"), 0);
}

TEST(UtilityNumbers, NumericFormatShowsZeroAndGroupsThousands) {
    EXPECT_EQ(C::NumericFormat(0), "0");
    EXPECT_EQ(C::NumericFormat(7), "7");
    EXPECT_EQ(C::NumericFormat(1000), "1,000");
    EXPECT_EQ(C::NumericFormat(1200000), "1,200,000");
    EXPECT_EQ(C::NumericFormat(-2500), "-2,500");
    // Rounding comes before grouping: 999.5 becomes 1000 and only then gets its comma.
    EXPECT_EQ(C::NumericFormat(999.5), "1,000");
}

TEST(UtilityTime, SpanFormats) {
    const int64_t day = 86400000, hour = 3600000, minute = 60000, second = 1000;
    // Spans are in milliseconds. The leading blank belongs to the result, and each part is padded
    // to two digits.
    EXPECT_EQ(C::TimeHelper::formatEpochTime(day + hour + minute + second), " 01d:01h:01m:01s");
    EXPECT_EQ(C::TimeHelper::formatEpochTime(0), " 00d:00h:00m:00s");
    EXPECT_EQ(C::TimeHelper::formatEpochTime(12 * day).substr(0, 4), " 12d");
    // A negative span gives an empty text, unlike zero, which is written out in full.
    EXPECT_EQ(C::TimeHelper::formatEpochTime(-1), "");
    EXPECT_EQ(C::TimeHelper::EpochToTimeString(2 * day + 3 * hour + 4 * minute + 5 * second),
              "Days: 2 Hours: 3 Minutes: 4 Seconds: 5");
    EXPECT_EQ(C::TimeHelper::EpochToTime(0), "1/1/1970");
    EXPECT_EQ(C::TimeHelper::GetCurrentEpochTime(C::TimeHelper::FromUnixTime(1234567)), 1234567);
    // 621355968000000 ms from year 1 is the Unix epoch.
    EXPECT_EQ(C::TimeHelper::GetCurrentEpochTime(C::TimeHelper::TestFromUnixTime(62135596800000LL)), 0);
}

// A store price with its currency code and the format expected from it, where {0} marks the place
// of the amount.
struct PriceCase {
    const char* name;
    const char* code;
    const char* price;
    const char* format;
};
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class CurrencySymbol : public testing::TestWithParam<PriceCase> {};

TEST_P(CurrencySymbol, LearnsFormatFromPrice) {
    // The format is static, so it is set to a known value first; otherwise a case could start from
    // what the previous one learned.
    C::currencySymbol = "${0}";
    C::InitCurrencySymbol(GetParam().code, GetParam().price);
    EXPECT_EQ(C::currencySymbol, GetParam().format);
}

// A known code brings its own symbol: "US$ 4.99" with USD gives "$ {0}", keeping the blank and the
// side. An unknown code keeps the symbol found in the text, without the closing point of "Fr.".
// With no symbol in the text, the one of the code goes behind the amount, so "120" with INR gives
// "{0}₹".
INSTANTIATE_TEST_SUITE_P(Prices, CurrencySymbol,
                         testing::Values(PriceCase{"DollarInFront", "USD", "$1.99", "${0}"},
                                         PriceCase{"EuroAfterBlankWithGroupedThousands", "EUR", "1 234,50 €", "{0} €"},
                                         PriceCase{"CodeReplacesTextSymbol", "USD", "US$ 4.99", "$ {0}"},
                                         PriceCase{"UnknownCodeKeepsTextSymbol", "XYZ", "₾ 3.50", "₾ {0}"},
                                         PriceCase{"UnknownCodeTrailingSymbol", "QQQ", "3,50 Fr.", "{0} Fr"},
                                         PriceCase{"NoSymbolKnownCode", "INR", "120", "{0}₹"}),
                         [](const testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

TEST(UtilityPrices, CurrencyWithSymbolUsesTwoDecimals) {
    C::currencySymbol = "{0} €";
    // The amount keeps comma groups and a decimal point even with a euro format; the learned
    // format decides only the symbol and its side.
    EXPECT_EQ(C::GetCurrencyWithSymbol(1234.5f), "1,234.50 €");
    C::currencySymbol = "${0}";
    EXPECT_EQ(C::GetCurrencyWithSymbol(0.99f), "$0.99");
}

// Keeps the three locale variables as they were and gives each test an environment without them.
// The names are string literals, so storing their pointers is fine, while the values are copied
// because unsetenv may invalidate them.
class LocaleEnv : public testing::Test {
protected:
    void SetUp() override {
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(v);
            saved.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(v);
        }
    }
    void TearDown() override {
        for (auto& [name, value] : saved) {
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(LocaleEnv, GameLanguageFromDeviceLocale) {
    struct Case {
        const char* lang;
        const char* expected;
    } cases[] = {{"fr_FR.UTF-8", "French"},
                 {"de_AT.UTF-8", "German"},
                 {"ms_MY.UTF-8", "MalayBahasa"},
                 {"hi_IN", "Hindi"},
                 {"zh_CN.UTF-8", "English"},
                 {"zh_TW.UTF-8", "English"},
                 {"fi_FI.UTF-8", "English"},
                 {"nb_NO.UTF-8", "Norwegian"},
                 {"pt_BR.UTF-8", "Portuguese"},
                 {"C", "English"},
                 {"", "English"}};
    for (const auto& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(C::GetMyGameLanguageName(), c.expected) << c.lang;
    }
    setenv("LANG", "ja_JP.UTF-8", 1);
    // LC_ALL wins over LANG, so Korean is expected although LANG says Japanese. The culture form
    // differs from the locale code only by its hyphen.
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(C::GetMyGameLanguageName(), "Korean");
    EXPECT_EQ(C::GetLocaleCode(), "ko_KR");
    EXPECT_EQ(C::GetLocaleCurrentCulture(), "ko-KR");
    unsetenv("LC_ALL");
    unsetenv("LANG");
    EXPECT_EQ(C::GetLocaleCode(), "en_US");
    EXPECT_EQ(C::GetLocaleCurrentCulture(), "en-US");
}

TEST_F(LocaleEnv, PriceTextReadWithCultureSeparators) {
    // The separators come from the locale: in German the point groups and the comma starts the
    // decimals, so "1.234,50 €" is 1234.5. The English text gives the same number with the roles
    // swapped.
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_DOUBLE_EQ(C::ConvertCurencyText("1.234,50 €"), 1234.5);
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_DOUBLE_EQ(C::ConvertCurencyText("$1,234.50"), 1234.5);
    EXPECT_DOUBLE_EQ(C::ConvertCurencyText("free"), 0);
}

TEST(UtilityLookups, DailyRewardsListsAndScreenshotNames) {
    testing_support::TempDataDir dir;
    EXPECT_EQ(C::GetDailyReward(0), "coins:200");
    EXPECT_EQ(C::GetDailyReward(29), "coins:500");
    // An index past the end gives the last reward, so day 45 repeats the reward of index 29.
    EXPECT_EQ(C::GetDailyReward(45), "coins:500");
    // A list in the preferences replaces the built-in one. It has two entries, so index 5 is held
    // to the last and index -1 to the first.
    engine::Prefs::SetString("DailyRewards", R"(["diamonds:1","coins:9"])");
    EXPECT_EQ(C::GetDailyReward(-1), "diamonds:1");
    EXPECT_EQ(C::GetDailyReward(1), "coins:9");
    EXPECT_EQ(C::GetDailyReward(5), "coins:9");

    // An unreadable entry becomes 0 and isn't dropped, so the others keep their positions. An
    // empty text gives one 0, not an empty list.
    EXPECT_EQ(C::ParseIntList("3,x,5"), (std::vector<int>{3, 0, 5}));
    EXPECT_EQ(C::ParseIntList(""), (std::vector<int>{0}));
    C::InitRewardDiamondsPerScores("1,2,3");
    EXPECT_EQ(C::RewardDiamondsPerScores, (std::vector<int>{1, 2, 3}));

    const std::string first = C::ScreenShotName(800, 1420);
    EXPECT_NE(first.find("/VLR_Gallery/VLR_"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(first).parent_path()));
    // The file has to exist before the second call: asking for a name creates the folder but not
    // the picture, and the second name must avoid the one now taken.
    ASSERT_TRUE(engine::WriteFileAtomic(first, "png"));
    const std::string second = C::ScreenShotName(800, 1420);
    EXPECT_NE(first, second) << "two pictures in one second must not share a name";
}

}  // namespace

namespace {

TEST(UtilityLookups, ThresholdsLimitsAndOrders) {
    testing_support::TempDataDir dir;
    using MyGame::Category;
    // The limits are exclusive: 999 diamonds pass and 1000 don't, 9999 coins pass and 10000 don't.
    // The small price of 5 also passes for Video and None.
    EXPECT_TRUE(C::UnlockItemVideoThreshold(999, CurrencyType::Diamond));
    EXPECT_FALSE(C::UnlockItemVideoThreshold(1000, CurrencyType::Diamond));
    EXPECT_TRUE(C::UnlockItemVideoThreshold(9999, CurrencyType::Coin));
    EXPECT_FALSE(C::UnlockItemVideoThreshold(10000, CurrencyType::Coin));
    EXPECT_TRUE(C::UnlockItemVideoThreshold(5, CurrencyType::Video));
    EXPECT_TRUE(C::UnlockItemVideoThreshold(5, CurrencyType::None));
    EXPECT_EQ(C::GetMaxLevel(GameMode::Multiplayer), 71);
    EXPECT_EQ(C::GetMaxLevel(GameMode::SpecialEvents), 10);
    EXPECT_EQ(C::GetMaxLevel(GameMode::SinglePlayer), 175);
    // NONE gets the same maximum as single player.
    EXPECT_EQ(C::GetMaxLevel(GameMode::NONE), 175);
    EXPECT_EQ(C::GetOutFitCount(Category::Dress), 615);
    EXPECT_EQ(C::GetOutFitCount(Category::None), 0);
    // Goes through the overload that takes a category name, so the name from GetCategoryName must
    // be one this lookup knows.
    EXPECT_EQ(C::GetOutFitCount(MyGame::GameVariables::GetCategoryName(Category::Skintone)), 96);
    // The order is part of the result, and it isn't sorted by number: 4, 8, 6. A currency without
    // packs gives an empty list.
    EXPECT_EQ(C::GetInGameIAPPackOrder(CurrencyType::Coin),
              (std::vector<std::string>{"coinpack4", "coinpack8", "coinpack6"}));
    EXPECT_TRUE(C::GetInGameIAPPackOrder(CurrencyType::Video).empty());
}

}  // namespace
