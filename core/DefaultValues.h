#pragma once
// The "DefaultValues" → "Android" links of the services configuration.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

class DefaultValues {
public:
    // section is "DefaultValues"; throws ServicesConfigError for a missing key.
    explicit DefaultValues(const nlohmann::json& section);
    std::optional<std::string> InterstitialLink;
    std::optional<std::string> MoreGameUrl;
    std::optional<std::string> ShowCaseBrandURL;
    std::optional<std::string> AlsoPlayUrl;
    std::optional<std::string> UpdateUrl;
    std::optional<std::string> ExitAdURL;
};
