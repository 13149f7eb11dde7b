// The analytics database as a crash or another version may leave it: the store opens
// whatever bytes lie in analytics.db, sets a damaged file aside, and must then take and
// write a batch of events into a working database.
#include <sqlite3.h>

#include <unistd.h>

#include <string>

#include "engine/Files.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SqliteMemoryFiles.h"
#include "fuzz/SqliteMemoryPool.h"
#include "platform/AnalyticsStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    fuzzing::UseScratchFolders();
    // One connection at a time in this process, and no one asks SQLite how much memory it
    // holds: no locks around its allocations, which come from the target's pools (see
    // SqliteMemoryPool.h).
    sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    fuzzing::SqliteMemoryPool::Install();
    sqlite3_initialize();
    // The database's files in memory (see SqliteMemoryFiles.h); the store's set-aside still
    // renames the file's name on disk.
    fuzzing::SqliteMemoryFiles::Install();
    std::error_code ec;
    std::filesystem::create_directories(engine::Paths::PersistentData(), ec);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file = engine::Paths::PersistentData() / platform::AnalyticsStore::kFileName;
    static const std::string name = file.string();
    static const std::string setAside = engine::BrokenCopyPath(file, 0).string();
    // Every input starts from the same folder: the copy the last input set aside goes (an
    // input sets its database aside once at most), so each input's set-aside is the first one.
    ::unlink(setAside.c_str());
    fuzzing::SqliteMemoryFiles::Put(name, data, size);
    {
        platform::AnalyticsStore store;
        if (!store.Open(file)) fuzzing::Broken("no database could be made over a damaged file");
        store.SetUserProperty("fuzz_property", "1");
        store.AddEvent("fuzz_event",
                       {{"level", platform::AnalyticsValue::Int(3)}, {"name", platform::AnalyticsValue("x")}});
        if (store.Flush() != 2) fuzzing::Broken("a batch was not written after opening");
    }
    return 0;
}
