// Journey 5: a coin pack bought in the store through the store's confirm step, credited once
// and saved; a pending purchase shows that it waits and is credited once when it is paid.
#include <fstream>
#include <iterator>

#include "JourneyFixture.h"

namespace journeys {
namespace {

// One coin pack as read off the screen; both tests tap its tile to buy and use its coins to work
// out the expected balance.
struct Pack {
    std::string tile;  // "Content/Coins/NAME"
    long coins = 0;    // what it gives
};

// The store from the hub, swiped down to its coin packs: the first pack drawn on top.
Pack OpenStoreAtTheCoinPacks(JourneyGame& game) {
    ToTheHub(game);
    game.Step("store: from the hub");
    game.Tap(AtPath("NavigationBar/StoreButton"), 1200);
    game.WaitFor(AtPath("TitleBar/Title"), 1200);
    game.Step("store: the coin packs");
    // Each pass searches before it drags, so a pack already on screen is taken without a swipe.
    for (int swipe = 0; swipe < 12; ++swipe) {
        for (auto& b : game.All(AtPath("Content/Coins/"))) {
            const std::string path = b.value("path", std::string());
            const std::string end = "/BuyButton/Text";
            // The length test must come before substr: on a path shorter than the suffix the
            // unsigned subtraction would wrap and substr would throw.
            if (!b.value("top", false) || path.size() < end.size() || path.substr(path.size() - end.size()) != end)
                continue;
            Pack p;
            // Cuts the path at both ends: what precedes "Content/Coins/" goes first, then the 15
            // characters of "/BuyButton/Text", so ".../Content/Coins/A/BuyButton/Text" becomes
            // "Content/Coins/A".
            p.tile = path.substr(path.find("Content/Coins/"));
            p.tile = p.tile.substr(0, p.tile.size() - end.size());
            p.coins = ShownNumber(game.Find(AtPath(p.tile + "/Value")).value("text", std::string()));
            // With zero coins the later check, before + coins, would hold even if nothing had been
            // credited.
            game.Expect(p.coins > 0, p.tile + " shows no coins");
            return p;
        }
        game.Drag(540, 1500, 540, 900, 12);
        game.Wait(40);
    }
    game.Fail("no coin pack comes on screen by swiping the store");
}

// The store's confirm step: "Buy NAME for PRICE?" and its Buy.
void ConfirmInTheStoresDialog(JourneyGame& game) {
    game.Step("the store's confirm step: buy");
    game.WaitFor(AtPath("Panel/Question"), 600);
    game.Tap(AtPath("Panel/BuyButton/Text"), 600);
}

TEST_F(Journey, ACoinPackBoughtThroughTheConfirmStepIsCreditedOnce) {
    JourneyGame first(Options());
    FirstStartAgreed(first);
    // Only this second game gets the store argument; the first start ran with plain options.
    auto options = Options();
    options.extraArgs = {"--store", "ask"};
    JourneyGame game(options);
    game.Start();
    const Pack pack = OpenStoreAtTheCoinPacks(game);
    // Must be read before Buy is tapped, as it is the base of the sum below.
    const long before = HeaderCoins(game);
    game.Step("store: buy " + pack.tile);
    game.Tap(AtPath(pack.tile + "/BuyButton/Text"));
    ConfirmInTheStoresDialog(game);
    game.Step("store: the pack credited");
    game.Wait(300);
    const long after = HeaderCoins(game);
    // Exact equality catches a missing and a double credit alike: from 500 with a pack of 1000
    // only 1500 passes, not 500 or 2500.
    game.Expect(after == before + pack.coins, "the header shows " + std::to_string(after) + " coins, not " +
                                                  std::to_string(before) + " + " + std::to_string(pack.coins));
    game.Quit();
    // A save without the key reads as -1, so a missing balance does not pass for a credited one.
    EXPECT_EQ(SavedPlayerState(DataDir()).value("CoinBalance", -1L), after);
    game.Step("restart: credited once");
    // Nothing is bought in this run, so a saved balance other than the earlier one means the start
    // itself changed it.
    game.Start();
    ToTheHub(game);
    game.Wait(300);
    game.Quit();
    EXPECT_EQ(SavedPlayerState(DataDir()).value("CoinBalance", -1L), after);
}

TEST_F(Journey, APendingPurchaseWaitsAndIsCreditedOnceWhenPaid) {
    JourneyGame first(Options());
    FirstStartAgreed(first);
    auto options = Options();
    options.extraArgs = {"--store", "pending"};
    JourneyGame game(options);
    game.Start();
    const Pack pack = OpenStoreAtTheCoinPacks(game);
    const long before = HeaderCoins(game);
    game.Step("store: buy " + pack.tile + ", its payment pending");
    // Unlike the test above, no confirm step follows here: the next thing waited for is the
    // waiting notice.
    game.Tap(AtPath(pack.tile + "/BuyButton/Text"));
    game.Step("store: the purchase shown as waiting for its payment");
    game.WaitFor(AtPath("PurchaseWaiting/Body"), 600);
    game.Expect(game.Find(AtPath("PurchaseWaiting/Title")).value("text", std::string()) == "Payment pending",
                "the waiting notice's title reads " + game.Find(AtPath("PurchaseWaiting/Title")).dump());
    game.Tap(AtPath("PurchaseWaiting/Ok/Text"));
    game.Wait(120);
    // Separates the two halves of the test: a credit given at the tap would otherwise look like
    // one given on payment.
    game.Expect(HeaderCoins(game) == before, "coins were credited before the payment came");

    // The payment service marks the receipt paid, as it writes it; the store looks again
    // every second of the game's time.
    game.Step("store: the payment comes in");
    const auto receipts = DataDir() / "Store" / "receipts.json";
    // The inner block closes the input stream before the same file is truncated and rewritten. If
    // the file can't be opened the text stays empty and the search below finds nothing.
    std::string text;
    {
        std::ifstream in(receipts);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t at = text.find("\"pending\"");
    game.Expect(at != std::string::npos, "no pending receipt in " + receipts.string() + ": " + text);
    // The 9 is the seven letters of pending plus its two quotes; only the first match changes, and
    // the rest of the receipts is written back as read.
    text.replace(at, 9, "\"paid\"");
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before the game runs on.
    std::ofstream(receipts, std::ios::trunc) << text;
    game.Wait(240);
    const long after = HeaderCoins(game);
    game.Expect(after == before + pack.coins, "once paid the header shows " + std::to_string(after) + " coins, not " +
                                                  std::to_string(before) + " + " + std::to_string(pack.coins));
    game.Quit();
    EXPECT_EQ(SavedPlayerState(DataDir()).value("CoinBalance", -1L), after);

    game.Step("restart: the paid purchase not credited again");
    // The receipt was marked paid in the last run, so this start shows whether it is credited a
    // second time.
    game.Start();
    ToTheHub(game);
    game.Wait(300);
    game.Quit();
    EXPECT_EQ(SavedPlayerState(DataDir()).value("CoinBalance", -1L), after);
}

}  // namespace
}  // namespace journeys
