// Submitting a look: one submission per tap, unpaid items off the look before it is
// scored and drawn, the counters and scene of each mode, the bot never tying, and the
// look picture (800 x 1420 RGB) replacing only the same event's older picture.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "StylingFixture.h"
#include "core/NetworkStatus.h"
#include "core/EventInfoFile.h"
#include "core/GameDatas.h"
#include "engine/Files.h"
#include "core/SpecialEventProgression.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "ui/LevelLoader.h"
#include "styling/LookPicture.h"
#include "styling/PreviewSubmission.h"
#include "core/DataObjectHolder.h"
#include "services/GooglePlus.h"
#include "support/GameServicesStandIn.h"

namespace fs = std::filesystem;
using MyGame::Category;
using MyGame::GameMode;

namespace {

// A plain picture of the requested size (the test's stand-in for the look camera).
engine::PixelImage Plain(int w, int h) { return engine::PixelImage(w, h, 0x3366CCFF); }

// ASSERT_TRUE returns from this helper alone, so a failed write marks the test failed but the
// caller runs on. The three bytes "old" are not a PNG, so a later decode also shows that the file
// was rewritten.
void Touch(const fs::path& p) { ASSERT_TRUE(engine::WriteFileAtomic(p, "old")); }

// The 2.5 row is the one that tells the rounding rules apart: half-to-even gives 2, where rounding
// halves away from zero would give 3. The 3.5 row gives 4 under both rules.
TEST(LookPictureNames, TheScoreIsRoundedHalfToEven) {
    const struct {
        int event;
        float score;
        const char* name;
    } cases[] = {{12, 7.6f, "ZELM_12_8_SC.png.bytes"},
                 {1, 2.5f, "ZELM_1_2_SC.png.bytes"},
                 {1, 3.5f, "ZELM_1_4_SC.png.bytes"},
                 {7, 0.0f, "ZELM_7_0_SC.png.bytes"}};
    for (const auto& c : cases) EXPECT_EQ(LookPicture::FileName(c.event, c.score), c.name);
}

// The component under test reaches its surroundings through its context, and the fixture fills
// that context with lambdas which record what was taken off and what the look wore at the moment
// it was scored. Tests change gameMode, the scores or the network override before tapping, then
// advance the harness clock.
class SubmissionTest : public StylingFixture {
protected:
    void SetUp() override {
        StylingFixture::SetUp();
        datas = std::make_unique<GameDatas>();
        // The instance is a plain pointer to an object this fixture owns, so TearDown has to clear
        // it before the unique_ptr member is destroyed.
        GameDatas::instance = datas.get();
        datas->gameMode = GameMode::SinglePlayer;
        QLNPlayerState::SelectedEventID = 3;
        // Empty builders give the scenes a submission may open something to load. The tests then
        // check scene names through LevelLoader and never need the real screens.
        for (const char* scene : {"ScoreScene", "CompareScreen", "NoInternet", "Ingame"})
            engine::SceneManager::Register(scene, [](engine::Scene&) {});
        engine::SceneManager::Register("Preview", [this](engine::Scene& s) {
            // Kept across the scene the submission loads, so the test can read it afterwards.
            auto& go = s.CreateObject("Preview");
            engine::GameObject::DontDestroyOnLoad(&go);
            submission = &go.AddComponent<PreviewSubmission>();
        });
        // The submission pointer is null until the Preview builder has run. The two steps let that
        // happen, and the context lines below depend on it.
        engine::SceneManager::LoadScene("Preview");
        harness.Step(2);
        look.setBackToDefault();
        look.SetCatValue(Category::Dress, 2);  // tried on, never paid
        look.SetCatValue(Category::Shoes, 1);  // owned
        // The context holds the address of the fixture's look, so items taken off during a
        // submission disappear from this same object. That is how tests can read the result from
        // look afterwards.
        submission->context.look = &look;
        submission->context.levelCategories = {Category::Dress, Category::Shoes, Category::Hair};
        submission->context.drawLook = Plain;
        submission->context.TakeOffModel = [this](Category c) { takenOff.push_back(c); };
        // The dress is noted at the moment of scoring, not at the end of the test. That proves the
        // order: had the unpaid dress come off after scoring, the list would hold 2 instead of -1.
        submission->context.CalculateScore_V2 = [this](bool bot) {
            scoredDress.push_back(bot ? opponent.Dress : look.Dress);
            return bot ? botScore : playerScore;
        };
        // CurrentScene is static and would otherwise still hold the scene of an earlier test,
        // which could satisfy a scene check by itself.
        LevelLoader::CurrentScene.clear();
        NetworkStatus::SetOverrideForTests(2);
    }
    void TearDown() override {
        // An empty optional removes the override, so the value a test forced does not carry over
        // into later tests.
        NetworkStatus::SetOverrideForTests(std::nullopt);
        GameDatas::instance = nullptr;
        StylingFixture::TearDown();
    }

