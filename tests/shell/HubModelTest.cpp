// The hub on arrival: first-run balances, which modes open without payment, the order and
// slots of the two main modes, and the automatic re-entry a previous screen asked for.
#include "HubFixture.h"

#include "engine/RectTransform.h"
#include "engine/ui/Image.h"

namespace {

using MyGame::GameMode;

// Checks what the hub decides on arrival, before any button is pressed. Tests put the inputs in
// place first, such as prices, levels played, mode order or a pending request, then call OpenHub,
// which loads the hub scene anew and steps it until those inputs have been applied. The results
// are read from the saved unlock flags, the positions and pictures of the two main buttons, and
// the list of finished loads. Saved values outlast a visit, so tests that open the hub repeatedly
// reset what an earlier visit may have changed.
class HubModel : public HubFixture {};

TEST_F(HubModel, AFreshProfileGetsTheStartingBalancesOnceAndTheStyleDiaryFirstAndOpen) {
    // The starting balances depend on this flag, so the test has no meaning if the profile is not
    // fresh.
    ASSERT_TRUE(QLNPlayerState::IsFirstRun());
    OpenHub();
    // Fatal, because Hub() dereferences the instance without a check.
    ASSERT_NE(MainMenuScript::instance, nullptr);
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 2000);
    EXPECT_EQ(QLNPlayerState::DiamondBalance(), 2);
    EXPECT_FALSE(QLNPlayerState::IsFirstRun());
    EXPECT_TRUE(QLNPlayerState::IsDiamondUpdateShown());
    EXPECT_EQ(C::SinglePlayerUnlocked(), 1);
    EXPECT_NE(C::MultiPlayerUnlocked(), 1);  // 10000 coins: opened by levels, not bought here
    EXPECT_FALSE(C::WinnerUnlocked());       // free, but they open with style events
    EXPECT_FALSE(C::VotingUnlocked());
    EXPECT_EQ(C::SinglePlayerPos, 1);
    EXPECT_EQ(C::MultiPlayerPos, 2);
    EXPECT_EQ(Hub().btnOffline->Rect().anchoredPosition.y, MainMenuScript::kUpperSlotY);
    EXPECT_EQ(Hub().btnOnline->Rect().anchoredPosition.y, MainMenuScript::kLowerSlotY);
    EXPECT_FALSE(Showing("MainMenu/Canvas/MainMenuPanel/Modes/StyleDiary/LockPatch"));
    EXPECT_TRUE(Showing("MainMenu/Canvas/MainMenuPanel/Modes/StyleDiary/UnlockPatch"));
    EXPECT_TRUE(Showing("MainMenu/Canvas/MainMenuPanel/Modes/StyleEvents/LockPatch"));
    EXPECT_EQ(TextOf("MainMenu/Canvas/CurrencyHeader/Coins/Amount"), "2000");
    EXPECT_EQ(TextOf("MainMenu/Canvas/CurrencyHeader/Diamonds/Amount"), "2");

    // Coming back spends nothing of the start-up again.
    QLNPlayerState::CoinBalance(150);
    // The first-run flag is already used up, so 150 stays 150 and is not raised to the starting
    // 2000.
    OpenHub();
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 150);
    EXPECT_EQ(TextOf("MainMenu/Canvas/CurrencyHeader/Coins/Amount"), "150");
}

