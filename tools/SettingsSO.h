#pragma once
// The project settings record: the store-facing identity of the build per platform (app
// name, version, version code, package id, icon and splash picture), kept in one JSON
// record in assets/ ("CustomProjectSettingsSO"). The build takes the version, the desktop
// entry's name and the icon from it; the game reads none of it at run time.
#include <optional>
#include <string>

namespace QLNPlugin::CustomProjectSettings {

class SettingsSO {
public:
    static constexpr const char* ASSE_PATH = "CustomProjectSettingsSO";
    static constexpr const char* ASSET_DATABASE_PATH = "assets/CustomProjectSettingsSO";

    struct ProjectSettings {
        std::string appName_Android, bundleVersion_Android;
        int bundleVersionCode = 0;
        std::string bundleIdentifier_Android, texturePath_Android, appName_iOS, bundleVersion_iOS, buildNumber,
            bundleIdentifier_iOS, texturePath_iOS;
    };

    // The record under its resource name; nullopt (logged) when it is missing or unreadable.
    static std::optional<SettingsSO> Load();
    // The record of a JSON text; throws nlohmann::json::exception on a malformed one.
    static SettingsSO FromJson(const std::string& text);

    ProjectSettings projectSettings;
    std::string virtualRealitySplashScreen_Android, virtualRealitySplashScreen_iOS;
    float parameterWidth = 0.2f, valueWidth = 0.3f;

    // Always the Android values; the iOS ones are stored and edited only.
    const std::string& productName() const { return projectSettings.appName_Android; }
    const std::string& bundleVersion() const { return projectSettings.bundleVersion_Android; }
    std::string versionCode() const { return std::to_string(projectSettings.bundleVersionCode); }
    const std::string& bundleIdentifier() const { return projectSettings.bundleIdentifier_Android; }
    const std::string& VirtualRealitySplashScreen() const { return virtualRealitySplashScreen_Android; }
    float ParameterWidth() const { return parameterWidth; }
    float ValueWidth() const { return valueWidth; }
};

}  // namespace QLNPlugin::CustomProjectSettings
