#pragma once
// Writes asset bundles (the format AssetBundle reads): PNG pictures stored as they are,
// plus a deflated "manifest.json". Used by the bundle tool, tests and benchmarks.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundle/AssetBundle.h"

namespace engine {

struct BundleSource {
    BundleSource() = default;
    BundleSource(std::string assetName, std::string bytes, std::string textExt = {})
        : name(std::move(assetName)), png(std::move(bytes)), textExtension(std::move(textExt)) {}
    std::string name;  // asset name: path inside the bundle without extension
    std::string png;   // the PNG file's bytes, or the text of a text entry
    // Empty: a picture ("<name>.png"). Otherwise a text entry "<name>.<textExtension>"
    // ("json", "csv", "txt"), listed with size 0 x 0 and read with LoadAssetBytes.
    std::string textExtension;
};

class AssetBundleBuilder {
public:
    // The bundle's bytes; nullopt and *error if a name is not allowed, appears twice or a
    // picture is not a PNG. Entries are "<name>.png" (text entries "<name>.<ext>"), in the
    // order given.
    static std::optional<std::string> BuildBytes(const std::string& bundleName, int version,
                                                 const std::vector<BundleSource>& assets, std::string* error = nullptr);
    // Every *.png under folder, and every *.json and *.csv as a text entry (names
    // relative to it, '/'-separated, sorted), written
    // atomically to out. false and *error on a bad name, a bad PNG or a write failure.
    static bool BuildFromFolder(const std::filesystem::path& folder, const std::filesystem::path& out,
                                const std::string& bundleName, int version, std::string* error = nullptr,
                                int* assetCount = nullptr);
    // The pictures root/<name>.png under the given asset names, in that order, written
    // atomically to out. false and *error on a bad or repeated name, a missing or bad PNG,
    // or a write failure.
    static bool BuildFromFiles(const std::filesystem::path& root, const std::vector<std::string>& assetNames,
                               const std::filesystem::path& out, const std::string& bundleName, int version,
                               std::string* error = nullptr);
    // Width and height from a PNG's header; nullopt if the bytes are not a PNG.
    static std::optional<std::pair<int, int>> PngSize(std::string_view png);
};

}  // namespace engine
