// The project settings record: the build's version, desktop entry and icon come from it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Files.h"
#include "engine/Paths.h"
#include "support/GameBinary.h"
#include "support/TempDir.h"
#include "tools/SettingsSO.h"

using QLNPlugin::CustomProjectSettings::SettingsSO;

namespace {

// An object read from the stored record and one built from inline JSON cover both ways in: the
// first is checked against the shipped files, the second against literals.
TEST(SettingsSO, TheBuildTakesItsVersionNameAndIconFromTheRecord) {
    testing_support::TempDataDir data;
    const auto settings = SettingsSO::Load();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->bundleVersion(), GAME_VERSION);  // the version every binary reports
    EXPECT_EQ(settings->productName(), settings->projectSettings.appName_Android);
    EXPECT_EQ(settings->versionCode(), std::to_string(settings->projectSettings.bundleVersionCode));
    EXPECT_FLOAT_EQ(settings->ParameterWidth(), 0.2f);
    EXPECT_FLOAT_EQ(settings->ValueWidth(), 0.3f);
    // texturePath_Android carries no extension, so the file is looked for under the content
    // folder's art directory with ".svg" added.
    EXPECT_TRUE(std::filesystem::exists(engine::Paths::Content() / "art" /
                                        (settings->projectSettings.texturePath_Android + ".svg")));
    // Taking the parent twice drops the binary's file name and then its folder, so the desktop
    // entry is expected one level above the folder holding the binary.
    const auto entry =
        engine::ReadFileBytes(testing_support::GameBinary().parent_path().parent_path() / "lookduel.desktop");
    ASSERT_TRUE(entry);
    // The line breaks on both sides demand a whole line: a longer name that merely starts with the
    // product name, or a key such as GenericName=, does not match.
    EXPECT_NE(entry->find("\nName=" + settings->productName() + "\n"), std::string::npos) << *entry;

    // The properties answer with the Android values whatever the iOS ones hold.
    const SettingsSO other = SettingsSO::FromJson(
        R"({"projectSettings":{"appName_Android":"A","bundleVersion_Android":"2.0","bundleVersionCode":7,)"
        R"("bundleIdentifier_Android":"org.a","appName_iOS":"I","bundleVersion_iOS":"9.9"},)"
        R"("virtualRealitySplashScreen_Android":"splash_a","virtualRealitySplashScreen_iOS":"splash_i"})");
    EXPECT_EQ(other.productName(), "A");
    EXPECT_EQ(other.bundleVersion(), "2.0");
    EXPECT_EQ(other.versionCode(), "7");
    EXPECT_EQ(other.bundleIdentifier(), "org.a");
    EXPECT_EQ(other.VirtualRealitySplashScreen(), "splash_a");
}

}  // namespace
