/*
 * Copies link and push settings out of JSON sections the caller has already located; the section
 * names given to RequireString only label its errors.
 */
#include "core/ServiceConfigs.h"

#include <nlohmann/json.hpp>

#include "core/ServicesConfigReader.h"

using namespace ServicesConfigReader;

PrivacyConfig::PrivacyConfig(const nlohmann::json& s) {
    PrivacyPolicyURL = RequireString(s, "PermissionLinks", "PrivacyLink");
    TermsOfServiceURL = RequireString(s, "PermissionLinks", "ToSLink");
}

RateUsConfig::RateUsConfig(const nlohmann::json& s) {
    Android = RequireString(s, "RateUsLinks", "Android");
    iOS = RequireString(s, "RateUsLinks", "iOS");
    iOSPre7 = RequireString(s, "RateUsLinks", "iOSPre7");
}

InstagramConfig::InstagramConfig(const nlohmann::json& s) { PageURL = RequireString(s, "InstagramLinks", "PageLink"); }

void PNSConfig::PopulateData(const nlohmann::json& s) {
    Host = RequireString(s, "PNS.Android", "Host");
    PNSId = RequireString(s, "PNS.Android", "Id");
    // Without the key an earlier GCMId survives a second call, whereas the host list is rebuilt
    // from empty each time. Entries that are not strings, or are empty, are skipped.
    if (s.contains("GCMId")) GCMId = OptionalString(s, "GCMId");
    AllowedLinkHosts.clear();
    if (auto hosts = s.find("AllowedLinkHosts"); hosts != s.end() && hosts->is_array())
        for (const auto& h : *hosts)
            if (h.is_string() && !h.get<std::string>().empty()) AllowedLinkHosts.push_back(h.get<std::string>());
}
