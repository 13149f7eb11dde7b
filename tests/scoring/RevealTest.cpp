// The result screen's reveal, frame by frame on the fixed clock: the stars one by one, the
// rewards flying into the header, the offer filling in, the buttons turning in, and what the
// star display beside it does. The payout itself is credited when the screen opens (the
// payout tests); here only the picture of it is checked.
#include "ResultsFixture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "economy/CurrencyTransactionAnim.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "scoring/EndScreenStarAnimation.h"
#include "styling/CharacterModel.h"
#include "support/ReadableInEveryLanguage.h"
#include "ui/TextLocalization.h"

namespace {

using MyGame::GameMode;
constexpr float kFrame = 1.0f / 60.0f;

int Number(const engine::Label* label) { return label ? std::stoi(label->text) : -1; }

int StarsShown(const ScoreHandlerScript& s) {
    int n = 0;
    for (engine::Image* star : s.ui.stars) n += star && star->IsEnabled() && star->gameObject().ActiveInHierarchy();
    return n;
}

// Icons of a fly that are in the air.
int InFlight(const CurrencyTransactionAnim* fly) {
    int n = 0;
    if (fly)
        for (engine::GameObject* icon : fly->gameObject().Children()) n += icon->ActiveSelf();
    return n;
}

float Height(const engine::Component* c) { return c ? c->gameObject().Rect().localScale.y : -1; }

// When each step of the reveal was first seen, in seconds from the screen's first frame.
struct Timeline {
    std::vector<float> stars;  // the k-th star shown
    std::optional<float> rewards, headerMoves, headerSettled, panelRested, offerFilled, claimGrown, pulsing, inputBack,
        nextTurned, promo, end;
    bool headerBetween = false;  // the header showed a number between before and after
    bool iconsFlew = false;
    bool bonusShown = false;
    float captionStartX = 0;
};

class ResultReveal : public ResultsFixture {
protected:
    // Opens the result screen on the submitted level and records its reveal to the end.
    Timeline Reveal() {
        EXPECT_NE(Open(), nullptr);
        Timeline t;
        if (!screen) return t;
        const int coinsAfter = QLNPlayerState::CoinBalance();  // credited as the screen opened
        const auto& w = screen->ui;
        const int coinsBefore = coinsAfter - screen->Amounts().TotalCoins();
        EXPECT_FALSE(w.eventSystem->interactable) << "taps are blocked from the first frame";
        EXPECT_EQ(Number(w.headerCoins), coinsBefore) << "the header starts at the balance before the level";
        t.captionStartX = w.rewardCaption->gameObject().Rect().anchoredPosition.x;
        const float restY = screen->m_firstPanelYPos;
        EXPECT_LT(w.firstPanel->Rect().anchoredPosition.y, restY) << "the rewards start below their rest";
        for (engine::Button* b : {w.feedbackButton, w.homeButton, w.levelSelectButton, w.replayButton, w.nextButton})
            EXPECT_NEAR(Height(b), 0, 1e-4) << "the buttons start edge-on";
        float now = 2 * kFrame;  // Load stepped two frames
        auto mark = [&now](std::optional<float>& at, bool seen) {
            if (seen && !at) at = now;
        };
        for (int frame = 0; frame < 60 * 40 && screen->isAnimationPlaying; ++frame) {
            harness.Step(1);
            now += kFrame;
            while (static_cast<int>(t.stars.size()) < StarsShown(*screen)) t.stars.push_back(now);
            mark(t.rewards, w.rewardsPanel->ActiveSelf());
            const int header = Number(w.headerCoins);
            mark(t.headerMoves, header != coinsBefore);
            mark(t.headerSettled, header == coinsAfter);
            t.headerBetween |= header > coinsBefore && header < coinsAfter;
            t.iconsFlew |= InFlight(w.coinFly) > 0;
            t.bonusShown |= w.bonusPanel->ActiveSelf();
            mark(t.panelRested, t.headerSettled && w.firstPanel->Rect().anchoredPosition.y >= restY - 2);
            mark(t.offerFilled, w.multiplyFill->fillAmount >= 1);
            mark(t.claimGrown, w.claimButton->gameObject().Rect().localScale.x >= 1 || screen->IsPulsing());
            mark(t.pulsing, screen->IsPulsing());
            mark(t.inputBack, w.eventSystem->interactable);
            mark(t.nextTurned, Height(w.nextButton) >= 1 - 1e-4);
            mark(t.promo, w.promoPanel->ActiveSelf());
        }
        t.end = now;
        EXPECT_FALSE(screen->isAnimationPlaying) << "the reveal did not end in 40 s";
        return t;
    }
    // Opens the result screen on the submitted level, without following its reveal.
    ScoreHandlerScript* Open() {
        Load(Strings::SCENE_SCORE_SCENE);
        return screen = ScoreHandlerScript::instance;
    }
    ScoreHandlerScript* screen = nullptr;
};

// Within two frames of the wanted gap.
void ExpectGap(std::optional<float> from, std::optional<float> to, float seconds, const char* what) {
    ASSERT_TRUE(from && to) << what;
    EXPECT_NEAR(*to - *from, seconds, 2.5f * kFrame) << what;
}

TEST_F(ResultReveal, EachStepFollowsThePreviousOneAndTheRewardsFlyIntoTheHeader) {
    Submit(GameMode::SinglePlayer, 0, 9);  // rounded 9: nine stars and one diamond
    const Timeline t = Reveal();
    ASSERT_NE(screen, nullptr);
    const auto& w = screen->ui;
    // Nine stars, half a second apart, after the score panel's quarter-second fade.
    ASSERT_EQ(t.stars.size(), 9u);
    EXPECT_NEAR(t.stars[0], 0.25f, 3 * kFrame);
    for (size_t i = 1; i < t.stars.size(); ++i) EXPECT_NEAR(t.stars[i] - t.stars[i - 1], 0.5f, 1.5f * kFrame) << i;
    EXPECT_EQ(w.scoreText->text, "9");
    for (int i = 0; i < ScoreHandlerScript::kStars; ++i) EXPECT_EQ(w.starEffects[i]->ActiveSelf(), i < 9) << i;
    // The title fades in over two seconds after the last star's half second, then the rewards come.
    ExpectGap(t.stars.back(), t.rewards, 2.5f, "title");
    EXPECT_EQ(w.rewardCaption->gameObject().Rect().anchoredPosition.x - t.captionStartX, 900) << "the caption slid in";
    // The header moves a second after the caption arrives, piece by piece, never in one jump.
    ExpectGap(t.rewards, t.headerMoves, 0.15f + 1.0f + 0.5f, "header");
    EXPECT_TRUE(t.iconsFlew);
    EXPECT_TRUE(t.headerBetween);
    ASSERT_TRUE(t.headerSettled);
    EXPECT_EQ(Number(w.headerCoins), QLNPlayerState::CoinBalance());
    EXPECT_EQ(Number(w.headerDiamonds), QLNPlayerState::DiamondBalance());
    EXPECT_EQ(w.coinFly->totalReached, w.coinFly->totalSpawned);
    EXPECT_EQ(w.diamondFly->totalSpawned, 1);
    // The rewards rise, the offer fills in at 1.5 per second, its amounts count, its button grows and pulses.
    ASSERT_TRUE(t.panelRested && t.offerFilled && t.claimGrown && t.pulsing);
    EXPECT_LE(*t.panelRested - *t.headerSettled, 0.15f + 2 * kFrame);
    ExpectGap(t.panelRested, t.offerFilled, 1 / 1.5f, "offer fill");
    ExpectGap(t.offerFilled, t.claimGrown, 0.2f + 1.0f + 0.25f, "offer amounts and button");
    EXPECT_EQ(Number(w.multipliedCoinText), screen->Amounts().TotalCoins() * screen->rewardSequenceCount);
    EXPECT_TRUE(w.caption->IsEnabled());
    EXPECT_NEAR(Height(w.caption), 1, 1e-4);
    // Taps come back with the offer; two seconds later the gift box fades in for two seconds, then
    // the buttons turn in, the last one 0.3 s after the first; the promotion fades in last.
    ExpectGap(t.claimGrown, t.inputBack, 0, "input back");
    ExpectGap(t.inputBack, t.nextTurned, 2.0f + 2.0f + 0.3f + 0.25f, "buttons");
    ExpectGap(t.nextTurned, t.promo, 0, "promotion");
    ExpectGap(t.promo, t.end, 2.0f, "promotion fade");
    for (engine::Button* b : {w.feedbackButton, w.homeButton, w.levelSelectButton, w.replayButton, w.nextButton})
        EXPECT_NEAR(Height(b), 1, 1e-4);
    for (engine::Button* b : {w.profileButton, w.settingsButton, w.coinsHudButton, w.diamondsHudButton})
        EXPECT_TRUE(b->interactable);
    EXPECT_TRUE(w.shine->ActiveSelf());
    EXPECT_FALSE(t.bonusShown) << "no bonus alone";
    EXPECT_TRUE(screen->bonusClipsPlayed.empty());
}

TEST_F(ResultReveal, StarsOfferAndBonusFollowTheLevelPlayed) {
    struct Case {
        const char* what;
        GameMode mode;
        float score, bot;
        int stars;
        bool diamondsOffered;
        std::vector<std::string> clips;
    };
    const std::vector<Case> cases = {
        {"a rounded 0 shows no star", GameMode::SinglePlayer, 0.2f, 0, 0, false, {}},
        {"a 10 shows all ten", GameMode::SinglePlayer, 10, 0, 10, true, {}},
        {"no diamonds: the coins alone, in the middle", GameMode::SinglePlayer, 8.5f, 0, 8, false, {}},
        {"a lost bot level: no bonus", GameMode::Multiplayer, 8, 8, 8, false, {}},
        {"a won bot level: the bonus comes and goes",
         GameMode::Multiplayer,
         9,
         7,
         9,
         true,
         {ScoreHandlerScript::kRewardsPanelIn, ScoreHandlerScript::kRewardsPanelOut}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Submit(c.mode, 0, c.score, c.bot);
        const Timeline t = Reveal();
        ASSERT_NE(screen, nullptr);
        const auto& w = screen->ui;
        const auto a = screen->Amounts();
        EXPECT_EQ(StarsShown(*screen), c.stars);
        EXPECT_EQ(w.scoreText->text, std::to_string(c.stars));
        EXPECT_EQ(w.multipliedDiamondPanel->ActiveSelf(), c.diamondsOffered);
        if (c.diamondsOffered) {
            // The doubled amounts read in the rewards' order: coins, then diamonds.
            EXPECT_LT(w.multipliedCoinPanel->Rect().WorldRect().x, w.multipliedDiamondPanel->Rect().WorldRect().x);
            EXPECT_LT(w.coinRewardText->gameObject().Rect().WorldRect().x,
                      w.diamondRewardText->gameObject().Rect().WorldRect().x);
        } else {
            EXPECT_EQ(w.multipliedCoinPanel->Rect().anchoredPosition.x, 290);
            EXPECT_EQ(w.diamondFly->totalSpawned, 0) << "nothing flew for no diamonds";
        }
        EXPECT_EQ(screen->bonusClipsPlayed, c.clips);
        EXPECT_EQ(t.bonusShown, !c.clips.empty());
        if (c.mode == GameMode::Multiplayer && !a.won) {
            EXPECT_EQ(w.coinBonusText->text, "0");
            EXPECT_EQ(w.diamondBonusText->text, "0");
        }
        // The reward numbers end at what the level paid, bonus included.
        EXPECT_EQ(Number(w.coinRewardText), a.TotalCoins());
        EXPECT_EQ(Number(w.diamondRewardText), a.TotalDiamonds());
        EXPECT_EQ(Number(w.headerCoins), QLNPlayerState::CoinBalance());
        EXPECT_EQ(Number(w.headerDiamonds), QLNPlayerState::DiamondBalance());
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_SCORE_SCENE);
        harness.Step(3);
    }
}

// The claim button's caption stays readable in every language: on one line, fitted to the
// button without shrinking far below the size it asks for.
TEST_F(ResultReveal, TheClaimCaptionStaysOnOneLineAndReadableInEveryLanguage) {
    Submit(GameMode::SinglePlayer, 0, 9.5f);
    ASSERT_NE(Open(), nullptr);
    engine::Label* caption = screen->ui.claimButton->gameObject().Find("Text")->GetComponent<engine::Label>();
    testing_support::ExpectReadableInEveryLanguage({{caption, "result_claim"}}, 0.8f);
}

TEST_F(ResultReveal, TheClaimedMultipleFliesIntoTheHeaderThenTheOfferSaysClaimed) {
    Submit(GameMode::SinglePlayer, 0, 9.5f);  // two diamonds
    Reveal();
    ASSERT_NE(screen, nullptr);
    const auto& w = screen->ui;
    // The button pulses between 0.9 and 1 while it waits.
    float low = 2, high = 0;
    for (int i = 0; i < 150; ++i) {
        harness.Step(1);
        const float s = w.claimButton->gameObject().Rect().localScale.x;
        low = std::min(low, s);
        high = std::max(high, s);
    }
    EXPECT_NEAR(low, 0.9f, 0.02f);
    EXPECT_NEAR(high, 1.0f, 0.02f);

    const int coinsBefore = QLNPlayerState::CoinBalance(), diamondsBefore = QLNPlayerState::DiamondBalance();
    screen->RewardDoubleCoins();
    const int coinsAfter = QLNPlayerState::CoinBalance(), diamondsAfter = QLNPlayerState::DiamondBalance();
    ASSERT_GT(coinsAfter, coinsBefore);
    ASSERT_GT(diamondsAfter, diamondsBefore);
    harness.Step(2);
    EXPECT_EQ(Number(w.headerCoins), coinsBefore) << "the extra is in the air, not yet in the header";
    EXPECT_GT(InFlight(w.coinFly), 0);
    EXPECT_FALSE(w.claimedPanel->ActiveSelf());
    ASSERT_TRUE(harness.StepUntil([&] { return w.claimedPanel->ActiveSelf(); }, 300));
    EXPECT_EQ(Number(w.headerCoins), coinsAfter);
    EXPECT_EQ(Number(w.headerDiamonds), diamondsAfter);
    EXPECT_FALSE(w.claimButton->gameObject().ActiveSelf());
    EXPECT_FALSE(w.caption->IsEnabled());
    harness.StepSeconds(2.0f);
    EXPECT_FALSE(screen->IsPulsing()) << "the pulse ends with its button";
}

// When a collect panel's multiplied flies have landed: the offer says claimed, the bonus
// panel and the offer's own parts go, the claimed caption stays on screen.
TEST_F(ResultReveal, AFinishedMultipliedCollectLeavesOnlyTheClaimedCaption) {
    Submit(GameMode::Multiplayer, 0, 9.5f);
    Reveal();
    ASSERT_NE(screen, nullptr);
    const auto& w = screen->ui;
    w.bonusPanel->SetActive(true);
    screen->MultiplyAnimComplete(40);
    EXPECT_TRUE(w.claimedPanel->ActiveInHierarchy());
    EXPECT_FALSE(w.bonusPanel->ActiveSelf());
    EXPECT_FALSE(w.claimButton->gameObject().ActiveSelf());
    EXPECT_FALSE(w.caption->gameObject().ActiveSelf());
    EXPECT_FALSE(w.multipliedCoinPanel->ActiveSelf());
}

// The screen's tune: one of the styling tunes, looping, at once or half a second later.
TEST_F(ResultReveal, TheScreensTuneIsAStylingTuneLoopingAtOnceOrHalfASecondLater) {
    Submit(GameMode::SinglePlayer, 0, 7);
    ASSERT_NE(Open(), nullptr);
    auto tune = [] { return SoundManager::source01->clip.filename().string(); };
    SoundManager::PlayTitleMusic();
    screen->PlayRandomSound();
    EXPECT_TRUE(tune() == "ingame1.ogg" || tune() == "ingame2.ogg") << tune();
    EXPECT_TRUE(SoundManager::source01->loop);
    SoundManager::PlayTitleMusic();
    screen->StartRoutine(screen->waitforsound());
    harness.StepSeconds(0.4f);
    EXPECT_EQ(tune(), "title.ogg");
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(tune() == "ingame1.ogg" || tune() == "ingame2.ogg") << tune();
    EXPECT_TRUE(SoundManager::source01->loop);
}

TEST_F(ResultReveal, TheInGameTunePlaysOnThroughTheResultsAndTheHubPlaysTheTitleAgain) {
    SoundManager::PlayInGameMusic();  // as the submission leaves it
    const std::string tune = SoundManager::source01->clip.filename().string();
    ASSERT_TRUE(tune == "ingame1.ogg" || tune == "ingame2.ogg") << tune;
    const int plays = SoundManager::source01->plays;
    Submit(GameMode::SinglePlayer, 0, 7);
    Reveal();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SoundManager::source01->clip.filename(), tune);
    EXPECT_EQ(SoundManager::source01->plays, plays) << "the results do not restart the tune";
    EXPECT_TRUE(SoundManager::source01->loop);
    EXPECT_EQ(engine::Audio::IsMusicPlaying(), engine::Audio::IsAvailable());
    screen->onClickHome();
    harness.Step(3);
    EXPECT_EQ(SoundManager::source01->clip.filename(), "title.ogg");
    EXPECT_TRUE(SoundManager::source01->loop);
}

