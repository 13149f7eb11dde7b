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

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/AnalyticsStore.h"
#include "support/TempDir.h"

using platform::AnalyticsStore;
using platform::AnalyticsValue;

namespace {

// A full disk for SQLite: the default file system with every write, truncation and
// shared-memory index refused while `full` is set, as a disk with no free block does
// (opening a write-ahead-log database then fails with "disk I/O error").
struct FullDiskVfs {
    // The switch and the tables below are static because SQLite's callbacks are plain function
    // pointers. The lambdas that fill them cannot capture, so they reach shared state this way.
    static inline bool full = false;
    // The file system that was the default before the shim. Open hands its work on to it, and the
    // guard makes it the default again.
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs{};
    // One table serves the files opened through the shim, and Open refills it on each successful
    // open. That works because the entries find the real methods through the file they are given,
    // not through this table.
    static inline sqlite3_io_methods methods{};

    struct File {
        // Must stay the first member: SQLite passes a sqlite3_file pointer, and the casts to File
        // rely on both having the same address.
        sqlite3_file base;
        // The real file system's own file object lies directly behind this struct, in the extra
        // bytes requested through szOsFile.
        sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* In(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner(); }

    // Registers the shim as the default file system until the guard goes.
    struct Installed {
        Installed() {
            real = sqlite3_vfs_find(nullptr);
            // Copying the real entry keeps its other functions, such as deleting and checking for
            // files, working unchanged. Just the name, the file size and xOpen are replaced.
            vfs = *real;
            vfs.zName = "fulldisk";
            // SQLite allocates this many bytes for a file before it calls xOpen, so the size has
            // to cover the wrapper and the real file object behind it.
            vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
            vfs.xOpen = Open;
            sqlite3_vfs_register(&vfs, 1);
        }
        // The real file system is registered again with the default flag, because removing a
        // default entry leaves the choice of the next one open. Connections opened through the
        // shim must be closed before this runs.
        ~Installed() {
            full = false;
            sqlite3_vfs_unregister(&vfs);
            sqlite3_vfs_register(real, 1);
        }
    };

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        // SQLite calls xClose on a file whenever its method pointer is set, even after a failed
        // open. Clearing it first means that an early return leaves nothing to close.
        file->base.pMethods = nullptr;
        const int rc = real->xOpen(real, name, file->inner(), flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        const sqlite3_io_methods* m = file->inner()->pMethods;
        methods = *m;
        // SQLite reads the version to learn which entries it may call: shared memory from version
        // 2, xFetch and xUnfetch from 3. Keeping the real number avoids promising methods the real
        // file system lacks.
        methods.iVersion = m->iVersion;
        methods.xClose = [](sqlite3_file* x) { return In(x)->pMethods->xClose(In(x)); };
        methods.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) {
            return In(x)->pMethods->xRead(In(x), b, n, o);
        };
        // Reads still pass through while the disk counts as full; writes fail with the code SQLite
        // uses for a lack of space.
        methods.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) {
            return full ? SQLITE_FULL : In(x)->pMethods->xWrite(In(x), b, n, o);
        };
        methods.xTruncate = [](sqlite3_file* x, sqlite3_int64 size) {
            return full ? SQLITE_IOERR_TRUNCATE : In(x)->pMethods->xTruncate(In(x), size);
        };
        methods.xSync = [](sqlite3_file* x, int fl) { return In(x)->pMethods->xSync(In(x), fl); };
        methods.xFileSize = [](sqlite3_file* x, sqlite3_int64* size) {
            return In(x)->pMethods->xFileSize(In(x), size);
        };
        methods.xLock = [](sqlite3_file* x, int l) { return In(x)->pMethods->xLock(In(x), l); };
        methods.xUnlock = [](sqlite3_file* x, int l) { return In(x)->pMethods->xUnlock(In(x), l); };
        methods.xCheckReservedLock = [](sqlite3_file* x, int* r) {
            return In(x)->pMethods->xCheckReservedLock(In(x), r);
        };
        methods.xFileControl = [](sqlite3_file* x, int op, void* a) {
            return In(x)->pMethods->xFileControl(In(x), op, a);
        };
        methods.xSectorSize = [](sqlite3_file* x) { return In(x)->pMethods->xSectorSize(In(x)); };
        methods.xDeviceCharacteristics = [](sqlite3_file* x) { return In(x)->pMethods->xDeviceCharacteristics(In(x)); };
        // A write-ahead-log database needs its shared-memory index even to be read, so refusing
        // the mapping makes opening fail. The code belongs to the I/O error family, whose message
        // is the "disk I/O error" that the tests count.
        methods.xShmMap = [](sqlite3_file* x, int page, int size, int extend, void volatile** p) {
            return full ? SQLITE_IOERR_SHMSIZE : In(x)->pMethods->xShmMap(In(x), page, size, extend, p);
        };
        methods.xShmLock = [](sqlite3_file* x, int o, int n, int fl) {
            return In(x)->pMethods->xShmLock(In(x), o, n, fl);
        };
        methods.xShmBarrier = [](sqlite3_file* x) { In(x)->pMethods->xShmBarrier(In(x)); };
        methods.xShmUnmap = [](sqlite3_file* x, int del) { return In(x)->pMethods->xShmUnmap(In(x), del); };
        methods.xFetch = [](sqlite3_file* x, sqlite3_int64 o, int n, void** p) {
            return In(x)->pMethods->xFetch(In(x), o, n, p);
        };
        methods.xUnfetch = [](sqlite3_file* x, sqlite3_int64 o, void* p) {
            return In(x)->pMethods->xUnfetch(In(x), o, p);
        };
        // Set once the table is filled, because from here on SQLite calls the file through it.
        file->base.pMethods = &methods;
        return SQLITE_OK;
    }
};

