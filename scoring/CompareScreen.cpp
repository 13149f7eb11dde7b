/*
 * Runs the screen that compares the player's score with the bot's, then books the match. Start
 * fills in the scores and offers special-event stars; the update handler added in OnEnable calls
 * showAnimation until both bars have arrived. The win patch's EffectsScript then calls back after
 * a delay to show the next button and start the idle countdown. The countdown ends in
 * ShowEndScreen, which updates the totals, resets the looks and loads the result scene. Leaving
 * through onClickYes skips that booking.
 */
#include "scoring/CompareScreen.h"

#include <algorithm>
#include <cmath>

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventProgressBar.h"
#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "engine/ui/Image.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/TextLocalization.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "scoring/ResultPayout.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenPresence.h"
#include "ui/TextLocalize.h"
#include "core/Strings.h"
#include "ui/UpdateManager.h"

namespace {

using MyGame::GameMode;
using C = QLNGameConstants;

constexpr float kBarSpeed = 1.5f;  // share of the distance per second
constexpr float kGlitterY = -3.3f;
constexpr const char* kIdleTag = "IdleCountdown";
constexpr const char* kCountdownKey = "compare_next_in";  // "Next in {0} s"
constexpr const char* kPlayerNameKey = "opponent_you";    // "You"

GameDatas* Data() { return GameDatas::instance; }

// The stored look record the player is competing with, chosen by game mode; null when there is no
// GameDatas.
EventInfo* PlayerLook() {
    GameDatas* d = Data();
    if (!d) return nullptr;
    if (d->gameMode == GameMode::SpecialEvents)
        return &EventInfoFile::GetEventInfo(EventCategory::SpecialEvents, d->SpecialEventID);
    return &EventInfoFile::GetEventInfo(EventCategory::OnlineContest, d->MultiPlayerEventID);
}

std::chrono::system_clock::time_point Now() {
    return CompareScreen::now ? CompareScreen::now() : std::chrono::system_clock::now();
}

std::string ScoreOutOfTen(float score) { return std::to_string(ResultPayout::RoundHalfEven(score)) + "/10"; }

// Moves a bar toward its target; true once its rounded value is there.
bool MoveBar(engine::Slider* bar, float target) {
    // A missing bar counts as arrived, so the rest of the sequence can still run.
    if (!bar) return true;
    const float v = bar->Value();
    // Covers a share of what is left, so the bar slows down near its target: from 0 toward 8 with
    // a 0.1 s frame it moves 15 percent, to 1.2. The cap at 1 keeps a long frame from
    // overshooting.
    bar->SetValue(v + (target - v) * std::min(1.0f, engine::Time::deltaTime() * kBarSpeed), true);
    // The easing closes in on the target without quite landing on it, so rounded values are
    // compared: a target of 8 is reached at 7.5.
    return std::lround(bar->Value()) >= std::lround(target);
}

// A special-event level's stars go to the event at once: the level's in-game score is the
// rounded score when they were taken and the super prize is still to claim, else 0.
void OfferSpecialEventStars(float score, int contestId) {
    SpecialEventHandler* handler = SpecialEventHandler::instance;
    SpecialEventProgression* progression = handler ? handler->getCurrentEventProgression() : nullptr;
    if (!progression) return;
    const int rounded = ResultPayout::RoundHalfEven(score);
    // The stars are added before the claim is looked up, so megaClaimed reflects the state after
    // this level.
    const bool added = progression->addStars(static_cast<float>(rounded), contestId);
    const bool megaClaimed = progression->isRewardClaimedForIndex(handler->getMegaRewardIndex());
    const int inGame = added && !megaClaimed ? rounded : 0;
    SpecialEventProgressHandler::inGameScore = inGame;
    // The same value as the static inGameScore, stored per event under its id plus the suffix.
    engine::Prefs::SetInt(std::to_string(progression->eventID) + SpecialEventProgression::kInGameScoreSuffix, inGame);
    engine::Prefs::Save();
    progression->LastLevelsPlayed(contestId + 1);
    progression->save();
}

}  // namespace

