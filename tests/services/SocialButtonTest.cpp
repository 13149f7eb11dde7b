// The social page button on the settings popup and its dot.
#include "shell/SettingsFixture.h"

#include <nlohmann/json.hpp>

#include "core/ServiceConfigs.h"
#include "services/InstagramButton.h"
#include "services/ServiceToast.h"

namespace {

class SocialButton : public SettingsFixture {
protected:
    static constexpr const char* kButton = "Settings/Canvas/SettingsPanel/SocialButton";
    void BeforeFirstBoot() override {
        SettingsFixture::BeforeFirstBoot();
        ServiceToast::ClearShown();
    }
    bool DotShows() { return Showing(std::string(kButton) + "/Blip"); }
};

TEST_F(SocialButton, TheDotGoesForGoodAtTheFirstOnlineTap) {
    Open(Strings::SCENE_SETTINGS);
    ASSERT_TRUE(Showing(kButton));
    EXPECT_TRUE(DotShows());
    NetworkStatus::SetForcedOffline(true);  // offline: the no-internet notice, the dot stays
    ASSERT_TRUE(harness.Tap(kButton));
    harness.Step(3);
    EXPECT_TRUE(DotShows());
    EXPECT_TRUE(engine::Links::Opened().empty());
    NetworkStatus::SetForcedOffline(false);
    LevelLoader::UnloadAdditive(Strings::SCENE_NO_INTERNET);
    harness.Step(3);
    ASSERT_TRUE(harness.Tap(kButton));
    harness.Step(3);
    EXPECT_FALSE(DotShows());
    ASSERT_TRUE(QLNGameConstants::INSTAGRAM_CONFIG && QLNGameConstants::INSTAGRAM_CONFIG->PageURL);
    EXPECT_EQ(engine::Links::Opened(), std::vector<std::string>{*QLNGameConstants::INSTAGRAM_CONFIG->PageURL});
    // The flag is saved with the player state: after a restart no dot comes back.
    Restart();
    Open(Strings::SCENE_SETTINGS);
    EXPECT_FALSE(DotShows());
}

}  // namespace
