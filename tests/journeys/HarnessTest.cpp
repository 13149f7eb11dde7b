// The journeys' own harness: a control drawn under another one is not reachable, a failing
// step keeps a screenshot and names itself, and every start is a process of its own on the
// same data folder.
#include <filesystem>

#include "JourneyFixture.h"

namespace journeys {
namespace {

TEST_F(Journey, HarnessRefusesAControlDrawnUnderAPopupAndKeepsAScreenshot) {
    JourneyGame game(Options());
    game.Start();
    AgreeToConsent(game);
    game.Step("style diary: open level 1");
    game.Tap(AtPath("Content/0/EventName"));
    game.Step("level popup");
    game.WaitFor(Named("Start"));

    game.Step("the card under the popup");
    const auto card = game.Find(AtPath("Content/1/EventName"));
    ASSERT_TRUE(card.value("found", false));
    EXPECT_FALSE(card.value("top", true)) << card.dump();
    EXPECT_NE(card.value("cover", std::string()).find("LevelInfoPopup"), std::string::npos) << card.dump();
    try {
        game.Tap(AtPath("Content/1/EventName"), 5);
        ADD_FAILURE() << "a card under the level popup was tapped";
    } catch (const JourneyFailure& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("step 'the card under the popup'"), std::string::npos) << what;
        EXPECT_NE(what.find("covered by"), std::string::npos) << what;
        const auto shot =
            testing_support::JourneyFailureFolder() /
            "Journey_HarnessRefusesAControlDrawnUnderAPopupAndKeepsAScreenshot-the_card_under_the_popup.png";
        EXPECT_TRUE(std::filesystem::exists(shot)) << what;
        std::error_code ec;
        std::filesystem::remove(shot, ec);
    }
    // The popup's own button is reachable.
    game.Step("the popup's start button");
    EXPECT_TRUE(game.Find(Named("Start")).value("top", false));
}

TEST_F(Journey, HarnessStartsEveryRunAsANewProcessOnTheSameFolder) {
    JourneyGame game(Options());
    game.Start();
    AgreeToConsent(game);
    game.Step("style diary");
    game.WaitFor(AtPath("Content/0/EventName"));
    game.Step("restart");
    game.Restart();
    game.Step("second start: the consent is not asked again");
    EXPECT_FALSE(game.Appears(Named("AgreeButton"), 900));
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "PlayerState.bin"));
    EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace journeys
