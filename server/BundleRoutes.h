#pragma once
// The bundle half of the local content server: under kBundlePath it serves each bundle
// file of a folder whose name is on a list (the bundles that do not ship with the game),
// the CRC list written beside them when they were built ("BundleInfoJSON_Android.json",
// served as it stands, as a content host publishes it: a file damaged on the server no
// longer matches it) and the content pack list ("AssetPackList.json").
#include <filesystem>
#include <string>
#include <vector>

#include "server/ContentServer.h"

namespace server {
inline constexpr const char* kBundlePath = "/content/pmk/Android/3_4/live/Android/";
inline constexpr const char* kCrcListFile = "BundleInfoJSON_Android.json";
inline constexpr const char* kPackListFile = "AssetPackList.json";

// Adds the routes; names not allowed as bundle names or without a file are left out (on
// stderr), and so is the CRC list when the folder has none. Bundle files are read afresh on
// every request. packListJson is served as is (empty: not served). Returns the names served.
std::vector<std::string> AddBundleRoutes(ContentServer& contentServer, const std::filesystem::path& folder,
                                         const std::vector<std::string>& names, const std::string& packListJson = {});
}  // namespace server
