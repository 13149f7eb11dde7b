#pragma once
// Reads keys of the bundled services configuration. A missing key or section throws
// ServicesConfigError naming its full path ("App.Android"); a string key holding
// another type reads as null (nullopt), which the owners test.
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

class ServicesConfigError : public std::runtime_error {
public:
    explicit ServicesConfigError(const std::string& what) : std::runtime_error(what) {}
};

namespace ServicesConfigReader {
// The object at a dotted section path; throws when a level is missing or not an object.
const nlohmann::json& Section(const nlohmann::json& root, const std::string& path, const std::string& parentPath = "");
// The value of a required key; throws when it is missing.
const nlohmann::json& Require(const nlohmann::json& section, const std::string& sectionPath, const std::string& key);
// A required key read as a string; another type gives nullopt.
std::optional<std::string> RequireString(const nlohmann::json& section, const std::string& sectionPath,
                                         const std::string& key);
// An optional key read as a string; absent or another type gives nullopt.
std::optional<std::string> OptionalString(const nlohmann::json& section, const std::string& key);
}  // namespace ServicesConfigReader
