// Journey 8: the day's offer popup opens only once no other popup is up (not over the daily
// reward), over the hub; the offer bought from it is credited once and saved.
#include "JourneyFixture.h"

namespace journeys {
namespace {

// Runs the game three times on the same data: a first start with consent given, a start that buys
// the offer, and a restart. The expected balance is built from what the screen shows, the header
// before the purchase plus the amounts on the card. The header after it is then the reference for
// both saved states, each read after Quit.
constexpr const char* kOfferBuy = "OfferPanel/Viewport/Content/OfferCard_A/BuyButton/Text";

TEST_F(Journey, TheOfferPopupWaitsForTheOtherPopupsAndItsOfferIsCreditedOnce) {
    JourneyGame game(Options());
    FirstStartAgreed(game);

    game.Step("second start: the daily reward, alone");
    game.Start();
    game.WaitFor(AtPath("CollectedPanel/Labels/CoinClaimed/Amount"), 3000);
    // However long the player leaves the daily reward up, no offer opens with it.
    for (int waited = 0; waited < 900; waited += 150) {
        // Absence has to be sampled: six looks, after 0, 150 and so on up to 750 waited.
        game.Expect(!game.Find(AtPath("OfferPanel")).value("found", false), "the offer opened over the daily reward");
        game.Wait(150);
    }
    game.Tap(AtPath("Panel/Close"));
    game.Wait(60);
    game.Step("diary: back to the hub");
    game.Tap(AtPath("HeaderBar/Back"), 1200);

    game.Step("hub: the offer opens once nothing else is up");
    game.WaitFor(AtPath(kOfferBuy), 1800);
    game.Wait(60);  // grown in
    // Read before the tap, so the daily reward is already in the baseline and the difference is
    // the offer's alone.
    const long coins = HeaderCoins(game), diamonds = HeaderDiamonds(game);
    const long offerCoins =
        ShownNumber(game.Find(AtPath("OfferPanel/Viewport/Content/OfferCard_A/Amounts/CoinPanel/Amount"))
                        .value("text", std::string()));
    const long offerDiamonds =
        ShownNumber(game.Find(AtPath("OfferPanel/Viewport/Content/OfferCard_A/Amounts/DiamondPanel/Amount"))
                        .value("text", std::string()));
    game.Expect(offerCoins > 0, "the offer shows no coins");

    game.Step("offer: bought");
    game.Tap(AtPath(kOfferBuy));
    game.Wait(300);
    const long coinsAfter = HeaderCoins(game), diamondsAfter = HeaderDiamonds(game);
    game.Expect(coinsAfter == coins + offerCoins, "the header shows " + std::to_string(coinsAfter) + " coins, not " +
                                                      std::to_string(coins) + " + " + std::to_string(offerCoins));
    // A negative reading counts as no diamonds: with 20 held and -1 read, 20 are still expected.
    game.Expect(diamondsAfter == diamonds + std::max(0L, offerDiamonds),
                "the header shows " + std::to_string(diamondsAfter) + " diamonds, not " + std::to_string(diamonds) +
                    " + " + std::to_string(offerDiamonds));
    game.Step("offer: closed by its X");
    game.Tap(AtPath("OfferPanel/Viewport/Content/OfferCard_A/Close"));
    game.WaitFor(Named("GiftBoxButton"), 600);
    game.Quit();
    auto saved = SavedPlayerState(DataDir());
    // A missing key reads as -1 and so fails against any real balance.
    EXPECT_EQ(saved.value("CoinBalance", -1L), coinsAfter);
    EXPECT_EQ(saved.value("DiamondBalance", -1L), diamondsAfter);

    game.Step("restart: credited once");
    game.Start();
    ToTheHub(game);
    game.Wait(300);
    game.Quit();
    saved = SavedPlayerState(DataDir());
    // Compared with the same figure as before the restart: 500 coins plus an offer of 200 must
    // stay 700, where a repeated credit would give 900.
    EXPECT_EQ(saved.value("CoinBalance", -1L), coinsAfter);
    EXPECT_EQ(saved.value("DiamondBalance", -1L), diamondsAfter);
}

}  // namespace
}  // namespace journeys
