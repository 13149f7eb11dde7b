// Journey 7: the back key (Escape) on the screens and popups of a first session and of a
// later one closes only what is on top, and leaves the level counters as they were.
#include "JourneyFixture.h"

namespace journeys {
namespace {

// The saved counters of the player's levels (played, last played, first-run level steps);
// the first visit of a screen sets flags of its own, which are not among them.
nlohmann::json LevelCounters(const std::filesystem::path& dataDir) {
    const auto saved = SavedPlayerState(dataDir);
    nlohmann::json out = nlohmann::json::object();
    for (auto it = saved.begin(); it != saved.end(); ++it)
        if (it.key().find("Level") != std::string::npos && (it->is_number() || it->is_boolean())) out[it.key()] = *it;
    return out;
}

// Escape once: what was on top (shown) goes, what lay under it (under) is on top again.
void EscapeCloses(JourneyGame& game, const testing_support::Control& shown, const testing_support::Control& under) {
    const std::string step = game.CurrentStep();
    game.WaitFor(shown, 1200);
    game.Back();
    game.Step(step + ": Escape closes " + shown.Describe());
    for (int waited = 0; game.Find(shown).value("top", false); waited += 10) {
        if (waited > 300) game.Fail(shown.Describe() + " is still on top after Escape");
        game.Wait(10);
    }
    game.Step(step + ": " + under.Describe() + " on top again");
    game.WaitFor(under, 600);
    game.Wait(20);
    game.Step(step);
}

// A priced thumbnail of the open row, tapped: the lock panel opens over the styling screen.
void OpenALockPanel(JourneyGame& game) { TapThumbnailWith(game, "/Coin/Price/Amount"); }

// The hub's buttons, each opening a screen that Escape closes back to the hub. The winners
// entry opens the style events with the winners notice over them; the notice is one that the
// back key leaves (it is shown, not recorded as the popup's panel): its OK closes it.
struct HubStop {
    const char* what;
    const char* button;        // the path of what the player taps on the hub
    const char* okFirst = "";  // a notice over the screen, closed by this button first
};
constexpr HubStop kHubStops[] = {
    {"gift box", "MainMenuPanel/GiftBoxButton"},  {"store", "NavigationBar/StoreButton"},
    {"profile", "NavigationBar/ProfileButton"},   {"winners", "NavigationBar/WinnersButton", "WinnersList/Ok/Text"},
    {"settings", "NavigationBar/SettingsButton"}, {"style events", "Modes/StyleEvents/Text"},
};

TEST_F(Journey, EscapeClosesWhatIsOnTopAndLeavesTheLevelCounters) {
    JourneyGame game(Options());
    game.Start();
    AgreeToConsent(game);
    game.Step("first session: the level popup");
    game.Tap(AtPath("Content/0/EventName"), 3000);
    EscapeCloses(game, Named("Start"), AtPath("Content/0/EventName"));
    StartDiaryLevel(game, 0);
    game.Step("styling screen: Escape opens Pause");
    game.Wait(30);
    game.Back();
    EscapeCloses(game, Named("HomeButton"), AtPath("SidePanel/Dressup/Tile"));
    game.Step("styling screen: a priced item's lock panel");
    DressWithFreeItems(game);  // the last row opened stays open
    game.Step("styling screen: a priced item's lock panel");
    OpenALockPanel(game);
    EscapeCloses(game, Named("BuyNow"), AtPath("SidePanel/Dressup/Tile"));
    game.Expect(!game.Find(Named("HomeButton")).value("top", false), "Escape on the lock panel opened Pause too");
    PlayLevelToTheResult(game, "level 1");
    game.Quit();
    const auto firstSession = LevelCounters(DataDir());
    game.Expect(firstSession.value("LevelsPlayed", -1) >= 1, "after level 1 the counters read " + firstSession.dump());

    // A later start: the counters it settles on (the diary counts the levels served as open
    // from the start as played once it shows them).
    game.Step("second start: Escape closes the daily reward");
    game.Start();
    game.WaitFor(AtPath("CollectedPanel/Labels/CoinClaimed/Amount"), 3000);
    game.Wait(300);  // collected, its coins flown to the header
    EscapeCloses(game, AtPath("Panel/Close"), AtPath("HeaderBar/Back"));
    game.Wait(120);
    game.Quit();
    const auto settled = LevelCounters(DataDir());

    game.Step("third start: Escape on the diary back to the hub");
    game.Start();
    game.WaitFor(AtPath("Viewport/Content"), 3000);
    game.Wait(60);
    if (game.Find(AtPath("OfferCard_A/Close")).value("top", false)) game.Back();
    EscapeCloses(game, AtPath("HeaderBar/Back"), Named("GiftBoxButton"));
    for (const HubStop& stop : kHubStops) {
        CloseOfferIfShown(game);
        game.Step(std::string("hub: the ") + stop.what);
        game.Tap(AtPath(stop.button), 1200);
        game.Wait(120);
        if (*stop.okFirst) {
            game.Step(std::string("hub: the ") + stop.what + ": its notice's OK");
            game.Tap(AtPath(stop.okFirst), 600);
            game.Wait(60);
        }
        game.Step(std::string("hub: the ") + stop.what + ": Escape");
        game.Expect(!game.Find(Named("GiftBoxButton")).value("top", false),
                    std::string(stop.what) + ": the hub is on top before Escape");
        game.Back();
        game.Wait(90);
        game.Step(std::string("hub: Escape closed the ") + stop.what);
        game.WaitFor(Named("GiftBoxButton"), 600);
    }
    game.Quit();
    EXPECT_EQ(LevelCounters(DataDir()), settled);
}

// Screens and popups opened over others, on a later start: Escape closes the one on top and
// leaves the one under it (Settings under its achievements, the gift box under the store it
// opens, the styling screen under its style tip and share panel, and under an interstitial,
// where Escape opens no Pause).
TEST_F(Journey, EscapeOverAScreenOpenedFromAnotherClosesOnlyTheOneOnTop) {
    JourneyGame game(Options());
    FirstStartAgreed(game);
    game.Start();
    ToTheHub(game);
    game.Step("settings: its achievements");
    game.Tap(AtPath("NavigationBar/SettingsButton"), 1200);
    game.Tap(AtPath("SettingsPanel/AchievementsButton/Text"), 600);
    EscapeCloses(game, AtPath("AchievementsScreen/Panel/Title"), AtPath("SettingsPanel/Title"));
    EscapeCloses(game, AtPath("SettingsPanel/Title"), Named("GiftBoxButton"));

    game.Step("gift box: its store");
    game.Tap(Named("GiftBoxButton"), 1200);
    game.Tap(AtPath("RewardScreenPanel/StoreButton"), 600);
    EscapeCloses(game, AtPath("TitleBar/Title"), AtPath("RewardScreenPanel/Title"));
    EscapeCloses(game, AtPath("RewardScreenPanel/Title"), Named("GiftBoxButton"));

    game.Step("hub: the style diary");
    game.Tap(AtPath("Modes/StyleDiary/Text"), 1200);
    StartFirstDrawnDiaryLevel(game);
    game.Step("styling screen: the style tip");
    game.Tap(AtPath("LevelInfoPanel/TipBadge"));
    EscapeCloses(game, AtPath("LevelInfoPanel/Body/Cool"), AtPath("SidePanel/Dressup/Tile"));
    game.Expect(!game.Find(Named("HomeButton")).value("top", false), "Escape on the style tip opened Pause too");

    game.Step("styling screen: Escape under the ad break's interstitial");
    game.WaitFor(AtPath("AdCanvas/SampleMark"), 9000);
    game.Back();
    game.Wait(30);
    game.Expect(!game.Find(Named("HomeButton")).value("found", false), "Escape under the ad opened Pause");
    CloseFullScreenAd(game);
    game.Wait(30);
    game.Expect(!game.Find(Named("HomeButton")).value("top", false), "Pause is up after the ad");

    game.Step("preview: the share panel");
    DressWithFreeItems(game);
    game.Tap(Named("PreviewButton"));
    game.Tap(AtPath("PreviewPanel/ShareButton"), 600);
    game.Wait(30);
    EscapeCloses(game, AtPath("SharePanel"), AtPath("PreviewPanel/SendToClient/SubmitButton"));
    game.Expect(!game.Find(Named("HomeButton")).value("top", false), "Escape on the share panel opened Pause too");
    game.Quit();
}

}  // namespace
}  // namespace journeys
