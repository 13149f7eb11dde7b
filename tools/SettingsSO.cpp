/*
 * Turns the JSON text of the settings resource into a SettingsSO: Load fetches the text and hands
 * it to FromJson, whose exceptions become a log line and an empty result.
 */
#include "tools/SettingsSO.h"

#include <nlohmann/json.hpp>

#include "core/Resources.h"
#include "engine/Log.h"

namespace QLNPlugin::CustomProjectSettings {

SettingsSO SettingsSO::FromJson(const std::string& text) {
    const auto root = nlohmann::json::parse(text);
    SettingsSO s;
    // A text without projectSettings throws here, while a key missing inside that object just gets
    // its default.
    const auto& p = root.at("projectSettings");
    // The default covers an absent key only; a key present with the wrong type, such as a number
    // for appName_iOS, throws.
    auto str = [&p](const char* key) { return p.value(key, std::string()); };
    s.projectSettings.appName_Android = str("appName_Android");
    s.projectSettings.bundleVersion_Android = str("bundleVersion_Android");
    s.projectSettings.bundleVersionCode = p.value("bundleVersionCode", 0);
    s.projectSettings.bundleIdentifier_Android = str("bundleIdentifier_Android");
    s.projectSettings.texturePath_Android = str("texturePath_Android");
    s.projectSettings.appName_iOS = str("appName_iOS");
    s.projectSettings.bundleVersion_iOS = str("bundleVersion_iOS");
    s.projectSettings.buildNumber = str("buildNumber");
    s.projectSettings.bundleIdentifier_iOS = str("bundleIdentifier_iOS");
    s.projectSettings.texturePath_iOS = str("texturePath_iOS");
    s.virtualRealitySplashScreen_Android = root.value("virtualRealitySplashScreen_Android", std::string());
    s.virtualRealitySplashScreen_iOS = root.value("virtualRealitySplashScreen_iOS", std::string());
    // The two defaults repeat the member initialisers of the class, so keep both places in step.
    s.parameterWidth = root.value("parameterWidth", 0.2f);
    s.valueWidth = root.value("valueWidth", 0.3f);
    return s;
}

std::optional<SettingsSO> SettingsSO::Load() {
    const auto text = LoadTextResource(ASSE_PATH);
    if (!text) return std::nullopt;
    try {
        return FromJson(*text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[SettingsSO:] cannot read ") + ASSE_PATH + ": " + e.what());
        return std::nullopt;
    }
}

}  // namespace QLNPlugin::CustomProjectSettings
