// The profile as a player meets it, headless against the local content server: after the
// style diary's first two levels the profile opened from the hub shows their pictures and
// statistics; the preview shares a look into the pictures folder with its text; the best
// designs of the first level open buy-these-items, which buys one of their items, and the
// closet then shows it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Wallet.h"
#include "events/LevelInfoPopup.h"
#include "engine/Paths.h"
#include "platform/Permissions.h"
#include "profile/ProfileCloset.h"
#include "profile/ProfileLooks.h"
#include "profile/ProfilePageMoreDesigns.h"
#include "profile/ProfileScreen.h"
#include "support/PlayThroughSteps.h"
#include "support/TempDir.h"

namespace {
using namespace testing_support;
namespace fs = std::filesystem;

size_t FilesWith(const fs::path& folder, const char* ext) {
    size_t n = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        n += it->path().extension() == ext ? 1 : 0;
    return n;
}

std::string OpenProfileFromTheHub(PlayerSession& game) {
    if (auto e = TapStep(game, "MainMenu/Canvas/MainMenuPanel/NavigationBar/ProfileButton", 30); !e.empty()) return e;
    if (auto e = SceneStep(game, Strings::SCENE_PROFILE, 20); !e.empty()) return e;
    if (!game.WaitFor([] { return !PlayerSession::IsOpen(Strings::SCENE_LOADING); }, 10))
        return "the loading overlay stayed over the profile";
    game.Step(90);  // the first page of looks
    return {};
}

TEST(ProfilePlayThrough, TheProfileShowsThePlayedLooksSharesOneAndItsClosetShowsAnItemBoughtFromTheDesigns) {
    TempDataDir dir;
    TempDir pictures;
    std::fflush(nullptr);
    const pid_t pid = fork();  // the content server's threads start in the child only
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        [&] {
            setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
            platform::Permissions::SetStorageMode(platform::StoragePermissionMode::Granted);
            LocalContentServer server;
            const std::string url = server.Start();
            ASSERT_FALSE(url.empty());
            PlayerSession game(url);
            STEP(AgreeToConsent(game));
            STEP(StartDiaryLevel(game, 0));
            for (int level = 1; level <= 2; ++level) {
                STEP(DressEveryMandatoryCategory(game));
                STEP(SubmitLook(game));
                STEP(SceneStep(game, Strings::SCENE_SCORE_SCENE, 30));
                if (level == 2) break;
                STEP(TapStep(game, "ScoreScene/Canvas/Buttons/Next", 30));
                STEP(StartBriefStep(game, "ScoreScene", 30));
                STEP(SceneStep(game, Strings::SCENE_IN_GAME, 60));
            }
            STEP(TapStep(game, "ScoreScene/Canvas/Buttons/Home", 30));
            STEP(SceneStep(game, Strings::SCENE_MAIN_MENU, 30));

            STEP(OpenProfileFromTheHub(game));
            ProfileScreen* screen = ProfileScreen::Instance;
            ASSERT_NE(screen, nullptr);
            const std::string looks = "Profile/Canvas/Tabs/Looks/StyleDiary/Viewport/Content/";
            EXPECT_TRUE(game.Showing(looks + "0")) << PlayerSession::Describe();
            EXPECT_TRUE(game.Showing(looks + "1"));
            EXPECT_EQ(game.TextOf("Profile/Canvas/GameDetails/LevelsPlayed/Value"), "2");
            EXPECT_NE(game.TextOf("Profile/Canvas/GameDetails/AverageScore/Value"), "0");

            // Preview, then share: the picture and its text in the pictures folder.
            STEP(TapStep(game, looks + "0"));
            ASSERT_TRUE(game.WaitFor([&] { return game.Showing("Profile/Canvas/Preview/Share"); }, 5));
            STEP(TapStep(game, "Profile/Canvas/Preview/Share"));
            game.Step(2);
            const fs::path shared = pictures.Path() / "LookDuel";
            EXPECT_EQ(FilesWith(shared, ".png"), 1u);
            EXPECT_EQ(FilesWith(shared, ".txt"), 1u);
            STEP(TapStep(game, "Profile/Canvas/Preview/Close"));

            // The first level's best designs, and one of their items bought.
            ProfilePageMoreDesigns::Open({0, MyGame::GameMode::SinglePlayer, ""});
            STEP(SceneStep(game, Strings::SCENE_MORE_DESIGNS, 10));
            game.Step(30);
            Wallet::Credit(CurrencyType::Coin, 5000, WalletSource::Reward);
            STEP(TapStep(game, "MoreDesigns/Canvas/BuyNow", 10));
            STEP(SceneStep(game, Strings::SCENE_ASSET_PURCHASE, 10));
            const std::string tile = "AssetPurchase/Canvas/Panel/Items/jewellery_9";
            STEP(TapStep(game, tile, 10));
            STEP(TapStep(game, "AssetPurchase/Canvas/BuyPanel/Panel/BuyNow", 10));
            ASSERT_TRUE(game.WaitFor([] { return QLNPlayerState::IsItemUnlockedByCoin("jewellery_9"); }, 5))
                << PlayerSession::Describe();
            STEP(TapStep(game, "AssetPurchase/Canvas/Panel/Close", 10));
            ASSERT_TRUE(game.WaitFor([] { return !PlayerSession::IsOpen(Strings::SCENE_ASSET_PURCHASE); }, 5));
            STEP(TapStep(game, "MoreDesigns/Canvas/Back", 10));
            ASSERT_TRUE(game.WaitFor([] { return !PlayerSession::IsOpen(Strings::SCENE_MORE_DESIGNS); }, 5));

            // Back to the hub and into the profile again: the closet shows the item.
            STEP(TapStep(game, "Profile/Canvas/Back", 10));
            ASSERT_TRUE(game.WaitFor([] { return !PlayerSession::IsOpen(Strings::SCENE_PROFILE); }, 5));
            STEP(OpenProfileFromTheHub(game));
            STEP(TapStep(game, "Profile/Canvas/Tabs/MainBar/MyCloset_Toggle", 10));
            ASSERT_TRUE(game.WaitFor(
                [] { return ProfileScreen::Instance && !ProfileScreen::Instance->m_myClosetsPanelUI->Loading(); }, 30));
            EXPECT_TRUE(game.Showing("Profile/Canvas/Tabs/Closet/Viewport/Content/CLOSET_HORIZONTAL_1/jewellery_9"))
                << PlayerSession::Describe();
        }();
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the game's process failed (see above)";
}

// Three diary levels open the special events; their news waits for the next level popup. A
// saved look replayed from the profile opens its own level's brief, and the news stays for
// later.
TEST(ProfilePlayThrough, ASavedLookReplayedFromTheProfileOpensItsLevelsBrief) {
    TempDataDir dir;
    InNewProcess([&] {
        LocalContentServer server;
        const std::string url = server.Start();
        ASSERT_FALSE(url.empty());
        PlayerSession game(url);
        STEP(AgreeToConsent(game));
        STEP(StartDiaryLevel(game, 0));
        for (int level = 1; level <= 3; ++level) {
            STEP(DressEveryMandatoryCategory(game));
            STEP(SubmitLook(game));
            STEP(SceneStep(game, Strings::SCENE_SCORE_SCENE, 30));
            if (level == 3) break;
            STEP(TapStep(game, "ScoreScene/Canvas/Buttons/Next", 30));
            STEP(StartBriefStep(game, "ScoreScene", 30));
            STEP(SceneStep(game, Strings::SCENE_IN_GAME, 60));
        }
        STEP(TapStep(game, "ScoreScene/Canvas/Buttons/Home", 30));
        STEP(SceneStep(game, Strings::SCENE_MAIN_MENU, 30));
        CloseOfferPopupIfShown(game);
        STEP(OpenProfileFromTheHub(game));
        STEP(TapStep(game, "Profile/Canvas/Tabs/Looks/StyleDiary/Viewport/Content/0"));
        STEP(TapStep(game, "Profile/Canvas/Preview/Replay"));
        ASSERT_TRUE(game.WaitFor([] { return LevelInfoPopup::Instance && LevelInfoPopup::Instance->isOpen; }, 60))
            << PlayerSession::Describe();
        game.Step(60);
        EXPECT_FALSE(game.Showing("PopUp/Canvas/SpecialEventUnLocked/Ok")) << "the news came over the brief";
        EXPECT_FALSE(PlayerSession::IsOpen(Strings::SCENE_POPUP)) << PlayerSession::Describe();
    });
}

}  // namespace
