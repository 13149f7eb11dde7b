// What a player sees of the opponent search, the compare screen and the result screen in
// English, Arabic, Hindi and Thai, compared with the reference pictures beside this file.
// Each opens its scene as `--scene NAME` does, on the sample submitted look of the level
// the profile plays next. LOOKDUEL_WRITE_REFERENCES=1 writes the pictures afresh.
#include "ResultsFixture.h"

#include <filesystem>

#include "engine/HarnessDraw.h"
#include "engine/Paths.h"
#include "engine/ui/Image.h"
#include "events/OEventsListsManager.h"
#include "scoring/ResultScenes.h"
#include "services/RateUsPopup.h"
#include "support/FakeAdClient.h"
#include "support/ReferencePicture.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kChannelTolerance = 40;
constexpr long kMaxDifferingPixels = 2500;

class ResultScreenshots : public ResultsFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(GetParam()));
        TextLocalization::SelectLanguage(GetParam());
        // The compare screen names the opponent the last search found: none here, so the
        // sample opponent, whatever ran before in this process.
        QLN::GameManager::Instance().opponentName.clear();
    }
    void Check(const std::string& name) {
        const engine::PixelImage got = m_draw.CaptureFrame();
        const auto file =
            std::filesystem::path(__FILE__).parent_path() / "reference" / (name + "_" + GetParam() + ".png");
        testing_support::ExpectMatchesReferenceAndTexts(got, file, kChannelTolerance, kMaxDifferingPixels);
    }
    engine::HarnessDraw m_draw{harness, kWidth, kHeight};
};

TEST_P(ResultScreenshots, OpponentSearchSettled) {
    LevelLoader::LoadLevelAdditive(Strings::SCENE_OPPONENT_SEARCH, "");
    harness.StepSeconds(3.0f);
    Check("opponent_search");
}

// Before the level's header picture is in, its place says that the event is loading.
TEST_P(ResultScreenshots, OpponentSearchWhileTheHeaderLoads) {
    ResultSample::SetUpIfNothingSubmitted(true);
    OEventsListsManager::mainEventHeaderSprite = nullptr;
    LevelLoader::LoadLevelAdditive(Strings::SCENE_OPPONENT_SEARCH, "");
    harness.StepSeconds(3.0f);
    ASSERT_NE(SearchOpponent::Instance, nullptr);
    EXPECT_TRUE(SearchOpponent::Instance->ui.loadingHeaderText->ActiveInHierarchy());
    EXPECT_FALSE(SearchOpponent::Instance->ui.eventHeader->gameObject().ActiveSelf());
    Check("opponent_search_header_loading");
}

TEST_P(ResultScreenshots, CompareScreenRevealed) {
    Load(Strings::SCENE_COMPARE_SCREEN);
    harness.StepSeconds(6.0f);
    Check("compare_screen");
}

// A special-event level against the bot: the event's model and looks on its festive stage.
TEST_P(ResultScreenshots, SpecialEventCompareScreenRevealed) {
    SpecialEventMatch(8, 6);
    QLNGameConstants::CurrentModelName = "brd_b";  // as the styling screen left it for the level
    Load(Strings::SCENE_COMPARE_SCREEN);
    harness.StepSeconds(6.0f);
    Check("compare_screen_special_event");
}

TEST_P(ResultScreenshots, CompareExitQuestion) {
    Load(Strings::SCENE_COMPARE_SCREEN);
    harness.StepSeconds(1.0f);
    ASSERT_TRUE(harness.Tap("CompareScreen/Canvas/Names/Exit"));
    harness.Step(2);
    Check("compare_exit");
}

TEST_P(ResultScreenshots, ResultScreenAfterTheReveal) {
    Load(Strings::SCENE_SCORE_SCENE);
    ASSERT_TRUE(harness.StepUntil([] { return !ScoreHandlerScript::instance->isAnimationPlaying; }, 3000));
    harness.Step(5);
    Check("result_screen");
}

// Five seconds in, the stars counted: the look stands on the stage under the score card while
// the title fades in; nine seconds in, the look has stepped into the card and the rewards
// have come.
TEST_P(ResultScreenshots, ResultScreenDuringTheReveal) {
    Load(Strings::SCENE_SCORE_SCENE);
    harness.StepSeconds(5.0f);
    Check("result_reveal_5s");
    harness.StepSeconds(4.0f);
    Check("result_reveal_9s");
}

// The claimed 3x offer says the reward was tripled.
TEST_P(ResultScreenshots, ResultScreenAfterATripledClaim) {
    QLNGameConstants::doubleSeq = {3};
    QLNGameConstants::RewardDoubleSequenceCount = 0;
    Load(Strings::SCENE_SCORE_SCENE);
    auto* screen = ScoreHandlerScript::instance;
    ASSERT_TRUE(harness.StepUntil([screen] { return !screen->isAnimationPlaying; }, 3000));
    FakeAdClient ads;
    ads.videoReady = true;
    screen->doubleCoins();
    ASSERT_TRUE(harness.StepUntil([screen] { return screen->ui.claimedPanel->ActiveSelf(); }, 600));
    harness.StepSeconds(2.0f);
    Check("result_reward_tripled");
}

// With no space for saves, the line under the payout.
TEST_P(ResultScreenshots, ResultScreenWithoutSpace) {
    engine::SetFreeDiskMBForTests(10);
    Load(Strings::SCENE_SCORE_SCENE);
    ASSERT_TRUE(harness.StepUntil([] { return !ScoreHandlerScript::instance->isAnimationPlaying; }, 3000));
    harness.Step(5);
    Check("result_no_space");
    engine::SetFreeDiskMBForTests(std::nullopt);
}

TEST_P(ResultScreenshots, ResultScreenRateUsPrompt) {
    QLNGameConstants::LevelsPlayed(3);  // the third finished level asks for a rating
    Load(Strings::SCENE_SCORE_SCENE);
    ASSERT_TRUE(harness.StepUntil([] { return !ScoreHandlerScript::instance->isAnimationPlaying; }, 3000));
    harness.Step(5);
    Check("result_rateus");
}

TEST_P(ResultScreenshots, ResultScreenStoreRateUsPopup) {
    Load(Strings::SCENE_SCORE_SCENE);
    ASSERT_TRUE(harness.StepUntil([] { return !ScoreHandlerScript::instance->isAnimationPlaying; }, 3000));
    ScoreHandlerScript::instance->ui.appRater->SetActive(true);
    harness.Step(5);
    Check("result_store_rateus");
}

TEST_P(ResultScreenshots, OpponentSearchRateUsPrompt) {
    QLNGameConstants::LevelsPlayed(3);  // the third finished level asks for a rating here too
    LevelLoader::LoadLevelAdditive(Strings::SCENE_OPPONENT_SEARCH, "");
    harness.StepSeconds(3.0f);
    ASSERT_TRUE(SearchOpponent::Instance && SearchOpponent::Instance->RateUsPanelShowing());
    Check("opponent_search_rateus");
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultScreenshots, testing::Values("English", "Arabic", "Hindi", "Thai"));

}  // namespace