    engine::Harness harness;
    std::unique_ptr<GameDatas> datas;
    // Not owned here: the component belongs to the game object made by the Preview builder.
    PreviewSubmission* submission = nullptr;
    EventInfo look, opponent;
    std::vector<Category> takenOff;
    std::vector<int> scoredDress;
    float playerScore = 7.6f, botScore = 3.0f;
};

// The three taps cover three states: idle, waiting and finished. A finished submission keeps
// refusing taps until ResetSubmission is called, which the bot test does before each of its
// rounds.
TEST_F(SubmissionTest, ADoubleTapSubmitsOnceWithoutTheUnpaidItemAndOpensTheResult) {
    EXPECT_TRUE(submission->SendToClient());
    harness.Step(5);
    EXPECT_FALSE(submission->SendToClient());  // a second tap inside the wait
    harness.StepSeconds(1.0f);
    EXPECT_FALSE(submission->SendToClient());  // and after it
    // A further second passes before counting, so a submission wrongly started by one of the
    // refused taps would have time to run and raise the count above one.
    harness.StepSeconds(1.0f);

    EXPECT_EQ(submission->Submissions(), 1);
    // The single entry also shows that no bot is scored in single player mode. The value -1 is
    // what a category holds when nothing is worn.
    EXPECT_EQ(scoredDress, std::vector<int>{-1});  // scored without the unpaid dress
    EXPECT_EQ(takenOff, std::vector<Category>{Category::Dress});
    EXPECT_EQ(look.Shoes, 1);
    // The id is built from the look after the unpaid dress has gone, so just the shoes with value
    // 1 remain.
    EXPECT_EQ(QLNGameConstants::outfitID, "SHOE_001");
    EXPECT_EQ(LevelLoader::CurrentScene, "ScoreScene");
    EXPECT_EQ(LevelLoader::PreviousScene, "MainMenu");
    EXPECT_FLOAT_EQ(datas->myCurrentScore, 7.6f);
    EXPECT_EQ(QLNGameConstants::LevelsPlayed(), 1);
    EXPECT_EQ(QLNGameConstants::SubmitImageCounter(), 1);
    const EventInfo& record = EventInfoFile::GetEventInfo(EventCategory::StyleDiary, 3);
    EXPECT_TRUE(record.isCracked);
    EXPECT_FLOAT_EQ(record.score, 7.6f);
    EXPECT_EQ(record.Dress, -1);
    EXPECT_TRUE(fs::exists(LookPicture::Folder(GameMode::SinglePlayer) / "ZELM_3_8_SC.png.bytes"));
}

// The upload step is called directly, without the tap and its wait. The level is already complete
// with 9.0, so this play's 7.6 must neither raise the count from 4 to 5 nor lower the stored
// score.
TEST_F(SubmissionTest, ReplayingACompletedLevelKeepsTheCountAndTheBetterScore) {
    EventInfo& record = EventInfoFile::GetEventInfo(EventCategory::StyleDiary, 3);
    record.levelComplete(9.0f);
    QLNGameConstants::LevelsPlayed(4);
    submission->uploadPicOnOfflineServer();
    EXPECT_EQ(QLNGameConstants::LevelsPlayed(), 4);
    EXPECT_FLOAT_EQ(EventInfoFile::GetEventInfo(EventCategory::StyleDiary, 3).score, 9.0f);
    // The picture is still saved, named by this play's score.
    EXPECT_TRUE(fs::exists(LookPicture::Folder(GameMode::SinglePlayer) / "ZELM_3_8_SC.png.bytes"));
}

// Scores are capped at 10 before the tie is broken. Take 12 against 11: both become 10, and then
// the bot drops to 9. Breaking ties first would see no tie and leave 10 against 10. The bot may
// still win, as 5 against 8 shows.
TEST_F(SubmissionTest, AgainstABotBothLooksAreScoredWithoutATieAndTheCompareScreenOpens) {
    datas->gameMode = GameMode::Multiplayer;
    datas->MultiPlayerEventID = 5;
    QLNPlayerState::SelectedEventID = 5;
    opponent.setBackToDefault();
    opponent.SetCatValue(Category::Dress, 3);
    const struct {
        float player, bot, wantPlayer, wantBot;
    } cases[] = {{10, 10, 10, 9}, {7, 7, 7, 6}, {12, 11, 10, 9}, {5, 8, 5, 8}, {9, 12, 9, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.player) + " vs " + std::to_string(c.bot));
        playerScore = c.player;
        botScore = c.bot;
        // The same component plays all five rounds, and without the reset the finished first round
        // would make the next tap return false.
        submission->ResetSubmission();
        ASSERT_TRUE(submission->SendToClient());
        harness.StepSeconds(1.0f);
        EXPECT_FLOAT_EQ(datas->myCurrentScore, c.wantPlayer);
        EXPECT_FLOAT_EQ(datas->botScore, c.wantBot);
        EXPECT_EQ(LevelLoader::CurrentScene, "CompareScreen");
        EXPECT_EQ(LevelLoader::PreviousScene, "Ingame");
        // Only the first completion of the level counts it.
        EXPECT_EQ(QLNGameConstants::MultiPlayerLevelsPlayed(), 1);
        harness.Step(2);
    }
    // The last scoring call was the bot's, so the player is scored first. The value 3 comes from
    // opponent, while the player's own look has lost its dress by then.
    EXPECT_EQ(scoredDress.back(), 3);  // the bot's own look was scored
    const EventInfo& record = EventInfoFile::GetEventInfo(EventCategory::OnlineContest, 5);
    EXPECT_TRUE(record.isCracked);
    // The record keeps the best score over the rounds, 10, although the last round scored 9. The
    // picture checked below carries that last score, since its name follows the latest play.
    EXPECT_FLOAT_EQ(record.score, 10.0f);
    EXPECT_TRUE(fs::exists(LookPicture::Folder(GameMode::Multiplayer) / "ZELM_5_9_SC.png.bytes"));
}

