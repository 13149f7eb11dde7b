#pragma once
// The bundle half of the local content server: under kBundlePath it serves each bundle
// file of a folder whose name is on a list (the bundles that do not ship with the game),
// the CRC list of those files ("BundleInfoJSON_Android.json", CRCs taken when the routes
// are added) and the content pack list ("AssetPackList.json").
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "server/ContentServer.h"

namespace server {
inline constexpr const char* kBundlePath = "/content/pmk/Android/3_4/live/Android/";
inline constexpr const char* kCrcListFile = "BundleInfoJSON_Android.json";
inline constexpr const char* kPackListFile = "AssetPackList.json";

// zlib-compatible CRC-32.
uint32_t BundleCrc32(std::string_view bytes);
// Adds the routes; names not allowed as bundle names or without a file are left out (on
// stderr). packListJson is served as is (empty: not served). Returns the names served.
std::vector<std::string> AddBundleRoutes(ContentServer& contentServer, const std::filesystem::path& folder,
                                         const std::vector<std::string>& names, const std::string& packListJson = {});
}  // namespace server