// The level rule needs three things together: a required level above 0, at least that many levels
// played, and the style diary as the last mode. With a requirement of 2, two levels played open
// the mode and one does not; a requirement of 0 turns the rule off even after five levels.
TEST_F(HubModel, StyleEventsOpenForFreeOrAfterEnoughStyleDiaryLevels) {
    struct Case {
        const char* name;
        int cost, viaLevel, levelsPlayed;
        GameMode lastMode;
        bool opens;
    };
    const Case cases[] = {
        {"free by remote price", 0, 2, 0, GameMode::NONE, true},
        {"levels reached after a diary level", 10000, 2, 2, GameMode::SinglePlayer, true},
        {"one level short", 10000, 2, 1, GameMode::SinglePlayer, false},
        {"levels reached but another mode last", 10000, 2, 2, GameMode::Multiplayer, false},
        {"no level rule", 10000, 0, 5, GameMode::SinglePlayer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have opened the mode, and that unlock is saved, so it is taken back
        // before the hub decides again.
        C::MultiPlayerUnlocked(0);
        C::WinnerUnlocked(false);
        // Winners get a price above zero, so that if they open it is due to the free style events
        // and not to a free price of their own.
        C::WinnerUnlock(300);
        C::INSTALLED_VERSION(C::APPLICATION_VERSION());  // not just updated
        C::MultiplayerUnlockCost(c.cost);
        C::MultiplayerUnlockViaLevel(c.viaLevel);
        C::LevelsPlayed(c.levelsPlayed);
        // Stands for the screen the player comes from; the hub reads it on arrival, so it has to
        // be set before the hub is opened.
        GameDatas::instance->gameMode = c.lastMode;
        OpenHub();
        EXPECT_EQ(C::MultiPlayerUnlocked() == 1, c.opens);
        EXPECT_EQ(Showing("MainMenu/Canvas/MainMenuPanel/Modes/StyleEvents/UnlockPatch"), c.opens);
        // Winners come along only with the free price.
        EXPECT_EQ(C::WinnerUnlocked(), c.cost == 0);
    }
    EXPECT_EQ(QLNFireBaseEvents::unlockTypeEvents(), "mp_itemcost_zero");
}

TEST_F(HubModel, StyleEventsPlacedFirstTakeTheUpperSlotOpenAndSwapThePictures) {
    // No price or level rule is set in this test, so being placed first is what opens style
    // events.
    C::MainmenuPosition = {"multiplayer", "singleplayer"};
    OpenHub();
    EXPECT_EQ(C::MultiPlayerUnlocked(), 1);
    EXPECT_EQ(C::MultiPlayerPos, 1);
    EXPECT_EQ(C::SinglePlayerPos, 2);
    EXPECT_EQ(Hub().btnOnline->Rect().anchoredPosition.y, MainMenuScript::kUpperSlotY);
    EXPECT_EQ(Hub().btnOffline->Rect().anchoredPosition.y, MainMenuScript::kLowerSlotY);
    // Swapping slots changes the height alone; both buttons stay in the same column.
    EXPECT_EQ(Hub().btnOnline->Rect().anchoredPosition.x, Hub().btnOffline->Rect().anchoredPosition.x);
    ModeSceneImageHandler& images = *Hub().modeSceneImageHandler;
    // Index 1 holds the picture for the swapped order and index 0 the one for the default order,
    // as the check at the end of this test shows.
    EXPECT_EQ(images.singlePlayer->sprite, images.singlePlayerImage[1]);
    EXPECT_EQ(images.multiPlayer->sprite, images.MultiplayerImage[1]);
    EXPECT_EQ(images.multiPlayerText->Rect().anchoredPosition, (engine::Vec2{585, 28}));

    // Any other first entry keeps the default order.
    C::MainmenuPosition = {"voting"};
    OpenHub();
    EXPECT_EQ(C::SinglePlayerPos, 1);
    EXPECT_EQ(Hub().btnOffline->Rect().anchoredPosition.y, MainMenuScript::kUpperSlotY);
    EXPECT_EQ(Hub().modeSceneImageHandler->singlePlayer->sprite, Hub().modeSceneImageHandler->singlePlayerImage[0]);
}

// When several requests are pending, one wins: style events come before the style diary, and the
// diary before a special event. The losing request is dropped, not kept for later.
TEST_F(HubModel, ANavigationRequestIsEnteredOnceAndAllFlagsAreCleared) {
    // Without this the style-events requests would end at the lock instead of the loading scene.
    C::MultiPlayerUnlocked(1);
    auto& gm = QLN::GameManager::Instance();
    struct Case {
        const char* name;
        std::function<void()> ask;
        const char* enters;
    };
    const Case cases[] = {
        {"style events from the level list", [] { C::clickedOnStyleEvent = true; }, Strings::SCENE_LOADING},
        {"style events from a popup", [&gm] { gm.doOpenStyleEvent = true; }, Strings::SCENE_LOADING},
        {"style diary from the level list", [] { C::clickedOnStyleDiary = true; }, Strings::SCENE_OFFLINE_EVENTS_LISTS},
        {"style diary wins over a special event", [&gm] { gm.doOpenStyleDiary = gm.doEnterSpecialEvent = true; },
         Strings::SCENE_OFFLINE_EVENTS_LISTS},
        {"style events win over the style diary", [&gm] { gm.doOpenStyleDiary = gm.doOpenStyleEvent = true; },
         Strings::SCENE_LOADING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a settled hub. The request made next is not acted on by this visit, but by
        // the hub that the second opening builds.
        OpenHub();
        c.ask();
        // Cleared before the reopening, since the entry happens during it and its load must stay
        // in the list.
        loads.clear();
        OpenHub();
        EXPECT_TRUE(Loaded(c.enters));
        // Covers the losing requests as well: with diary and special event both set, a
        // special-event flag left behind would pull the player away on the next visit.
        EXPECT_FALSE(gm.doOpenStyleDiary || gm.doOpenStyleEvent || gm.doEnterSpecialEvent || gm.doOpenVoting ||
                     gm.doOpenWinner || C::clickedOnStyleDiary || C::clickedOnStyleEvent);
        // The next visit stays on the hub.
        loads.clear();
        OpenHub();
        // Compares the whole list, so any load besides the hub itself fails the check.
        EXPECT_EQ(loads, std::vector<std::string>{Strings::SCENE_MAIN_MENU});
    }
}

TEST_F(HubModel, ASecondHubKeepsTheFirstAsTheLiveOne) {
    OpenHub();
    MainMenuScript* first = MainMenuScript::instance;
    // Additive, so that the first hub stays alive beside the second; a plain load would replace it
    // and there would be no conflict to settle.
    engine::SceneManager::LoadScene(Strings::SCENE_MAIN_MENU, engine::LoadSceneMode::Additive);
    // Gives the second hub's scripts frames to run, and so a chance to take over the instance,
    // before it is compared.
    harness.Step(2);
    EXPECT_EQ(MainMenuScript::instance, first);
}

}  // namespace