// The star display's fills rise at 0.2 per second, one star after the other, to the rounded score.
TEST_F(ResultsFixture, TheStarDisplayFillsEachStarInTurnToItsShareOfTheScore) {
    engine::GameObject& root = engine::SceneManager::PersistentScene().CreateObject("Stars");
    auto& display = root.AddComponent<EndScreenStarAnimation>();
    for (int i = 0; i < EndScreenStarAnimation::kStars; ++i) {
        auto& star = root.CreateChild("Star" + std::to_string(i)).AddComponent<engine::Image>();
        star.fillAmount = i == 9 ? 0.5f : 0.0f;  // an empty star is emptied at once
        display.m_starFill.push_back(&star);
    }
    GameDatas::instance->myCurrentScore = 2.4f;  // rounded 2
    display.ShowStartAnimation();
    EXPECT_FLOAT_EQ(display.m_starValue[0], 1);
    EXPECT_FLOAT_EQ(display.m_starValue[1], 1);
    EXPECT_FLOAT_EQ(display.m_starValue[2], 0);
    harness.StepSeconds(2.5f);
    EXPECT_NEAR(display.m_starFill[0]->fillAmount, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(display.m_starFill[1]->fillAmount, 0);
    harness.StepSeconds(5.0f);
    EXPECT_FLOAT_EQ(display.m_starFill[0]->fillAmount, 1);
    EXPECT_NEAR(display.m_starFill[1]->fillAmount, 0.5f, 0.01f);
    EXPECT_FALSE(display.Finished());
    ASSERT_TRUE(harness.StepUntil([&] { return display.Finished(); }, 60 * 4));
    EXPECT_FLOAT_EQ(display.m_starFill[1]->fillAmount, 1);
    for (int i = 2; i < EndScreenStarAnimation::kStars; ++i) EXPECT_FLOAT_EQ(display.m_starFill[i]->fillAmount, 0) << i;

    // With a star missing it says so and fills nothing.
    display.m_starFill.pop_back();
    display.m_starFill[0]->fillAmount = 0;
    engine::LogCapture log;
    display.ShowStartAnimation();
    harness.Step(30);
    EXPECT_EQ(log.Count(engine::kErrorPrefix), 1);
    EXPECT_FLOAT_EQ(display.m_starFill[0]->fillAmount, 0);
    engine::GameObject::Destroy(&root);
    harness.Step(1);
}

}  // namespace

