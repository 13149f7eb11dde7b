/*
 * Walks dotted paths through nested JSON objects and reads keys from the section found. Section
 * and Require return references into the caller's JSON, so that document must outlive them; the
 * string readers return copies.
 */
#include "core/ServicesConfigReader.h"

#include <nlohmann/json.hpp>

namespace ServicesConfigReader {

const nlohmann::json& Section(const nlohmann::json& root, const std::string& path, const std::string& parentPath) {
    const nlohmann::json* node = &root;
    std::string walked = parentPath;
    std::size_t start = 0;
    // The test is <= so that a trailing dot still counts: "App." looks up an empty key after "App"
    // instead of quietly returning "App". An empty path likewise looks up an empty key, not the
    // root.
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        walked += (walked.empty() ? "" : ".") + key;
        if (!node->is_object() || !node->contains(key)) throw ServicesConfigError("missing section " + walked);
        node = &(*node)[key];
        if (!node->is_object()) throw ServicesConfigError("section " + walked + " is not an object");
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return *node;
}

const nlohmann::json& Require(const nlohmann::json& section, const std::string& sectionPath, const std::string& key) {
    if (!section.is_object() || !section.contains(key))
        throw ServicesConfigError("missing key " + sectionPath + "." + key);
    // Indexing a const json needs the key to exist, which the test above ensures.
    return section[key];
}

std::optional<std::string> RequireString(const nlohmann::json& section, const std::string& sectionPath,
                                         const std::string& key) {
    const auto& value = Require(section, sectionPath, key);
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

std::optional<std::string> OptionalString(const nlohmann::json& section, const std::string& key) {
    if (!section.is_object() || !section.contains(key) || !section[key].is_string()) return std::nullopt;
    return section[key].get<std::string>();
}

}  // namespace ServicesConfigReader
