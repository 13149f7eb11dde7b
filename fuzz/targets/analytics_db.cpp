// The analytics database as a crash or another version may leave it: the store opens
// whatever bytes lie in analytics.db, sets a damaged file aside, and must then take and
// write a batch of events into a working database.
#include <sqlite3.h>

#include <unistd.h>

#include <fstream>

#include "fuzz/FuzzSupport.h"
#include "platform/AnalyticsStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    fuzzing::UseScratchFolders();
    // One process, one connection at a time: the database keeps its lock from open to close
    // rather than taking and dropping it at every statement, and its write-ahead index in
    // memory. The same files, read and written the same way.
    if (sqlite3_vfs* exclusive = sqlite3_vfs_find("unix-excl")) sqlite3_vfs_register(exclusive, 1);
    std::error_code ec;
    std::filesystem::create_directories(engine::Paths::PersistentData(), ec);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path file = engine::Paths::PersistentData() / platform::AnalyticsStore::kFileName;
    // Every input starts from the same folder: the database, its logs and every copy an
    // earlier input had set aside go, so each input's set-aside is the first one.
    {
        const std::string prefix = file.filename().string();
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(file.parent_path(), ec))
            if (entry.path().filename().string().starts_with(prefix)) ::unlink(entry.path().c_str());
    }
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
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
