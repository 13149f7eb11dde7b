// From the compare screen to buy-these-items: the opponent's priced item, whose panel offers
// the video unlock beside buy now, unlocked by its videos or bought with coins, and still
// owned after a restart.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "JourneyFixture.h"

namespace journeys {
namespace {

// The opponent's priced items as the screen lists them: the tile names with a price showing.
std::vector<std::string> PricedTiles(JourneyGame& game) {
    std::vector<std::string> tiles;
    const nlohmann::json labels = game.Labels();
    for (const auto& c : labels["labels"]) {
        const std::string path = c.value("path", std::string());
        if (path.find("Panel/Items/") == std::string::npos || path.size() < 6 ||
            path.substr(path.size() - 6) != "/Price" || c.value("text", std::string()).empty() ||
            !c.value("onScreen", false))
            continue;
        const std::string tile = path.substr(0, path.size() - 6);
        tiles.push_back(tile.substr(tile.rfind('/') + 1));
    }
    return tiles;
}

// The opponent's first priced item, from its buy panel that offers the videos beside buy
// now: unlocked by watching its videos (as many as its watch button shows, "x N", without
// spending coins), or bought with coins. The first style-events level's opponent wears one
// priced item, so each way is a player of its own.
void UnlockTheOpponentsItem(JourneyGame& game, bool byVideos, std::string& item) {
    game.Step("compare screen: buy this look");
    game.Tap(Named("Buy"), 3000);
    game.Step("buy these items: the opponent's priced items");
    game.WaitFor(AtPath("Panel/Items/"));
    game.Wait(10);
    const std::vector<std::string> tiles = PricedTiles(game);
    game.Expect(!tiles.empty(), "no priced item of the opponent: " + game.ScreenText());
    item = tiles[0];
    game.Step(item + ": its panel offers videos and coins");
    const long coinsBefore = HeaderCoins(game);
    game.Tap(Named(item));
    game.WaitFor(Named("WatchVideo"));
    game.Expect(game.Find(Named("BuyNow")).value("top", false), "the panel offers no buy now beside the videos");
    if (!byVideos) {
        game.Tap(Named("BuyNow"));
        game.Expect(game.Appears(AtPath("Items/" + item + "/Owned"), 300),
                    item + " shows no owned mark: " + game.ScreenText());
        game.Wait(30);
        game.Expect(HeaderCoins(game) < coinsBefore, "buying " + item + " took no coins");
        return;
    }
    const long videos = ShownNumber(game.Find(AtPath("WatchVideo/VideoCount/Count")).value("text", std::string()));
    game.Expect(videos >= 1 && videos <= 6, "the watch button shows no count of videos: " + game.ScreenText());
    for (long video = 1; video <= videos; ++video) {
        game.Step(item + ": video " + std::to_string(video) + " of " + std::to_string(videos));
        game.Tap(Named("WatchVideo"));
        // A video not loaded yet (the game has just started): the search for one plays it
        // as soon as it has loaded.
        WatchVideoToTheEnd(game);
    }
    game.Step(item + ": added to the closet");
    game.Expect(game.Appears(AtPath("ItemAdded/ClosetText"), 300),
                "no word that " + item + " was added: " + game.ScreenText());
    game.Tap(AtPath("ItemAdded/OkButton"));
    game.Expect(game.Appears(AtPath("Items/" + item + "/Owned"), 300),
                item + " shows no owned mark after its videos: " + game.ScreenText());
    game.Expect(HeaderCoins(game) == coinsBefore, "the videos' unlock took coins");
}

TEST_F(Journey, TheOpponentsItemBoughtFromItsVideoPanelStaysOwned) {
    for (const bool byVideos : {true, false}) {
        const std::string way = byVideos ? "videos" : "coins";
        SCOPED_TRACE(way);
        JourneyOptions options = Options();
        options.dataDir = m_dir.Path() / way;
        options.name += "." + way;
        {
            // The first start, as every player's: the consent agreed to.
            JourneyGame first(options);
            first.Start();
            AgreeToConsent(first);
            first.WaitFor(AtPath("Content/0/EventName"));
            EXPECT_EQ(first.Quit(), 0);
        }
        // The compare screen as a player reaches it after a style-events level.
        options.extraArgs = {"--scene", "CompareScreen"};
        JourneyGame game(options);
        game.Start();
        std::string item;
        UnlockTheOpponentsItem(game, byVideos, item);

        game.Step("restart");
        game.Restart();
        game.Step("after the restart: " + item + " still owned");
        game.Tap(Named("Buy"), 3000);
        game.WaitFor(AtPath("Panel/Items/"));
        game.Wait(10);
        game.Expect(game.Appears(AtPath("Items/" + item + "/Owned"), 300),
                    item + " is not owned after the restart: " + game.ScreenText());
        EXPECT_EQ(game.Quit(), 0);

        // The profile's closet, from a start as every later one: the item there and its
        // price in the closet value.
        options.extraArgs.clear();
        JourneyGame later(options);
        later.Start();
        ToTheHub(later);
        later.Step("hub: the profile");
        later.Tap(AtPath("NavigationBar/ProfileButton"), 1200);
        later.Wait(60);
        const long value = ShownNumber(later.WaitFor(AtPath("GameDetails/ClosetValue/Value")).value("text", ""));
        later.Expect(value > 0, "the closet value reads " + std::to_string(value) + " with " + item + " bought");
        later.Step("profile: my closet holds " + item);
        later.Tap(AtPath("MainBar/MyCloset_Toggle/Text"));
        later.WaitFor(Named(item), 600);
        EXPECT_EQ(later.Quit(), 0);

        // And on disk: the player's bought list holds it.
        std::ifstream in(options.dataDir / "PlayerState.bin", std::ios::binary);
        const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(saved.find("\"" + item + "\""), std::string::npos) << item;
    }
}

}  // namespace
}  // namespace journeys
