// What a finished level pays: one table over mode, won or lost, the diamond table and the
// position in the multiple sequence (rows run in order, so the position moves on row by row).
#include "analytics/QLNFireBaseEvents.h"
#include "support/FakeAdClient.h"
#include "support/FakeGameplayShell.h"
#include "ResultsFixture.h"

#include "events/SpecialEventHandler.h"
#include "engine/Paths.h"
#include "engine/ui/Label.h"
#include "scoring/ResultPayout.h"
#include "ui/TextLocalization.h"

namespace {

using MyGame::GameMode;
const std::vector<int> kDefaultTable{0, 0, 0, 0, 0, 0, 0, 0, 1, 2};

struct Row {
    const char* what;
    GameMode mode;
    bool againstBot;
    float score, bot;
    std::vector<int> table;
    int bonusFactor;
    int coins, diamonds, bonusCoins, bonusDiamonds;  // with a coin multiplier of 100
    int multiple;                                    // offered on this, the row's screen
};

TEST_F(ResultsFixture, PayoutMatrixByModeResultTableAndSequencePosition) {
    QLNGameConstants::doubleSeq = {2, 2, 3, 2, 2, 3, 2};
    QLNGameConstants::RewardDoubleSequenceCount = 0;
    const std::vector<Row> rows = {
        {"diary 9.5 rounds to 10: two diamonds", GameMode::SinglePlayer, false, 9.5f, 0, kDefaultTable, 1, 950, 2, 0, 0,
         2},
        {"diary 8.5 rounds to 8: none", GameMode::SinglePlayer, false, 8.5f, 0, kDefaultTable, 1, 850, 0, 0, 0, 2},
        {"score below 0.5 takes the first entry",
         GameMode::SinglePlayer,
         false,
         0.3f,
         0,
         {5, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         1,
         30,
         5,
         0,
         0,
         3},
        {"multiplayer win at factor 1 doubles", GameMode::Multiplayer, true, 9, 7, kDefaultTable, 1, 900, 1, 900, 1, 2},
        {"multiplayer tie is a loss", GameMode::Multiplayer, true, 8, 8, kDefaultTable, 1, 800, 0, 0, 0, 2},
        {"multiplayer loss: no bonus", GameMode::Multiplayer, true, 10, 10.5f, kDefaultTable, 1, 1000, 2, 0, 0, 3},
        {"special-event bot win: diamond bonus, no coin bonus", GameMode::SpecialEvents, true, 10, 6, kDefaultTable, 1,
         1000, 2, 0, 2, 2},
        {"8th screen starts the sequence again", GameMode::SpecialEvents, false, 10, 0, kDefaultTable, 1, 1000, 2, 0, 0,
         2},
        {"short remote table counts 0", GameMode::SinglePlayer, false, 9, 0, {0, 0, 1}, 1, 900, 0, 0, 0, 2},
        {"factor 2", GameMode::Multiplayer, true, 9, 3, kDefaultTable, 2, 900, 1, 1800, 2, 3},
        {"a negative score pays nothing", GameMode::SinglePlayer, false, -2, 0, kDefaultTable, 1, 0, 0, 0, 0, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const auto a = ResultPayout::Compute({r.mode, r.againstBot, r.score, r.bot, 100}, {r.table, r.bonusFactor});
        EXPECT_EQ(a.coins, r.coins);
        EXPECT_EQ(a.diamonds, r.diamonds);
        EXPECT_EQ(a.winningBonusCoin, r.bonusCoins);
        EXPECT_EQ(a.winningBonusDiamonds, r.bonusDiamonds);
        EXPECT_EQ(ResultPayout::TakeRewardMultiple(), r.multiple);
    }
}

TEST_F(ResultsFixture, AnEmptyMultipleSequenceOffersTwo) {
    QLNGameConstants::RewardDoubleSequence("");
    QLNGameConstants::doubleSeq.clear();
    EXPECT_EQ(ResultPayout::TakeRewardMultiple(), 2);
    EXPECT_EQ(QLNGameConstants::RewardDoubleSequenceCount, 0);
}

// The result screen credits the level when it decides the payout; the reveal only shows it.
// Quitting at any moment of the reveal keeps exactly one payout.
TEST_F(ResultsFixture, RevealInterruptedAnywhereKeepsOnePayoutSaved) {
    for (int frames : {1, 30, 200, 900}) {
        SCOPED_TRACE(frames);
        const int coins = QLNPlayerState::CoinBalance(), diamonds = QLNPlayerState::DiamondBalance();
        Submit(GameMode::SinglePlayer, 0, 9.5f);
        Load(Strings::SCENE_SCORE_SCENE);
        ASSERT_NE(ScoreHandlerScript::instance, nullptr);
        const auto paid = ScoreHandlerScript::instance->Amounts();
        EXPECT_EQ(paid.diamonds, 2);
        EXPECT_GT(paid.coins, 0);
        harness.Step(frames);
        Shutdown();  // the game ends here, mid-reveal or after it
        Fresh();
        engine::Prefs::Load(engine::Paths::PersistentData() / "prefs.json");
        Boot();
        RegisterResultScenes();
        EXPECT_EQ(QLNPlayerState::CoinBalance(), coins + paid.coins);
        EXPECT_EQ(QLNPlayerState::DiamondBalance(), diamonds + paid.diamonds);
        EXPECT_EQ(QLNPlayerState::EarnedCoin() >= paid.coins, true);
    }
}

// With 20 MB or less free the saves are refused, so the payout lives in memory only: the
// result screen says so under the amounts; with more free it says nothing.
TEST_F(ResultsFixture, WithoutSpaceThePayoutSaysItIsKeptOnlyUntilSpaceIsFound) {
    for (int freeMB : {20, 0, 21}) {
        SCOPED_TRACE(freeMB);
        engine::SetFreeDiskMBForTests(freeMB);
        Submit(GameMode::SinglePlayer, 0, 9.5f);
        Load(Strings::SCENE_SCORE_SCENE);
        ASSERT_NE(ScoreHandlerScript::instance, nullptr);
        const engine::Label* note = ScoreHandlerScript::instance->ui.noSpaceNote;
        ASSERT_NE(note, nullptr);
        harness.Step(600);  // the reveal has shown the rewards
        EXPECT_EQ(note->gameObject().ActiveInHierarchy(), freeMB <= 20);
        if (freeMB > 20) continue;
        EXPECT_EQ(note->text, TextLocalization::GetText(ScoreHandlerScript::kNoSpaceNoteKey));
        EXPECT_NE(note->text, ScoreHandlerScript::kNoSpaceNoteKey);  // a text of the language, not the key
    }
    engine::SetFreeDiskMBForTests(std::nullopt);
}

TEST_F(ResultsFixture, TheVideoMultiplePaysOnceBeforeItsAnimation) {
    Submit(GameMode::Multiplayer, 0, 9, 7);  // a win: bonus included in the base
    QLNGameConstants::doubleSeq = {3};
    QLNGameConstants::RewardDoubleSequenceCount = 0;
    const int coins = QLNPlayerState::CoinBalance();
    Load(Strings::SCENE_SCORE_SCENE);
    auto* screen = ScoreHandlerScript::instance;
    const auto a = screen->Amounts();
    ASSERT_TRUE(a.won);
    EXPECT_EQ(QLNFireBaseEvents::InterestatialId, "int_mp_endscrn_mp");
    EXPECT_EQ(a.TotalCoins(), 2 * a.coins);
    EXPECT_EQ(QLNPlayerState::CoinBalance(), coins + a.TotalCoins());
    FakeAdClient ads;
    ads.videoReady = true;
    screen->doubleCoins();
    EXPECT_EQ(QLNPlayerState::CoinBalance(), coins + 3 * a.TotalCoins());  // credited before any fly
    screen->RewardDoubleCoins();                                           // a second callback
    screen->doubleCoins();                                                 // and a second tap
    EXPECT_EQ(QLNPlayerState::CoinBalance(), coins + 3 * a.TotalCoins());
    EXPECT_TRUE(screen->MultipleClaimed());
}

// A claimed multiple says what it did to the reward: doubled for 2x, tripled for 3x.
TEST_F(ResultsFixture, AClaimedMultipleSaysTheRewardWasDoubledOrTripled) {
    struct Case {
        int multiple;
        const char* key;
    };
    for (const Case c : {Case{2, "reward_doubled"}, Case{3, "reward_tripled"}}) {
        SCOPED_TRACE(c.multiple);
        Submit(GameMode::SinglePlayer, 0, 9);
        QLNGameConstants::doubleSeq = {c.multiple};
        QLNGameConstants::RewardDoubleSequenceCount = 0;
        Load(Strings::SCENE_SCORE_SCENE);
        auto* screen = ScoreHandlerScript::instance;
        ASSERT_NE(screen->ui.m_rewardMultiplyText, nullptr);
        EXPECT_FALSE(screen->ui.m_rewardMultiplyText->gameObject().ActiveSelf());
        ASSERT_TRUE(harness.StepUntil([screen] { return !screen->isAnimationPlaying; }, 3000));
        EXPECT_FALSE(screen->ui.m_rewardMultiplyText->gameObject().ActiveSelf()) << "not before the claim";
        FakeAdClient ads;
        ads.videoReady = true;
        screen->doubleCoins();
        ASSERT_TRUE(harness.StepUntil([screen] { return screen->ui.claimedPanel->ActiveSelf(); }, 600));
        harness.Step(2);
        EXPECT_TRUE(screen->ui.m_rewardMultiplyText->gameObject().ActiveInHierarchy());
        EXPECT_EQ(screen->ui.m_rewardMultiplyText->text, TextLocalization::Get(c.key));
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_SCORE_SCENE);
        harness.Step(2);
    }
}

// A special-event level's title is the one of its theme and of its model's pose.
TEST_F(ResultsFixture, ASpecialEventResultTitleTakesTheEventsThemeAndPose) {
    struct Case {
        const char* model;
        float score;
        const char* key;
    };
    for (const Case c : {Case{"fg_a", 9, "holi_fg_resultText_SG7"}, Case{"bms_a", 5, "holi_bms_resultText_SG4"},
                         Case{"brd_b", 2, "holi_brd_resultText_SL4"}}) {
        SCOPED_TRACE(c.model);
        SpecialEventMatch(c.score, 1);
        SpecialEventHandler::instance->LevelsData()->m_specialEventsContest.eventData()[1].model = c.model;
        Load(Strings::SCENE_SCORE_SCENE);
        ASSERT_NE(ScoreHandlerScript::instance, nullptr);
        EXPECT_EQ(ScoreHandlerScript::instance->titleTextKey, c.key);
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_SCORE_SCENE);
        harness.Step(2);
    }
}

// The result screen hands its back press to the shell first and handles it itself only when
// the shell has no dispatcher to take it.
TEST_F(ResultsFixture, TheResultScreenHandlesABackPressItselfOnlyWhenTheShellTakesNone) {
    Submit(GameMode::SinglePlayer, 0, 4);
    Load(Strings::SCENE_SCORE_SCENE);
    ASSERT_TRUE(harness.StepUntil([] { return !ScoreHandlerScript::instance->isAnimationPlaying; }, 3000));
    FakeGameplayShell shell;
    Installed<GameplayShell>::Scoped install(shell);
    shell.backKeyTaken = true;
    ScoreHandlerScript::instance->onBackPressed();
    harness.Step(3);
    EXPECT_EQ(shell.calls, std::vector<std::string>{"DispatchBackKey"});
    EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_SCORE_SCENE);
    shell.backKeyTaken = false;
    ScoreHandlerScript::instance->onBackPressed();
    harness.Step(3);
    EXPECT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_OFFLINE_EVENTS_LISTS);
}

