/*
 * Reads the link texts from the "Android" part of the section, where each is required.
 */
#include "core/DefaultValues.h"

#include <nlohmann/json.hpp>

#include "core/ServicesConfigReader.h"

using namespace ServicesConfigReader;

DefaultValues::DefaultValues(const nlohmann::json& section) {
    const auto& a = Section(section, "Android", "DefaultValues");
    // Passed along with each key to name where in the configuration it belongs.
    const std::string p = "DefaultValues.Android";
    InterstitialLink = RequireString(a, p, "InterstitialLink");
    // The key is spelled "MoreGamesUrl", unlike the member.
    MoreGameUrl = RequireString(a, p, "MoreGamesUrl");
    ShowCaseBrandURL = RequireString(a, p, "ShowCaseBrandURL");
    AlsoPlayUrl = RequireString(a, p, "AlsoPlayUrl");
    UpdateUrl = RequireString(a, p, "UpdateUrl");
    ExitAdURL = RequireString(a, p, "ExitAdURL");
}
