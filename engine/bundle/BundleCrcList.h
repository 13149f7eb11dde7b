#pragma once
// The CRC list a content host publishes beside its bundles: {"assetBundleInfoList": [{"Name",
// "CRC", "Version"}, ...]}, one entry per bundle file, written when the bundles are built
// so that a file damaged later on the host no longer matches it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

inline constexpr const char* kBundleCrcListKey = "assetBundleInfoList";

// The list's JSON text for these bundle files, in the order given: Name is the file name,
// CRC the CRC-32 of the whole file, Version the bundle's own. nullopt and *error when a file
// does not open as a bundle.
std::optional<std::string> BundleCrcListJson(const std::vector<std::filesystem::path>& files,
                                             std::string* error = nullptr);

}  // namespace engine
