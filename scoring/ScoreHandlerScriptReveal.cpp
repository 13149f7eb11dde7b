// The result screen's reveal: the title, the score and its stars, the rewards reaching the
// header, the video multiple's offer, then the buttons and the promotion fading in.
#include "scoring/ScoreHandlerScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "ads/QLNAdHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/AssetBundleAPI.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "economy/CurrencyTransactionAnim.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "core/Installed.h"
#include "events/GameplayShell.h"
#include "events/SpecialEventHandler.h"
#include "promo/EndScreenOffer.h"
#include "promo/PromotionSlot.h"
#include "scoring/ScoreHandlerScriptCommon.h"
#include "ui/ChangeFont.h"
#include "ui/LanguageScript.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"

using namespace result_screen;

namespace {

// Reveal timings, seconds (and alpha or fill per second).
constexpr float kScoreFadePerSecond = 4.0f;
// Waited after each star that lights up: a score of 7 spends 3.5 seconds on its stars.
constexpr float kStarDelay = 0.5f;
// A rate, not a duration: 0.5 alpha per second makes a fade of 2 seconds.
constexpr float kTitleFadePerSecond = 0.5f;
constexpr float kCaptionSlide = 0.15f;
constexpr float kCaptionStartX = -900;  // off the panel's left, relative to its rest
constexpr float kRewardWait = 1.0f;
constexpr float kBonusFly = 0.5f;
constexpr int kBonusPieces = 10;
constexpr float kBonusTally = 1.0f;
constexpr float kCoinFlight = 0.5f, kDiamondFlight = 0.15f;
constexpr float kMultipliedCoinFlight = 1.0f, kMultipliedDiamondFlight = 0.5f;
// The slack is in panel units: the wait for the rise ends once the panel is within 2 of its rest,
// without sitting out the tween's last bit.
constexpr float kPanelRise = 0.15f, kPanelRiseSlack = 2.0f;
constexpr float kBonusClipSeconds = 0.35f;
constexpr float kBonusClipSlide = 300;  // the bonus panel slides in from the right by this much
constexpr float kOfferFillPerSecond = 1.5f;
constexpr float kCaptionTurn = 0.2f;
constexpr float kOfferDiamondTally = 0.35f, kOfferCoinTally = 1.0f;
constexpr float kClaimGrow = 0.25f;
// One pulse lasts 1.1 seconds: 0.3 up, with a wait just as long, then 0.7 down inside a wait of
// 0.8, which leaves 0.1 at rest.
constexpr float kPulseLow = 0.9f, kPulseUp = 0.3f, kPulseUpWait = 0.3f, kPulseDown = 0.7f, kPulseDownWait = 0.8f;
constexpr float kShineSweep = 1.2f;
constexpr float kButtonsWait = 2.0f;
constexpr float kGiftBoxFadePerSecond = 0.5f;
constexpr float kButtonTurn = 0.25f, kButtonGap = 0.1f;
constexpr float kPromoFadePerSecond = 0.5f;
constexpr float kHiddenTurn = 90.0f;  // degrees about the horizontal axis: edge-on
constexpr float kLookStep = 0.35f;    // the look's step from the stage into the score card
// The offer's multiplied amounts: coins alone sit in the middle, with diamonds beside them.
// The doubled amounts stand as the rewards above them do: coins first, then diamonds.
constexpr float kMultipliedAloneX = 290, kMultipliedDiamondX = 490, kMultipliedCoinX = 110;
constexpr float kPi = 3.14159265f;

void SetText(engine::Label* label, const std::string& text) {
    if (label) label->text = text;
}

// Alpha goes through a CanvasGroup, so the object fades together with its children. The group is
// added on first use, so a panel needs no setup for this.
void SetAlpha(engine::GameObject* go, float alpha) {
    if (!go) return;
    auto* group = go->GetComponent<engine::CanvasGroup>();
    if (!group) group = &go->AddComponent<engine::CanvasGroup>();
    group->alpha = alpha;
}

// A turn about the horizontal axis, as seen face on: the height shrinks to its cosine.
void SetTurnX(engine::GameObject* go, float degrees) {
    // 60 degrees gives half height, and 90 or -90 gives a flat line, so the sign of a turn does
    // not show. The clamp matters at 90 itself, where rounding can make the cosine a tiny negative
    // number and the object would be mirrored.
    if (go) go->Rect().localScale.y = std::max(0.0f, std::cos(degrees * kPi / 180.0f));
}

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Passes a missing component on as a null object, which the helpers above and TurnX accept.
engine::GameObject* ObjectOf(engine::Component* c) { return c ? &c->gameObject() : nullptr; }

void SetX(engine::GameObject* go, float x) {
    if (go) go->Rect().anchoredPosition.x = x;
}

}  // namespace

