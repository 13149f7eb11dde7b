#pragma once
// The device and social services' sections of the services configuration: privacy
// links, rate-us links, the social page link and the push-notification ids.
// Each constructor throws ServicesConfigError for a missing required key.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class PrivacyConfig {
public:
    explicit PrivacyConfig(const nlohmann::json& section);  // "PermissionLinks"
    std::optional<std::string> PrivacyPolicyURL;
    std::optional<std::string> TermsOfServiceURL;
};

class RateUsConfig {
public:
    explicit RateUsConfig(const nlohmann::json& section);  // "RateUsLinks"
    std::optional<std::string> Android;
    std::optional<std::string> iOS;
    std::optional<std::string> iOSPre7;
};

class InstagramConfig {
public:
    explicit InstagramConfig(const nlohmann::json& section);  // "InstagramLinks"
    std::optional<std::string> PageURL;
};

class PNSConfig {
public:
    std::string Environment;
    std::optional<std::string> Host;
    std::optional<std::string> PNSId;
    std::optional<std::string> GCMId;  // only when the section has it
    // Hosts whose https links a push message may open ("AllowedLinkHosts"; none when absent).
    std::vector<std::string> AllowedLinkHosts;
    // section is "PNS" → "Android": "Host" and "Id" required, "GCMId" and "AllowedLinkHosts" optional.
    void PopulateData(const nlohmann::json& section);
};
