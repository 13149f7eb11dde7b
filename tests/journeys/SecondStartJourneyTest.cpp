// Journey 2: the second start on the same data: the daily reward collected and doubled by a
// video; the gift box's free box and its VIP box opened by a video; a video tile of the store.
#include <chrono>

#include "JourneyFixture.h"

namespace journeys {
namespace {

TEST_F(Journey, SecondStartDoublesTheDailyRewardAndOpensTheGiftBoxesByVideo) {
    JourneyGame game(Options());
    FirstStartAgreed(game);

    game.Step("second start: the daily reward collected");
    game.Start();
    const long claimed = ShownNumber(
        game.WaitFor(AtPath("CollectedPanel/Labels/CoinClaimed/Amount"), 3000).value("text", std::string()));
    game.Expect(claimed > 0, "the daily reward shows no coins collected");
    game.Wait(300);  // the collected coins fly to the header
    const long collected = HeaderCoins(game);
    const long doubled =
        ShownNumber(game.Find(AtPath("DoublePanel/DoubleList/Reward0/Value")).value("text", std::string()));
    game.Expect(doubled == 2 * claimed, "the doubled reward reads " + std::to_string(doubled));

    game.Step("daily reward: double it");
    game.Tap(Named("DoubleButton"));
    WatchVideoToTheEnd(game);
    game.Wait(300);
    const long afterDouble = HeaderCoins(game);
    game.Expect(afterDouble == collected + claimed, "after the video the header shows " + std::to_string(afterDouble) +
                                                        " coins, not " + std::to_string(collected) + " + " +
                                                        std::to_string(claimed));
    game.Step("daily reward: closed");
    game.Tap(AtPath("Panel/Close"));
    game.Wait(120);

    game.Step("hub: from the diary's back arrow");
    game.Tap(AtPath("HeaderBar/Back"));
    // Over the hub the day's offer opens by itself once nothing else is up; a player closes it.
    game.Step("hub: the offer popup, closed");
    if (game.Appears(AtPath("OfferCard_A/Close"), 900)) {
        game.Tap(AtPath("OfferCard_A/Close"));
        game.Wait(90);
    }
    game.Step("hub: the gift box");
    game.Tap(Named("GiftBoxButton"), 1200);
    game.Step("gift box: the VIP box by a video");
    const long diamondsBefore = HeaderDiamonds(game);
    game.Tap(AtPath("VipBox/Button"), 1200);
    WatchVideoToTheEnd(game);
    game.Step("gift box: the VIP box's diamonds");
    game.WaitFor(AtPath("CoinsWonPanel/Close"), 1200);
    game.Wait(200);
    const long diamondsAfter = HeaderDiamonds(game);
    game.Expect(diamondsAfter > diamondsBefore, "the VIP box paid no diamonds (" + std::to_string(diamondsAfter) + ")");
    game.Tap(AtPath("CoinsWonPanel/Close"));
    game.Step("gift box: closed");
    game.Tap(AtPath("RewardScreenPanel/Close"), 600);

    game.Step("store: from the hub");
    game.Tap(AtPath("NavigationBar/StoreButton"), 1200);
    game.Step("store: the video tile");
    game.Wait(60);
    const long beforeStore = HeaderCoins(game);
    ScrollUntilShown(game, AtPath("WatchVideo_Coin/WatchButton/Text"));
    game.Tap(AtPath("WatchVideo_Coin/WatchButton/Text"), 1200);
    WatchVideoToTheEnd(game);
    game.Step("store: the video tile's coins");
    game.Wait(300);
    const long afterStore = HeaderCoins(game);
    game.Expect(afterStore > beforeStore, "the store's video tile paid nothing (" + std::to_string(beforeStore) +
                                              " -> " + std::to_string(afterStore) + ")");
    game.Quit();
    auto saved = SavedPlayerState(DataDir());
    EXPECT_EQ(saved.value("CoinBalance", -1L), afterStore);
    EXPECT_EQ(saved.value("DiamondBalance", -1L), diamondsAfter);

    // The boxes open again four hours later by the content server's clock.
    game.Step("later start: the free box");
    Server().AdvanceWorldClock(std::chrono::hours(4) + std::chrono::minutes(5));
    game.Start();
    ToTheHub(game);
    game.Step("later start: the free box");
    game.Tap(Named("GiftBoxButton"), 1200);
    game.Tap(AtPath("FreeBox/Button"), 1200);
    game.WaitFor(AtPath("CoinsWonPanel/Close"), 1200);
    game.Wait(200);
    const long afterFree = HeaderCoins(game);
    game.Expect(afterFree > afterStore, "the free box paid no coins");
    game.Quit();
    EXPECT_EQ(SavedPlayerState(DataDir()).value("CoinBalance", -1L), afterFree);
}

// The ads of a later start as of the first: the banner over the style diary and the hub, and
// the in-game ad break's interstitial over level 1, paid when it closes.
TEST_F(Journey, FromTheSecondStartOnTheBannerAndTheInterstitialsShowAsInTheFirst) {
    JourneyGame game(Options());
    FirstStartAgreed(game);
    for (int start = 2; start <= 3; ++start) {
        game.Step("start " + std::to_string(start) + ": the banner");
        game.Start();
        game.WaitFor(AtPath("AdSimulatorBanner/SampleMark"), 1800);
        CloseDailyRewardIfShown(game);
        game.Expect(game.Find(AtPath("AdSimulatorBanner/SampleMark")).value("onScreen", false),
                    "no banner over the style diary");
        game.Quit();
    }
    const long coins = SavedPlayerState(DataDir()).value("CoinBalance", -1L);
    game.Step("fourth start: level 1's ad break");
    game.Start();
    StartFirstDrawnDiaryLevel(game);
    game.Step("styling screen: the ad break");
    game.WaitFor(AtPath("ADCommingBadge/Count"), 9000);
    const long reward =
        ShownNumber(game.Find(AtPath("ADCommingBadge/RewardLayout/Value")).value("text", std::string()));
    const bool diamonds = game.Find(AtPath("RewardLayout/DaimondIcon")).value("found", false);
    game.Expect(reward > 0, "the badge shows no reward");
    game.Step("fourth start: the ad break's interstitial");
    game.WaitFor(AtPath("AdCanvas/SampleMark"), 1800);
    game.Tap(AtPath("AdCanvas/Close"), 1800);
    game.Wait(300);
    game.Quit();
    EXPECT_EQ(SavedPlayerState(DataDir()).value("CoinBalance", -1L), diamonds ? coins : coins + reward);
}

}  // namespace
}  // namespace journeys
