/*
 * Registers GET routes on the content server for the listed bundles, the CRC list and the pack
 * list. Each bundle is checked once at registration and opened again per request, while the two
 * lists are held in memory by their handlers.
 */
#include "server/BundleRoutes.h"

#include <fstream>
#include <iostream>

namespace server {
namespace {
// Slashes and a leading dot are refused, which keeps names inside the folder: "shoes_01.bundle"
// passes, "../x" and "a/b" do not.
bool IsAllowedName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}
bool ReadAll(const std::filesystem::path& path, std::string& out) {
    // Opening at the end lets tellg give the size, so the buffer is sized before the read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    out.resize(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    return static_cast<bool>(in.read(out.data(), static_cast<std::streamsize>(out.size())));
}
}  // namespace

std::vector<std::string> AddBundleRoutes(ContentServer& contentServer, const std::filesystem::path& folder,
                                         const std::vector<std::string>& names, const std::string& packListJson) {
    std::vector<std::string> served;
    for (const auto& name : names) {
        std::string bytes;
        // This read only proves the file is readable; its bytes are dropped.
        if (!IsAllowedName(name) || !ReadAll(folder / name, bytes)) {
            std::cerr << "bundle not served: " << name << "\n";
            continue;
        }
        const std::filesystem::path file = folder / name;
        // The path is captured by value because the handler outlives this loop. A file removed
        // later gives 404.
        contentServer.AddRoute("GET", std::string(kBundlePath) + name, [file](const Request&) {
            Response r;
            r.contentType = "application/octet-stream";
            if (!ReadAll(file, r.body)) r.status = 404;
            return r;
        });
        served.push_back(name);
    }
    std::string crcJson;
    if (ReadAll(folder / kCrcListFile, crcJson))
        contentServer.AddJsonRoute(std::string(kBundlePath) + kCrcListFile, [crcJson] { return crcJson; });
    else std::cerr << "no " << kCrcListFile << " in " << folder.string() << ": the CRC list is not served\n";
    if (!packListJson.empty())
        contentServer.AddJsonRoute(std::string(kBundlePath) + kPackListFile, [packListJson] { return packListJson; });
    return served;
}
}  // namespace server
