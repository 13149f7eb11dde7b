#include "engine/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {
std::function<void(const std::filesystem::path&)>& Hook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}
}  // namespace

bool InUnwritableDataFolder(const std::filesystem::path& path) {
    if (Paths::DataFolderWritable()) return false;
    const std::filesystem::path& data = Paths::PersistentData();
    if (data.empty()) return false;
    std::error_code ec;
    const std::filesystem::path rel = std::filesystem::absolute(path, ec).lexically_normal().lexically_relative(data);
    return !rel.empty() && *rel.begin() != "..";
}

void SetAtomicWriteHookForTests(std::function<void(const std::filesystem::path& temp)> hook) {
    Hook() = std::move(hook);
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        const std::string line = "[Files:] cannot create " + temp.string() + ": " + std::strerror(errno);
        // Into a data folder known to be unwritable the game has said so once already.
        if (InUnwritableDataFolder(path)) Log::Info(line);
        else Log::Error(line);
        return false;
    }
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("[Files:] cannot write " + temp.string() + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Log::Error("[Files:] cannot flush " + temp.string() + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (Hook()) Hook()(temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("[Files:] cannot rename " + temp.string() + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

namespace {

bool InDataFolder(const std::filesystem::path& path) {
    const std::filesystem::path& data = Paths::PersistentData();
    if (data.empty()) return false;
    std::error_code ec;
    const std::filesystem::path rel = std::filesystem::absolute(path, ec).lexically_normal().lexically_relative(data);
    return !ec && !rel.empty() && *rel.begin() != "..";
}

int OpenRegularFile(const std::filesystem::path& path, struct stat& st) {
    // Non-blocking, so a pipe or a device in a file's place never stops the game in open().
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        const std::string why = "not a regular file";
        // One of the game's own files is set aside; anything else is only refused.
        if (InDataFolder(path)) KeepAsideBroken(path, why);
        else Log::Error("[Files:] " + path.string() + " is not read: " + why);
        errno = EINVAL;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace

namespace {
// Reads an opened file to its end and closes it. nullopt on a read error; `grewPast` is set when
// more than maxBytes arrived (the file grew while being read, or is not a plain file).
std::optional<std::string> ReadToEnd(int fd, size_t expected, uint64_t maxBytes, bool& grewPast) {
    std::string out;
    out.reserve(expected);
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
        if (out.size() > maxBytes) {
            grewPast = true;
            break;
        }
    }
    ::close(fd);
    return out;
}
}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    struct stat st {};
    const int fd = OpenRegularFile(path, st);
    if (fd < 0) return std::nullopt;
    bool grewPast = false;
    return ReadToEnd(fd, static_cast<size_t>(st.st_size), UINT64_MAX, grewPast);
}

bool FileLargerThan(const std::filesystem::path& path, uint64_t maxBytes) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > maxBytes;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, uint64_t maxBytes, TooLarge tooLarge) {
    const auto refuse = [&](uint64_t size) -> std::optional<std::string> {
        const std::string why = "larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(size) + ")";
        if (tooLarge == TooLarge::KeepAside) KeepAsideBroken(path, why);
        else Log::Error("[Files:] " + path.string() + " is not read: " + why);
        return std::nullopt;
    };
    struct stat st {};
    const int fd = OpenRegularFile(path, st);
    if (fd < 0) return std::nullopt;
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return refuse(static_cast<uint64_t>(st.st_size));
    }
    bool grewPast = false;
    auto out = ReadToEnd(fd, static_cast<size_t>(st.st_size), maxBytes, grewPast);
    if (grewPast) return refuse(out->size());
    return out;
}

std::filesystem::path BrokenCopyPath(const std::filesystem::path& path, int n) {
    std::filesystem::path copy = path;
    copy += ".broken";
    if (n > 0) copy += "." + std::to_string(n);
    return copy;
}

std::filesystem::path KeepAsideBroken(const std::filesystem::path& path, std::string_view reason,
                                      std::initializer_list<std::string_view> sidecars) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Already set aside (a reader that refused it, then its caller): nothing moves, so one
    // damaged file takes one slot.
    if (!fs::exists(fs::symlink_status(path, ec))) {
        Log::Info("[Files:] " + path.string() + " (" + std::string(reason) + ") is already set aside");
        return {};
    }
    std::vector<std::string_view> parts{""};
    parts.insert(parts.end(), sidecars.begin(), sidecars.end());
    // Which of the file's names exist (its copies and side files), from one listing of its
    // folder: most slots are empty, and asking for each in turn was most of a set-aside's
    // file calls. Without a listing, each name is asked for.
    const std::string base = path.string();
    const std::string leaf = path.filename().string();
    std::vector<std::string> listed;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    bool fromListing = false;
    if (DIR* dir = leaf.empty() ? nullptr : ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (std::string_view(entry->d_name).starts_with(leaf)) listed.emplace_back(entry->d_name);
        }
        ::closedir(dir);
        fromListing = true;
    }
    struct stat st {};
    const auto exists = [&](const std::string& name) {
        if (!fromListing) return ::lstat(name.c_str(), &st) == 0;
        const std::string_view own = std::string_view(name).substr(base.size() - leaf.size());
        return std::find(listed.begin(), listed.end(), own) != listed.end();
    };
    // The copies' names as plain text, built in two reused buffers.
    const auto copyName = [&base](std::string& name, int n, std::string_view part) -> const std::string& {
        name.assign(base);
        name += ".broken";
        if (n > 0) {
            name += '.';
            name += std::to_string(n);
        }
        name += part;
        return name;
    };
    std::string from, to;
    // Make room at ".broken": the oldest copy goes, every other one moves one number up.
    for (std::string_view part : parts) {
        if (exists(copyName(from, kKeptBrokenCopies - 1, part))) std::remove(from.c_str());
    }
    for (int n = kKeptBrokenCopies - 2; n >= 0; --n) {
        for (std::string_view part : parts) {
            if (exists(copyName(from, n, part))) ::rename(from.c_str(), copyName(to, n + 1, part).c_str());
        }
    }
    const fs::path aside = BrokenCopyPath(path, 0);
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("[Files:] " + path.string() + " could not be read (" + std::string(reason) +
                   ") and cannot be kept aside (" + ec.message() + "); going on from defaults");
        return {};
    }
    for (std::string_view side : sidecars) {
        from.assign(base);
        from += side;
        if (!exists(from)) continue;
        to.assign(aside.native());
        to += side;
        ::rename(from.c_str(), to.c_str());
    }
    Log::Error("[Files:] " + path.string() + " could not be read (" + std::string(reason) + "); kept aside as " +
               aside.string() + ", going on from defaults");
    return aside;
}

}  // namespace engine