TEST_F(ResultsFixture, BackKeyWaitsForTheRevealThenOpensTheModeList) {
    Submit(GameMode::SinglePlayer, 0, 4);
    Load(Strings::SCENE_SCORE_SCENE);
    harness.PressBack();
    harness.Step(3);
    EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_SCORE_SCENE);
    ASSERT_TRUE(harness.StepUntil([] { return !ScoreHandlerScript::instance->isAnimationPlaying; }, 3000));
    harness.PressBack();
    harness.Step(3);
    EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_OFFLINE_EVENTS_LISTS);
}

}  // namespace

namespace {

// A special-event level keeps its best stars; a replay below the best shows 0 new stars.
TEST_F(ResultsFixture, SpecialEventStarsKeepTheBestAndAPoorerReplayShowsNone) {
    auto& set = QLNGameConstants::SpecialEventSetProgression();
    SpecialEventProgression record;
    record.eventID = 42;
    record.initStars(5);
    set.eventSetsProgression.push_back(record);
    ScoreHandlerScript::currentProgression = [&set] { return set.getEventProgression(42); };
    const std::string key = "42" + std::string(ScoreHandlerScript::kInGameScoreSuffix);
    struct Play {
        float score;
        float wantStars;
        int wantShown;
    };
    for (const Play& p : {Play{7, 7, 7}, Play{5, 7, 0}, Play{9, 9, 9}}) {
        SCOPED_TRACE(p.score);
        Submit(MyGame::GameMode::SpecialEvents, 2, p.score);
        Load(Strings::SCENE_SCORE_SCENE);
        SpecialEventProgression* progression = set.getEventProgression(42);
        ASSERT_NE(progression, nullptr);
        EXPECT_FLOAT_EQ(progression->currentStars.at(2), p.wantStars);
        EXPECT_EQ(engine::Prefs::GetInt(key, -1), p.wantShown);
        EXPECT_EQ(progression->lastLevelPlayed, 3);
    }
    EXPECT_EQ(set.getEventProgression(42)->totalLevelPlayed, 3);
    ScoreHandlerScript::currentProgression = nullptr;
}

}  // namespace
