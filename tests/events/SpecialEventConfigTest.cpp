/*
 * Tests how the JSON configurations of an event set, of one event and of one level are read,
 * written back and cached on disk. Text goes in through setJson and is checked through the
 * getters, or it travels on through getJson, or through SaveData and then InitConfig or LoadData
 * of a second object. Error lines caught in the log tell a reported fault from a value that
 * silently falls back to its default. FILE_PATH is static, so all objects of a configuration class
 * share one cache file, and the path has to lie in the current test's data folder before anything
 * is saved or loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SavedStringFile.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "events/SpecialEventConfig.h"
#include "support/TempDir.h"

namespace {

using OrderedJson = nlohmann::ordered_json;
using MyGame::Category;

// Parses into ordered_json because it keeps the keys as they stand in the text. The plain
// nlohmann::json sorts them by name, which would make every check of the written key order
// meaningless.
std::vector<std::string> Keys(const std::string& text) {
    std::vector<std::string> keys;
    const OrderedJson doc = OrderedJson::parse(text);
    for (const auto& [key, value] : doc.items()) keys.push_back(key);
    return keys;
}

// Both members are made anew for each test, so error counts do not carry over from one test to the
// next.
class SpecialEventConfig : public ::testing::Test {
protected:
    testing_support::TempDataDir data;
    engine::LogCapture log;
};

TEST_F(SpecialEventConfig, SetConfigurationReadsKeysAndKeepsTheBaseAddressUnlessGiven) {
    SpecialEventConfigSet config;
    config.bundleUrl = "https://cdn.example/base/";
    config.setJson(R"({"unlocksAfterLevel":4,"metaBundleVersion":2,"metaBundleName":"se_set_1","specialEventSet":1})");
    EXPECT_EQ(config.EventSetId(), 1);
    EXPECT_EQ(config.EventSetBundleName(), "se_set_1");
    EXPECT_EQ(config.EventSetBundleVersion(), 2);
    EXPECT_EQ(config.UnlocksAfterLevel(), 4);
    EXPECT_EQ(config.BundleUrl(), "https://cdn.example/base/");  // absent: kept
    // The second text leaves out the bundle name, so the "se_set_1" read before must not survive.
    // Only the base address outlives a text that does not mention it.
    config.setJson(R"({"specialEventSet":1,"bundleUrl":""})");
    EXPECT_EQ(config.BundleUrl(), "");           // present and empty: taken
    EXPECT_EQ(config.EventSetBundleName(), "");  // absent text: none
    config.setJson(R"({"metaBundleName":"x"})");
    EXPECT_EQ(config.EventSetId(), 0);  // absent: no set

    // A fault keeps what was read before it and the old values after it.
    config.setJson(
        R"({"specialEventSet":3,"metaBundleName":"se_set_3","metaBundleVersion":"two","unlocksAfterLevel":9})");
    // Reading stops at metaBundleVersion, which is text where a number is due. The id and the name
    // were already taken. The 9 for unlocksAfterLevel is never reached, so the 0 left by the
    // previous text stays.
    EXPECT_EQ(config.EventSetId(), 3);
    EXPECT_EQ(config.EventSetBundleName(), "se_set_3");
    EXPECT_EQ(config.UnlocksAfterLevel(), 0);
    EXPECT_EQ(log.Count(engine::kErrorPrefix), 1);
    // The copy holds the half-updated state, so the comparison below proves that an unreadable
    // text changes no field at all.
    const SpecialEventConfigSet before = config;
    config.setJson("{not json");
    config.setJson("");
    EXPECT_EQ(config, before);
    // The count rises from 1 to 2 over two calls, so only one of the two unusable texts is
    // reported as an error.
    EXPECT_EQ(log.Count(engine::kErrorPrefix), 2);
}

TEST_F(SpecialEventConfig, SetConfigurationCacheRoundTripsInKeyOrder) {
    SpecialEventConfigSet config;
    config.InitConfig();  // no cache yet: the packaged values stay
    EXPECT_EQ(config, SpecialEventConfigSet{});
    EXPECT_EQ(SpecialEventConfigSet::FILE_PATH, engine::Paths::PersistentData() / "SpecialEventConfigSet.json");
    // The values are long on purpose: the shorter configuration saved later would show leftover
    // bytes if the file were overwritten without being cut to its new length.
    config.setJson(R"({"specialEventSet":12,"metaBundleName":"a_rather_long_set_bundle_name","metaBundleVersion":30,
                       "bundleUrl":"http://127.0.0.1:8080/content/special_events/","unlocksAfterLevel":150})");
    config.SaveData();
    EXPECT_EQ(Keys(config.getJson()),
              (std::vector<std::string>{"specialEventSet", "metaBundleName", "metaBundleVersion", "bundleUrl",
                                        "unlocksAfterLevel"}));
    // A shorter configuration written over the longer one reads back as itself.
    SpecialEventConfigSet shorter;
    shorter.setJson(R"({"specialEventSet":2,"metaBundleName":"s","metaBundleVersion":1,"unlocksAfterLevel":5})");
    shorter.SaveData();
    SpecialEventConfigSet read;
    read.InitConfig();
    EXPECT_EQ(read, shorter);
    // No SaveData follows, yet the LoadData of another object sees the 7: this setter writes the
    // cache file itself.
    shorter.SetUnlocksAfterLevel(7);
    read.LoadData();
    EXPECT_EQ(read.UnlocksAfterLevel(), 7);
    EXPECT_EQ(read.GetLocalBundle(), std::vector<std::string>{"s"});
    // The first InitConfig found no cache file, and that must not count as an error either.
    EXPECT_EQ(log.Count(engine::kErrorPrefix), 0);
}

TEST_F(SpecialEventConfig, EventConfigurationRoundTripsWithMilestonesAndTimes) {
    // The two times come in both accepted forms, endTime as a JSON number and nextEventStartTime
    // as text. The multipliers likewise mix a whole number with a fraction.
    const std::string text = R"({"eventId":7,"metaBundleName":"se_set_1","endTime":1893456000000,"metaBundleVersion":2,
        "levelsBundleName":"se_event7_levels","levelsBundleVersion":3,"unlocksAfterLevel":4,
        "nextEventStartTime":"1893542400000","specialEventType":2,"newHeadersAndTitles":true,
        "milestoneRewards":[{"starsRequired":20,"isMegaReward":false,"milestoneRewards":[{"rewardType":0,"reward":100}]},
                            {"starsRequired":150,"isMegaReward":true,
                             "milestoneRewards":[{"rewardType":0,"reward":500},{"rewardType":1,"reward":20}]}],
        "coin_multiplier_per_level":[15,20.5],"bundleUrl":"https://cdn.example/levels/"})";
    SpecialEventScriptable config;
    config.setJson(text);
    EXPECT_EQ(config.EventId(), 7);
    EXPECT_EQ(config.endTime, "1893456000000");  // a JSON number is kept as its text
    // The value is far beyond the 32-bit range, so the kept text has to be parsed into a 64-bit
    // integer.
    EXPECT_EQ(config.EventEndTime(), 1893456000000LL);
    EXPECT_EQ(config.NextEventStartTime(), 1893542400000LL);
    EXPECT_EQ(config.SpecialEventType(), SPECIAL_EVENT_TYPE::EXISTING_SPECIAL_EVENT_LEVELS);
    EXPECT_TRUE(config.NewHeadersAndTitles());
    ASSERT_EQ(config.MilestoneRewards().size(), 2u);
    const EventMilestoneRewards& mega = config.MilestoneRewards()[1];
    EXPECT_TRUE(mega.isMegaReward);
    // In this milestone the entry with rewardType 1 pays 20. No entry has type 2, and asking for
    // it gives 0 instead of failing.
    EXPECT_EQ(mega.GetRewarValue(1), 20);
    EXPECT_EQ(mega.GetRewarValue(2), 0);
    EXPECT_EQ(config.CoinMultiplier(), (std::vector<float>{15.0f, 20.5f}));
    EXPECT_EQ(config.GetLocalBundle(), (std::vector<std::string>{"se_set_1", "se_event7_levels"}));

    const std::string written = config.getJson();
    EXPECT_EQ(Keys(written), (std::vector<std::string>{"eventId", "metaBundleName", "endTime", "metaBundleVersion",
                                                       "levelsBundleName", "levelsBundleVersion", "unlocksAfterLevel",
                                                       "nextEventStartTime", "specialEventType", "newHeadersAndTitles",
                                                       "milestoneRewards", "coin_multiplier_per_level", "bundleUrl"}));
    const OrderedJson doc = OrderedJson::parse(written);
    // endTime went in as a number but is written as text, so the second read below goes through
    // the other input form and must still give an equal object.
    EXPECT_TRUE(doc["endTime"].is_string());
    // dump() without arguments adds no spaces, so one string comparison checks the values and the
    // key order of the nested objects together.
    EXPECT_EQ(
        doc["milestoneRewards"][1].dump(),
        R"({"starsRequired":150,"isMegaReward":true,"milestoneRewards":[{"rewardType":0,"reward":500},{"rewardType":1,"reward":20}]})");
    SpecialEventScriptable again;
    again.setJson(written);
    EXPECT_EQ(again, config);

    // Through the cache file as well.
    config.InitConfig();
    // The data folder holds no cache yet, so the InitConfig before this left the values read from
    // the text in place, and they are what gets saved.
    config.SaveData();
    SpecialEventScriptable cached;
    cached.InitConfig();
    EXPECT_EQ(cached, config);
    EXPECT_EQ(SpecialEventScriptable::FILE_PATH.filename(), "SpecialEventConfig.json");
}

// A damaged cache file is kept aside before the next save replaces it.
template <class Config>
void DamagedCacheIsKeptAside(const std::string& bytes) {
    Config config;
    // The helper never calls InitConfig, so it sets the static path itself; the class might
    // otherwise still point to the folder of an earlier test.
    Config::FILE_PATH = engine::Paths::PersistentData() / Config::FILE_NAME;
    // Removes the copy left by the previous damage case, so the check below can only pass on a
    // copy made by this run. Removing a file that does not exist is no error.
    std::filesystem::remove(Config::FILE_PATH.string() + ".broken");
    ASSERT_TRUE(engine::WriteFileAtomic(Config::FILE_PATH, bytes));
    config.LoadData();
    // The copy must be there right after loading, before anything is saved, and must hold the
    // damaged bytes unchanged.
    EXPECT_EQ(engine::ReadFileBytes(Config::FILE_PATH.string() + ".broken"), bytes);
    config.SaveData();
    // Saving replaces the cache file only; the copy kept aside has to survive it.
    EXPECT_EQ(engine::ReadFileBytes(Config::FILE_PATH.string() + ".broken"), bytes);
    Config read;
    read.LoadData();
    EXPECT_EQ(read, config);
}

TEST_F(SpecialEventConfig, ADamagedCacheFileIsKeptAsideBeforeItIsReplaced) {
    // The damage moves inwards: bytes that do not decode, a decoded text that is not JSON, JSON
    // that is not an object, and an object with a wrong type. The last one carries both
    // specialEventSet and eventId because each of the two classes reads only its own key.
    const std::pair<const char*, std::string> damaged[] = {
        {"no saved-string stream", "\x01garbage"},
        {"not JSON", SavedStringFile::Encode("{\"specialEventSet\":")},
        {"not an object", SavedStringFile::Encode("[1,2]")},
        {"a wrong type", SavedStringFile::Encode(R"({"specialEventSet":"one","eventId":"seven"})")},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        DamagedCacheIsKeptAside<SpecialEventConfigSet>(bytes);
        DamagedCacheIsKeptAside<SpecialEventScriptable>(bytes);
    }
    // A good cache file stays where it is.
    std::filesystem::remove(SpecialEventConfigSet::FILE_PATH.string() + ".broken");
    SpecialEventConfigSet good;
    // FILE_PATH still points into this test's folder from the loop above, so saving works without
    // InitConfig.
    good.specialEventSet = 4;
    good.SaveData();
    SpecialEventConfigSet read;
    read.LoadData();
    EXPECT_EQ(read, good);
    EXPECT_FALSE(std::filesystem::exists(SpecialEventConfigSet::FILE_PATH.string() + ".broken"));
}

TEST_F(SpecialEventConfig, EventConfigurationDefaultsAndBadTimes) {
    SpecialEventScriptable config;
    EXPECT_TRUE(config.coinMultiplier.empty());
    // The old values are set first, to show which of them a text that omits them clears: the lists
    // become empty, the address stays.
    config.bundleUrl = "https://old/";
    config.milestoneRewards.resize(2);
    config.coinMultiplier = {3};
    config.setJson(R"({"eventId":4,"endTime":"soon","nextEventStartTime":"12x"})");
    EXPECT_EQ(config.EventId(), 4);
    // Both times are valid JSON text, so setJson accepts them and the fault shows only in the
    // getters, as no value. "12x" must not be read as 12: the whole text has to be a number.
    EXPECT_FALSE(config.EventEndTime().has_value());
    EXPECT_FALSE(config.NextEventStartTime().has_value());
    EXPECT_FALSE(config.NewHeadersAndTitles());
    EXPECT_TRUE(config.MilestoneRewards().empty());  // absent lists read empty
    EXPECT_TRUE(config.CoinMultiplier().empty());
    EXPECT_EQ(config.SpecialEventType(), SPECIAL_EVENT_TYPE::NEW_SPECIAL_EVENT_LEVELS);  // absent number: 0
    EXPECT_EQ(config.bundleUrl, "https://old/");
    EXPECT_EQ(ParseEpochText("-1"), -1);
    EXPECT_EQ(ParseEpochText(""), std::nullopt);
    // About 1e20 is past the 64-bit maximum of about 9.2e18, and gives no value instead of a
    // wrapped or clamped one.
    EXPECT_EQ(ParseEpochText("99999999999999999999"), std::nullopt);
}

TEST_F(SpecialEventConfig, LevelObjectsGiveModeActualLevelAndFilters) {
    struct Case {
        const char* name;
        const char* json;
        Level_Type type;
        int actualLevel;  // starting from 9
        std::vector<Category> filters;
    };
    // In the last case the text has shoes, dress, beach, 15, and nlohmann::json hands the keys
    // over sorted as 15, beach, dress, shoes. Dress, Shoes, Beach, 15 matches neither, so the
    // filters must follow the category order. An empty list still makes a filter, and a category
    // may be named by its number.
    const Case cases[] = {
        {"SuperStyleTextIsSinglePlayer", R"({"Mode":"SS"})", Level_Type::Single_player, 9, {}},
        {"NoModeIsSinglePlayer", R"({})", Level_Type::Single_player, 9, {}},
        {"UnknownModeIsSinglePlayer", R"({"Mode":"VIP"})", Level_Type::Single_player, 9, {}},
        {"Multiplayer", R"({"Mode":"MP","ActualLevel":3})", Level_Type::Multiplayer, 3, {}},
        {"PluralNameAddsNoFilter", R"({"Mode":"SP","dresses":["dress_1"]})", Level_Type::Single_player, 9, {}},
        {"FiltersInCategoryOrder",
         R"({"shoes":["shoes_2"],"dress":["dress_1","dress_4"],"beach":[],"15":["x"]})",
         Level_Type::Single_player,
         9,
         {Category::Dress, Category::Shoes, Category::Beach, static_cast<Category>(15)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpecialEventLevel level;
        // The level starts with another actual level, another type and three filters. That shows
        // that setJson resets the type and the filters but keeps an actual level the text does not
        // give.
        level.actualLevel = 9;
        level.level_Type = Level_Type::SuperStyleStudio;
        level.outfitsRequired.resize(3);
        level.setJson(nlohmann::json::parse(c.json));
        EXPECT_EQ(level.level_Type, c.type);
        EXPECT_EQ(level.actualLevel, c.actualLevel);
        std::vector<Category> got;
        for (const OutfitFilter& f : level.outfitsRequired) got.push_back(f.category);
        EXPECT_EQ(got, c.filters);
    }
    SpecialEventLevel level;
    level.setJson(nlohmann::json::parse(R"({"ActualLevel":1,"dress":["dress_1","dress_4"]})"));
    // The configuration counts actual levels from 1 and the getter from 0, so 1 becomes 0.
    EXPECT_EQ(level.getActualLevel(), 0);
    ASSERT_NE(level.getOutfitFilterForCateogory(Category::Dress), nullptr);
    EXPECT_TRUE(level.getOutfitFilterForCateogory(Category::Dress)->containsOutfit("dress_4"));
    EXPECT_EQ(level.getOutfitFilterForCateogory(Category::Top), nullptr);
    // The text has no multiplier, so this is the level's built-in default.
    EXPECT_EQ(level.CoinsMultipler, 15.0f);
}

}  // namespace
