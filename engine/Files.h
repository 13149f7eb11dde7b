#pragma once
// File helpers every saved file goes through.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes bytes to a temporary file beside path, flushes it to disk, then renames it
// over path, so a crash leaves the old or the new file, never a torn one.
// Creates missing parent folders. Returns false (and logs) on any failure.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Whole file as bytes; nullopt if it is missing or unreadable.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Moves a file that could not be read to "<path>.broken" (replacing an older one),
// so the game can go on from defaults without losing the evidence. Logs an error.
void KeepAsideBroken(const std::filesystem::path& path, std::string_view reason);

// Test hook: called after the temp file is flushed and before the rename.
void SetAtomicWriteHookForTests(std::function<void(const std::filesystem::path& temp)> hook);

}  // namespace engine