// The tap is accepted even though there is no network; the stop comes later, during the wait.
// IsSubmitting must fall back to false there, because the second tap is made without
// ResetSubmission and has to be accepted once the network returns.
TEST_F(SubmissionTest, WithoutANetworkTheOpponentLevelStaysOnThePreview) {
    datas->gameMode = GameMode::Multiplayer;
    NetworkStatus::SetOverrideForTests(0);
    ASSERT_TRUE(submission->SendToClient());
    harness.StepSeconds(1.0f);
    EXPECT_EQ(submission->Submissions(), 0);
    EXPECT_FALSE(submission->IsSubmitting);
    EXPECT_FALSE(submission->isGamePlayActive);
    EXPECT_EQ(QLNGameConstants::MultiPlayerLevelsPlayed(), 0);
    NetworkStatus::SetOverrideForTests(2);
    EXPECT_TRUE(submission->SendToClient());
    harness.StepSeconds(1.0f);
    EXPECT_EQ(submission->Submissions(), 1);
}

// The event number must match as a whole: events 10 and 19 begin with the same digit as event 1
// and keep their pictures. The notes file shares the ZELM_1_ prefix but is no picture, so it stays
// too. The older picture in the subfolder does go, which means the search covers subfolders.
TEST_F(SubmissionTest, TheLookPictureReplacesOnlyThatEventsOlderPicture) {
    const fs::path folder = LookPicture::Folder(GameMode::SinglePlayer);
    fs::create_directories(folder / "older");
    for (const char* name : {"ZELM_1_5_SC.png.bytes", "ZELM_1_8_SC.png.bytes", "ZELM_10_3_SC.png.bytes",
                             "ZELM_19_8_SC.png.bytes", "older/ZELM_1_2_SC.png.bytes", "ZELM_1_notes.txt"})
        Touch(folder / name);

    const auto path = LookPicture::Save(GameMode::SinglePlayer, 1, 7.6f, Plain);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, folder / "ZELM_1_8_SC.png.bytes");  // the equal score's name, written afresh
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) left.push_back(fs::relative(e.path(), folder).string());
    // Directory iteration has no fixed order, hence the sort. In the expected list ZELM_10 comes
    // before ZELM_1_ because the character 0 sorts before the underscore.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"ZELM_10_3_SC.png.bytes", "ZELM_19_8_SC.png.bytes",
                                              "ZELM_1_8_SC.png.bytes", "ZELM_1_notes.txt"}));

    const auto bytes = engine::ReadFileBytes(*path);
    ASSERT_TRUE(bytes);
    ASSERT_GT(bytes->size(), 26u);
    // Offset 25 follows from the PNG layout: 8 signature bytes, 4 for the chunk length, 4 for its
    // type, 4 each for width and height, and 1 for the bit depth. The size check above keeps this
    // index in range.
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[25]), 2u);  // PNG colour type 2: RGB, no alpha
    const auto image = engine::DecodePng(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 800);
    EXPECT_EQ(image->height, 1420);
    const auto* px = image->At(400, 700);
    // Plain fills with 0x3366CCFF, whose bytes from the top are red, green, blue and alpha. The
    // first three must survive the encoding unchanged, while alpha is dropped.
    EXPECT_EQ(px[0], 0x33);
    EXPECT_EQ(px[1], 0x66);
    EXPECT_EQ(px[2], 0xCC);
}