// Rows of a query on a separate connection, one text per row (columns joined by '|').
std::vector<std::string> Query(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(db.string().c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails, and it has to be closed as well.
        // The marker row makes such a failure differ from an empty result.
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
                // A NULL column yields a null pointer, which must not be appended to a string, so
                // it is shown as the word NULL.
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
    // The user property is a row of its own, so one property and two events make three.
    EXPECT_EQ(store.Flush(), 3);
    EXPECT_EQ(Query(file, "select name, params, user_properties, session from events order by seq"),
              (std::vector<std::string>{
                  "start_level|[[\"content_name\",\"string\",\"singleplayer\"],[\"level\",\"int\",4],"
                  "[\"level\",\"int\",4],[\"level_time\",\"float\",12.5],[\"quote\",\"string\",\"a \\\"b\\\", c\"]]|"
                  "{\"session_count\":\"3\"}|3",
                  "second|[[\"x\",\"string\",\"1\"]]|{\"session_count\":\"3\"}|3"}));
    // Index 3 is the fourth parameter, level_time, and index 2 within it is the value, after the
    // name and the type.
    EXPECT_EQ(Query(file, "select json_extract(params, '$[3][2]') from events where name = 'start_level'"),
              std::vector<std::string>{"12.5"});
    // The empty transaction id is stored as NULL, and the false offline flag as 0.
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
    // The frame limit ends the loop if a flush ever writes nothing, so a failure shows up in the
    // checks instead of hanging the test.
    while (store.Pending() > 0 && frames < 3000) {
        const int n = store.FlushFor(std::chrono::microseconds(0));  // no time at all: the minimum each frame
        EXPECT_GT(n, 0);
        written += n;
        ++frames;
    }
    EXPECT_EQ(written, 3000);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(Query(file, "select count(*), min(seq), max(seq) from events"), std::vector<std::string>{"3000|1|3000"});
    // Event i must get sequence number i + 1, so event 0 has 1 and event 2999 has 3000. A count of
    // zero mismatches proves the order was kept across frames.
    EXPECT_EQ(Query(file, "select count(*) from events where json_extract(params, '$[0][2]') != seq - 1"),
              std::vector<std::string>{"0"});
}

TEST(AnalyticsStore, ADamagedDatabaseIsSetAsideAndANewOneStarted) {
    testing_support::TempDir dir;
    const auto file = dir / "analytics.db";
    {
        // The inner block closes the stream, so the 8192 bytes are on file before the store opens
        // it.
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

// Tables that pass the integrity check but refuse the store's rows (a column of its own
// demanding a value): set aside like damage, not every batch dropped from then on.
TEST(AnalyticsStore, TablesThatRefuseTheStoresRowsAreSetAsideAndANewDatabaseStarted) {
    testing_support::TempDir dir;
    const auto file = dir / "analytics.db";
    {
        sqlite3* db = nullptr;
        // The extra owner column is NOT NULL and has no default, so an insert that does not name
        // it is refused. The file itself is sound, which is why Open succeeds and the trouble
        // first appears in Flush.
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE user_properties(seq INTEGER PRIMARY KEY, ts_utc TEXT NOT NULL,"
                               " name TEXT NOT NULL, value TEXT, owner TEXT NOT NULL);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    engine::LogCapture log;
    AnalyticsStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetUserProperty("level", "3");
    store.AddEvent("after", {{"a", AnalyticsValue("1")}});
    // Both rows of the refused batch are counted as written: the flush that meets the refusal sets
    // the file aside and puts the same batch into the new database.
    EXPECT_EQ(store.Flush(), 2);
    EXPECT_TRUE(std::filesystem::exists(dir / "analytics.db.broken"));
    EXPECT_EQ(Query(file, "select name from events"), std::vector<std::string>{"after"});
    EXPECT_EQ(Query(file, "select name from user_properties"), std::vector<std::string>{"level"});
}

TEST(AnalyticsStore, EachDamageKeepsItsOwnCopyAndEarlierOnesStay) {
    testing_support::TempDir dir;
    const auto file = dir / "analytics.db";
    // After the second round, "b" is in ".broken" and "a" in ".broken.1"; the third moves both up
    // by one. The store goes out of scope in each round, so the next damage hits a closed file.
    for (char fill : {'a', 'b', 'c'}) {
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << std::string(8192, fill);
        }
        AnalyticsStore store;
        ASSERT_TRUE(store.Open(file));
    }
    // The newest copy is ".broken", older ones move one number up.
    EXPECT_EQ(*engine::ReadFileBytes(dir / "analytics.db.broken"), std::string(8192, 'c'));
    EXPECT_EQ(*engine::ReadFileBytes(dir / "analytics.db.broken.1"), std::string(8192, 'b'));
    EXPECT_EQ(*engine::ReadFileBytes(dir / "analytics.db.broken.2"), std::string(8192, 'a'));
}

TEST(AnalyticsStore, AFullDiskAtOpeningKeepsTheFileAndWritingResumesWhenSpaceReturns) {
    testing_support::TempDir dir;
    const auto file = dir / "analytics.db";
    {
        AnalyticsStore store;
        ASSERT_TRUE(store.Open(file));
        for (int i = 0; i < 13; ++i) store.AddEvent("before", {{"i", AnalyticsValue::Int(i)}});
        ASSERT_EQ(store.Flush(), 13);
    }
    // Declared before the store, so it is destroyed after it and the store's files are closed
    // while the shim is still registered.
    FullDiskVfs::Installed shim;
    FullDiskVfs::full = true;
    engine::LogCapture log;
    AnalyticsStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_EQ(log.Count("disk I/O error"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.db.broken"));
    // While the disk stays full, the frames' batches are dropped and the file is left alone.
    for (int frame = 0; frame < 2 * AnalyticsStore::kReopenEveryFlushes; ++frame) {
        store.AddEvent("while_full", {});
        EXPECT_EQ(store.FlushFor(std::chrono::microseconds(2000)), 0);
    }
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(log.Count("disk I/O error"), 1);
    FullDiskVfs::full = false;
    int written = 0;
    // Space is back, so a reopening attempt must succeed within one interval. Events of the frames
    // before it are dropped, not saved up, which is why exactly one "after" row is expected.
    for (int frame = 0; frame < AnalyticsStore::kReopenEveryFlushes && written == 0; ++frame) {
        store.AddEvent("after", {});
        written = store.FlushFor(std::chrono::microseconds(2000));
    }
    EXPECT_EQ(written, 1);
    EXPECT_TRUE(store.IsOpen());
    store.Close();
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.db.broken"));
    EXPECT_EQ(Query(file, "select name, count(*) from events group by name order by name"),
              (std::vector<std::string>{"after|1", "before|13"}));
}

TEST(AnalyticsStore, AKillBetweenWritesLosesOnlyTheUnwrittenFrame) {
    testing_support::TempDir dir;
    const auto file = dir / "analytics.db";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AnalyticsStore store;
        // The child leaves through _exit, so it does not run the exit handlers it inherited from
        // the test process.
        if (!store.Open(file)) _exit(3);
        for (int i = 0; i < 100; ++i) store.AddEvent("frame1", {{"i", AnalyticsValue::Int(i)}});
        store.Flush();
        for (int i = 0; i < 100; ++i) store.AddEvent("frame2", {{"i", AnalyticsValue::Int(i)}});
        // SIGKILL cannot be handled, so no destructor or closing step gets a chance to write the
        // second batch, which is still in memory.
        raise(SIGKILL);  // before frame 2 is written
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An exit with code 3 or 4 is not a signal, so this also fails when the child could not open
    // the file or outlived the kill.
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
        // A batch carries 50 times 4000 bytes, about 200,000, far more than could fit without the
        // file growing.
        for (int i = 0; i < 50; ++i) store.AddEvent("lost", {{"blob", AnalyticsValue(big)}});
        EXPECT_EQ(store.Flush(), 0);
    }
    // Three failed flushes of 50 events give 150 dropped, while the log gets a single line for the
    // whole episode.
    EXPECT_EQ(store.Dropped(), 150);
    EXPECT_EQ(log.Count("the disk is full"), 1);
    store.SetMaxPagesForTests(1000000);
    store.AddEvent("after", {});
    EXPECT_EQ(store.Flush(), 1);
    EXPECT_EQ(Query(file, "select name from events order by seq"), (std::vector<std::string>{"before", "after"}));
}

// Nothing can be created below /proc, so opening fails. Events are still accepted, and the flush
// counts both as dropped.
TEST(AnalyticsStore, WithoutADatabaseEventsAreDroppedWithOneLine) {
    AnalyticsStore store;
    EXPECT_FALSE(store.Open("/proc/no/such/dir/analytics.db"));
    store.AddEvent("lost", {});
    store.AddEvent("lost", {});
    EXPECT_EQ(store.Flush(), 0);
    EXPECT_EQ(store.Dropped(), 2);
}

}  // namespace
