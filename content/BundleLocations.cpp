/*
 * Builds the paths and the address of a bundle from its name and controls what is written to or
 * removed from the data folder. Each path, address and deletion depends on the name passing
 * IsValidName first. Store runs its checks one after another, returns the reason for the first
 * that fails, and touches the disk only after the last has passed.
 */
#include "content/BundleLocations.h"

#include "analytics/QLNFireBaseEvents.h"
#include "content/AssetBundleAPI.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/Crc32.h"

namespace bundle_locations {
namespace {
// Logs the refusal for the path and address builders; InPersistent and DeleteBroken call
// IsValidName directly and stay silent on a bad name.
bool CheckName(const std::string& name) {
    if (IsValidName(name)) return true;
    engine::Log::Error("[AssetBundleAPIBehaviour:] QLN_ERROR: bundle name refused: \"" + name + "\"");
    return false;
}
}  // namespace

bool IsValidName(const std::string& name) { return engine::AssetBundle::IsValidBundleName(name); }

std::filesystem::path PersistentFolder() { return engine::Paths::PersistentData() / kFolderName; }

std::optional<std::filesystem::path> PersistentPath(const std::string& name) {
    if (!CheckName(name)) return std::nullopt;
    return PersistentFolder() / name;
}

std::optional<std::filesystem::path> PackagePath(const std::string& name) {
    if (!CheckName(name)) return std::nullopt;
    return engine::Paths::Bundles() / name;
}

bool InPersistent(const std::string& name) {
    if (!IsValidName(name)) return false;
    // With the error code overload a missing file or unreadable folder reads as false instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(PersistentFolder() / name, ec);
}

std::string Url(const std::string& name) {
    if (!CheckName(name)) return {};
    return AssetBundleAPIBehaviour::AssetBundleBaseUrl + name;
}

StoreRefusal Store(const std::string& name, const std::string& bytes, std::optional<uint32_t> listedCrc,
                   const std::string& tag) {
    // The limit itself is refused: 20 MB free stores nothing, 21 MB goes on.
    if (engine::FreeDiskMB() <= kFreeSpaceReserveMB) {
        QLNFireBaseEvents::TriggerDiskSpaceFullEvent("shown", "background");
        engine::Log::Error(tag + "QLN_ERROR: no space to store " + name);
        return StoreRefusal::NoSpace;
    }
    std::string error;
    auto bundle = engine::AssetBundle::LoadFromMemory(bytes, &error);
    if (!bundle) {
        engine::Log::Error(tag + "QLN_ERROR: " + name + " is not a usable bundle: " + error);
        return StoreRefusal::NotABundle;
    }
    const bool entriesSound = bundle->VerifyEntries(&error);
    // The bundle was opened just to be checked, so it is released before the result is looked at,
    // which covers both outcomes.
    bundle->Unload(true);
    if (!entriesSound) {
        engine::Log::Error(tag + "QLN_ERROR: " + name + " is damaged, refused: " + error);
        return StoreRefusal::Damaged;
    }
    // Tested after the body, so a body that is both damaged and unlisted is reported as Damaged.
    if (!listedCrc) {
        engine::Log::Error(tag + "QLN_ERROR: " + name + " is not on the content server's CRC list, refused");
        return StoreRefusal::NotListed;
    }
    if (*listedCrc != engine::Crc32(bytes)) {
        engine::Log::Error(tag + "QLN_ERROR: " + name + " does not match its CRC, refused");
        return StoreRefusal::WrongCrc;
    }
    const auto path = PersistentPath(name);
    std::error_code ec;
    // The error code is not examined here: if the folder cannot be made, the write below fails and
    // WriteFailed is returned.
    std::filesystem::create_directories(PersistentFolder(), ec);
    if (!path || !engine::WriteFileAtomic(*path, bytes)) {
        engine::Log::Error(tag + "QLN_ERROR: cannot write " + name);
        return StoreRefusal::WriteFailed;
    }
    // Registered only once the file is in place, so a failed write adds no name to the list.
    AssetBundleAPIBehaviour::AddBundleInList(name);
    return StoreRefusal::None;
}

void DeleteBroken(const std::string& name, const std::string& reason) {
    if (!IsValidName(name)) return;
    std::error_code ec;
    // remove gives false when there was no file, so the log line appears just for an actual
    // deletion.
    if (std::filesystem::remove(PersistentFolder() / name, ec))
        engine::Log::Error("[AssetBundleAPIBehaviour:] QLN_ERROR: deleted unusable bundle " + name + ": " + reason);
}

}  // namespace bundle_locations
