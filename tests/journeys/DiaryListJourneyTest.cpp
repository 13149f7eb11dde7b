// Journey 9: six diary levels played; the style diary's list scrolled from its top and paged
// with its arrows shows every card, numbered in order, each with its level's name; a saved
// look replayed from the profile opens its level's brief.
#include <map>

#include "JourneyFixture.h"

namespace journeys {
namespace {

// The cards drawn on top now: level number shown on the badge -> the name on the card.
std::map<long, std::string> VisibleCards(JourneyGame& game) {
    std::map<long, std::string> cards;
    const nlohmann::json labels = game.Labels();
    // Names are kept for each card in the list, drawn on top or not, so a card whose badge shows
    // still gets its name when the name itself is covered.
    std::map<std::string, std::string> names;  // card path -> name
    for (const auto& l : labels["labels"]) {
        const std::string path = l.value("path", std::string());
        const std::string end = "/EventName";
        if (path.find("Viewport/Content/") != std::string::npos && path.size() > end.size() &&
            path.substr(path.size() - end.size()) == end)
            names[path.substr(0, path.size() - end.size())] = l.value("text", std::string());
    }
    // A second pass, so that the order in which the labels come doesn't matter. Both passes cut a
    // path back to the same card: "Viewport/Content/3/EventName" and
    // "Viewport/Content/3/LevelBadge/LevelNo" both leave "Viewport/Content/3".
    for (const auto& l : labels["labels"]) {
        const std::string path = l.value("path", std::string());
        const std::string end = "/LevelBadge/LevelNo";
        if (!l.value("top", false) || path.find("Viewport/Content/") == std::string::npos || path.size() < end.size() ||
            path.substr(path.size() - end.size()) != end)
            continue;
        const std::string card = path.substr(0, path.size() - end.size());
        // The map sorts by number, so begin() is the lowest level drawn. A badge without digits
        // would land under -1, and a number shown twice keeps the later card.
        cards[ShownNumber(l.value("text", std::string()))] = names.count(card) ? names[card] : "";
    }
    return cards;
}

// Taps the card showing level number n, swiping the list until it is drawn.
void TapCard(JourneyGame& game, long n) {
    for (int swipe = 0; swipe < 16; ++swipe) {
        // Read afresh after each swipe, since the drag moves the cards.
        const nlohmann::json labels = game.Labels();
        for (const auto& l : labels["labels"]) {
            const std::string path = l.value("path", std::string());
            const std::string end = "/LevelBadge/LevelNo";
            if (l.value("top", false) && path.size() > end.size() && path.substr(path.size() - end.size()) == end &&
                ShownNumber(l.value("text", std::string())) == n) {
                const std::string card = path.substr(0, path.size() - end.size());
                game.Tap(AtPath(card.substr(card.find("Viewport/")) + "/EventName"));
                return;
            }
        }
        // The finger only moves up, towards later levels: a card above the list's present position
        // is not found.
        game.Drag(540, 1500, 540, 1000, 12);
        game.Wait(40);
    }
    game.Fail("no card numbered " + std::to_string(n) + " comes on screen");
}

}  // namespace

TEST_F(Journey, SixDiaryLevelsPlayedAndTheirCardsAllThereNumberedInOrder) {
    JourneyGame game(Options());
    game.Start();
    AgreeToConsent(game);
    PlayUntilTheSpecialEventsOpen(game);  // levels 1 to 3
    // The special events' OK has left the diary, so the way back to it goes by the hub.
    game.Step("special events: back to the hub");
    game.Back();
    game.WaitFor(Named("GiftBoxButton"), 1200);
    CloseOfferIfShown(game);
    game.Step("hub: the style diary");
    game.Tap(AtPath("Modes/StyleDiary/Text"), 1200);
    game.WaitFor(AtPath("Viewport/Content"), 3000);
    game.Wait(60);
    game.Step("style diary: level 4's card");
    // This opens the level's popup, whose Start the loop below taps first.
    TapCard(game, 4);
    for (int level = 4; level <= 6; ++level) {
        const std::string name = "diary level " + std::to_string(level);
        game.Step(name + ": start");
        game.Tap(Named("Start"), 3000);
        game.WaitFor(AtPath("SidePanel/Dressup/Tile"), 6000);
        PlayLevelToTheResult(game, name);
        PutOffPromptsIfShown(game);
        // Next opens the following level's popup for the next round. After level 6 the result
        // stays up, because its LevelSelect leads back to the list.
        if (level < 6) {
            game.Step(name + ": Next");
            game.Tap(Named("Next"), 3000);
        }
    }
    game.Step("result: back to the diary's list");
    // A second, shorter look for a prompt that came late and would cover LevelSelect.
    PutOffPromptsIfShown(game, 30);
    game.Tap(Named("LevelSelect"), 1200);
    game.WaitFor(AtPath("Viewport/Content"), 3000);
    game.Wait(60);

    game.Step("style diary: swiped to its top");
    for (int swipe = 0; swipe < 16 && !VisibleCards(game).count(1); ++swipe) {
        game.Drag(540, 700, 540, 1600, 12);
        game.Wait(40);
    }
    std::map<long, std::string> seen;
    // The cards are read before each drag and gathered in seen, as one screen doesn't hold them
    // all. Card 8 coming up means the list has moved past card 7, the last one checked.
    for (int swipe = 0; swipe < 16 && !seen.count(8); ++swipe) {
        for (auto& [n, name] : VisibleCards(game)) seen[n] = name;
        game.Drag(540, 1500, 540, 1100, 12);
        game.Wait(40);
    }
    for (long n = 1; n <= 7; ++n) {
        // The count is tested before seen[n] is read, because operator[] would itself add a
        // missing card with an empty name.
        game.Expect(seen.count(n) == 1, "no card numbered " + std::to_string(n) + " while swiping the list");
        game.Expect(!seen[n].empty(), "card " + std::to_string(n) + " has no name");
    }

    game.Step("style diary: the next page");
    const long firstBefore = VisibleCards(game).begin()->first;
    game.Tap(Named("NextPage"));
    game.Wait(60);
    const auto next = VisibleCards(game);
    // The message is built even when the check passes, so it too must avoid begin() on an empty
    // map.
    game.Expect(!next.empty() && next.begin()->first > firstBefore,
                "'>' shows cards from " + std::to_string(next.empty() ? -1 : next.begin()->first) + ", not past " +
                    std::to_string(firstBefore));
    // Numbers must follow without a gap from the page's first: 9, 10, 11 passes, while 9, 11 fails
    // at 11, where 10 was expected.
    long expect = next.begin()->first;
    for (auto& [n, name] : next) {
        game.Expect(n == expect++, "after '>' the cards skip to " + std::to_string(n));
        game.Expect(!name.empty(), "card " + std::to_string(n) + " has no name after '>'");
    }
    game.Step("style diary: the previous page");
    game.Tap(Named("PrevPage"));
    game.Wait(60);
    const auto back = VisibleCards(game);
    // Only a lower first card than on the page just left is asked for, not the exact position from
    // before.
    game.Expect(!back.empty() && back.begin()->first < next.begin()->first,
                "'<' does not page back (cards from " + std::to_string(back.empty() ? -1 : back.begin()->first) + ")");

    // A saved look replayed from the profile opens its level's brief.
    game.Step("style diary: back to the hub");
    game.Tap(AtPath("HeaderBar/Back"), 600);
    game.WaitFor(Named("GiftBoxButton"), 1200);
    CloseOfferIfShown(game);
    game.Step("hub: the profile");
    game.Tap(AtPath("NavigationBar/ProfileButton"), 1200);
    game.Step("profile: a saved look");
    game.Tap(AtPath("Looks/StyleDiary/Viewport/Content/0/EventName"), 1200);
    game.Step("look preview: replay");
    // Read before Replay is tapped, while the preview is still up.
    const std::string look = game.WaitFor(AtPath("Preview/EventNamePanel/EventName"), 600).value("text", "");
    game.Tap(AtPath("Preview/Replay/Text"));
    game.Step("replay: the level's brief");
    const std::string brief = game.WaitFor(AtPath("LevelInfoPopup/Panel/EventName"), 3000).value("text", "");
    // Both texts fall back to an empty string, so without the first test two missing names would
    // count as equal.
    game.Expect(!look.empty() && brief == look, "the look of '" + look + "' replays '" + brief + "'");
    game.Quit();
    // Read after the quit, when the state is on disk. Levels 1 to 6 were played; with no save the
    // value falls back to 0 and the check fails.
    EXPECT_GE(SavedPlayerState(DataDir()).value("LevelsPlayed", 0), 6);
}

}  // namespace journeys