// Builds the localisation key from the lower-cased theme, the pose up to its first underscore and
// a score band. "Casualindo", "brd_a" and 7 give "casualindo_brd_resultText_SG4". The bands are 8
// and up, 4 to 7, and below 4. A pose without an underscore is used whole.
std::string ScoreHandlerScript::TitleKey(const std::string& subCategory, const std::string& pose, int rounded) {
    std::string sub = subCategory, p = pose.substr(0, pose.find('_'));
    for (auto* s : {&sub, &p})
        std::transform(s->begin(), s->end(), s->begin(), [](unsigned char ch) { return std::tolower(ch); });
    const char* band = rounded >= 8 ? "SG7" : rounded >= 4 ? "SG4" : "SL4";
    return sub + "_" + p + "_resultText_" + band;
}

// Needs m_amounts.rounded, so it runs after DecidePayout. The theme and pose set at the top stand
// for mode NONE; a special event asks its handler, and the other cases go by the selected event in
// the mode's contest table.
void ScoreHandlerScript::HandleScoreTitleLocalisationText() {
    GameDatas* d = Data();
    const GameMode mode = Mode();
    MyGame::SubCategory sub = MyGame::SubCategory::Casualindo;
    MyGame::CharacterPose pose = MyGame::CharacterPose::brd_a;
    if (mode == GameMode::SpecialEvents && SpecialEventHandler::instance && d) {
        sub = SpecialEventHandler::instance->getSubCategory(d->SpecialEventID);
        pose = SpecialEventHandler::instance->CharacterPose(d->SpecialEventID);
    } else if (mode != GameMode::NONE) {
        const auto& events = GameDataManager::EventsContest(mode);
        sub = events.SubCategory(QLNPlayerState::SelectedEventID);
        pose = events.CharacterPose(QLNPlayerState::SelectedEventID);
    }
    titleTextKey =
        TitleKey(MyGame::GameVariables::EnumName(sub), MyGame::GameVariables::EnumName(pose), m_amounts.rounded);
    engine::Log::Info("ResultText>>" + titleTextKey);
    // A label with a TextLocalize is given the key, so that the component can look the text up
    // again after a language change. Without one the text is written straight into the label.
    if (ui.titleText) {
        if (auto* loc = ui.titleText->gameObject().GetComponent<TextLocalize>()) {
            loc->key = titleTextKey;
            loc->OnLocalize();
        } else {
            ui.titleText->text = TextLocalization::Get(titleTextKey);
        }
        if (LanguageScript::IsHindi()) SwitchFont(ui.titleText);
    }
    if (m_amounts.rounded >= 8 && !C::AchievementScoredTen())
        Achieve(C::PMK_SCORE_10, &C::AchievementScoredTen, &C::AchievementScoredTen);
    std::string theme = MyGame::GameVariables::EnumName(sub);
    std::transform(theme.begin(), theme.end(), theme.begin(), [](unsigned char ch) { return std::tolower(ch); });
    // Sent after the label was localised, because the event carries the text the player sees and
    // not the key.
    QLNFireBaseEvents::DisplayThemeEndText(theme,
                                           ui.titleText ? ui.titleText->text : TextLocalization::Get(titleTextKey));
}

void ScoreHandlerScript::SetOfferCaption() {
    if (ui.m_rewardMultiplyText)
        ui.m_rewardMultiplyText->text =
            TextLocalization::Get(rewardSequenceCount > 2 ? "reward_tripled" : "reward_doubled");
    if (!ui.caption) return;
    ui.caption->text =
        OfferCaption(TextLocalization::Get("get_x_rewards"), rewardSequenceCount, LanguageScript::IsHindi());
    SwitchFont(ui.caption);
}

// Fills the multiple into the first {0} of the translated text: "Get {0} rewards" with 2 becomes
// "Get 2x rewards". A translation without the placeholder comes back unchanged.
std::string ScoreHandlerScript::OfferCaption(std::string format, int multiple, bool hindi) {
    // The multiple is Latin text: inside Hindi it is drawn in the Latin face.
    std::string n = std::to_string(multiple) + "x";
    if (hindi) n = ChangeFont::GetEnglishFontHTML(n);
    if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, n);
    return format;
}

void ScoreHandlerScript::SwitchFont(engine::Label* label) {
    if (!label) return;
    if (auto* font = label->gameObject().GetComponent<ChangeFont>()) font->ChangeFontThai();
}

// Works from the key kept in titleTextKey, so the theme, pose and score need not be worked out
// again. The key is empty until the title has been chosen, and the title's text is then left
// alone.
void ScoreHandlerScript::OnLanguageChanged() {
    if (ui.titleText && !titleTextKey.empty()) {
        if (auto* loc = ui.titleText->gameObject().GetComponent<TextLocalize>()) {
            loc->key = titleTextKey;
            loc->OnLocalize();
        }
    }
    SwitchFont(ui.titleText);
    SetOfferCaption();
    if (ui.endScreenOffer) ui.endScreenOffer->OnLanguageChanged();
}

void ScoreHandlerScript::ShowHeader(int coins, int diamonds) {
    SetText(ui.headerCoins, std::to_string(coins));
    SetText(ui.headerDiamonds, std::to_string(diamonds));
}

