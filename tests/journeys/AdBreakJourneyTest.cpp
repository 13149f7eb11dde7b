// Journey 6: the in-game ad break on the styling screen: its badge counts down with its
// reward, the interstitial shows and is closed, and the reward is paid once and saved.
// Journey 10: Pause -> Home while the interstitial is due: the ad shows over the hub and
// closes, and rewarded videos still play afterwards.
#include "JourneyFixture.h"

namespace journeys {
namespace {

// A first session up to the styling screen of level 1, then the in-game time until the
// ad break's badge shows (the in-game interstitial's threshold of styling time).
void PlayUntilTheAdBreak(JourneyGame& game) {
    game.Start();
    AgreeToConsent(game);
    StartDiaryLevel(game, 0);
    game.Step("styling screen: the ad break's badge");
    game.WaitFor(AtPath("ADCommingBadge/Count"), 9000);
}

// The ad closed by the player once its countdown ends, or closing itself (as `--ads-close`
// makes every full-screen ad do).
void AdBreakPaysOnce(JourneyGame& game, const std::filesystem::path& dataDir, bool closesItself) {
    PlayUntilTheAdBreak(game);
    const long reward =
        ShownNumber(game.Find(AtPath("ADCommingBadge/RewardLayout/Value")).value("text", std::string()));
    game.Expect(reward > 0, "the badge shows no reward");
    const bool diamonds = game.Find(AtPath("RewardLayout/DaimondIcon")).value("found", false);
    game.Step("ad break: the interstitial");
    game.WaitFor(AtPath("AdCanvas/SampleMark"), 1800);
    if (!closesItself) {
        game.WaitFor(AtPath("AdCanvas/Close"), 1800);  // shown once its countdown has ended
        game.Tap(AtPath("AdCanvas/Close"));
    }
    game.Step("ad break: the ad gone and the reward flown in");
    for (int waited = 0; game.Find(AtPath("AdCanvas/SampleMark")).value("found", false); waited += 30) {
        if (waited > 1800) game.Fail("the ad stays on screen");
        game.Wait(30);
    }
    game.Wait(300);
    game.Quit();
    const auto saved = SavedPlayerState(dataDir);
    // A new player starts with 2000 coins and 20 diamonds: the reward is in them once.
    EXPECT_EQ(saved.value("CoinBalance", -1L), diamonds ? 2000 : 2000 + reward);
    EXPECT_EQ(saved.value("DiamondBalance", -1L), diamonds ? 20 + reward : 20);
    // And kept by the next start, not paid again.
    game.Step("restart: the balances as saved");
    game.Start();
    game.Wait(300);
    game.Quit();
    const auto again = SavedPlayerState(dataDir);
    EXPECT_EQ(again.value("CoinBalance", -1L), saved.value("CoinBalance", -2L));
    EXPECT_EQ(again.value("DiamondBalance", -1L), saved.value("DiamondBalance", -2L));
}

TEST_F(Journey, TheAdBreakPaysItsRewardOnceAndSavesIt) {
    JourneyGame game(Options());
    AdBreakPaysOnce(game, DataDir(), false);
}

TEST_F(Journey, TheAdBreakPaysWhenTheAdClosesItself) {
    auto options = Options();
    options.extraArgs = {"--ads-close", "3"};
    JourneyGame game(options);
    AdBreakPaysOnce(game, DataDir(), true);
}

// The styling screen opened straight after start-up, every ad closing itself, left to run
// for three and a half minutes of game time: the ad client comes up late, when the end-screen
// threshold has passed, so an interstitial of its own start-up check may show first; the
// break then still comes with its own ad, and pays once.
TEST_F(Journey, TheAdBreakPaysOnTheStylingScreenLeftToRunWithAdsClosingThemselves) {
    auto options = Options();
    options.extraArgs = {"--scene", "Ingame", "--ads-close", "3"};
    JourneyGame game(options);
    game.Start();
    game.Step("styling screen: its tiles");
    game.WaitFor(AtPath("SidePanel/Dressup/Tile"), 6000);
    const long before = HeaderCoins(game);
    game.Step("styling screen: left to run");
    long reward = 0;
    bool diamonds = false;
    for (int frames = 0; frames < 12600; frames += 60) {
        const auto value = game.Find(AtPath("ADCommingBadge/RewardLayout/Value"));
        if (!reward && value.value("onScreen", false)) {
            reward = ShownNumber(value.value("text", std::string()));
            diamonds = game.Find(AtPath("RewardLayout/DaimondIcon")).value("found", false);
        }
        game.Wait(60);
    }
    game.Expect(reward > 0, "no ad break in 12,600 frames");
    game.Quit();
    const auto saved = SavedPlayerState(DataDir());
    const long coins = saved.value("CoinBalance", -1L);
    EXPECT_EQ(coins, diamonds ? 2000 : 2000 + reward) << "the header showed " << before;
    game.Step("restart: the balance as saved");
    options.extraArgs.clear();
    JourneyGame later(options);
    later.Start();
    later.Wait(300);
    later.Quit();
    EXPECT_EQ(SavedPlayerState(DataDir()).value("CoinBalance", -1L), coins);
}

TEST_F(Journey, PauseHomeWithAnInterstitialDueLeavesVideosWorking) {
    JourneyGame game(Options());
    PlayUntilTheAdBreak(game);
    game.Step("pause");
    game.Tap(Named("PauseButton"));
    game.Step("pause: home");
    game.Tap(Named("HomeButton"));
    game.Step("pause: leave the level");
    game.Tap(AtPath("LeaveGamePopup/Panel/YesButton"));
    game.Step("hub: the interstitial over it");
    game.WaitFor(AtPath("AdCanvas/Close"), 1800);
    game.Tap(AtPath("AdCanvas/Close"));
    game.Wait(60);
    ToTheHub(game);
    game.Step("hub: the gift box's VIP box by a video");
    game.Tap(Named("GiftBoxButton"), 1200);
    const long diamondsBefore = HeaderDiamonds(game);
    game.Tap(AtPath("VipBox/Button"), 1200);
    WatchVideoToTheEnd(game);
    game.WaitFor(AtPath("CoinsWonPanel/Close"), 1200);
    game.Wait(200);
    game.Expect(HeaderDiamonds(game) > diamondsBefore, "the VIP box's video paid nothing");
    game.Quit();
}

}  // namespace
}  // namespace journeys
