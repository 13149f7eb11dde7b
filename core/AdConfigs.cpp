#include "core/AdConfigs.h"

#include <nlohmann/json.hpp>

#include "core/ServicesConfigReader.h"

namespace {

std::vector<std::string> Units(const nlohmann::json& v) {
    std::vector<std::string> out;
    if (v.is_string()) out.push_back(v.get<std::string>());
    if (v.is_array())
        for (const auto& u : v)
            if (u.is_string()) out.push_back(u.get<std::string>());
    return out;
}

AdUnits ReadUnits(const nlohmann::json& s, const std::string& path) {
    AdUnits units;
    if (s.contains("Banner")) units.Banner = Units(s["Banner"]);
    units.Interstitial = Units(ServicesConfigReader::Require(s, path, "Interstitial"));
    units.ExitAd = Units(ServicesConfigReader::Require(s, path, "ExitAd"));
    return units;
}

}  // namespace

MoPubConfig::MoPubConfig(const nlohmann::json& s) {
    Phone = ReadUnits(ServicesConfigReader::Section(s, "Phone", "Ads.MoPub.Android"), "Ads.MoPub.Android.Phone");
    Tab = ReadUnits(ServicesConfigReader::Section(s, "Tab", "Ads.MoPub.Android"), "Ads.MoPub.Android.Tab");
}

IronSourceConfiig::IronSourceConfiig(const nlohmann::json& s) {
    AppKey = ServicesConfigReader::RequireString(s, "Ads.IronSource.Android", "AppKey");
}
