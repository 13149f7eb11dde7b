/*
 * Reduces an address to a short readable stem and appends a hash of the full address, so the same
 * address gives the same name on every run.
 */
#include "content/CacheFileName.h"

#include <cstdint>
#include <cstdio>

namespace content {
namespace {

// Caps the readable part: with the underscore and eight hash digits a name has at most 57
// characters before the suffix.
constexpr std::size_t kMaxStemLength = 48;

// 32-bit FNV-1a, relying on unsigned wrap-around. Changing it changes the names, so files already
// stored would no longer be found.
std::uint32_t Fnv1a(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

bool Allowed(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

}  // namespace

std::string CacheFileName(const std::string& url, const std::string& suffix) {
    // The query goes first, since it may contain slashes: "a/b.png?u=/c" must give "b", not "c".
    std::string path = url.substr(0, url.find_first_of("?#"));
    const std::size_t slash = path.find_last_of("/\\");
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = last.find_last_of('.');
    // A dot in first place is not taken as an extension: ".png" stays whole here and ends up as
    // "png".
    if (dot != std::string::npos && dot > 0) last.resize(dot);
    std::string stem;
    for (char c : last)
        if (Allowed(c) && stem.size() < kMaxStemLength) stem += c;
    // No leading dots: never ".", ".." or a hidden file.
    while (!stem.empty() && stem.front() == '.') stem.erase(stem.begin());
    if (stem.empty()) stem = "img";
    char hash[16];
    std::snprintf(hash, sizeof hash, "_%08x", Fnv1a(url));
    return stem + hash + suffix;
}

std::filesystem::path CacheFilePath(const std::filesystem::path& folder, const std::string& url,
                                    const std::string& suffix) {
    return folder / CacheFileName(url, suffix);
}

}  // namespace content
