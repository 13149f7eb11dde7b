// The versus mode reached as a new player reaches it: five diary levels, the hub, the style
// events; its first level played to the compare screen and "Buy these items", then Next on to
// the second level's opponent search, played to its compare screen too.
#include <string>
#include <vector>

#include "JourneyFixture.h"

namespace journeys {
namespace {

TEST_F(Journey, TheVersusModeAfterTheFirstSessionPlaysLevelAfterLevelToBuyTheseItems) {
    JourneyGame game(Options());
    OpenTheFirstStyleEventsLevel(game);
    PlayVersusLevelToTheCompareScreen(game, "style events level 1");
    // The first level's opponent wears free items only: the list offers them as free.
    game.Expect(OpenBuyTheseItems(game).empty(),
                "the first opponent's look now has a priced item: "
                "buy it here and check the closet after a restart");
    CheckTheListOffersFreeItems(game);

    // Next from the result opens the second level's opponent search, which takes its start.
    NextVersusLevel(game);
    PlayVersusLevelToTheCompareScreen(game, "style events level 2");
    if (OpenBuyTheseItems(game).empty()) CheckTheListOffersFreeItems(game);

    game.Step("quit");
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_GE(SavedPlayerState(DataDir()).value("MultiPlayerLevelsPlayed", 0), 2)
        << SavedPlayerState(DataDir()).dump().substr(0, 600);
}

}  // namespace
}  // namespace journeys