// Three bands, with the limits belonging to the middle one: 8 gives -0.33, and so does 4.1. Start
// uses these numbers as relative positions, not as screen coordinates.
float CompareScreen::PlayerGlitterX(float score) { return score > 8 ? 0.17f : score >= 4.1f ? -0.33f : -0.83f; }
float CompareScreen::OpponentGlitterX(float score) { return score > 8 ? 2.5f : score >= 4.1f ? 2.0f : 1.5f; }
// A tie goes to the bot.
bool CompareScreen::PlayerSideWins(float playerScore, float botScore) { return playerScore > botScore; }

void CompareScreen::Awake() {
    instance = this;
    m_presence.Set(ScreenClass::CompareScreen, this, {.back = [this] { onBackClick(); }});
    GameDatas* d = Data();
    idleTime = C::IdleFocusTime();
    C::purchasedTime = 0;
    timeRemaining = 0;
    // Remembered now because ShowEndScreen needs to know whether the look was complete before this
    // match, and its own levelComplete call comes later.
    if (EventInfo* look = PlayerLook()) m_wasCracked = look->isCracked;
    if (d) {
        const bool special = d->gameMode == GameMode::SpecialEvents;
        SpecialEventHandler* handler = special ? SpecialEventHandler::instance : nullptr;
        const int level = QLNPlayerState::SelectedEventID;
        int count = 1;
        // EventCount is text. "4" gives 5; text that does not start with a number makes stoi throw
        // and leaves the count at 1.
        try {
            count = std::stoi(d->EventCount) + 1;
        } catch (...) {
        }
        std::vector<AnalyticsParameter> params{{"content_name", std::string("multiplayer")},
                                               {"level_name", d->eventName}};
        if (special) params.emplace_back("spl_event_name", QLNFireBaseEvents::GetSpecialEventName());
        params.emplace_back("action", std::string("shown"));
        params.emplace_back("level", std::to_string(count));
        params.emplace_back("level_category",
                            handler ? handler->getEventType(level)
                                    : GameDataManager::EventsContest(GameMode::Multiplayer).EventType(level));
        GAHelper::LogFireBaseEvent("display_multiplayer_compare_screen", params);
    }
}

void CompareScreen::Start() {
    GameDatas* d = Data();
    const float mine = d ? d->myCurrentScore : 0, bot = d ? d->botScore : 0;
    if (ui.botScoreText) ui.botScoreText->gameObject().SetActive(false);
    if (ui.botScorePill) ui.botScorePill->SetActive(false);
    if (ui.playerScoreText) ui.playerScoreText->text = ScoreOutOfTen(mine);
    if (ui.botScoreText) ui.botScoreText->text = ScoreOutOfTen(bot);
    if (ui.playerName) TextLocalization::GetText(kPlayerNameKey, *ui.playerName);
    auto& gm = QLN::GameManager::Instance();
    if (ui.botName) ui.botName->text = gm.opponentName;
    // Each glitter sits where its band puts it along its bar.
    auto place = [](engine::GameObject* glitter, engine::Slider* bar, float bandX, float lowX, float highX) {
        if (!glitter) return;
        const float width = bar ? bar->gameObject().Rect().sizeDelta.x : 0;
        // Maps the band to 0.25, 0.55 or 0.85 of the bar's width. For the player's middle band:
        // (-0.33 + 0.83) / (0.17 + 0.83) = 0.5, so t = 0.25 + 0.3 = 0.55, or x = 110 on a bar 200
        // wide. Without a bar the width is 0 and so is x.
        const float t = 0.25f + 0.6f * (bandX - lowX) / (highX - lowX);
        glitter->Rect().anchoredPosition = {width * t, kGlitterY};
        glitter->SetActive(false);
    };
    place(ui.playerGlitter, ui.playerBar, PlayerGlitterX(mine), PlayerGlitterX(0), PlayerGlitterX(10));
    place(ui.botGlitter, ui.botBar, OpponentGlitterX(bot), OpponentGlitterX(0), OpponentGlitterX(10));
    for (auto* go : {ui.winPatch, ui.confetti, ui.nextButton, ui.exitPopup})
        if (go) go->SetActive(false);
    // Offered here and not in ShowEndScreen, so the stars count even if the player leaves through
    // the exit popup.
    if (d && d->gameMode == GameMode::SpecialEvents) OfferSpecialEventStars(mine, d->contestId);
    if (d) C::SetLastPlayedData(d->contestId + 1, d->gameMode);
    // A signed-in player shows her own picture.
    if (ui.playerImage && !C::GooglePlayerAvatarUrl().empty())
        if (auto picture = gm.GetProfileSprite()) ui.playerImage->sprite = picture;
    engine::Prefs::Save();
    QLNPlayerState::Save();
}

