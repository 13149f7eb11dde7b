#pragma once
// Small asset bundles for the bundle tests, named like the game's: "<event>_<model>_<cat>_<pack>"
// holding "<cat>_thumb/<cat>_thumb_<n>" thumbnails and "<cat>/<cat>_<n>" pieces.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/bundle/AssetBundleBuilder.h"
#include "engine/bundle/BundleCrcList.h"
#include "engine/bundle/Crc32.h"
#include "engine/render/PixelImage.h"

namespace bundle_fixtures {

inline std::string CategoryOf(const std::string& bundleName) {
    const auto last = bundleName.rfind('_');
    const auto before = bundleName.rfind('_', last - 1);
    return bundleName.substr(before + 1, last - before - 1);
}

// The bundle's bytes: items 1..count of its category, each a thumbnail and a piece.
inline std::string BundleBytes(const std::string& bundleName, int count = 3, int pieceSide = 8) {
    const std::string cat = CategoryOf(bundleName);
    std::vector<engine::BundleSource> assets;
    for (int n = 1; n <= count; ++n) {
        assets.push_back({cat + "_thumb/" + cat + "_thumb_" + std::to_string(n),
                          engine::EncodePng(engine::PixelImage(4, 4, 0xff0000ffu + static_cast<uint32_t>(n)))});
        assets.push_back({cat + "/" + cat + "_" + std::to_string(n),
                          engine::EncodePng(engine::PixelImage(pieceSide, pieceSide, 0x00ff00ffu))});
    }
    return engine::AssetBundleBuilder::BuildBytes(bundleName, 1, assets).value_or("");
}

inline void WriteBundles(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    std::filesystem::create_directories(folder);
    for (const auto& n : names) engine::WriteFileAtomic(folder / n, BundleBytes(n));
}

// The CRC list a content host serves for these bundles (name to bytes), as the build writes it.
inline std::string CrcListJson(const std::map<std::string, std::string>& bundles) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, bytes] : bundles)
        list.push_back({{"Name", name}, {"CRC", engine::Crc32(bytes)}, {"Version", 1}});
    return nlohmann::json{{engine::kBundleCrcListKey, list}}.dump();
}

// Writes the CRC list of every bundle file of a served folder beside them, as the build does.
inline void WriteCrcList(const std::filesystem::path& folder, const std::string& listName) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != listName) files.push_back(entry.path());
    engine::WriteFileAtomic(folder / listName, engine::BundleCrcListJson(files).value_or("{}"));
}

}  // namespace bundle_fixtures
