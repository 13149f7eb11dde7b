// A locked item tried on and left: its lock panel closed, a free item of the same category
// put on, then the lower tabs and the side tiles changed; the model stays dressed in the
// free item and its tile keeps its tick.
#include "JourneyFixture.h"

namespace journeys {
namespace {

// The model in the dress tried on: her underwear is hidden under it.
bool Dressed(JourneyGame& game) {
    return !game.Find(AtPath("GameplayArea/brd_a/undergarmentTop")).value("found", true);
}

TEST_F(Journey, AFreeItemPutOnAfterALockedOneWasTriedOnStaysOnAcrossTabs) {
    JourneyGame game(Options());
    game.Start();
    AgreeToConsent(game);
    StartDiaryLevel(game, 0);
    game.Step("styling screen: the dress row");
    game.Wait(30);
    game.Expect(!Dressed(game), "the model starts dressed");
    game.Step("styling screen: a priced dress tried on");
    TapThumbnailWith(game, "/Coin/Price/Amount");
    game.WaitFor(Named("BuyNow"));
    game.Step("lock panel: closed by Escape");
    game.Back();
    game.Wait(30);
    game.Step("styling screen: a free dress put on");
    TapThumbnailWith(game, "/Owned");
    game.Wait(60);
    game.Expect(Dressed(game), "the free dress is not on the model");

    game.Step("styling screen: the closet tab and back to the shop");
    game.Tap(Shown("Closet"));
    game.Wait(60);
    game.Expect(Dressed(game), "the closet tab undressed the model");
    game.Tap(Shown("Shop"));
    game.Wait(60);
    game.Expect(Dressed(game), "back on the shop tab the model is undressed");

    game.Step("styling screen: another side tile and back");
    const auto tiles = game.All(AtPath("SidePanel/Dressup/Tile"));
    std::vector<nlohmann::json> shown;
    for (auto& t : tiles) {
        const std::string path = t.value("path", std::string());
        if (t.value("top", false) && path.substr(path.rfind('/') + 1).rfind("Tile", 0) == 0) shown.push_back(t);
    }
    game.Expect(shown.size() >= 2, "fewer than two side tiles: " + game.ScreenText());
    for (const size_t i : {size_t(1), size_t(0)}) {
        game.TapAt(shown[i]["x"].get<float>() + shown[i]["w"].get<float>() / 2,
                   shown[i]["y"].get<float>() + shown[i]["h"].get<float>() / 2);
        game.Wait(60);
        game.Expect(Dressed(game), "changing side tiles undressed the model");
    }
    bool ticked = false;
    for (auto& f : game.All(AtPath("SidePanel/Dressup/Tile/Filled"))) ticked = ticked || Inside(f, shown[0]);
    game.Expect(ticked, "the dress tile lost its tick");
    game.Quit();
}

}  // namespace
}  // namespace journeys