// The screen's whole run in order: settle the payout, fill the texts, save, report, play the
// reveal, then prompt. The prompts wait for BeginAnimation because taps are switched off during
// its first part and a panel opened then could not be answered.
engine::Routine ScoreHandlerScript::Opening() {
    // The level's content bundles go a little later, off this frame.
    if (AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance) StartRoutine(api->DelayedUnloadBundles());
    C::SHOW_TAG_COUNT(C::SHOW_TAG_COUNT() + 1);
    // The level's duration, from the styling screen's start (device clock).
    levelSeconds = C::levelStartTime >= 0
                       ? std::max(0.0f, static_cast<float>(engine::Time::realtimeSinceStartup() - C::levelStartTime))
                       : 0.0f;
    if (Mode() == GameMode::Multiplayer && Data() && Data()->EventCount.empty()) Data()->EventCount = "0";
    QLNFireBaseEvents::LogDisplayEndScreen("shown", "next_level_button");
    // Comes before the caption and the title, which read rewardSequenceCount and
    // m_amounts.rounded.
    DecidePayout();
    SetOfferCaption();
    HandleScoreTitleLocalisationText();
    // The resting places of the panel and the caption are read here, before PrepareAnimation moves
    // both away. Read later, the displaced positions would become the targets the animation
    // returns to.
    if (ui.firstPanel) m_firstPanelYPos = ui.firstPanel->Rect().anchoredPosition.y;
    if (ui.rewardCaption) m_captionRestX = ui.rewardCaption->gameObject().Rect().anchoredPosition.x;
    // Saved before the reveal and not after it, so that leaving the app during the long animation
    // does not skip the save.
    engine::Prefs::Save();
    QLNPlayerState::Save();
    const GameMode mode = Mode();
    // No interstitial is asked for once showAppRater has marked the rate-us panel as shown.
    if (!isAppRaterShown) QLNAdHelper::CheckForInterstitial(InterstitialPlacement(), "endscreen", -1);
    if (mode != GameMode::NONE) {
        QLNFireBaseEvents::SubmitLevel(levelSeconds, "lose_time_up", m_coinsRewarded, m_diamondRewarded,
                                       m_amounts.rounded);
        QLNFireBaseEvents::AssetSubmitLevel();
        QLNFireBaseEvents::FreeAssetSubmit();
        QLNFireBaseEvents::AssetSubmitOnceUsed();
    }
    co_await BeginAnimation();
    EndOfRevealRecords();
    HandlePrompts();
}

// Raises alpha from 0 to 1 at the given rate: 4 per second takes a quarter of a second. A missing
// object returns at once, without costing a frame.
engine::Routine ScoreHandlerScript::Fade(engine::GameObject* go, float perSecond) {
    if (!go) co_return;
    float a = 0;
    SetAlpha(go, 0);
    while (a < 1 && !skipAnimation) {
        co_await engine::NextFrame();
        a += engine::Time::deltaTime() * perSecond;
        SetAlpha(go, std::min(1.0f, a));
    }
    // Lands on exactly 1, also when a skip ended the loop early or kept it from starting.
    SetAlpha(go, 1);
}

