#pragma once
// The advertising sections of the services configuration: the ad-unit ids per device class
// ("Ads" → "MoPub" → "Android" → "Phone" and "Tab") and the mediation app key ("Ads" →
// "IronSource" → "Android"). A missing section or key is left out, never an error: the ids
// it would give are absent and a missing app key is null. The iOS ad-network identifiers
// are a resource of their own.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class MoPubConfig {
public:
    // section: the "Android" object (null or another type: no ids).
    explicit MoPubConfig(const nlohmann::json& section);

    // Phone's ids then Tab's, empty ones left out.
    std::vector<std::string> BannerAdIds;
    std::vector<std::string> InterstitialAdIds;
    std::vector<std::string> ExitAdIds;

    // "Interstitial", "Exit" or (anything else) the banner list: entry 0 for a phone, 1 for a
    // tablet; "" when the list is shorter.
    std::string GetId(const std::string& type, bool isPhone) const;
    std::string PhoneBannerId() const { return GetId("Banner", true); }
    std::string PhoneInterstitialId() const { return GetId("Interstitial", true); }
    std::string PhoneExitAdId() const { return GetId("Exit", true); }
    std::string TabBannerId() const { return GetId("Banner", false); }
    std::string TabInterstitialId() const { return GetId("Interstitial", false); }
    std::string TabExitAdId() const { return GetId("Exit", false); }
};

class IronSourceConfiig {
public:
    // section: the "Android" object; "AppKey" as a string, else null.
    explicit IronSourceConfiig(const nlohmann::json& section);
    std::optional<std::string> AppKey;
};

// One ad-network identifier an iOS build declares.
struct SKAdNetworkItemData {
    std::string key = "SKAdNetworkIdentifier";
    std::string value;
};

// The resource "SKAdNetworkItemsCollection": the ad-network identifiers of an iOS build.
class SKAdNetworkItemsCollection {
public:
    static constexpr const char* kResource = "SKAdNetworkItemsCollection";
    std::vector<SKAdNetworkItemData> sKAdNetworkItemDatas;
    // From its text ({"sKAdNetworkItemDatas": [{"key": ..., "value": ...}, ...]}); records that
    // are not objects are skipped, a text that is no such object gives an empty list.
    static SKAdNetworkItemsCollection FromText(const std::string& text);
    // The resource as shipped; empty when it is missing.
    static SKAdNetworkItemsCollection Load();
};