namespace {

bool Inside(const engine::Rect& in, const engine::Rect& box) {
    return in.x >= box.x && in.xMax() <= box.xMax() && in.y >= box.y && in.yMax() <= box.yMax();
}
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The look just played is on the screen from its first frame, standing on the stage under
// the score card while the stars count; when the rewards come it steps into its place in the
// card, beside the stars, the score and the title, and stays there.
TEST_F(ResultsFixture, TheLookStandsOnTheStageThenStepsIntoTheScoreCard) {
    Submit(GameMode::SinglePlayer, 0, 9);
    Load(Strings::SCENE_SCORE_SCENE);
    ScoreHandlerScript* screen = ScoreHandlerScript::instance;
    ASSERT_NE(screen, nullptr);
    const auto& w = screen->ui;
    ASSERT_NE(w.look, nullptr);
    auto* model = w.look->GetComponentInChildren<CharacterModel>(true);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->IsPlayer);
    EXPECT_TRUE(model->body.HasImage());
    auto bodyRect = [model] { return model->body.image->gameObject().Rect().WorldRect(); };
    const engine::Rect card = w.scorePanel->Rect().WorldRect();
    EXPECT_TRUE(w.look->ActiveInHierarchy());
    EXPECT_FALSE(Overlap(bodyRect(), card)) << "on the stage, under the card";
    EXPECT_GE(bodyRect().y, 0.0f);
    ASSERT_TRUE(harness.StepUntil([screen] { return !screen->isAnimationPlaying; }, 60 * 40));
    const engine::Rect inCard = bodyRect();
    EXPECT_TRUE(Inside(inCard, card)) << "the look is not inside the score card";
    for (const engine::Component* beside :
         {static_cast<const engine::Component*>(w.scoreText), static_cast<const engine::Component*>(w.titleText),
          static_cast<const engine::Component*>(w.stars[0])})
        EXPECT_FALSE(Overlap(inCard, beside->gameObject().Rect().WorldRect())) << beside->gameObject().name;
    for (engine::GameObject* panel : {w.rewardsPanel, w.multiplyPanel, w.buttonsPanel})
        EXPECT_FALSE(Overlap(inCard, panel->Rect().WorldRect())) << panel->name;
}

}  // namespace
