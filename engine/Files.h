#pragma once
// File helpers every saved file goes through.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes bytes to a temporary file beside path, flushes it to disk, then renames it
// over path, so a crash leaves the old or the new file, never a torn one.
// Creates missing parent folders. Returns false (and logs) on any failure.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// True when path lies in the data folder and that folder was found unwritable (see
// Paths::CheckDataFolderWritable): the game said so once, so a failed write there is an
// ordinary log line, not another error.
bool InUnwritableDataFolder(const std::filesystem::path& path);

// Whole file as bytes; nullopt if it is missing or unreadable.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Generous size caps of the files the game reads back, by kind: far above what play makes,
// far below what would stall the start or exhaust memory.
namespace file_caps {
inline constexpr uint64_t kRecord = 32ull << 20;   // PlayerState.bin, GameData.bin, saved-string files
inline constexpr uint64_t kPrefs = 16ull << 20;    // prefs.json
inline constexpr uint64_t kTable = 32ull << 20;    // item tables, the event-info file, saved configurations
inline constexpr uint64_t kPicture = 64ull << 20;  // a downloaded or cached picture
inline constexpr uint64_t kBundle = 512ull << 20;  // an asset bundle
}  // namespace file_caps

// What to do with a file above its cap.
enum class TooLarge {
    KeepAside,  // a saved file: set aside like a damaged one (KeepAsideBroken)
    Refuse,     // someone else's file: left alone, logged
};
// Whole file as bytes when it holds at most maxBytes; the size is checked before anything
// is read (and no more than maxBytes + 1 bytes are ever read), so a huge file costs
// neither time nor memory. Above the cap: nullopt, and the file is handled as tooLarge says.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, uint64_t maxBytes,
                                         TooLarge tooLarge = TooLarge::KeepAside);
// True when path is a file of more than maxBytes.
bool FileLargerThan(const std::filesystem::path& path, uint64_t maxBytes);

// How many set-aside copies of one file are kept: "<path>.broken" (the newest), then
// "<path>.broken.1" .. "<path>.broken.4" (older); a sixth damage drops the oldest.
inline constexpr int kKeptBrokenCopies = 5;

// Moves a file that could not be read to "<path>.broken", first moving earlier copies one
// number up (never overwriting one), so the game can go on from defaults without losing the
// evidence. Files named "<path><suffix>" for each of sidecars (a database's "-wal") move with
// it, to "<path>.broken<suffix>". Logs an error; returns the copy's path (empty when the
// file could not be moved, which is logged too).
std::filesystem::path KeepAsideBroken(const std::filesystem::path& path, std::string_view reason,
                                      std::initializer_list<std::string_view> sidecars = {});
// The path of set-aside copy n of path: 0 is "<path>.broken", n > 0 "<path>.broken.<n>".
std::filesystem::path BrokenCopyPath(const std::filesystem::path& path, int n);

// Test hook: called after the temp file is flushed and before the rename.
void SetAtomicWriteHookForTests(std::function<void(const std::filesystem::path& temp)> hook);

}  // namespace engine
