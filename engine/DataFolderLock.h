#pragma once
// One game per data folder: an advisory lock (flock) on a lock file in the folder, held
// while the process runs. A second game on the same folder sees it taken and stops before
// it reads or writes anything there.
#include <filesystem>
#include <string>

namespace engine {

enum class DataFolderLock {
    Held,         // this process holds the folder's lock (until it exits)
    HeldByOther,  // another process holds it
    Unavailable,  // no lock file can be made (an unwritable folder): nothing here can be saved anyway
};

// Name of the lock file inside the data folder.
inline constexpr const char* kDataFolderLockFile = GAME_NAME ".lock";

// Takes the lock of folder for the rest of the process (taking it again is a no-op).
// detail: why it is unavailable (the system's error text).
DataFolderLock LockDataFolder(const std::filesystem::path& folder, std::string* detail = nullptr);

// Lets the lock go (tests; a process otherwise keeps it until it exits).
void ReleaseDataFolderLock();

}  // namespace engine