void CompareScreen::OnEnable() {
    // The condition is tested at each update, so the animation stops being driven once
    // showAnimation sets scoreDisplayed.
    UpdateManager::OnUpdateAction.Add(this, "showAnimation", [this] {
        if (timeRemaining <= 0 && !scoreDisplayed) showAnimation();
    });
}

void CompareScreen::OnDisable() {
    UpdateManager::OnUpdateAction.Remove(this, "showAnimation");
    CancelInvoke(kIdleTag);
}

void CompareScreen::OnDestroy() {
    // Clears the pointer only if it is still this screen; another one may have taken it in its
    // Awake.
    if (instance == this) instance = nullptr;
    CancelInvoke(kIdleTag);
    m_presence.Release();
}

void CompareScreen::showAnimation() {
    GameDatas* d = Data();
    const float mine = static_cast<float>(ResultPayout::RoundHalfEven(d ? d->myCurrentScore : 0));
    const float bot = static_cast<float>(ResultPayout::RoundHalfEven(d ? d->botScore : 0));
    // Called repeatedly, this moves one stage at a time: the player's bar, her glitter, the bot's
    // bar, its glitter, then the bot's score and the win patch. The early returns below hold back
    // later stages until the earlier bar has arrived.
    const bool playerThere = MoveBar(ui.playerBar, mine);
    if (playerThere && !playerGlitterShown) {
        playerGlitterShown = true;
        if (ui.playerGlitter) ui.playerGlitter->SetActive(true);
    }
    if (!playerThere) return;
    if (!MoveBar(ui.botBar, bot)) return;
    if (!opponentGlitterShown) {
        opponentGlitterShown = true;
        if (ui.botGlitter) ui.botGlitter->SetActive(true);
    }
    if (ui.botScoreText) ui.botScoreText->gameObject().SetActive(true);
    if (ui.botScorePill) ui.botScorePill->SetActive(true);
    if (ui.winPatch) {
        // The unrounded scores decide, so 7.6 against 7.8 shows the bot as winner although both
        // read 8/10.
        const bool player = PlayerSideWins(d ? d->myCurrentScore : 0, d ? d->botScore : 0);
        ui.winPatch->Rect().anchoredPosition = {player ? 41.2f : 430.0f, -190.7f};
        ui.winPatch->SetActive(true);
        // Play starts the delay that leads to turnOnConfettiAnim, and with it to the next button
        // and the countdown.
        if (auto* fx = ui.winPatch->GetComponent<EffectsScript>()) fx->Play();
    }
    scoreDisplayed = true;
}

void CompareScreen::turnOnConfettiAnim() {
    if (ui.confetti) ui.confetti->SetActive(true);
    if (ui.nextButton) ui.nextButton->SetActive(true);
    // From now on OnApplicationFocus takes time away from idleTime instead of timeRemaining.
    NextButtonEnabled = true;
    CheckForTimer();
}

void CompareScreen::CheckForTimer() {
    // A second call must not start another timer, or idleTime would drop by two each second.
    if (IsInvoking(kIdleTag)) return;
    InvokeRepeating(kIdleTag, 1.0f, 1.0f, [this] { IdleTick(); });
}

void CompareScreen::IdleTick() {
    if (C::isWatchingVideo || m_pauseTimer) return;
    // The player choosing among the opponent's items over this screen is not idle, and the
    // countdown is hidden under that screen: it waits until it closes.
    if (ScreenPresence::IsPresent(ScreenClass::AssetPurchase)) return;
    --idleTime;
    // Clamped for display, since time spent away can push idleTime below 0: with 10 s left and 25
    // s away it is -15, the next tick shows 0 and ends the screen.
    if (ui.countdown) TextLocalize::manageLocalizedText(*ui.countdown, std::max(0, idleTime), kCountdownKey, -1);
    if (idleTime <= 0) ShowEndScreen();
}

