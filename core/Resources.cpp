/*
 * Turns a resource path into a file under the content folder and reads it whole. Both public calls
 * go through FindResource, so they agree on which paths are accepted and which file wins; only the
 * loading call logs a failure.
 */
#include "core/Resources.h"

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

constexpr std::string_view kTag = "[Resources:] ";
// Tried in this order when several files share the name.
constexpr std::array<std::string_view, 5> kExtensions = {".json", ".txt", ".csv", ".bytes", ""};

// Checks the path part by part, so "a/../b" is refused while a name such as "a..b" passes.
bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    std::filesystem::path p{std::string(path)};
    for (const auto& part : p) {
        if (part == ".." || part == ".") return false;
    }
    return true;
}

std::optional<std::filesystem::path> FindResource(std::string_view resourcePath) {
    if (!IsSafeResourcePath(resourcePath)) return std::nullopt;
    const std::filesystem::path base = engine::Paths::Content() / std::string(resourcePath);
    for (auto ext : kExtensions) {
        std::filesystem::path candidate = base;
        // Appends rather than replaces an extension, so "v1.2" becomes "v1.2.json". The empty last
        // entry matches a path that already carries its extension.
        candidate += std::string(ext);
        // With an error code, a failed lookup counts as no match instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LoadTextResource(std::string_view resourcePath) {
    auto found = FindResource(resourcePath);
    if (!found) {
        engine::Log::Error(std::string(kTag) + "No built-in resource " + std::string(resourcePath));
        return std::nullopt;
    }
    auto bytes = engine::ReadFileBytes(*found);
    if (!bytes) {
        engine::Log::Error(std::string(kTag) + "Unable to read " + found->string());
        return std::nullopt;
    }
    return bytes;
}

bool TextResourceExists(std::string_view resourcePath) { return FindResource(resourcePath).has_value(); }
