// Journey 1: a new player's first session, as played: the consent, the style diary, level
// 1 dressed in free items, the preview, the submission, the result paid, Next; a restart
// keeps the balance. Played in English and once in Arabic.
#include "JourneyFixture.h"

namespace journeys {
namespace {

void PlayFirstSession(JourneyGame& game, const std::filesystem::path& dataDir) {
    game.Start();
    AgreeToConsent(game);
    // A new player starts with the shipped 2000 coins (the diary shows no balance).
    const long before = 2000;
    StartDiaryLevel(game, 0);
    DressWithFreeItems(game);
    game.Step("preview");
    game.Tap(Named("PreviewButton"));
    game.Step("submit");
    game.Tap(Named("SubmitButton"), 3000);
    game.Step("result: the pay shown and credited");
    game.WaitFor(AtPath("Rewards/Coins/Amount"), 6000);
    game.Wait(120);  // the coins fly to the header
    const long paid = ShownNumber(game.Find(AtPath("Rewards/Coins/Amount")).value("text", std::string()));
    game.Expect(paid > 0, "the result shows no coins paid");
    const long after = HeaderCoins(game);
    game.Expect(after == before + paid, "the header shows " + std::to_string(after) + " coins, not " +
                                            std::to_string(before) + " + " + std::to_string(paid));
    game.Step("result: Next opens level 2's popup");
    game.Tap(Named("Next"), 3000);
    game.WaitFor(Named("Start"), 3000);
    game.Expect(game.Find(AtPath("LevelInfoPopup/Panel/EventName")).value("top", false), "no level popup after Next");

    game.Step("quit: the balance saved");
    game.Quit();
    const auto saved = SavedPlayerState(dataDir);
    EXPECT_EQ(saved.value("CoinBalance", -1L), after) << saved.dump().substr(0, 400);
    EXPECT_GE(saved.value("LevelsPlayed", 0), 1);

    game.Step("second start: the balance kept");
    game.Start();
    game.WaitFor(AtPath("CurrencyHeader/Coins/Amount"), 3000);
    game.Wait(300);  // a daily reward may be credited on top
    const long shown = HeaderCoins(game);
    game.Expect(shown >= after, "the second start shows " + std::to_string(shown) + " coins, less than the " +
                                    std::to_string(after) + " saved");
    game.Quit();
    EXPECT_EQ(SavedPlayerState(dataDir).value("CoinBalance", -1L), shown);
}

TEST_F(Journey, FirstSessionPlaysLevelOneAndKeepsItsPay) {
    JourneyGame game(Options());
    PlayFirstSession(game, DataDir());
}

TEST_F(Journey, FirstSessionPlaysLevelOneInArabic) {
    JourneyGame game(Options(kArabic));
    PlayFirstSession(game, DataDir());
}

}  // namespace
}  // namespace journeys
