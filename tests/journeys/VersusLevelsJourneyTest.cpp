// The versus mode reached as a new player reaches it: five diary levels, the hub, the style
// events; its first level played to the compare screen and "Buy these items", then Next on to
// the second level's opponent search, played to its compare screen too.
#include <string>
#include <vector>

#include "JourneyFixture.h"

namespace journeys {
namespace {

// The opponent's priced items as "Buy these items" lists them: the tile names with a price.
std::vector<std::string> PricedTiles(JourneyGame& game) {
    std::vector<std::string> tiles;
    const nlohmann::json labels = game.Labels();
    for (const auto& c : labels["labels"]) {
        const std::string path = c.value("path", std::string());
        const std::string end = "/Price";
        if (path.find("Panel/Items/") == std::string::npos || path.size() < end.size() ||
            path.substr(path.size() - end.size()) != end || c.value("text", std::string()).empty() ||
            !c.value("onScreen", false))
            continue;
        const std::string tile = path.substr(0, path.size() - end.size());
        tiles.push_back(tile.substr(tile.rfind('/') + 1));
    }
    return tiles;
}

// From the opponent search on: the opponent found, the level started, dressed in free items,
// previewed (an ad break may come first), submitted, and the compare screen up with its buy.
void PlayVersusLevelToTheCompareScreen(JourneyGame& game, const std::string& level) {
    game.Step(level + ": the opponent found");
    game.WaitFor(AtPath("Panel/BotName"), 3000);
    game.Wait(120);
    game.Step(level + ": start");
    game.Tap(Named("Start"));
    for (int tries = 0; tries < 5 && !game.Appears(AtPath("SidePanel/Dressup/Tile"), 600); ++tries)
        if (game.Find(Named("Start")).value("top", false)) game.Tap(Named("Start"));
    game.Step(level + ": the styling screen's tiles");
    game.WaitFor(AtPath("SidePanel/Dressup/Tile"), 6000);
    DressWithFreeItems(game);
    game.Step(level + ": preview");
    game.Tap(Named("PreviewButton"));
    game.Step(level + ": the ad break, if one comes");
    for (int waited = 0; waited < 600 && !game.Find(Named("SubmitButtonOnline")).value("top", false); waited += 60) {
        if (game.Find(AtPath("AdCanvas/SampleMark")).value("found", false)) CloseFullScreenAd(game);
        game.Wait(60);
    }
    game.Step(level + ": submit");
    game.Tap(Named("SubmitButtonOnline"), 3000);
    game.Step(level + ": the compare screen");
    for (int waited = 0; waited < 1800 && !game.Find(Named("Buy")).value("top", false); waited += 60) {
        if (game.Find(AtPath("AdCanvas/SampleMark")).value("found", false)) CloseFullScreenAd(game);
        game.Wait(60);
    }
    game.WaitFor(Named("Buy"), 1);
}

// The opponent's items, all free: one tapped shows the free tag; the panel closed again.
void CheckTheListOffersFreeItems(JourneyGame& game) {
    game.Step("buy these items: the opponent's items are free");
    const auto listed = game.All(AtPath("Panel/Items/"));
    game.Expect(!listed.empty(), "buy these items lists nothing");
    game.Tap(AtPath(listed.front().value("path", std::string())));
    game.Expect(game.Appears(AtPath("Panel/FreeItem"), 120), "a free item shows no free tag: " + game.ScreenText());
    game.Tap(AtPath("Panel/Close"));
}

// "Buy these items" opened from the compare screen; the opponent's priced items it lists.
std::vector<std::string> OpenBuyTheseItems(JourneyGame& game) {
    game.Step("compare screen: buy this look");
    game.Tap(Named("Buy"), 3000);
    game.Step("buy these items: the opponent's items");
    game.WaitFor(AtPath("Panel/Items/"));
    game.Wait(120);
    return PricedTiles(game);
}

TEST_F(Journey, TheVersusModeAfterTheFirstSessionPlaysLevelAfterLevelToBuyTheseItems) {
    JourneyGame game(Options());
    game.Start();
    AgreeToConsent(game);
    // The style events open after some diary levels; the special events announce themselves
    // on the way (their OK opens them: the player goes back to the diary by the hub).
    StartDiaryLevel(game, 0);
    for (int level = 1; level <= 5; ++level) {
        const std::string name = "diary level " + std::to_string(level);
        PlayLevelToTheResult(game, name);
        PutOffPromptsIfShown(game, 60);
        if (level == 5) {
            game.Step(name + ": Home");
            game.Tap(AtPath("Buttons/Home/Text"), 3000);
            break;
        }
        game.Step(name + ": Next");
        game.Tap(Named("Next"), 3000);
        game.Wait(200);
        if (game.Find(AtPath("SpecialEventUnLocked/Ok")).value("top", false)) {
            game.Step("special events: announced");
            game.Tap(AtPath("SpecialEventUnLocked/Ok"));
            game.WaitFor(AtPath("Content/Card0/Play/PlayText"), 3000);
            ToTheHub(game);
            game.Step("hub: back to the style diary");
            game.Tap(AtPath("Modes/StyleDiary/Text"), 1200);
            ScrollUntilShown(game, AtPath("Content/" + std::to_string(level) + "/EventName"));
            StartDiaryLevel(game, level);
            continue;
        }
        PutOffPromptsIfShown(game);
        game.Step(name + ": the next level's start");
        game.Tap(Named("Start"), 3000);
        game.WaitFor(AtPath("SidePanel/Dressup/Tile"), 6000);
    }
    ToTheHub(game);
    game.Step("hub: the style events");
    game.Tap(AtPath("Modes/StyleEvents/Text"), 1200);
    game.Step("style events: level 1's card");
    game.Tap(AtPath("Content/0/EventName"), 3000);
    PlayVersusLevelToTheCompareScreen(game, "style events level 1");
    // The first level's opponent wears free items only: the list offers them as free.
    game.Expect(OpenBuyTheseItems(game).empty(),
                "the first opponent's look now has a priced item: "
                "buy it here and check the closet after a restart");
    CheckTheListOffersFreeItems(game);

    // Next from the result opens the second level's opponent search, which takes its start.
    game.Step("compare screen: Next");
    game.Tap(Named("Next"), 3000);
    game.Step("versus result: Next");
    for (int waited = 0; !game.Appears(Named("Next"), 300); waited += 300) {
        if (game.Find(AtPath("AdCanvas/SampleMark")).value("found", false)) CloseFullScreenAd(game);
        else if (waited > 6000) game.WaitFor(Named("Next"), 1);
    }
    // The rating prompt may come a while after the result: put off.
    for (int waited = 0; waited < 600; waited += 30) {
        if (game.Find(AtPath("RateUs/Panel/Later/Text")).value("top", false))
            game.Tap(AtPath("RateUs/Panel/Later/Text"));
        if (game.Find(AtPath("ReviewDialog/Panel/NotNow/Text")).value("top", false))
            game.Tap(AtPath("ReviewDialog/Panel/NotNow/Text"));
        game.Wait(30);
    }
    game.Tap(Named("Next"), 3000);
    PlayVersusLevelToTheCompareScreen(game, "style events level 2");
    if (OpenBuyTheseItems(game).empty()) CheckTheListOffersFreeItems(game);

    game.Step("quit");
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_GE(SavedPlayerState(DataDir()).value("MultiPlayerLevelsPlayed", 0), 2)
        << SavedPlayerState(DataDir()).dump().substr(0, 600);
}

}  // namespace
}  // namespace journeys
