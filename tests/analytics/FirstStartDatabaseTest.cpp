// A headless first start of the game binary writes the data layer's start-up events to
// analytics.db in the data folder, in order.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/GameBinary.h"
#include "support/TempDir.h"

namespace {

std::filesystem::path Binary() { return testing_support::GameBinary(); }

int RunHeadless(const std::filesystem::path& dataDir) {
    return testing_support::RunGameBinary(
        {"--headless", "--frames", "90", "--fixed-step", "--data-dir", dataDir.string()});
}

TEST(FirstStart, WritesTheStartUpEventsToTheAnalyticsDatabaseInOrder) {
    ASSERT_TRUE(std::filesystem::exists(Binary())) << Binary();
    testing_support::TempDir data;
    ASSERT_EQ(RunHeadless(data.Path()), 0);
    const auto db = data / "analytics.db";
    ASSERT_TRUE(std::filesystem::exists(db));
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.string().c_str(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "select name, params from events order by seq", -1, &st, nullptr), SQLITE_OK);
    std::vector<std::string> names, params;
    while (sqlite3_step(st) == SQLITE_ROW) {
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        params.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    // The data root's language choice, then the preloader's session reports (counted on the
    // loaded player state) and its first-start events.
    const std::vector<std::string> startUp = {"display_language", "get_session_count", "app_open",
                                              "session_count",    "install_day",       "user_type"};
    ASSERT_GE(names.size(), startUp.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + startUp.size()), startUp);
    const auto lang = std::find(names.begin(), names.end(), "display_language") - names.begin();
    EXPECT_EQ(params[lang], R"([["source","string","ftue"],["default_language","string","English"]])");
    // The preloader switches the debug-events flag on at every start.
    std::ifstream prefs(data / "prefs.json");
    const nlohmann::json stored = nlohmann::json::parse(prefs, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.value("test_debug_events", nlohmann::json::object()).value("v", 0), 1);
}

}  // namespace
