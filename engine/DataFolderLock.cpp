/*
 * Holds an exclusive flock on a file in the data folder by keeping its descriptor open; closing
 * the descriptor gives the lock up. The process keeps one lock at a time, recorded in g_fd and
 * g_folder.
 */
#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {
int g_fd = -1;
std::filesystem::path g_folder;
}  // namespace

DataFolderLock LockDataFolder(const std::filesystem::path& folder, std::string* detail) {
    if (g_fd >= 0 && g_folder == folder) return DataFolderLock::Held;
    // Asking for another folder gives up the present lock first, even if the new one then cannot
    // be had.
    ReleaseDataFolderLock();
    const std::filesystem::path file = folder / kDataFolderLockFile;
    // O_CLOEXEC keeps a program started from here from inheriting the descriptor and with it the
    // lock.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // an existing file in a read-only folder
    if (fd < 0) {
        if (detail) *detail = std::strerror(errno);
        return DataFolderLock::Unavailable;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved because close may change errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return DataFolderLock::HeldByOther;
        if (detail) *detail = std::strerror(err);
        return DataFolderLock::Unavailable;
    }
    g_fd = fd;
    g_folder = folder;
    return DataFolderLock::Held;
}

void ReleaseDataFolderLock() {
    if (g_fd < 0) return;
    ::close(g_fd);
    g_fd = -1;
    g_folder.clear();
}

}  // namespace engine
