// Journey 4: the special events, opened by the diary levels that unlock them; a level of the
// event with its own wardrobe dressed, submitted and its stars counted; an item of that
// wardrobe bought with coins, charged once and still owned after a restart.
#include "JourneyFixture.h"

namespace journeys {
namespace {

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The path from the thumbnail row on: "THUMBS_CONTAINER_Shoes_0/5".
std::string FromRow(const std::string& path) {
    const size_t at = path.find("THUMBS_CONTAINER_");
    return at == std::string::npos ? path : path.substr(at);
}

// Thumbnails of the row drawn on top with a mark ("/Owned", "/Coin/Price/Amount"); the
// row's own order may differ between runs, the counts do not.
int MarkedIn(JourneyGame& game, const std::string& row, const std::string& mark) {
    int marked = 0;
    for (auto& t : game.All(AtPath(row + "/")))
        if (t.value("top", false) && EndsWith(t.value("path", std::string()), mark)) ++marked;
    return marked;
}
int OwnedIn(JourneyGame& game, const std::string& row) { return MarkedIn(game, row, "/Owned"); }
int ForCoinsIn(JourneyGame& game, const std::string& row) { return MarkedIn(game, row, "/Coin/Price/Amount"); }

// The side tiles in turn until the row of the category shows; its row's name.
std::string OpenCategory(JourneyGame& game, const std::string& category) {
    game.Step("styling screen: the " + category + " tile");
    const std::string row = "THUMBS_CONTAINER_" + category + "_0";
    for (auto& tile : game.All(AtPath("SidePanel/Dressup/Tile"))) {
        if (!EndsWith(tile.value("path", std::string()), "/Tile") || !tile.value("top", false)) continue;
        game.TapAt(tile["x"].get<float>() + tile["w"].get<float>() / 2,
                   tile["y"].get<float>() + tile["h"].get<float>() / 2);
        game.Wait(30);
        if (game.Find(AtPath(row + "/0/Image")).value("top", false)) return row;
    }
    game.Fail("no side tile opens the " + category + " row");
}

// The event's stars as its list's header counts them ("n/40").
long StarsCollected(JourneyGame& game) {
    const std::string text = game.WaitFor(AtPath("StarHeader/EventDetails/StarsCollected"), 1200).value("text", "");
    return ShownNumber(text.substr(0, text.find('/')));
}

// From the special events' list: the event with its own wardrobe, its first level's card
// and the level popup's start, up to the styling screen. The stars its list counted.
long StartOwnEventLevelOne(JourneyGame& game) {
    game.Step("special events: the event with its own wardrobe");
    const auto title = game.WaitFor(AtPath("Content/Card1/Banner/TitleStrip/Title"), 1200);
    game.Expect(title.value("text", std::string()) == "Own Style Week", "the second card is " + title.dump());
    game.Tap(AtPath("Content/Card1/Play/PlayText"));
    game.Step("the event's how-to-play, if it opens");
    if (game.Appears(AtPath("SpecialEventFTUE/Ok"), 120)) game.Tap(AtPath("SpecialEventFTUE/Ok"));
    game.Step("the event's list: its stars");
    const long stars = StarsCollected(game);
    game.Step("the event's list: level 1's card");
    // The list opens at the level to play next: an earlier one is above, swiped down to.
    game.WaitFor(AtPath("Viewport/Content"), 1200);
    for (int swipe = 0; swipe < 8 && !game.Find(AtPath("Content/0/EventName")).value("top", false); ++swipe) {
        game.Drag(540, 900, 540, 1600, 12);
        game.Wait(40);
    }
    game.Tap(AtPath("Viewport/Content/0/EventName"), 1200);
    game.Step("the event's level popup: start");
    game.Tap(Named("Start"), 1200);
    game.Step("the event's styling screen");
    game.WaitFor(AtPath("SidePanel/Dressup/Tile"), 6000);
    game.Wait(30);
    return stars;
}

TEST_F(Journey, ASpecialEventLevelIsFinishedAndItsCoinItemIsChargedOnceAndKept) {
    JourneyGame game(Options());
    game.Start();
    AgreeToConsent(game);
    const long coins = PlayUntilTheSpecialEventsOpen(game);
    game.Expect(coins > 0, "no coin balance shown on the last result screen");
    game.Expect(StartOwnEventLevelOne(game) == 0, "a new event already counts stars");

    // A shoe of the event's shop priced in coins the player has.
    const std::string row = OpenCategory(game, "Shoes");
    game.Step("event shop: a shoe priced in coins");
    std::string thumb;
    long price = 0;
    for (auto& p : game.All(AtPath(row + "/")))
        if (p.value("top", false) && EndsWith(p.value("path", std::string()), "/Coin/Price/Amount")) {
            const long shown = ShownNumber(p.value("text", std::string()));
            if (shown <= 0 || shown > coins) continue;
            const std::string path = FromRow(p.value("path", std::string()));
            thumb = path.substr(0, path.size() - std::string("/Coin/Price/Amount").size());
            price = shown;
            break;
        }
    if (thumb.empty()) game.Fail("the event's shoes offer nothing for coins: " + game.ScreenText());
    const int ownedBefore = OwnedIn(game, row), forCoinsBefore = ForCoinsIn(game, row);
    game.Tap(AtPath(thumb + "/Image"));
    game.Step("lock panel: use coins");
    game.Tap(Named("BuyNow"), 600);
    game.Step("event shop: the shoe owned");
    game.Wait(60);
    game.Expect(game.Find(AtPath(thumb + "/Owned")).value("top", false),
                thumb + " is not marked as owned after its " + std::to_string(price) + " coins");
    game.Expect(!game.Find(AtPath(thumb + "/Coin/Price/Amount")).value("top", false), thumb + " still shows its price");
    game.Expect(OwnedIn(game, row) == ownedBefore + 1, "the row does not hold one more owned item");
    game.Step("event shop: the owned shoe tapped again is worn, not sold again");
    game.Tap(AtPath(thumb + "/Image"));
    game.Wait(60);
    game.Expect(!game.Find(Named("BuyNow")).value("top", false), "the lock panel opens again for the bought shoe");

    // The level finished: the rest dressed from the free items, submitted and paid.
    PlayLevelToTheResult(game, "event level 1");
    const long paid = ShownNumber(game.Find(AtPath("Rewards/Coins/Amount")).value("text", std::string()));
    game.Expect(paid >= 0, "the event's result shows no pay");
    const long after = HeaderCoins(game);
    game.Expect(after == coins - price + paid, "the header shows " + std::to_string(after) + " coins, not " +
                                                   std::to_string(coins) + " - " + std::to_string(price) + " + " +
                                                   std::to_string(paid));
    game.Step("event result: the rating prompt, if it asks");
    if (game.Appears(AtPath("ReviewDialog/Panel/NotNow/Text"), 240)) game.Tap(AtPath("ReviewDialog/Panel/NotNow/Text"));
    game.Step("event result: back to the event's list");
    game.Tap(Named("LevelSelect"), 1200);
    const long stars = StarsCollected(game);
    game.Expect(stars > 0, "the event's list counts no stars after a finished level");

    game.Step("quit: the balance and the closet saved");
    game.Quit();
    const auto saved = SavedPlayerState(DataDir());
    EXPECT_EQ(saved.value("CoinBalance", -1L), after) << saved.dump().substr(0, 400);

    game.Step("restart: the event's shoe still owned");
    game.Start();
    ToTheHub(game);
    game.Step("hub: the special events tile");
    game.Tap(AtPath("SpecialEventTile/PlayNow"), 1200);
    game.WaitFor(AtPath("Content/Card1/Play/PlayText"), 3000);
    game.Expect(StartOwnEventLevelOne(game) == stars, "the event's stars changed over a restart");
    OpenCategory(game, "Shoes");
    game.Step("restart: the bought shoe");
    game.Wait(30);
    game.Expect(OwnedIn(game, row) == ownedBefore + 1, "after a restart " + row + " holds " +
                                                           std::to_string(OwnedIn(game, row)) + " owned items, not " +
                                                           std::to_string(ownedBefore + 1));
    game.Expect(ForCoinsIn(game, row) == forCoinsBefore - 1,
                "after a restart " + row + " sells " + std::to_string(ForCoinsIn(game, row)) +
                    " items for coins, not " + std::to_string(forCoinsBefore - 1));
    game.Quit();
    // The later start may pay a daily reward; nothing is charged for the shoe again.
    EXPECT_GE(SavedPlayerState(DataDir()).value("CoinBalance", -1L), after);
}

}  // namespace
}  // namespace journeys
