#pragma once
// The "App" section of the services configuration: name, links, version.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

class AppConfig {
public:
    // Throws ServicesConfigError for a missing key or an "Android" value that is not a
    // JSON number written with a decimal point.
    explicit AppConfig(const nlohmann::json& section);
    std::optional<std::string> AppName;
    std::optional<std::string> FeedbackUrl;
    std::optional<std::string> WorldClockUrl;
    std::optional<std::string> WorldClockUrlJSON;
    double AppVersion = 0.0;
    std::optional<std::string> GameId;
};
