// The social page button on the hub: the same button as on the settings popup, with its dot.
#include <gtest/gtest.h>

#include "core/ServiceConfigs.h"
#include "engine/Links.h"
#include "services/InstagramButton.h"
#include "shell/HubFixture.h"

namespace {

class HubSocialButton : public HubFixture {
protected:
    static constexpr const char* kButton = "Canvas/MainMenuPanel/SocialButton";
    bool DotShows() const { return Showing(std::string(kButton) + "/Blip"); }
};

TEST_F(HubSocialButton, TheDotShowsUntilThePageIsFollowedAndEveryOnlineTapOpensIt) {
    OpenHub();
    ASSERT_TRUE(Showing(kButton));
    EXPECT_TRUE(DotShows());
    // The offline tap comes first, while the dot is still on: it must load the no-internet scene,
    // open no link and report no event, so the counts below start from zero.
    NetworkStatus::SetForcedOffline(true);
    ASSERT_TRUE(harness.Tap(kButton));
    harness.Step(3);
    EXPECT_TRUE(DotShows());
    EXPECT_TRUE(Loaded(Strings::SCENE_NO_INTERNET));
    EXPECT_TRUE(engine::Links::Opened().empty());
    EXPECT_TRUE(Events("display_insta_followus_popup_home_screen").empty());
    NetworkStatus::SetForcedOffline(false);
    LevelLoader::UnloadAdditive(Strings::SCENE_NO_INTERNET);
    harness.Step(3);

    // Config and URL can each be unset, so the test stops here instead of dereferencing nothing.
    ASSERT_TRUE(QLNGameConstants::INSTAGRAM_CONFIG && QLNGameConstants::INSTAGRAM_CONFIG->PageURL);
    const std::string page = *QLNGameConstants::INSTAGRAM_CONFIG->PageURL;
    // The sizes are running totals: tap 1 expects one link and one event, tap 2 expects two of
    // each, so a button that went dead once the page was followed would fail on the second pass.
    for (int tap = 1; tap <= 2; ++tap) {
        ASSERT_TRUE(harness.Tap(kButton));
        harness.Step(3);
        EXPECT_FALSE(DotShows());
        EXPECT_EQ(engine::Links::Opened().size(), static_cast<size_t>(tap));
        const auto events = Events("display_insta_followus_popup_home_screen");
        ASSERT_EQ(events.size(), static_cast<size_t>(tap));
    }
    EXPECT_EQ(engine::Links::Opened().back(), page);
    // The followed state must outlast the hub that set it.
    EXPECT_TRUE(QLNGameConstants::FollowInstagram());
    OpenHub();  // a hub opened later shows no dot
    EXPECT_FALSE(DotShows());
}

}  // namespace
