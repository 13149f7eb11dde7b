// A session with money in it, as a player has it: level 1 played and the result screen's
// promotion tapped with no web browser to open it; on the next day's start the offer popup's
// purchase cancelled in the store's dialog, then bought. Each start's log holds no error-level
// line, and the purchase shows that it waits for the store until it ends.
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "JourneyFixture.h"

namespace journeys {
namespace {

constexpr const char* kOfferBuy = "OfferPanel/Viewport/Content/OfferCard_A/BuyButton";
constexpr const char* kWaitNotice = "PurchaseWaitNotice/Bar/Text";

// The error-level lines of the game's output.
std::vector<std::string> ErrorLines(const std::string& output) {
    std::vector<std::string> errors;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.find("QLN_ERROR") != std::string::npos) errors.push_back(line);
    return errors;
}

void ExpectNoErrorLines(JourneyGame& game, const std::string& start) {
    for (const std::string& line : ErrorLines(game.Output())) ADD_FAILURE() << start << ": " << line;
}

TEST_F(Journey, APurchaseSessionCancelsBuysAndTapsThePromotionWithNoErrorInTheLog) {
    JourneyOptions options = Options();
    options.extraArgs = {"--store", "ask"};  // the store's own dialog, answered by the player
    JourneyGame game(options);

    game.Start();
    AgreeToConsent(game);
    StartDiaryLevel(game, 0);
    DressWithFreeItems(game);
    game.Step("preview");
    game.Tap(Named("PreviewButton"));
    game.Step("submit");
    game.Tap(Named("SubmitButton"), 3000);
    game.Step("result: the promotion slot");
    game.WaitFor(AtPath("Rewards/Coins/Amount"), 6000);
    game.Wait(120);
    bool tapped = false;
    for (int waited = 0; !tapped && waited < 600; waited += 30) {
        for (const char* creative : {"PromotionSlot/AlsoPlayPanel/Creative", "PromotionSlot/VideoPavu/Video"}) {
            if (game.Find(AtPath(creative)).value("top", false)) {
                game.Tap(AtPath(creative));
                tapped = true;
                break;
            }
        }
        if (!tapped) game.Wait(30);
    }
    game.Expect(tapped, "the result screen shows no promotion to tap: " + game.ScreenText());
    game.Wait(120);
    game.Quit();
    ExpectNoErrorLines(game, "first start");

    game.Step("next day: the offer popup over the hub");
    Server().AdvanceWorldClock(std::chrono::hours(24));
    game.Start();
    CloseDailyRewardIfShown(game);
    if (!game.Find(Named("GiftBoxButton")).value("top", false)) game.Tap(AtPath("HeaderBar/Back"), 3000);
    game.WaitFor(AtPath(kOfferBuy), 1800);
    const long before = HeaderCoins(game);

    game.Step("offer: buy, then cancel in the store's dialog");
    game.Tap(AtPath(kOfferBuy));
    game.WaitFor(AtPath("Panel/CancelButton"), 600);
    game.Expect(game.Find(AtPath(kWaitNotice)).value("found", false), "the purchase does not show that it waits");
    game.Tap(AtPath("Panel/CancelButton"));
    for (int waited = 0; game.Find(AtPath(kWaitNotice)).value("found", false); waited += 10) {
        if (waited > 300) game.Fail("the waiting mark stays after the purchase was cancelled");
        game.Wait(10);
    }
    game.Wait(60);
    game.Expect(HeaderCoins(game) == before, "a cancelled purchase changed the coins");

    game.Step("offer: bought");
    game.Tap(AtPath(kOfferBuy), 600);
    game.Tap(AtPath("Panel/BuyButton"), 600);
    long after = before;
    for (int waited = 0; after == before && waited < 600; waited += 30) {
        game.Wait(30);
        after = HeaderCoins(game);
    }
    game.Expect(after > before, "the bought offer credited no coins (" + std::to_string(before) + ")");
    game.Expect(!game.Find(AtPath(kWaitNotice)).value("found", false), "the waiting mark stays after the purchase");
    game.Quit();
    ExpectNoErrorLines(game, "next day");
    EXPECT_EQ(SavedPlayerState(DataDir()).value("CoinBalance", -1L), after);
}

}  // namespace
}  // namespace journeys