// Turns the object between two angles at an even pace. During the delay it keeps the pose it
// already has, since the starting angle is applied after the wait; PrepareAnimation must therefore
// have hidden it beforehand. A skip shortens the turn, but a delay already begun runs out. With
// seconds at 0 the loop is passed over, so nothing is divided by zero.
engine::Routine ScoreHandlerScript::TurnX(engine::GameObject* go, float from, float to, float seconds, float delay) {
    if (!go) co_return;
    if (delay > 0 && !skipAnimation) co_await engine::WaitSeconds(delay);
    float t = 0;
    while (t < seconds && !skipAnimation) {
        SetTurnX(go, from + (to - from) * (t / seconds));
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    SetTurnX(go, to);
}

// Counts a label from one number to another over roughly inTime seconds. From 100 to 150 in 1
// second, with a first frame of 0.02, the step is 0.02 and the label reads 125 halfway, after 25
// frames. As the step is not measured again, slower frames later on stretch the count.
engine::Routine ScoreHandlerScript::TallyCoins(int from, int to, float inTime, engine::Label* text) {
    bool first = true;
    float step = 1.0f;
    float fraction = 0;
    while (true) {
        const int shown = from + static_cast<int>((to - from) * std::min(1.0f, fraction));
        // Equal ends finish on the first pass without waiting a frame. A skip also lands here, so
        // the label ends on the exact target whichever way the count stops.
        if (shown == to || fraction >= 1 || skipAnimation) {
            SetText(text, std::to_string(to));
            co_return;
        }
        SetText(text, std::to_string(shown));
        co_await engine::NextFrame();
        if (first) {
            // The step per frame is fixed by the first frame.
            step = inTime > 0 ? engine::Time::deltaTime() / inTime : 1.0f;
            engine::Log::Info("deltaTime: " + std::to_string(step));
            first = false;
        }
        fraction += step;
    }
}

// Puts the whole screen into its starting pose in one go, without waiting. It relies on the rest
// positions taken in Opening and on the settled amounts. A part that a later step fades, turns or
// slides in has to be hidden here first, or it would be seen before its turn.
void ScoreHandlerScript::PrepareAnimation() {
    if (ui.firstPanel) ui.firstPanel->Rect().anchoredPosition.y = m_firstPanelYPos - ui.firstPanelDrop;
    if (ui.look) {
        engine::RectTransform& look = ui.look->Rect();
        // A step left over from an earlier reveal would go on moving the look after it has been
        // put back on the stage.
        engine::Tweens::Kill(&look);
        look.anchoredPosition = ui.lookOnStage;
        look.localScale = {ui.lookOnStageScale, ui.lookOnStageScale};
    }
    SetAlpha(ui.scorePanel, 0);
    SetText(ui.scoreText, "0");
    // The first r stars are full, the rest empty; none is shown yet.
    float s = Mode() == GameMode::NONE ? 0.0f : static_cast<float>(m_amounts.rounded);
    // With a score of 7 the remainder runs 7, 6, 5 and so on: seven stars get fill 1 and the
    // following ones 0. StarAnimation later reads these fills to decide which stars to light. In
    // mode NONE the remainder starts at 0, so no star lights up.
    for (int i = 0; i < kStars; ++i) {
        if (engine::Image* star = ui.stars[i]) {
            star->SetEnabled(false);
            star->fillAmount = std::min(s, 1.0f);
        }
        Show(ui.starEffects[i], false);
        s = std::max(s - 1.0f, 0.0f);
    }
    // Hidden by alpha and not deactivated, because Fade brings it back by raising the alpha.
    if (ui.titleText) SetAlpha(&ui.titleText->gameObject(), 0);
    Show(ui.rewardsPanel, false);
    Show(ui.coinRewardPanel, false);
    Show(ui.diamondRewardPanel, false);
    SetText(ui.coinRewardText, "0");
    SetText(ui.diamondRewardText, "0");
    if (ui.rewardCaption) {
        ui.rewardCaption->SetEnabled(false);
        // With a rest of 40 the caption starts at -860; RewardAnimation slides it from wherever
        // this leaves it.
        SetX(&ui.rewardCaption->gameObject(), m_captionRestX + kCaptionStartX);
    }
    Show(ui.bonusPanel, false);
    // The offer: empty, its caption edge-on, its button shrunk to nothing.
    Show(ui.multiplyPanel, false);
    if (ui.multiplyFill) ui.multiplyFill->fillAmount = 0;
    SetOfferFill(0);
    if (ui.caption) {
        ui.caption->SetEnabled(false);
        SetTurnX(&ui.caption->gameObject(), -kHiddenTurn);
    }
    if (ui.shine) {
        engine::Tweens::Kill(&ui.shine->Rect());
        ui.shine->SetActive(false);
    }
    if (ui.claimButton) ui.claimButton->gameObject().Rect().localScale = {0, 0};
    SetText(ui.multipliedCoinText, "0");
    SetText(ui.multipliedDiamondText, "0");
    Show(ui.multipliedCoinPanel, false);
    Show(ui.multipliedDiamondPanel, false);
    if (m_diamondRewarded < 1) {
        SetX(ui.multipliedCoinPanel, kMultipliedAloneX);
    } else {
        SetX(ui.multipliedDiamondPanel, kMultipliedDiamondX);
        SetX(ui.multipliedCoinPanel, kMultipliedCoinX);
    }
    Show(ui.claimedPanel, false);
    if (ui.m_rewardMultiplyText) Show(&ui.m_rewardMultiplyText->gameObject(), false);
    SetAlpha(ui.giftBoxArea, 0);
    for (engine::Button* b : {ui.feedbackButton, ui.homeButton, ui.levelSelectButton, ui.replayButton, ui.nextButton})
        SetTurnX(ObjectOf(b), kHiddenTurn);
    SetAlpha(ui.promoPanel, 0);
    Show(ui.promoPanel, false);
    // These stay locked until NavigationButtonsAnimation has turned the last button in, so that
    // they cannot be used while the header's numbers are still counting.
    for (engine::Button* b : {ui.profileButton, ui.settingsButton, ui.coinsHudButton, ui.diamondsHudButton})
        if (b) b->interactable = false;
    // The header shows the balances before this level until the rewards land there.
    ShowHeader(QLNPlayerState::CoinBalance() - m_amounts.TotalCoins(),
               QLNPlayerState::DiamondBalance() - m_amounts.TotalDiamonds());
}

// Plays the steps strictly one after another, each awaited before the next starts.
// isAnimationPlaying covers the whole run, up to the end of the promotion.
engine::Routine ScoreHandlerScript::BeginAnimation() {
    isAnimationPlaying = true;
    if (ui.eventSystem) ui.eventSystem->interactable = false;  // no taps reach the screen
    PrepareAnimation();
    // Gives the starting pose a frame on screen before the first step begins.
    co_await engine::NextFrame();
    co_await StarAnimation();
    if (ui.titleText) co_await Fade(&ui.titleText->gameObject(), kTitleFadePerSecond);
    co_await RewardAnimation();
    co_await RewardMultiplierAnimation();
    // Taps return here, before the buttons and the promotion, so the offer can be claimed while
    // the rest is still coming in.
    if (ui.eventSystem) ui.eventSystem->interactable = true;
    co_await NavigationButtonsAnimation();
    co_await PromotionAnimation();
    if (ui.eventSystem) ui.eventSystem->interactable = true;
    isAnimationPlaying = false;
}

// Lights the filled stars from left to right while the score text counts along with them: 1, 2, 3
// and so on. When skipped, the waits fall away and the stars light up together.
engine::Routine ScoreHandlerScript::StarAnimation() {
    co_await Fade(ui.scorePanel, kScoreFadePerSecond);
    float sum = 0;
    for (int i = 0; i < kStars; ++i) {
        engine::Image* star = ui.stars[i];
        if (!star || star->fillAmount <= 0) continue;  // empty stars pass without a wait
        sum += star->fillAmount;
        SetText(ui.scoreText, std::to_string(static_cast<int>(sum)));
        star->SetEnabled(true);
        Show(ui.starEffects[i], true);
        if (!skipAnimation) co_await engine::WaitSeconds(kStarDelay);
    }
}

// Slides the bonus panel in or out and keeps the clip's name in bonusClipsPlayed, even when there
// is no panel to move. A name other than kRewardsPanelIn counts as the way out. The tweens are not
// awaited; RewardAnimation adds its own waits around the call.
void ScoreHandlerScript::PlayBonusClip(const char* clip) {
    bonusClipsPlayed.emplace_back(clip);
    engine::Log::Info(std::string(kTag) + "playing " + clip);
    engine::GameObject* panel = ui.bonusPanel;
    if (!panel) return;
    const bool in = std::string(clip) == kRewardsPanelIn;
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    if (!group) group = &panel->AddComponent<engine::CanvasGroup>();
    engine::RectTransform& rect = panel->Rect();
    // Earlier tweens on the position and the alpha are dropped, so they do not pull against the
    // new ones.
    engine::Tweens::Kill(&rect);
    engine::Tweens::Kill(group);
    // The rest position is read once, on the first call. By the time of the way out the panel may
    // stand elsewhere, and reading it again would shift the rest.
    if (!m_bonusRestKnown) {
        m_bonusRestX = rect.anchoredPosition.x;
        m_bonusRestKnown = true;
    }
    const float seconds = skipAnimation ? 0.0f : kBonusClipSeconds;
    // With a rest of 0 the panel starts at 300, passes 0 slightly because of the OutBack ease and
    // settles there. The way out carries on to -300.
    if (in) {
        panel->SetActive(true);
        rect.anchoredPosition.x = m_bonusRestX + kBonusClipSlide;
        group->alpha = 0;
        engine::DOLocalMove(rect, {m_bonusRestX, rect.anchoredPosition.y}, seconds).SetEase(engine::Ease::OutBack);
        engine::DOFade(*group, 1, seconds);
    } else {
        engine::DOLocalMove(rect, {m_bonusRestX - kBonusClipSlide, rect.anchoredPosition.y}, seconds)
            .SetEase(engine::Ease::InQuad);
        // The panel is switched off after its fade, not before, or the slide out would not be
        // seen. The callback holds a plain pointer, so the panel must outlive the tween.
        engine::DOFade(*group, 0, seconds).OnComplete([panel] { panel->SetActive(false); });
    }
}

// Sends pieces from start to end while the counter climbs from its old value. It does not wait;
// callers follow it with WaitForFlies. From 1000 with an amount of 200 the counter ends at 1200,
// and on the short path it shows 1200 at once.
void ScoreHandlerScript::FlyToHeader(CurrencyTransactionAnim* fly, CurrencyType type, int amount,
                                     engine::Label* counter, int from, engine::GameObject* start,
                                     engine::GameObject* end, float flightSeconds) {
    // Nothing flies for an amount of 0, or when the reveal is skipped: the counter shows the end.
    if (!fly || amount <= 0 || skipAnimation) {
        SetText(counter, std::to_string(from + std::max(0, amount)));
        return;
    }
    // Takes the flight's length in seconds, so a larger value makes a slower flight. It is set
    // before each start because the bonus, the rewards and the claimed extra share the same flies
    // with different timings.
    fly->m_moveSpeed = flightSeconds;
    fly->StartCountingInto(type, amount, counter, from, start, end);
}

// Returns once both flies have stopped. Waiting for one after the other costs no extra time, as
// they run side by side. A missing fly, or one that was not started, is passed over.
engine::Routine ScoreHandlerScript::WaitForFlies() {
    while (ui.diamondFly && ui.diamondFly->IsRunning()) co_await engine::NextFrame();
    while (ui.coinFly && ui.coinFly->IsRunning()) co_await engine::NextFrame();
}

// Starts the move and the scaling together and returns, so the look travels while the rewards are
// already appearing.
void ScoreHandlerScript::LookIntoCard() {
    if (!ui.look) return;
    engine::RectTransform& look = ui.look->Rect();
    const float seconds = skipAnimation ? 0.0f : kLookStep;
    engine::DOLocalMove(look, ui.lookInCard, seconds).SetEase(engine::Ease::OutQuad);
    engine::DOScale(look, ui.lookInCardScale, seconds).SetEase(engine::Ease::OutQuad);
}

// Shows the level's own rewards, adds the bonus won against the bot, then sends the sum to the
// header. Coins of 200 with a bonus of 50 count up to 250 on the panel, and those 250 fly on. The
// bonus panel leaves after the flight, and last the reward panel rises to make room for the offer.
engine::Routine ScoreHandlerScript::RewardAnimation() {
    // The rewards take the stage: the look steps up into the score card.
    LookIntoCard();
    const bool againstBot = AgainstBot();
    const bool wonBonus = againstBot && m_amounts.won;
    // The bonus is left out of these first numbers; it is counted in further down, when its pieces
    // fly over.
    SetText(ui.coinRewardText, std::to_string(m_coinsRewarded));
    SetText(ui.diamondRewardText, std::to_string(m_diamondRewarded));
    if (againstBot) {
        SetText(ui.coinBonusText, std::to_string(winningBonusCoin));
        SetText(ui.diamondBonusText, std::to_string(winningBonusDiamonds));
        if (wonBonus) PlayBonusClip(kRewardsPanelIn);
    }
    Show(ui.rewardsPanel, true);
    if (ui.rewardCaption) {
        // The caption slides in from the left.
        ui.rewardCaption->SetEnabled(true);
        engine::GameObject& caption = ui.rewardCaption->gameObject();
        const float startX = caption.Rect().anchoredPosition.x;
        float t = 0;
        while (t < kCaptionSlide && !skipAnimation) {
            SetX(&caption, startX + (m_captionRestX - startX) * (t / kCaptionSlide));
            co_await engine::NextFrame();
            t += engine::Time::deltaTime();
        }
        SetX(&caption, m_captionRestX);
    }
    Show(ui.coinRewardPanel, true);
    Show(ui.diamondRewardPanel, true);
    if (!skipAnimation) co_await engine::WaitSeconds(kRewardWait);

    int coins = m_coinsRewarded, diamonds = m_diamondRewarded;
    if (wonBonus) {
        // The bonus joins the rewards: its pieces fly over while the numbers count up.
        if (ui.coinFly && !skipAnimation && winningBonusCoin > 0) {
            ui.coinFly->m_moveSpeed = kBonusFly;
            ui.coinFly->StartAnimation(CurrencyType::Coin, kBonusPieces, ui.coinBonusIcon, ui.coinRewardIcon, nullptr,
                                       nullptr);
        }
        if (diamonds + winningBonusDiamonds >= 1) {
            if (ui.diamondFly && !skipAnimation && winningBonusDiamonds > 0) {
                ui.diamondFly->m_moveSpeed = kBonusFly;
                // Diamonds fly one piece each up to ten: a bonus of 3 sends 3 pieces, a bonus of
                // 40 sends 10. Coins send the full ten pieces whatever their amount.
                ui.diamondFly->StartAnimation(CurrencyType::Diamond, std::min(kBonusPieces, winningBonusDiamonds),
                                              ui.diamondBonusIcon, ui.diamondRewardIcon, nullptr, nullptr);
            }
            // Awaited before the coins are counted, so the two numbers climb one after the other.
            co_await TallyCoins(diamonds, diamonds + winningBonusDiamonds, kBonusTally, ui.diamondRewardText);
        }
        co_await TallyCoins(coins, coins + winningBonusCoin, kBonusTally, ui.coinRewardText);
        // The sums are carried into the local amounts, so that the flight to the header includes
        // the bonus.
        coins += winningBonusCoin;
        diamonds += winningBonusDiamonds;
        if (!skipAnimation) co_await engine::WaitSeconds(kRewardWait);
    }

    // The rewards fly into the header, whose numbers count up as the pieces land.
    const int coinsBefore = QLNPlayerState::CoinBalance() - m_amounts.TotalCoins();
    // The balances already hold this level's payout, so it is taken off again to find where the
    // counting starts. With a balance of 1200 and a payout of 200 the header climbs from 1000, the
    // number PrepareAnimation put there.
    const int diamondsBefore = QLNPlayerState::DiamondBalance() - m_amounts.TotalDiamonds();
    FlyToHeader(ui.coinFly, CurrencyType::Coin, coins, ui.headerCoins, coinsBefore, ui.coinRewardIcon,
                ui.totalCoinPanel, kCoinFlight);
    // Without diamonds the header keeps the number it already shows.
    if (diamonds >= 1)
        FlyToHeader(ui.diamondFly, CurrencyType::Diamond, diamonds, ui.headerDiamonds, diamondsBefore,
                    ui.diamondRewardIcon, ui.totalDiamondPanel, kDiamondFlight);
    co_await WaitForFlies();

    // The bonus panel stays up through the flight and then slides out, with a pause on both sides.
    if (wonBonus) {
        if (!skipAnimation) co_await engine::WaitSeconds(kRewardWait);
        PlayBonusClip(kRewardsPanelOut);
        if (!skipAnimation) co_await engine::WaitSeconds(kRewardWait);
    }
    // The rewards rise to their resting height, making room for the offer.
    if (engine::GameObject* panel = ui.firstPanel) {
        engine::RectTransform& rect = panel->Rect();
        engine::DOLocalMove(rect, {rect.anchoredPosition.x, m_firstPanelYPos}, skipAnimation ? 0.0f : kPanelRise);
        while (rect.anchoredPosition.y < m_firstPanelYPos - kPanelRiseSlack) co_await engine::NextFrame();
    }
}

// Drives the bar and the width of the art's mask from one value, so they move together: a panel
// 800 wide with a fill of 0.25 shows 200 of its art.
void ScoreHandlerScript::SetOfferFill(float fill) {
    if (ui.multiplyFill) ui.multiplyFill->fillAmount = fill;
    // The panel's art shows as far as the fill has come.
    if (ui.multiplyMask && ui.multiplyPanel)
        ui.multiplyMask->Rect().sizeDelta.x = ui.multiplyPanel->Rect().sizeDelta.x * fill;
}

// Unrolls the offer: the fill, the caption, the multiplied amounts, then the claim button with its
// shine and pulse. Without an offer panel, or with the multiple already claimed, it ends at once
// and BeginAnimation goes on to the buttons.
engine::Routine ScoreHandlerScript::RewardMultiplierAnimation() {
    if (!ui.multiplyPanel || m_multipleClaimed) co_return;
    ui.multiplyPanel->SetActive(true);
    float fill = 0;
    while (fill < 1 && !skipAnimation) {
        SetOfferFill(fill);
        co_await engine::NextFrame();
        fill += engine::Time::deltaTime() * kOfferFillPerSecond;
    }
    SetOfferFill(1);
    if (ui.caption) {
        ui.caption->SetEnabled(true);
        // The caption turns in from the edge-on pose PrepareAnimation gave it, and the amounts
        // wait until it faces the player.
        co_await TurnX(&ui.caption->gameObject(), -kHiddenTurn, 0, kCaptionTurn);
    }
    const int n = rewardSequenceCount;
    // The totals are shown times n, as the full sum and not the gain: 250 coins with a multiple of
    // 2 read 500, while RewardMultiplyAnimation later flies the missing 250.
    const int diamonds = m_amounts.TotalDiamonds(), coins = m_amounts.TotalCoins();
    if (diamonds > 0) Show(ui.multipliedDiamondPanel, true);
    if (coins > 0) Show(ui.multipliedCoinPanel, true);
    // Started without waiting, so the diamonds count beside the coins. The coin count is the
    // longer one and is the one awaited.
    if (diamonds > 0) StartRoutine(TallyCoins(0, diamonds * n, kOfferDiamondTally, ui.multipliedDiamondText));
    co_await TallyCoins(0, coins * n, kOfferCoinTally, ui.multipliedCoinText);
    if (ui.claimButton) {
        engine::RectTransform& rect = ui.claimButton->gameObject().Rect();
        // Grows from the zero scale set in PrepareAnimation; the exact scale is written once the
        // tween has ended.
        engine::DOScale(rect, 1.0f, skipAnimation ? 0.0f : kClaimGrow);
        while (engine::Tweens::IsTweening(&rect)) co_await engine::NextFrame();
        rect.localScale = {1, 1};
    }
    if (ui.shine) {
        // The light sweeps over the button from one side to the other, again and again.
        ui.shine->SetActive(true);
        engine::RectTransform& shine = ui.shine->Rect();
        const float width = ui.claimButton ? ui.claimButton->gameObject().Rect().sizeDelta.x : 0.0f;
        // Starts one shine width to the left, so the light enters from outside the button. The
        // loop has no end of its own: RewardMultiplyAnimation kills it after a claim, and
        // PrepareAnimation before a new reveal.
        shine.anchoredPosition.x = -shine.sizeDelta.x;
        engine::DOLocalMove(shine, {width, shine.anchoredPosition.y}, kShineSweep)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1);
    }
    // The claim is checked again because several waits lie between the first check and this one.
    // The pulse starts from its low point, as its first move is upwards.
    if (ui.claimButton && !m_multipleClaimed) {
        ui.claimButton->gameObject().Rect().localScale = {kPulseLow, kPulseLow};
        StartRoutine(doScale());
    }
}

