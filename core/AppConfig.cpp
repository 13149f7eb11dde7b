/*
 * Fills the record from the section in the constructor, so an exception from a missing or mistyped
 * entry leaves no half-filled object behind.
 */
#include "core/AppConfig.h"

#include <nlohmann/json.hpp>

#include "core/ServicesConfigReader.h"

using namespace ServicesConfigReader;

AppConfig::AppConfig(const nlohmann::json& s) {
    AppName = RequireString(s, "App", "Name");
    FeedbackUrl = RequireString(s, "App", "FeedbackUrl");
    WorldClockUrl = RequireString(s, "App", "WorldClockUrl");
    WorldClockUrlJSON = RequireString(s, "App", "WorldClockUrlJSON");
    const auto& version = Require(s, "App", "Android");
    // The JSON library keeps 3 as an integer and 3.0 as a float, so 3 is refused.
    if (!version.is_number_float())
        throw ServicesConfigError("key App.Android must be a number with a decimal point (for example 3.0)");
    AppVersion = version.get<double>();
    GameId = RequireString(s, "App", "GameIdAndroid");
}
