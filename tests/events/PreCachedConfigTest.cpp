// The ready-made Hindi texts of the level rows: exact keys per table, and the shipped table
// holding a text for every event and theme the rows ask for.
#include <gtest/gtest.h>

#include "core/GameDataManager.h"
#include "events/PreCachedConfig.h"
#include "support/TempDir.h"

namespace {

TEST(PreCachedConfig, LooksUpExactKeysInTheTableOfTheMode) {
    // The tables hold two traps: an entry whose key is a number, and a key that occurs twice.
    const auto config = PreCachedConfig::Parse(R"({
        "preCachedDatas": [{"key": "party", "value": "P"}, {"key": 5, "value": "skipped"}],
        "preCachedData_SP": [{"key": "eventname_1", "value": "S1"}, {"key": "eventname_1", "value": "second"}],
        "preCachedData_MP": [{"key": "mp_eventname_1", "value": "M1"}]})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->GetEventText("eventname_1", true), "S1");  // the first match
    EXPECT_EQ(config->GetEventText("eventname_1", false), "");   // not in the multiplayer table
    EXPECT_EQ(config->GetEventText("mp_eventname_1", false), "M1");
    EXPECT_EQ(config->GetEventText("EventName_1", true), "");  // case-sensitive
    EXPECT_EQ(config->GetThemeText("party"), "P");
    // The entry with the numeric key is dropped alone; its neighbour "party" stays and the parse
    // succeeds.
    EXPECT_EQ(config->preCachedDatas.size(), 1u);
    // Empty text, a cut-off object and valid JSON whose root is not an object all yield no config.
    for (const char* bad : {"", "[1,2]", "{\"preCachedDatas\": ", "null"})
        EXPECT_FALSE(PreCachedConfig::Parse(bad)) << bad;
}

TEST(PreCachedConfig, TheShippedTableCoversEveryEventAndTheme) {
    // The temporary data folder has to exist before Init and stays until the test ends.
    testing_support::TempDataDir dir;
    GameDataManager::Init();
    const PreCachedConfig config = PreCachedConfig::LoadPackaged();
    for (const auto& [mode, prefix] :
         {std::pair{MyGame::GameMode::SinglePlayer, ""}, {MyGame::GameMode::Multiplayer, "mp_"}}) {
        for (const EventData& e : GameDataManager::EventsContest(mode).eventData()) {
            // The flag selects the table, and the prefix has to match it: multiplayer keys start
            // with "mp_", single-player keys have no prefix.
            const bool sp = mode == MyGame::GameMode::SinglePlayer;
            EXPECT_FALSE(config.GetEventText(std::string(prefix) + "eventname_" + std::to_string(e.id), sp).empty())
                << e.id;
            EXPECT_FALSE(
                config.GetEventText(std::string(prefix) + "eventdescription_" + std::to_string(e.id), sp).empty());
            std::string tag = e.type;
            // Theme keys are looked up in lower case and the lookup is exact, so the type is
            // lowered first. The cast to unsigned char is needed because tolower is undefined for
            // negative values.
            for (char& ch : tag) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_FALSE(config.GetThemeText(tag).empty()) << tag;
        }
    }
}

}  // namespace