// Breathes the claim button between 0.9 and full size until it is hidden. The loop looks at the
// button once per pulse, so after a claim it can run on for up to 1.1 seconds before m_pulsing is
// cleared.
engine::Routine ScoreHandlerScript::doScale() {
    if (!ui.claimButton) co_return;
    m_pulsing = true;
    engine::RectTransform& rect = ui.claimButton->gameObject().Rect();
    while (IsActiveAndEnabled() && ui.claimButton->gameObject().ActiveInHierarchy()) {
        engine::DOScale(rect, 1.0f, kPulseUp);
        co_await engine::WaitSeconds(kPulseUpWait);
        engine::DOScale(rect, kPulseLow, kPulseDown);
        co_await engine::WaitSeconds(kPulseDownWait);
    }
    m_pulsing = false;
}

engine::Routine ScoreHandlerScript::NavigationButtonsAnimation() {
    if (!skipAnimation) co_await engine::WaitSeconds(kButtonsWait);
    co_await Fade(ui.giftBoxArea, kGiftBoxFadePerSecond);
    // The buttons turn in one after another; the last one is awaited.
    StartRoutine(TurnX(ObjectOf(ui.feedbackButton), kHiddenTurn, 0, kButtonTurn));
    StartRoutine(TurnX(ObjectOf(ui.homeButton), kHiddenTurn, 0, kButtonTurn));
    StartRoutine(TurnX(ObjectOf(ui.levelSelectButton), kHiddenTurn, 0, kButtonTurn, kButtonGap));
    StartRoutine(TurnX(ObjectOf(ui.replayButton), kHiddenTurn, 0, kButtonTurn, 2 * kButtonGap));
    // The next button starts last and ends at about 0.55 seconds, when the others are already
    // done, so awaiting it stands for the whole row.
    co_await TurnX(ObjectOf(ui.nextButton), kHiddenTurn, 0, kButtonTurn, 3 * kButtonGap);
    for (engine::Button* b : {ui.profileButton, ui.settingsButton, ui.coinsHudButton, ui.diamondsHudButton})
        if (b) b->interactable = true;
}

