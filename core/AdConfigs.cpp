/*
 * Reads the advertising ids out of already parsed JSON and the ad-network list out of a text
 * resource. Each lookup checks presence and type first, so a malformed section yields empty
 * strings, an unset key or an empty list instead of an exception.
 */
#include "core/AdConfigs.h"

#include <nlohmann/json.hpp>

#include "core/Resources.h"

namespace {

// An id entry: the string (a one-entry list of the older files counts as its string); any
// other value gives nothing, as a missing key does.
std::string Id(const nlohmann::json& section, const char* key) {
    // The check must come first: operator[] on a const JSON object has no defined result for a
    // missing key.
    if (!section.contains(key)) return {};
    const nlohmann::json& v = section[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_array() && !v.empty() && v[0].is_string()) return v[0].get<std::string>();
    return {};
}

}  // namespace

MoPubConfig::MoPubConfig(const nlohmann::json& s) {
    if (!s.is_object()) return;
    // With both ids present, Phone's lands at entry 0 and Tab's at entry 1, the positions GetId
    // reads.
    for (const char* device : {"Phone", "Tab"}) {
        if (!s.contains(device) || !s[device].is_object()) continue;
        const nlohmann::json& d = s[device];
        BannerAdIds.push_back(Id(d, "Banner"));
        InterstitialAdIds.push_back(Id(d, "Interstitial"));
        ExitAdIds.push_back(Id(d, "ExitAd"));
    }
    for (auto* list : {&BannerAdIds, &InterstitialAdIds, &ExitAdIds}) std::erase(*list, std::string());
}

std::string MoPubConfig::GetId(const std::string& type, bool isPhone) const {
    const std::vector<std::string>& list = type == "Interstitial" ? InterstitialAdIds
                                           : type == "Exit"       ? ExitAdIds
                                                                  : BannerAdIds;
    const size_t index = isPhone ? 0 : 1;
    return index < list.size() ? list[index] : std::string();
}

IronSourceConfiig::IronSourceConfiig(const nlohmann::json& s) {
    if (s.is_object() && s.contains("AppKey") && s["AppKey"].is_string()) AppKey = s["AppKey"].get<std::string>();
}

SKAdNetworkItemsCollection SKAdNetworkItemsCollection::FromText(const std::string& text) {
    SKAdNetworkItemsCollection out;
    // With exceptions switched off, a text that does not parse gives a discarded value, which
    // fails the is_object test below.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("sKAdNetworkItemDatas") || !doc["sKAdNetworkItemDatas"].is_array())
        return out;
    for (const auto& item : doc["sKAdNetworkItemDatas"]) {
        if (!item.is_object()) continue;
        // A record without a usable "key" keeps the default key name, and one without a usable
        // "value" is still added, with an empty value.
        SKAdNetworkItemData data;
        if (item.contains("key") && item["key"].is_string()) data.key = item["key"].get<std::string>();
        if (item.contains("value") && item["value"].is_string()) data.value = item["value"].get<std::string>();
        out.sKAdNetworkItemDatas.push_back(std::move(data));
    }
    return out;
}

SKAdNetworkItemsCollection SKAdNetworkItemsCollection::Load() {
    if (!TextResourceExists(kResource)) return {};
    const auto text = LoadTextResource(kResource);
    return text ? FromText(*text) : SKAdNetworkItemsCollection{};
}
