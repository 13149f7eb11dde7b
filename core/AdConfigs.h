#pragma once
// The advertising sections of the services configuration: ad-unit lists per device
// class ("Ads" → "MoPub" → "Android") and the mediation app key ("Ads" → "IronSource"
// → "Android"). Constructors throw ServicesConfigError for a missing required key.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct AdUnits {
    std::vector<std::string> Banner;  // optional in the file
    std::vector<std::string> Interstitial;
    std::vector<std::string> ExitAd;
};

class MoPubConfig {
public:
    explicit MoPubConfig(const nlohmann::json& section);
    AdUnits Phone;
    AdUnits Tab;
};

class IronSourceConfiig {
public:
    explicit IronSourceConfiig(const nlohmann::json& section);
    std::optional<std::string> AppKey;
};