// The panel is switched on while its alpha is still 0 from PrepareAnimation, so its content can be
// asked for before the fade makes it visible.
engine::Routine ScoreHandlerScript::PromotionAnimation() {
    if (!ui.promoPanel) co_return;
    ui.promoPanel->SetActive(true);
    // The slot's video, else the next kind of its cycle.
    if (VideoPavu::instance) VideoPavu::instance->LoadPavu();
    co_await Fade(ui.promoPanel, kPromoFadePerSecond);
    co_await engine::NextFrame();
}

// Hides the offer's parts one by one and leaves multiplyPanel itself on, since switching that off
// would take the claimed caption with it. Hiding the claim button also brings the pulse in doScale
// to its end.
void ScoreHandlerScript::MultiplyAnimComplete(int /*value*/) {
    // The claimed caption sits in the offer panel: only the offer's other parts go.
    Show(ui.claimedPanel, true);
    Show(ui.bonusPanel, false);
    for (engine::GameObject* part : {ui.multiplyMask, ui.multipliedCoinPanel, ui.multipliedDiamondPanel})
        Show(part, false);
    if (ui.caption) Show(&ui.caption->gameObject(), false);
    if (ui.claimButton) Show(&ui.claimButton->gameObject(), false);
}

void ScoreHandlerScript::PlayRandomSound() { Installed<GameplayShell>::Get().PlayStylingMusic(); }

