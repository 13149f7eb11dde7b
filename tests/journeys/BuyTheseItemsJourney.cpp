// From the compare screen to buy-these-items: the opponent's priced item, whose panel offers
// the video unlock beside buy now, bought with coins and still owned after a restart.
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

TEST_F(Journey, TheOpponentsItemBoughtFromItsVideoPanelStaysOwned) {
    {
        // The first start, as every player's: the consent agreed to.
        JourneyGame first(Options());
        first.Start();
        AgreeToConsent(first);
        first.WaitFor(AtPath("Content/0/EventName"));
        EXPECT_EQ(first.Quit(), 0);
    }
    JourneyOptions options = Options();
    // The compare screen as a player reaches it after a style-events level.
    options.extraArgs = {"--scene", "CompareScreen"};
    JourneyGame game(options);
    game.Start();
    game.Step("compare screen: buy this look");
    game.Tap(Named("Buy"), 3000);
    game.Step("buy these items: the opponent's priced items");
    game.WaitFor(AtPath("Panel/Items/"));
    game.Wait(10);
    const std::vector<std::string> tiles = PricedTiles(game);
    game.Expect(!tiles.empty(), "no priced item of the opponent: " + game.ScreenText());

    // The first item: its buy panel offers the video unlock beside buy now; bought with coins.
    const std::string item = tiles[0];
    game.Step("buy " + item + ": its panel offers videos and coins");
    game.Tap(Named(item));
    game.WaitFor(Named("WatchVideo"));
    game.Tap(Named("BuyNow"));
    game.Expect(game.Appears(AtPath("Items/" + item + "/Owned"), 300),
                item + " shows no owned mark: " + game.ScreenText());
    const std::vector<std::string> owned{item};

    game.Step("restart");
    game.Restart();
    game.Step("after the restart: both still owned");
    game.Tap(Named("Buy"), 3000);
    game.WaitFor(AtPath("Panel/Items/"));
    game.Wait(10);
    for (const std::string& name : owned)
        game.Expect(game.Appears(AtPath("Items/" + name + "/Owned"), 300),
                    name + " is not owned after the restart: " + game.ScreenText());
    EXPECT_EQ(game.Quit(), 0);

    // And on disk: the player's bought list holds both.
    std::ifstream in(DataDir() / "PlayerState.bin", std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& name : owned) EXPECT_NE(saved.find("\"" + name + "\""), std::string::npos) << name;
}

}  // namespace
}  // namespace journeys