// Save must check the new picture before it removes the old one. An empty image is refused, and so
// is 400 x 710: it has the right proportions at half the size, but is not scaled up. Neither
// attempt may leave a file for score 7.
TEST_F(SubmissionTest, APictureThatCannotBeDrawnKeepsTheOldOne) {
    const fs::path folder = LookPicture::Folder(GameMode::SinglePlayer);
    fs::create_directories(folder);
    Touch(folder / "ZELM_1_5_SC.png.bytes");
    EXPECT_FALSE(LookPicture::Save(GameMode::SinglePlayer, 1, 7.0f, [](int, int) { return engine::PixelImage(); }));
    EXPECT_FALSE(LookPicture::Save(GameMode::SinglePlayer, 1, 7.0f, [](int, int) { return Plain(400, 710); }));
    EXPECT_TRUE(fs::exists(folder / "ZELM_1_5_SC.png.bytes"));
    EXPECT_FALSE(fs::exists(folder / "ZELM_1_7_SC.png.bytes"));
}

}  // namespace

namespace {

TEST_F(SubmissionTest, TheCameraSavesToThePicturesFolderAndSharingToItsShareFolderWithTheText) {
    testing_support::TempDir pictures;
    // The variable belongs to the whole process, so it is removed again once both calls that read
    // it have returned.
    setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
    const std::string saved = submission->onclickCameraBtn();
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(fs::path(saved).parent_path().parent_path(), pictures.Path());
    EXPECT_EQ(QLNGameConstants::SaveImageCounter(), 1);
    const std::string shared = submission->ShareScreenShotClicked();
    unsetenv("XDG_PICTURES_DIR");
    ASSERT_FALSE(shared.empty());
    EXPECT_EQ(fs::path(shared).parent_path(), pictures.Path() / "LookDuel");
    // The share text sits beside the picture under the same base name, differing in the extension
    // alone. The replacement works on a temporary path, so shared still names the picture for the
    // loop below.
    EXPECT_TRUE(fs::exists(fs::path(shared).replace_extension(".txt")));
    for (const auto& file : {saved, shared}) {
        const auto image = engine::LoadPng(file);
        ASSERT_TRUE(image) << file;
        EXPECT_EQ(image->width, 800);
        EXPECT_EQ(image->height, 1420);
    }
}

}  // namespace

