// Leaving the result screen: next, replay, and next again after a failed network check.
#include "ResultsFixture.h"

namespace {

using MyGame::GameMode;

// A failed check leaves the player on the result screen with the level already advanced. The
// second click must start level 4 without counting again; a plain increment on each click would
// reach 5.
TEST_F(ResultsFixture, MultiplayerNextAdvancesLevelAndNumberOnceAcrossAFailedNetworkCheck) {
    Submit(GameMode::Multiplayer, 3, 6, 8);
    Load(Strings::SCENE_SCORE_SCENE);
    auto* screen = ScoreHandlerScript::instance;
    // Switched off only after the scene has loaded, so nothing but the click meets the failed
    // check.
    NetworkStatus::SetForcedOffline(true);
    screen->OnClickNextButton();
    GameDatas* d = GameDatas::instance;
    EXPECT_EQ(d->contestId, 4);
    EXPECT_EQ(d->EventCount, "4");
    EXPECT_EQ(levelStarts, 0);
    NetworkStatus::SetForcedOffline(false);
    screen->OnClickNextButton();
    EXPECT_EQ(d->contestId, 4);
    EXPECT_EQ(d->EventCount, "4");
    EXPECT_EQ(levelStarts, 1);
    // The event is looked up for the advanced level, 4, and not for the one just played.
    EXPECT_EQ(d->MultiPlayerEventID, GameDataManager::GetLevelOrder(GameMode::Multiplayer, 4));
    ASSERT_EQ(d->BotLook.size(), 1u);
}

// Level ids count from 0, and it is the level about to start that decides. Offline, id 2 still
// plays and id 3 does not, so both next from 2 and replay of 3 end at the grace panel. A stopped
// next also leaves contestId at 2, unlike multiplayer, which keeps the advanced number.
TEST_F(ResultsFixture, DiaryNextAndReplayAndTheGracePlayLimit) {
    struct Case {
        const char* what;
        bool next;
        int contestId;
        bool offline;
        int wantContest, wantStarts;
        bool wantGracePanel;
    };
    const Case cases[] = {
        {"next goes on to the following level", true, 1, false, 2, 1, false},
        {"replay starts the same level", false, 1, false, 1, 1, false},
        {"offline next from the second level still plays", true, 1, true, 2, 1, false},
        {"offline next from the third level stops at the grace panel", true, 2, true, 2, 0, true},
        {"offline replay of the fourth level stops too", false, 3, true, 3, 0, true},
        {"offline replay of the third level plays", false, 2, true, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count and the open panel are shared between cases and would otherwise carry over.
        levelStarts = 0;
        LevelLoader::activePanel.clear();
        // Back online while the result is submitted and the scene loads, so offline affects only
        // the button.
        NetworkStatus::SetForcedOffline(false);
        Submit(GameMode::SinglePlayer, c.contestId, 7);
        Load(Strings::SCENE_SCORE_SCENE);
        NetworkStatus::SetForcedOffline(c.offline);
        auto* screen = ScoreHandlerScript::instance;
        if (c.next)
            screen->OnClickNextButton();
        else
            screen->onClickReplay();
        harness.Step(2);
        EXPECT_EQ(GameDatas::instance->contestId, c.wantContest);
        EXPECT_EQ(levelStarts, c.wantStarts);
        EXPECT_EQ(IsOpen(Strings::SCENE_POPUP), c.wantGracePanel);
        // An additive popup left open would make the next case look as if it had reached the grace
        // panel.
        if (IsOpen(Strings::SCENE_POPUP)) LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        NetworkStatus::SetForcedOffline(false);
        harness.Step(2);
    }
}

}  // namespace

namespace {

TEST_F(ResultsFixture, ALanguageChangeRedrawsTheTitleAndTheOfferWithTheSameKeyAndMultiple) {
    // A single entry fixes the multiple at 3, so the caption can be checked word for word.
    QLNGameConstants::doubleSeq = {3};
    Submit(MyGame::GameMode::SinglePlayer, 0, 9);
    Load(Strings::SCENE_SCORE_SCENE);
    auto* screen = ScoreHandlerScript::instance;
    const std::string key = screen->titleTextKey;
    // The suffix is 15 characters long, so only what stands before it in the key is left open.
    EXPECT_EQ(key.substr(key.size() - 15), "_resultText_SG7");
    EXPECT_EQ(screen->ui.caption->text, "Get 3x rewards");
    TextLocalization::SelectLanguage("French");
    screen->OnLanguageChanged();
    harness.Step(2);
    // The redraw has to reuse the stored key: picking a new one would change the title's message
    // along with its language.
    EXPECT_EQ(screen->titleTextKey, key);
    EXPECT_EQ(screen->ui.caption->text, "Obtenez 3x récompenses");
    EXPECT_EQ(screen->ui.titleText->text, TextLocalization::Get(key));
    EXPECT_NE(screen->ui.titleText->text, key);   // never a bare key
}

}  // namespace
