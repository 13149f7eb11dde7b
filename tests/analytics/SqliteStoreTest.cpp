// The local analytics database: rows of a frame written together, a damaged file set
// aside, and a process killed between writes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/AnalyticsStore.h"
#include "support/TempDir.h"

using platform::AnalyticsStore;
using platform::AnalyticsValue;

namespace {

// Rows of a query on a separate connection, one text per row (columns joined by '|').
std::vector<std::string> Query(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(db.string().c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return {"<cannot open>"};
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                if (i) row += '|';
                const unsigned char* t = sqlite3_column_text(st, i);
                row += t ? reinterpret_cast<const char*>(t) : "NULL";
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return rows;
}

TEST(AnalyticsStore, RowsOfAFrameAppearTogetherWithTypedOrderedParameters) {
    testing_support::TempDir dir;
    const auto file = dir / "analytics.db";
    AnalyticsStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetSession("3");
    store.SetUserProperty("session_count", "3");
    store.AddEvent("start_level", {{"content_name", AnalyticsValue("singleplayer")},
                                   {"level", AnalyticsValue::Int(4)},
                                   {"level", AnalyticsValue::Int(4)},
                                   {"level_time", AnalyticsValue::Float(12.5)},
                                   {"quote", AnalyticsValue("a \"b\", c")}});
    store.AddEvent("second", {{"x", AnalyticsValue("1")}});
    EXPECT_TRUE(Query(file, "select count(*) from events") == std::vector<std::string>{"0"});  // not yet written
    EXPECT_EQ(store.Flush(), 3);
    EXPECT_EQ(Query(file, "select name, params, user_properties, session from events order by seq"),
              (std::vector<std::string>{
                  "start_level|[[\"content_name\",\"string\",\"singleplayer\"],[\"level\",\"int\",4],"
                  "[\"level\",\"int\",4],[\"level_time\",\"float\",12.5],[\"quote\",\"string\",\"a \\\"b\\\", c\"]]|"
                  "{\"session_count\":\"3\"}|3",
                  "second|[[\"x\",\"string\",\"1\"]]|{\"session_count\":\"3\"}|3"}));
    EXPECT_EQ(Query(file, "select json_extract(params, '$[3][2]') from events where name = 'start_level'"),
              std::vector<std::string>{"12.5"});
    store.AddAttribution("iap_buy", "i2hn4c", 1.99, "USD", "", false);
    store.Flush();
    EXPECT_EQ(Query(file, "select name, token, revenue, currency, transaction_id, offline from attribution"),
              std::vector<std::string>{"iap_buy|i2hn4c|1.99|USD|NULL|0"});
}

TEST(AnalyticsStore, ABurstLargerThanTheFrameBudgetGoesOnInOrderInTheNextFrames) {
    testing_support::TempDir dir;
    const auto file = dir / "analytics.db";
    AnalyticsStore store;
    ASSERT_TRUE(store.Open(file));
    for (int i = 0; i < 3000; ++i) store.AddEvent("burst", {{"i", AnalyticsValue::Int(i)}});
    int frames = 0, written = 0;
    while (store.Pending() > 0 && frames < 3000) {
        const int n = store.FlushFor(std::chrono::microseconds(0));  // no time at all: the minimum each frame
        EXPECT_GT(n, 0);
        written += n;
        ++frames;
    }
    EXPECT_EQ(written, 3000);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(Query(file, "select count(*), min(seq), max(seq) from events"), std::vector<std::string>{"3000|1|3000"});
    EXPECT_EQ(Query(file, "select count(*) from events where json_extract(params, '$[0][2]') != seq - 1"),
              std::vector<std::string>{"0"});
}

TEST(AnalyticsStore, ADamagedDatabaseIsSetAsideAndANewOneStarted) {
    testing_support::TempDir dir;
    const auto file = dir / "analytics.db";
    {
        std::ofstream out(file, std::ios::binary);
        out << std::string(8192, 'x');
    }
    AnalyticsStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_TRUE(std::filesystem::exists(dir / "analytics.db.broken"));
    store.AddEvent("after", {{"a", AnalyticsValue("1")}});
    EXPECT_EQ(store.Flush(), 1);
    EXPECT_EQ(Query(file, "select name from events"), std::vector<std::string>{"after"});
}

TEST(AnalyticsStore, AKillBetweenWritesLosesOnlyTheUnwrittenFrame) {
    testing_support::TempDir dir;
    const auto file = dir / "analytics.db";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AnalyticsStore store;
        if (!store.Open(file)) _exit(3);
        for (int i = 0; i < 100; ++i) store.AddEvent("frame1", {{"i", AnalyticsValue::Int(i)}});
        store.Flush();
        for (int i = 0; i < 100; ++i) store.AddEvent("frame2", {{"i", AnalyticsValue::Int(i)}});
        raise(SIGKILL);  // before frame 2 is written
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Query(file, "pragma integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(Query(file, "select name, count(*) from events group by name"), std::vector<std::string>{"frame1|100"});
    AnalyticsStore again;  // the next start goes on with the same file
    ASSERT_TRUE(again.Open(file));
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.db.broken"));
}

TEST(AnalyticsStore, AFullDiskDropsTheBatchWithOneLineAndWritingResumesLater) {
    testing_support::TempDir dir;
    const auto file = dir / "analytics.db";
    AnalyticsStore store;
    ASSERT_TRUE(store.Open(file));
    store.AddEvent("before", {});
    ASSERT_EQ(store.Flush(), 1);
    store.SetMaxPagesForTests(1);
    engine::LogCapture log;
    const std::string big(4000, 'x');
    for (int frame = 0; frame < 3; ++frame) {
        for (int i = 0; i < 50; ++i) store.AddEvent("lost", {{"blob", AnalyticsValue(big)}});
        EXPECT_EQ(store.Flush(), 0);
    }
    EXPECT_EQ(store.Dropped(), 150);
    EXPECT_EQ(log.Count("the disk is full"), 1);
    store.SetMaxPagesForTests(1000000);
    store.AddEvent("after", {});
    EXPECT_EQ(store.Flush(), 1);
    EXPECT_EQ(Query(file, "select name from events order by seq"), (std::vector<std::string>{"before", "after"}));
}

TEST(AnalyticsStore, WithoutADatabaseEventsAreDroppedWithOneLine) {
    AnalyticsStore store;
    EXPECT_FALSE(store.Open("/proc/no/such/dir/analytics.db"));
    store.AddEvent("lost", {});
    store.AddEvent("lost", {});
    EXPECT_EQ(store.Flush(), 0);
    EXPECT_EQ(store.Dropped(), 2);
}

}  // namespace
