/*
 * Scans a folder once for bundle files and gives each a GET route that reads the file anew on
 * every request, so changed contents show at once but added files need another call.
 */
#include "server/SpecialEventRoutes.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace server {
namespace {

// Names go into the route path as they are, so only characters that need no URL escaping pass, and
// hidden files are left out.
bool PlainName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

}  // namespace

std::vector<std::string> AddSpecialEventRoutes(ContentServer& contentServer, const std::filesystem::path& folder) {
    std::vector<std::string> served;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec) || name.rfind("se_", 0) != 0 || !PlainName(name)) continue;
        const std::filesystem::path file = it->path();
        contentServer.AddRoute("GET", std::string(kSpecialEventPath) + name, [file](const Request&) {
            Response r;
            std::ifstream in(file, std::ios::binary);
            // Covers a file removed since the scan. An empty file still opens and is answered 200
            // with an empty body.
            if (!in) {
                r.status = 404;
                r.body = "{}";
                return r;
            }
            r.contentType = "application/octet-stream";
            r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            return r;
        });
        served.push_back(name);
    }
    // Directory order is unspecified, so sorting gives callers a stable list.
    std::sort(served.begin(), served.end());
    return served;
}

}  // namespace server
