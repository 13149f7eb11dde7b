#pragma once
// Where an asset bundle lives. A bundle's name is its file name and the last part of its
// download address, so only names of letters, digits, '.', '_' and '-' (not starting with
// '.') are used: any other name has no path and no address. Downloaded and copied bundles
// live in the data folder's bundles/ subfolder, apart from the saves.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace bundle_locations {

inline constexpr const char* kFolderName = "bundles";

// True for a name that may be used as a file name and an address part.
bool IsValidName(const std::string& name);
// The data folder's bundles/ subfolder (created on demand by the writers).
std::filesystem::path PersistentFolder();
// The bundle's file in the data folder; nullopt (logged once per call) for a bad name.
std::optional<std::filesystem::path> PersistentPath(const std::string& name);
// The bundle's file in the package's read-only bundle folder; nullopt for a bad name.
std::optional<std::filesystem::path> PackagePath(const std::string& name);
// True when the bundle's file exists in the data folder.
bool InPersistent(const std::string& name);
// The download address: the base address followed by the name; empty for a bad name.
std::string Url(const std::string& name);
// Free megabytes at or below which no downloaded bundle is written.
inline constexpr int kFreeSpaceReserveMB = 20;
// Why Store refused a body (None: stored).
enum class StoreRefusal { None, NoSpace, NotABundle, Damaged, NotListed, WrongCrc, WriteFailed };
// Stores a downloaded body as the bundle's file (temporary file, then rename) and adds it
// to the list of present bundles, only when there is more free space than the reserve,
// the body opens as a bundle, every entry reads back with its own checksum and the whole
// body's CRC is listedCrc, the content server's CRC list entry (nullopt: the bundle is not
// on a list, so it is refused). A refused body writes nothing. Logged.
StoreRefusal Store(const std::string& name, const std::string& bytes, std::optional<uint32_t> listedCrc,
                   const std::string& tag);
// Removes a stored bundle file that proved unusable, so that it is fetched again.
void DeleteBroken(const std::string& name, const std::string& reason);

}  // namespace bundle_locations
