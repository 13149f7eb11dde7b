#include "server/BundleRoutes.h"

#include <array>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

namespace server {
namespace {
bool IsAllowedName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}
bool ReadAll(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    out.resize(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    return static_cast<bool>(in.read(out.data(), static_cast<std::streamsize>(out.size())));
}
}  // namespace

uint32_t BundleCrc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::vector<std::string> AddBundleRoutes(ContentServer& contentServer, const std::filesystem::path& folder,
                                         const std::vector<std::string>& names, const std::string& packListJson) {
    std::vector<std::string> served;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& name : names) {
        std::string bytes;
        if (!IsAllowedName(name) || !ReadAll(folder / name, bytes)) {
            std::cerr << "bundle not served: " << name << "\n";
            continue;
        }
        list.push_back({{"Name", name}, {"CRC", BundleCrc32(bytes)}, {"Version", 1}});
        const std::filesystem::path file = folder / name;
        contentServer.AddRoute("GET", std::string(kBundlePath) + name, [file](const Request&) {
            Response r;
            r.contentType = "application/octet-stream";
            if (!ReadAll(file, r.body)) r.status = 404;
            return r;
        });
        served.push_back(name);
    }
    const std::string crcJson = nlohmann::json{{"assetBundleInfoList", list}}.dump();
    contentServer.AddJsonRoute(std::string(kBundlePath) + kCrcListFile, [crcJson] { return crcJson; });
    if (!packListJson.empty())
        contentServer.AddJsonRoute(std::string(kBundlePath) + kPackListFile, [packListJson] { return packListJson; });
    return served;
}
}  // namespace server