namespace {

// The rows build on one another. The first completes event 21; the second finds it already
// complete and leaves the count at 1. Event 22 is new and would count, but the progression already
// stands at the maximum, so it stays there while the event is still marked complete.
TEST_F(SubmissionTest, SpecialEventLevelsCountOnceAndStopAtTheEventsLastLevel) {
    datas->gameMode = GameMode::SpecialEvents;
    SpecialEventProgression progression;
    submission->context.CurrentEventProgression = [&] { return &progression; };
    const int max = QLNGameConstants::GetMaxLevel(GameMode::SpecialEvents);
    const struct {
        int eventId, playedBefore, playedAfter;
    } cases[] = {{21, 0, 1}, {21, 1, 1} /* replay */, {22, max, max} /* already at the end */};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.eventId) + " from " + std::to_string(c.playedBefore));
        QLNPlayerState::SelectedEventID = c.eventId;
        progression.levelsPlayed = c.playedBefore;
        submission->uploadPicOnOfflineServer();
        EXPECT_EQ(progression.levelsPlayed, c.playedAfter);
        EXPECT_TRUE(EventInfoFile::GetEventInfo(EventCategory::SpecialEvents, c.eventId).isCracked);
        EXPECT_EQ(LevelLoader::CurrentScene, "ScoreScene");
    }
    EXPECT_TRUE(fs::exists(LookPicture::Folder(GameMode::SpecialEvents) / "ZELM_22_8_SC.png.bytes"));
}

// The id list leaves out both -1 (nothing worn) and 0, and pads numbers to three digits, so 12
// becomes 012. The outfit string keeps every level category with its raw value. Both follow the
// level's order: bag comes before shoes although it was set last.
TEST(OutfitStrings, IdsListWornCategoriesAndTheOutfitEveryCategory) {
    EventInfo look;
    look.setBackToDefault();
    look.SetCatValue(Category::Dress, 12);
    look.SetCatValue(Category::Shoes, 3);
    look.SetCatValue(Category::Bag, 0);
    const std::vector<Category> level{Category::Dress, Category::Bag, Category::Shoes, Category::Top};
    EXPECT_EQ(PreviewSubmission::GetOutFitIds(look, level), "DRES_012,SHOE_003");
    EXPECT_EQ(PreviewSubmission::GetOutFit(look, level), "dress_12,bag_0,shoes_3,top_-1");
}

}  // namespace

