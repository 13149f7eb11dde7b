// The local device services as a player meets them, headless against the local content
// server: the first start signs in to the local game-services account by itself, the
// settings popup then offers sign-out, and a level whose result earns an achievement leaves
// the unlock in the account's saved state.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/QLNGameConstants.h"
#include "engine/Links.h"
#include "engine/Paths.h"
#include "services/DeviceServicesSetup.h"
#include "support/PlayThroughSteps.h"
#include "support/TempDir.h"

namespace {
using namespace testing_support;

nlohmann::json AccountState() {
    std::ifstream in(engine::Paths::PersistentData() / kGameServicesFolder / "state.json");
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(DeviceServicesPlayThrough, AFirstStartSignsInATappedPushOpensOnceAndTheStyleEventsUnlockIsAnAchievement) {
    TempDataDir dir;
    std::fflush(nullptr);
    const pid_t pid = fork();  // the content server's threads start in the child only
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        [&] {
            LocalContentServer server;
            const std::string url = server.Start();
            ASSERT_FALSE(url.empty());
            PlayerSession game(url);
            STEP(AgreeToConsent(game));
            const auto signedIn = AccountState();
            ASSERT_TRUE(signedIn.is_object());
            EXPECT_EQ(signedIn["signedIn"], true);
            EXPECT_EQ(signedIn["playerName"], QLNGameConstants::GooglePlayerName());

            // Two tapped push notifications with allowed links: the first link opens, once.
            const auto inbox = engine::Paths::PersistentData() / "push_inbox";
            std::filesystem::create_directories(inbox);
            for (const char* page : {"1-sale", "2-news"})
                std::ofstream(inbox / (std::string(page) + ".json"))
                    << R"({"from": "team", "data": {"open_url": "https://lookduel.example/)" << page
                    << R"("}, "opened": true})";
            engine::Links::ClearOpened();
            game.Step(3 * 60);
            EXPECT_EQ(engine::Links::Opened(), std::vector<std::string>{"https://lookduel.example/1-sale"});
            EXPECT_TRUE(std::filesystem::is_empty(inbox));

            // The fifth diary level's result unlocks the style events (the served
            // configuration's level count), which is an achievement.
            STEP(StartDiaryLevel(game, 0));
            for (int level = 1; level <= 5; ++level) {
                STEP(DressEveryMandatoryCategory(game));
                STEP(SubmitLook(game));
                STEP(SceneStep(game, Strings::SCENE_SCORE_SCENE, 30));
                if (level == 1) {
                    // The result screen's settings popup offers sign-out to the signed-in player.
                    STEP(TapStep(game, "ScoreScene/Canvas/Settings", 30));
                    STEP(SceneStep(game, Strings::SCENE_SETTINGS, 10));
                    EXPECT_TRUE(
                        game.WaitFor([&] { return game.Showing("Settings/Canvas/SettingsPanel/SignOutButton"); }, 5))
                        << PlayerSession::Describe();
                    EXPECT_FALSE(game.Showing("Settings/Canvas/SettingsPanel/SignInButton"));
                    STEP(TapStep(game, "Settings/Canvas/SettingsPanel/Close"));
                    ASSERT_TRUE(game.WaitFor([&] { return !PlayerSession::IsOpen(Strings::SCENE_SETTINGS); }, 5));
                }
                if (level == 5) break;
                STEP(TapStep(game, "ScoreScene/Canvas/Buttons/Next", 30));
                EXPECT_FALSE(AccountState()["achievements"].contains(QLNGameConstants::PMK_MULTI_UNLOCK));
                // A special event that opens on the way announces itself; its OK leads to the
                // special events, and the player goes back into the diary from the hub.
                const char* kAnnounce = "PopUp/Canvas/SpecialEventUnLocked/Ok";
                const char* kStart = "ScoreScene/LevelInfoPopup/Panel/Start";
                ASSERT_TRUE(game.WaitFor([&] { return game.Showing(kAnnounce) || game.Showing(kStart); }, 30));
                game.Step(60);  // the announcement comes over the level popup
                if (game.Showing(kAnnounce)) {
                    STEP(TapStep(game, kAnnounce));
                    STEP(SceneStep(game, Strings::SCENE_SPECIAL_EVENTS, 10));
                    STEP(TapStep(game, "SpecialEvents/Canvas/HeaderBar/Back"));
                    STEP(SceneStep(game, Strings::SCENE_MAIN_MENU, 10));
                    STEP(TapStep(game, "MainMenu/Canvas/MainMenuPanel/Modes/StyleDiary"));
                    STEP(SceneStep(game, Strings::SCENE_OFFLINE_EVENTS_LISTS, 10));
                    STEP(StartDiaryLevel(game, level));
                    continue;
                }
                STEP(StartBriefStep(game, "ScoreScene", 30));
                STEP(SceneStep(game, Strings::SCENE_IN_GAME, 60));
            }
            ASSERT_TRUE(game.WaitFor([&] { return QLNGameConstants::AchievementMultiUnlock(); }, 30))
                << PlayerSession::Describe();
            const auto after = AccountState();
            EXPECT_TRUE(after["achievements"].contains(QLNGameConstants::PMK_MULTI_UNLOCK)) << after.dump();
        }();
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the game's process failed (see above)";
}

}  // namespace
