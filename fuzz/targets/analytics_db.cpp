// The analytics database as a crash or another version may leave it: the store opens
// whatever bytes lie in analytics.db, sets a damaged file aside, and must then take and
// write a batch of events into a working database.
#include <fstream>

#include "fuzz/FuzzSupport.h"
#include "platform/AnalyticsStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    fuzzing::UseScratchFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path file = engine::Paths::PersistentData() / platform::AnalyticsStore::kFileName;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    for (const char* extra : {"", "-wal", "-shm", "-journal", ".broken"}) fs::remove(file.string() + extra, ec);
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
