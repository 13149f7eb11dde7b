// From the compare screen to buy-these-items: the opponent's priced item, whose panel offers
// the video unlock beside buy now, unlocked by its videos or bought with coins, and still
// owned after a restart.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "JourneyFixture.h"

namespace journeys {
namespace {

// A priced item of "Buy these items", from its buy panel that offers the videos beside buy
// now: unlocked by watching its videos (as many as its watch button shows, "x N", without
// spending coins), or bought with its price.
void UnlockFromTheList(JourneyGame& game, bool byVideos, const std::string& item) {
    game.Step(item + ": its panel offers videos and coins");
    const long coinsBefore = HeaderCoins(game), diamondsBefore = HeaderDiamonds(game);
    game.Tap(Named(item));
    game.WaitFor(Named("WatchVideo"));
    game.Expect(game.Find(Named("BuyNow")).value("top", false), "the panel offers no buy now beside the videos");
    if (!byVideos) {
        game.Tap(Named("BuyNow"));
        game.Expect(game.Appears(AtPath("Items/" + item + "/Owned"), 300),
                    item + " shows no owned mark: " + game.ScreenText());
        game.Wait(30);
        game.Expect(HeaderCoins(game) < coinsBefore || HeaderDiamonds(game) < diamondsBefore,
                    "buying " + item + " took nothing");
        return;
    }
    const long videos = ShownNumber(game.Find(AtPath("WatchVideo/VideoCount/Count")).value("text", std::string()));
    game.Expect(videos >= 1 && videos <= 12, "the watch button shows no count of videos: " + game.ScreenText());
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
    game.Expect(HeaderCoins(game) == coinsBefore && HeaderDiamonds(game) == diamondsBefore,
                "the videos' unlock took coins or diamonds");
}

// The compare screen's opponent's first priced item, unlocked one way. The compare screen
// opened on its own shows the first style-events level's opponent in a look with one priced
// item, so each way is a player of its own.
void UnlockTheOpponentsItem(JourneyGame& game, bool byVideos, std::string& item) {
    game.Step("compare screen: buy this look");
    game.Tap(Named("Buy"), 3000);
    game.Step("buy these items: the opponent's priced items");
    game.WaitFor(AtPath("Panel/Items/"));
    game.Wait(10);
    const std::vector<std::string> tiles = PricedTiles(game);
    game.Expect(!tiles.empty(), "no priced item of the opponent: " + game.ScreenText());
    item = tiles[0];
    UnlockFromTheList(game, byVideos, item);
}

// The profile's closet after a later start: the item there and the closet value above 0.
void CheckTheClosetHolds(JourneyGame& game, const std::string& item) {
    ToTheHub(game);
    game.Step("hub: the profile");
    game.Tap(AtPath("NavigationBar/ProfileButton"), 1200);
    const long value = ShownNumber(game.WaitFor(AtPath("GameDetails/ClosetValue/Value")).value("text", ""));
    game.Expect(value > 0, "the closet value reads " + std::to_string(value) + " with " + item + " bought");
    game.Step("profile: my closet holds " + item);
    game.Tap(AtPath("MainBar/MyCloset_Toggle/Text"));
    game.WaitFor(Named(item), 600);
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
        CheckTheClosetHolds(later, item);
        EXPECT_EQ(later.Quit(), 0);

        // And on disk: the player's bought list holds it.
        std::ifstream in(options.dataDir / "PlayerState.bin", std::ios::binary);
        const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(saved.find("\"" + item + "\""), std::string::npos) << item;
    }
}

// As a player comes to it: the style events opened by the diary, level after level played
// until an opponent wears a priced item, bought with coins from "Buy these items", and on
// until one wears another, unlocked by its videos; the next level played on; after a restart
// both items are in the profile's closet.
TEST_F(Journey, OpponentsItemsBoughtAfterVersusLevelsAreInTheClosetAfterARestart) {
    JourneyGame game(Options());
    OpenTheFirstStyleEventsLevel(game);
    std::vector<std::string> unlocked;  // by coins, then by videos
    for (int level = 1; level <= 10 && unlocked.size() < 2; ++level) {
        const std::string name = "style events level " + std::to_string(level);
        PlayVersusLevelToTheCompareScreen(game, name);
        for (const std::string& item : OpenBuyTheseItems(game)) {
            if (std::find(unlocked.begin(), unlocked.end(), item) != unlocked.end() || unlocked.size() == 2) continue;
            UnlockFromTheList(game, !unlocked.empty(), item);
            unlocked.push_back(item);
        }
        game.Step(name + ": buy these items closed");
        game.Tap(AtPath("Panel/Close"));
        if (unlocked.size() < 2) NextVersusLevel(game);
    }
    game.Expect(unlocked.size() == 2, "ten opponents and no two priced items to buy");
    game.Step("the level after the purchases");
    NextVersusLevel(game);
    PlayVersusLevelToTheCompareScreen(game, "the level after the purchases");

    game.Step("restart");
    game.Restart();
    for (const std::string& item : unlocked) {
        CheckTheClosetHolds(game, item);
        game.Step("profile: back to the hub");
        game.Back();
        game.WaitFor(Named("GiftBoxButton"), 600);
    }
    EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace journeys
