#pragma once
// SQLite's files in memory, for the analytics_db target: the database, its rollback journal,
// its write-ahead log and the log's shared index live in this process's memory instead of
// going through the kernel page by page (about half of each input's time went to file calls).
// SQLite reads and writes them through the same calls, with the answers the unix layer gives
// (short reads padded with zeros, a file that "exists" only once it holds bytes, a shared
// index kept per database until the last connection drops it), so the same bytes are read
// the same way and write-ahead mode works as on disk.
//
// The store's own file handling (the damaged-file set-aside renames real files) still sees the
// disk: each database opened here keeps an empty file of its name on disk, and a database
// whose disk name is gone when it is opened again (set aside, removed) starts empty, its
// journal, log and index gone with it, as they go with the file on disk.
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace fuzzing {

class SqliteMemoryFiles {
public:
    // Makes this layer SQLite's default. Call before anything opens a database.
    static void Install() {
        static sqlite3_vfs vfs = [] {
            sqlite3_vfs v{};
            v.iVersion = 2;
            v.szOsFile = static_cast<int>(sizeof(File));
            v.mxPathname = 512;
            v.zName = "fuzz-memory";
            v.xOpen = &Open;
            v.xDelete = &Delete;
            v.xAccess = &Access;
            v.xFullPathname = &FullPathname;
            v.xDlOpen = [](sqlite3_vfs*, const char* name) { return Os()->xDlOpen(Os(), name); };
            v.xDlError = [](sqlite3_vfs*, int n, char* out) { Os()->xDlError(Os(), n, out); };
            v.xDlSym = [](sqlite3_vfs*, void* lib, const char* sym) { return Os()->xDlSym(Os(), lib, sym); };
            v.xDlClose = [](sqlite3_vfs*, void* lib) { Os()->xDlClose(Os(), lib); };
            v.xRandomness = [](sqlite3_vfs*, int n, char* out) { return Os()->xRandomness(Os(), n, out); };
            v.xSleep = [](sqlite3_vfs*, int us) { return Os()->xSleep(Os(), us); };
            v.xCurrentTime = [](sqlite3_vfs*, double* now) { return Os()->xCurrentTime(Os(), now); };
            v.xGetLastError = [](sqlite3_vfs*, int n, char* out) { return Os()->xGetLastError(Os(), n, out); };
            v.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* now) { return Os()->xCurrentTimeInt64(Os(), now); };
            return v;
        }();
        Os();  // the unix layer, found before this one replaces it as the default
        sqlite3_vfs_register(&vfs, 1);
    }

    // The bytes a database file at path holds from now on (its disk name made when missing);
    // a journal, log or index left by an earlier database of that name is gone.
    static void Put(const std::string& path, const uint8_t* data, size_t size) {
        DropWithSidecars(path);
        Entry& entry = Files()[path];
        entry.bytes.assign(data, data + size);
        entry.exists = true;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
    }

private:
    using Bytes = std::vector<unsigned char>;

    // A named file's bytes. Deleting one keeps its memory for the next file of that name (the
    // next input's log), so the files grow in place instead of in fresh allocations.
    struct Entry {
        Bytes bytes;
        bool exists = false;
    };

    struct File {
        sqlite3_file base;  // first: SQLite sees this
        Entry* entry;
        std::string name;  // of a nameless temporary file: made up
        bool deleteOnClose = false;
        bool temporary = false;  // nameless: its entry goes at its close
    };

    static sqlite3_vfs* Os() {
        static sqlite3_vfs* const os = sqlite3_vfs_find("unix");
        return os;
    }
    static std::map<std::string, Entry>& Files() {
        static std::map<std::string, Entry> files;
        return files;
    }
    static void Remove(Entry& entry) {
        entry.bytes.clear();
        entry.exists = false;
    }
    // The shared index of a database in write-ahead mode: its first `used` regions (the
    // memory of dropped ones kept for the next index).
    struct Index {
        std::vector<std::unique_ptr<unsigned char[]>> regions;
        size_t used = 0;
    };
    // By the database's name.
    static std::map<std::string, Index>& Indexes() {
        static std::map<std::string, Index> indexes;
        return indexes;
    }
    static void DropWithSidecars(const std::string& path) {
        for (const char* side : {"", "-journal", "-wal"}) {
            const auto it = Files().find(path + side);
            if (it != Files().end()) Remove(it->second);
        }
        Indexes()[path].used = 0;
    }
    static File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }

    static int Open(sqlite3_vfs*, const char* zName, sqlite3_file* f, int flags, int* outFlags) {
        static unsigned temporaries = 0;
        if (zName && (flags & SQLITE_OPEN_MAIN_DB)) {
            struct stat st {};
            if (::lstat(zName, &st) != 0) {
                // Gone from the disk since its last opening: what it held went with it.
                DropWithSidecars(zName);
                if (!(flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
                const int fd = ::open(zName, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
                if (fd < 0) return SQLITE_CANTOPEN;
                ::close(fd);
            }
        }
        const bool temporary = !zName;
        std::string name = temporary ? "\x01temporary-" + std::to_string(temporaries++) : std::string(zName);
        Entry& entry = Files()[name];
        if (!entry.exists) {
            // The main database's disk name is there (checked above): an empty file.
            if (!(flags & (SQLITE_OPEN_CREATE | SQLITE_OPEN_MAIN_DB))) return SQLITE_CANTOPEN;
            entry.exists = true;
        }
        File* file = new (f) File{};
        file->entry = &entry;
        file->name = std::move(name);
        file->deleteOnClose = temporary || (flags & SQLITE_OPEN_DELETEONCLOSE);
        file->temporary = temporary;
        file->base.pMethods = &kIo;
        if (outFlags) *outFlags = flags;
        return SQLITE_OK;
    }
    static int Delete(sqlite3_vfs*, const char* zName, int) {
        const auto it = Files().find(zName);
        if (it == Files().end() || !it->second.exists) return SQLITE_IOERR_DELETE_NOENT;
        Remove(it->second);
        return SQLITE_OK;
    }
    static int Access(sqlite3_vfs*, const char* zName, int flags, int* out) {
        const auto it = Files().find(zName);
        // As the unix layer answers: an empty file does not count as existing.
        *out = it != Files().end() && it->second.exists && (flags != SQLITE_ACCESS_EXISTS || !it->second.bytes.empty());
        return SQLITE_OK;
    }
    static int FullPathname(sqlite3_vfs*, const char* zName, int n, char* out) {
        sqlite3_snprintf(n, out, "%s", zName);
        return SQLITE_OK;
    }

    static int Close(sqlite3_file* f) {
        File& file = Of(f);
        if (file.temporary) Files().erase(file.name);
        else if (file.deleteOnClose) Remove(*file.entry);
        file.~File();
        return SQLITE_OK;
    }
    static int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
        const Bytes& bytes = Of(f).entry->bytes;
        const size_t want = static_cast<size_t>(amount);
        const size_t at = static_cast<size_t>(offset);
        const size_t got = at < bytes.size() ? std::min(want, bytes.size() - at) : 0;
        if (got > 0) std::memcpy(out, bytes.data() + at, got);
        if (got == want) return SQLITE_OK;
        std::memset(static_cast<char*>(out) + got, 0, want - got);
        return SQLITE_IOERR_SHORT_READ;
    }
    static int Write(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
        if (amount <= 0) return SQLITE_OK;
        Bytes& bytes = Of(f).entry->bytes;
        const auto* from = static_cast<const unsigned char*>(in);
        const size_t at = static_cast<size_t>(offset);
        const size_t n = static_cast<size_t>(amount);
        if (bytes.size() < at) bytes.resize(at);
        const size_t over = std::min(n, bytes.size() - at);  // bytes replaced, the rest appended
        if (over > 0) std::memcpy(bytes.data() + at, from, over);
        bytes.insert(bytes.end(), from + over, from + n);
        return SQLITE_OK;
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        Of(f).entry->bytes.resize(static_cast<size_t>(size));
        return SQLITE_OK;
    }
    static int Sync(sqlite3_file*, int) { return SQLITE_OK; }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        *size = static_cast<sqlite3_int64>(Of(f).entry->bytes.size());
        return SQLITE_OK;
    }
    // One process, one connection at a time: every lock is granted.
    static int Lock(sqlite3_file*, int) { return SQLITE_OK; }
    static int CheckReservedLock(sqlite3_file*, int* out) {
        *out = 0;
        return SQLITE_OK;
    }
    static int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
    static int SectorSize(sqlite3_file*) { return 4096; }  // the unix layer's default
    static int DeviceCharacteristics(sqlite3_file*) { return SQLITE_IOCAP_POWERSAFE_OVERWRITE; }
    static int ShmMap(sqlite3_file* f, int region, int regionSize, int extend, void volatile** out) {
        Index& index = Indexes()[Of(f).name];
        const size_t wanted = static_cast<size_t>(region) + 1;
        if (index.used < wanted) {
            if (!extend) {
                *out = nullptr;
                return SQLITE_OK;
            }
            for (; index.used < wanted; ++index.used) {
                if (index.used == index.regions.size())
                    index.regions.emplace_back(new unsigned char[static_cast<size_t>(regionSize)]);
                std::memset(index.regions[index.used].get(), 0, static_cast<size_t>(regionSize));
            }
        }
        *out = index.regions[static_cast<size_t>(region)].get();
        return SQLITE_OK;
    }
    static int ShmLock(sqlite3_file*, int, int, int) { return SQLITE_OK; }
    static void ShmBarrier(sqlite3_file*) { std::atomic_thread_fence(std::memory_order_seq_cst); }
    static int ShmUnmap(sqlite3_file* f, int deleteIndex) {
        if (deleteIndex) Indexes()[Of(f).name].used = 0;
        return SQLITE_OK;
    }

    static constexpr sqlite3_io_methods kIo = {
        2,
        &Close,
        &Read,
        &Write,
        &Truncate,
        &Sync,
        &FileSize,
        &Lock,
        &Lock,
        &CheckReservedLock,
        &FileControl,
        &SectorSize,
        &DeviceCharacteristics,
        &ShmMap,
        &ShmLock,
        &ShmBarrier,
        &ShmUnmap,
        nullptr,
        nullptr,
    };
};

}  // namespace fuzzing