namespace {

// The album achievements: a work or wedding theme collects (theme, event name) pairs once
// each; the tenth pair unlocks its achievement while signed in.
class AlbumAchievementTest : public SubmissionTest {
protected:
    void SetUp() override {
        SubmissionTest::SetUp();
        Reset();
    }
    // Called from SetUp and again before each table row, because the reported list, the unlocked
    // flags and both albums are shared state that one row would otherwise pass on to the next.
    static void Reset() {
        GooglePlus::reportedAchievements.clear();
        testing_support::SetGameServiceSignedIn(true);
        QLNGameConstants::AchievementWorkGlobal(false);
        QLNGameConstants::AchievementWeddingTen(false);
        state().WorkGlobalAchievemntList.clear();
        state().WeddingTenAchievemntList.clear();
    }
    void TearDown() override {
        testing_support::SetGameServiceSignedIn(false);
        GooglePlus::reportedAchievements.clear();
        SubmissionTest::TearDown();
    }
    // Returns a reference to the live player state, so filling or clearing a list through it
    // changes what the submission code sees.
    static PlayerStateScriptObj& state() { return QLNPlayerState::Behaviour().PlayerStateScriptObj; }
    // Nine different events of the theme already collected.
    static void NinePlayed(std::vector<EventAchievement>& album, const std::string& theme) {
        // The names run from Event 0 to Event 8. A test playing "Event 3" therefore repeats a
        // stored pair, while a name outside this range makes the tenth.
        for (int i = 0; i < 9; ++i) album.push_back({theme, "Event " + std::to_string(i)});
    }
};

// Collecting and unlocking are separate steps. Signed out, the album still grows to 10 but nothing
// is reported and the flag stays false. Work events count against a bot, wedding events do not.
// The lower-case row shows that the theme matches regardless of that difference in letter case.
TEST_F(AlbumAchievementTest, TheTenthDifferentEventOfAThemeUnlocksItsAlbumWhileSignedIn) {
    const std::string work = QLNGameConstants::PMK_WORKGLOBAL_10, wedding = QLNGameConstants::PMK_WEDDING_10_ALBUM;
    const struct {
        const char* what;
        const char* theme;
        const char* eventName;
        GameMode mode;
        bool signedIn;
        bool weddingAlreadyUnlocked;
        size_t workAfter, weddingAfter;
        std::vector<std::string> reported;
    } cases[] = {
        {"a tenth work event", "WorkGlobal", "Board meeting", GameMode::SinglePlayer, true, false, 10, 9, {work}},
        {"a work event played again", "WorkGlobal", "Event 3", GameMode::SinglePlayer, true, false, 9, 9, {}},
        {"not signed in", "WorkGlobal", "Board meeting", GameMode::SinglePlayer, false, false, 10, 9, {}},
        {"a work event against a bot",
         "workglobal",
         "Board meeting",
         GameMode::Multiplayer,
         true,
         false,
         10,
         9,
         {work}},
        {"a tenth wedding", "Wedding", "Beach vows", GameMode::SinglePlayer, true, false, 9, 10, {wedding}},
        {"a wedding against a bot", "Wedding", "Beach vows", GameMode::Multiplayer, true, false, 9, 9, {}},
        {"the wedding album already unlocked", "Wedding", "Beach vows", GameMode::SinglePlayer, true, true, 9, 10, {}},
        {"another theme", "Party", "Beach vows", GameMode::SinglePlayer, true, false, 9, 9, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        NinePlayed(state().WorkGlobalAchievemntList,
                   c.theme == std::string("workglobal") ? "workglobal" : "WorkGlobal");
        NinePlayed(state().WeddingTenAchievemntList, "Wedding");
        datas->gameMode = c.mode;
        testing_support::SetGameServiceSignedIn(c.signedIn);
        // This must follow Reset, which sets the flag to false. The game mode is likewise set
        // beforehand, since the call below receives just the theme and the event name.
        QLNGameConstants::AchievementWeddingTen(c.weddingAlreadyUnlocked);
        PreviewSubmission::EvaluateAlbumAchievements(c.theme, c.eventName);
        EXPECT_EQ(state().WorkGlobalAchievemntList.size(), c.workAfter);
        EXPECT_EQ(state().WeddingTenAchievemntList.size(), c.weddingAfter);
        EXPECT_EQ(GooglePlus::reportedAchievements, c.reported);
        EXPECT_EQ(QLNGameConstants::AchievementWorkGlobal(), c.reported == std::vector<std::string>{work});
        // The flag can be true for two reasons: it was set before the call, or this call reported
        // the achievement. In the first case the album still grows, but nothing is reported a
        // second time.
        EXPECT_EQ(QLNGameConstants::AchievementWeddingTen(),
                  c.weddingAlreadyUnlocked || c.reported == std::vector<std::string>{wedding});
    }
}

TEST_F(AlbumAchievementTest, EverySubmissionCollectsItsEventEvenWhenABotLevelHasNoNetwork) {
    datas->eventName = "Office party";
    submission->context.theme = "WorkGlobal";
    ASSERT_TRUE(submission->SendToClient());
    harness.StepSeconds(1.0f);
    ASSERT_EQ(submission->Submissions(), 1);
    EXPECT_EQ(state().WorkGlobalAchievemntList, (std::vector<EventAchievement>{{"WorkGlobal", "Office party"}}));

    // A bot level without network stops before scoring, and the event is still collected.
    datas->gameMode = GameMode::Multiplayer;
    submission->context.isMultiPlayerGameplay = [] { return true; };
    NetworkStatus::SetOverrideForTests(0);
    datas->eventName = "Client lunch";
    ASSERT_TRUE(submission->ResetSubmission());  // the same component plays the next level here
    ASSERT_TRUE(submission->SendToClient());
    harness.StepSeconds(1.0f);
    // The count is still 1, which shows two things: ResetSubmission does not clear it, and the bot
    // level ended before it was counted.
    EXPECT_EQ(submission->Submissions(), 1);
    EXPECT_EQ(state().WorkGlobalAchievemntList.size(), 2u);
    EXPECT_EQ(state().WorkGlobalAchievemntList.back().EventName, "Client lunch");
}

}  // namespace