void CompareScreen::OnApplicationFocus(bool focused) {
    // Returning before m_away is set keeps a video from counting as absence, even if the flag is
    // already cleared when focus comes back.
    if (C::isWatchingVideo) return;
    if (!focused) {
        m_deviceTime = Now();
        m_away = true;
        return;
    }
    // Gaining focus without a recorded loss has no start time to measure from.
    if (!m_away) return;
    m_away = false;
    const auto away = std::chrono::duration<double>(Now() - m_deviceTime).count();
    // A device clock set back while away would give a negative span; it counts as 0. Otherwise
    // whole seconds are taken, so 12.4 s counts as 12.
    const int seconds = static_cast<int>(std::lround(std::max(0.0, away)));
    if (NextButtonEnabled) idleTime -= seconds;
    else timeRemaining -= seconds;
}

void CompareScreen::ShowEndScreen() {
    // A tap on next and the idle tick in one frame book the match and load the result once.
    if (m_endScreenShown) return;
    m_endScreenShown = true;
    CancelInvoke(kIdleTag);
    GameDatas* d = Data();
    if (d) {
        // A value left in submittedLookWasComplete takes precedence over the one remembered in
        // Awake, and is cleared so that it serves one match only.
        const bool wasComplete = submittedLookWasComplete.value_or(m_wasCracked);
        submittedLookWasComplete.reset();
        // Replaying a look that was already complete does not raise the number of events taken
        // part in.
        if (!wasComplete) C::EventsParticipated(C::EventsParticipated() + 1);
        if (EventInfo* look = PlayerLook()) {
            // The score is recorded before setBackToDefault resets the record.
            look->levelComplete(d->myCurrentScore);
            C::TotalMultiplayerScore(C::TotalMultiplayerScore() + d->myCurrentScore);
            look->setBackToDefault();
        }
        // The opponent's look exists twice, in the level context and in the stored BotLook record,
        // as BotPreLoaderAssets writes both; they are reset together.
        QLN::GameManager::Instance().currentOpponentEvent.setBackToDefault();
        EventInfoFile::GetEventInfo(EventCategory::BotLook, d->MultiPlayerEventID).setBackToDefault();
        // The same rule as the result screen: a win is strictly above the bot.
        if (d->gameMode == GameMode::Multiplayer && d->myCurrentScore > d->botScore)
            C::TotalMultiplayerWin(C::TotalMultiplayerWin() + 1);
    }
    // Comes last, after the totals and looks have been updated for the next scene.
    LevelLoader::LoadLevel(Strings::SCENE_SCORE_SCENE, Strings::SCENE_MAIN_MENU);
}

void CompareScreen::buyOpponentAssets() {
    C::VideoSource = "cs_buy_these_item";
    C::BotLookAccessed = "se_end";
    if (GameDatas* d = Data()) {
        d->purchasableItems.clear();
        // The list gets exactly one entry, an empty one when no look was drawn.
        d->purchasableItems.push_back(d->BotLook.empty() ? std::vector<Table>{} : d->BotLook.front());
    }
    // Loaded on top of this screen, which stays alive; IdleTick waits while the purchase screen is
    // present.
    LevelLoader::LoadLevelAdditive(Strings::SCENE_ASSET_PURCHASE, "");
}

void CompareScreen::onClickNo() {
    if (ui.exitPopup) ui.exitPopup->SetActive(false);
}

void CompareScreen::onClickYes() {
    auto& gm = QLN::GameManager::Instance();
    gm.doOpenWinner = gm.doOpenVoting = gm.doOpenStyleEvent = gm.doOpenStyleDiary = false;
    C::clickedOnStyleEvent = C::clickedOnStyleDiary = false;
    gm.fromIngame = true;
    // A special event keeps its game mode and leaves clickedOnStyleEvent false; other modes go
    // back to the menu as Multiplayer with that flag set.
    if (GameDatas* d = Data(); d && d->gameMode != GameMode::SpecialEvents) {
        d->gameMode = GameMode::Multiplayer;
        C::clickedOnStyleEvent = true;
    }
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO);
}

void EffectsScript::Play() {
    Invoke("Confetti", kConfettiSeconds, [this] { turnOnConfettiAnim(); });
}

void EffectsScript::turnOnConfettiAnim() {
    if (confettiAnim) confettiAnim->SetActive(true);
    if (nextButton) nextButton->SetActive(true);
    // The screen may be gone by the time the delay ends, so the pointer is checked.
    if (CompareScreen::instance) CompareScreen::instance->turnOnConfettiAnim();
}
