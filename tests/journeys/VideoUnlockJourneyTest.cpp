// Journey 3: an item of level 1 with a video badge unlocked by watching its videos on the
// styling screen; after a restart it is still the player's (its thumbnail marked as owned).
#include "JourneyFixture.h"

namespace journeys {
namespace {

// Thumbnails of a row marked as owned (the row's own order may differ between runs).
int OwnedIn(JourneyGame& game, const std::string& row) {
    int owned = 0;
    for (auto& t : game.All(AtPath(row + "/")))
        if (t.value("top", false) && t.value("path", std::string()).size() > 6 &&
            t.value("path", std::string()).compare(t.value("path", std::string()).size() - 6, 6, "/Owned") == 0)
            ++owned;
    return owned;
}

TEST_F(Journey, AnItemUnlockedByVideosIsOwnedAfterARestart) {
    JourneyGame game(Options());
    game.Start();
    AgreeToConsent(game);
    StartDiaryLevel(game, 0);

    game.Step("styling screen: a thumbnail with a video badge");
    game.Wait(60);
    nlohmann::json badge;
    for (auto& v : game.All(AtPath("/Video")))
        if (v.value("top", false) && v.value("path", std::string()).find("THUMBS_CONTAINER_") != std::string::npos) {
            badge = v;
            break;
        }
    if (badge.is_null()) game.Fail("no thumbnail of level 1 offers unlocking by videos");
    // The thumbnail is the badge's object's parent: ".../THUMBS_CONTAINER_Dress_0/4/Video".
    const std::string badgePath = badge.value("path", std::string());
    const std::string thumbnail = badgePath.substr(0, badgePath.rfind('/'));
    const std::string shortPath = thumbnail.substr(thumbnail.find("THUMBS_CONTAINER_"));
    const std::string row = shortPath.substr(0, shortPath.find('/'));
    const int ownedBefore = OwnedIn(game, row);
    game.Tap(AtPath(shortPath + "/Image"));

    game.Step("locked item panel: its watch button");
    game.Tap(AtPath("LockedItemPanel/Panel/WatchVideo/Text"), 600);
    for (int video = 0; video < 6; ++video) {
        WatchVideoToTheEnd(game);
        game.Wait(60);
        if (!game.Find(AtPath("LockedItemPanel/Panel/WatchVideo/Text")).value("top", false)) break;
        game.Step("locked item panel: the next video");
        game.Tap(AtPath("LockedItemPanel/Panel/WatchVideo/Text"), 600);
    }
    game.Step("styling screen: the item owned");
    game.Wait(60);
    game.Expect(game.Find(AtPath(shortPath + "/Owned")).value("top", false), shortPath + " is not marked as owned");
    game.Expect(OwnedIn(game, row) == ownedBefore + 1, "the row does not hold one more owned item");

    game.Step("restart: the item still owned");
    game.Restart();
    CloseDailyRewardIfShown(game);
    // The diary opens at the level to play next: level 1 is above it.
    game.Step("restart: the diary back to level 1");
    game.WaitFor(AtPath("Viewport/Content"), 3000);
    for (int swipe = 0; swipe < 8 && !game.Find(AtPath("Content/0/EventName")).value("top", false); ++swipe) {
        game.Drag(540, 600, 540, 1500, 12);
        game.Wait(40);
    }
    StartDiaryLevel(game, 0);
    game.Wait(60);
    game.Expect(OwnedIn(game, row) == ownedBefore + 1, "after a restart " + row + " holds " +
                                                           std::to_string(OwnedIn(game, row)) + " owned items, not " +
                                                           std::to_string(ownedBefore + 1));
    game.Quit();
}

}  // namespace
}  // namespace journeys