engine::Routine ScoreHandlerScript::waitforsound() {
    co_await engine::WaitSeconds(0.5f);
    PlayRandomSound();
}

// Plays after a claim. The balances are read first and already contain the extra, so the counting
// starts below them: a total of 250 with a multiple of 3 gives an extra of 500, and with a balance
// of 1700 the header climbs from 1200.
engine::Routine ScoreHandlerScript::RewardMultiplyAnimation() {
    const int coins = QLNPlayerState::CoinBalance(), diamonds = QLNPlayerState::DiamondBalance();
    const int n = rewardSequenceCount;
    // One share of the rewards reached the header during the reveal, so n - 1 shares are left to
    // fly.
    const int extraCoins = m_amounts.TotalCoins() * (n - 1), extraDiamonds = m_amounts.TotalDiamonds() * (n - 1);
    // The extra (already credited) flies from the rewards into the header.
    if (extraDiamonds > 0)
        FlyToHeader(ui.diamondFly, CurrencyType::Diamond, extraDiamonds, ui.headerDiamonds, diamonds - extraDiamonds,
                    ui.diamondRewardIcon, ui.totalDiamondPanel, kMultipliedDiamondFlight);
    // Needs no check for 0, as FlyToHeader then just writes the counter.
    FlyToHeader(ui.coinFly, CurrencyType::Coin, extraCoins, ui.headerCoins, coins - extraCoins, ui.coinRewardIcon,
                ui.totalCoinPanel, kMultipliedCoinFlight);
    co_await WaitForFlies();
    // Writes the final balances outright, so the header does not depend on where the counting
    // stopped.
    ShowHeader(coins, diamonds);
    // The claimed state: the offer says so and cannot be taken again.
    if (ui.caption) ui.caption->SetEnabled(false);
    Show(ui.claimedPanel, true);
    if (ui.m_rewardMultiplyText) Show(&ui.m_rewardMultiplyText->gameObject(), true);
    Show(ui.bonusPanel, false);
    if (ui.claimButton) {
        // Locked as well as hidden, so the button would not take a tap even if something showed it
        // again.
        ui.claimButton->interactable = false;
        ui.claimButton->gameObject().SetActive(false);
    }
    if (ui.shine) {
        // The sweep repeats without end, so it has to be stopped by hand along with hiding the
        // shine.
        engine::Tweens::Kill(&ui.shine->Rect());
        ui.shine->SetActive(false);
    }
}
