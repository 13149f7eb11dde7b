/*
 * Opens each file as a bundle before taking the checksum of the whole file, so a file that fails
 * the bundle checks never gets an entry; one failure gives up the whole list.
 */
#include "engine/bundle/BundleCrcList.h"

#include <nlohmann/json.hpp>

#include "engine/bundle/AssetBundle.h"

namespace engine {

std::optional<std::string> BundleCrcListJson(const std::vector<std::filesystem::path>& files, std::string* error) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& file : files) {
        std::string why;
        auto bundle = AssetBundle::LoadFromFile(file, &why);
        const auto crc = bundle ? AssetBundle::Crc32OfFile(file) : std::nullopt;
        if (!bundle || !crc) {
            // A bundle that did not open has left its reason in why.
            if (error) *error = bundle ? "cannot read " + file.string() : why;
            return std::nullopt;
        }
        list.push_back({{"Name", file.filename().string()}, {"CRC", *crc}, {"Version", bundle->Version()}});
        bundle->Unload(true);
    }
    return nlohmann::json{{kBundleCrcListKey, list}}.dump(1);
}

}  // namespace engine
