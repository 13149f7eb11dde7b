#include "content/BundleLocations.h"

#include "content/AssetBundleAPI.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/bundle/AssetBundle.h"

namespace bundle_locations {
namespace {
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
    std::error_code ec;
    return std::filesystem::is_regular_file(PersistentFolder() / name, ec);
}

std::string Url(const std::string& name) {
    if (!CheckName(name)) return {};
    return AssetBundleAPIBehaviour::AssetBundleBaseUrl + name;
}

void DeleteBroken(const std::string& name, const std::string& reason) {
    if (!IsValidName(name)) return;
    std::error_code ec;
    if (std::filesystem::remove(PersistentFolder() / name, ec))
        engine::Log::Error("[AssetBundleAPIBehaviour:] QLN_ERROR: deleted unusable bundle " + name + ": " + reason);
}

}  // namespace bundle_locations
