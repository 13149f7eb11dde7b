// The result screen's reveal: the title, the score and its stars, the rewards reaching the
// header, the video multiple's offer, then the buttons and the promotion fading in.
#include "scoring/ScoreHandlerScript.h"

#include <algorithm>
#include <cctype>

#include "ads/QLNAdHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/AssetBundleAPI.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "events/SpecialEventHandler.h"
#include "promo/EndScreenOffer.h"
#include "scoring/ScoreHandlerScriptCommon.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"

using namespace result_screen;

namespace {

// Reveal timings, seconds (and alpha or fill per second).
constexpr float kScoreFadePerSecond = 4.0f;
constexpr float kStarDelay = 0.5f;
constexpr float kTitleFadePerSecond = 0.5f;
constexpr float kRewardWait = 1.0f;
constexpr float kBonusTally = 1.0f;
constexpr float kHeaderTally = 0.5f;
constexpr float kOfferFillPerSecond = 1.5f;
constexpr float kOfferCoinTally = 1.0f;
constexpr float kButtonsWait = 2.0f;
constexpr float kButtonsFadePerSecond = 0.5f;
constexpr float kPromoFadePerSecond = 0.5f;
constexpr engine::Color kEmptyStar{0.55f, 0.5f, 0.55f, 0.35f};

void SetText(engine::Label* label, const std::string& text) {
    if (label) label->text = text;
}

void SetAlpha(engine::GameObject* go, float alpha) {
    if (!go) return;
    auto* group = go->GetComponent<engine::CanvasGroup>();
    if (!group) group = &go->AddComponent<engine::CanvasGroup>();
    group->alpha = alpha;
}

}  // namespace

std::string ScoreHandlerScript::TitleKey(const std::string& subCategory, const std::string& pose, int rounded) {
    std::string sub = subCategory, p = pose.substr(0, pose.find('_'));
    for (auto* s : {&sub, &p}) std::transform(s->begin(), s->end(), s->begin(), [](unsigned char ch) { return std::tolower(ch); });
    const char* band = rounded >= 8 ? "SG7" : rounded >= 4 ? "SG4" : "SL4";
    return sub + "_" + p + "_resultText_" + band;
}

void ScoreHandlerScript::HandleScoreTitleLocalisationText() {
    GameDatas* d = Data();
    const GameMode mode = Mode();
    MyGame::SubCategory sub = MyGame::SubCategory::Casualindo;
    MyGame::CharacterPose pose = MyGame::CharacterPose::brd_a;
    if (mode == GameMode::SpecialEvents && SpecialEventHandler::instance && d) {
        sub = SpecialEventHandler::instance->getSubCategory(d->SpecialEventID);
    } else if (mode != GameMode::NONE) {
        const auto& events = GameDataManager::EventsContest(mode);
        sub = events.SubCategory(QLNPlayerState::SelectedEventID);
        pose = events.CharacterPose(QLNPlayerState::SelectedEventID);
    }
    titleTextKey = TitleKey(MyGame::GameVariables::EnumName(sub), MyGame::GameVariables::EnumName(pose),
                            m_amounts.rounded);
    engine::Log::Info("ResultText>>" + titleTextKey);
    if (ui.titleText) {
        if (auto* loc = ui.titleText->gameObject().GetComponent<TextLocalize>()) {
            loc->key = titleTextKey;
            loc->OnLocalize();
        } else {
            ui.titleText->text = TextLocalization::Get(titleTextKey);
        }
    }
    if (m_amounts.rounded >= 8 && !C::AchievementScoredTen())
        Achieve(C::PMK_SCORE_10, &C::AchievementScoredTen, &C::AchievementScoredTen);
    std::string theme = MyGame::GameVariables::EnumName(sub);
    std::transform(theme.begin(), theme.end(), theme.begin(), [](unsigned char ch) { return std::tolower(ch); });
    QLNFireBaseEvents::DisplayThemeEndText(theme, ui.titleText ? ui.titleText->text : TextLocalization::Get(titleTextKey));
}

void ScoreHandlerScript::SetOfferCaption() {
    if (!ui.caption) return;
    std::string text = TextLocalization::Get("get_x_rewards");
    const std::string n = std::to_string(rewardSequenceCount) + "x";
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, n);
    ui.caption->text = text;
}

void ScoreHandlerScript::OnLanguageChanged() {
    if (ui.titleText && !titleTextKey.empty()) {
        if (auto* loc = ui.titleText->gameObject().GetComponent<TextLocalize>()) {
            loc->key = titleTextKey;
            loc->OnLocalize();
        }
    }
    SetOfferCaption();
    if (ui.endScreenOffer) ui.endScreenOffer->OnLanguageChanged();
}

void ScoreHandlerScript::ShowHeader(int coins, int diamonds) {
    SetText(ui.headerCoins, std::to_string(coins));
    SetText(ui.headerDiamonds, std::to_string(diamonds));
}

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
    DecidePayout();
    SetOfferCaption();
    HandleScoreTitleLocalisationText();
    engine::Prefs::Save();
    QLNPlayerState::Save();
    const GameMode mode = Mode();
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

engine::Routine ScoreHandlerScript::Fade(engine::GameObject* go, float perSecond) {
    if (!go) co_return;
    float a = 0;
    SetAlpha(go, 0);
    while (a < 1 && !skipAnimation) {
        co_await engine::NextFrame();
        a += engine::Time::deltaTime() * perSecond;
        SetAlpha(go, std::min(1.0f, a));
    }
    SetAlpha(go, 1);
}

engine::Routine ScoreHandlerScript::TallyCoins(int from, int to, float inTime, engine::Label* text) {
    const float step0 = inTime > 0 ? 1.0f / inTime : 1.0f;
    float fraction = 0;
    while (true) {
        const int shown = from + static_cast<int>((to - from) * std::min(1.0f, fraction));
        if (shown == to || fraction >= 1 || skipAnimation) {
            SetText(text, std::to_string(to));
            co_return;
        }
        SetText(text, std::to_string(shown));
        co_await engine::NextFrame();
        fraction += engine::Time::deltaTime() * step0;
    }
}

engine::Routine ScoreHandlerScript::BeginAnimation() {
    isAnimationPlaying = true;
    // Hidden start state.
    SetAlpha(ui.scorePanel, 0);
    SetText(ui.scoreText, "0");
    for (auto* star : ui.stars)
        if (star) star->color = kEmptyStar;
    if (ui.titleText) SetAlpha(&ui.titleText->gameObject(), 0);
    if (ui.rewardsPanel) ui.rewardsPanel->SetActive(false);
    if (ui.bonusPanel) ui.bonusPanel->SetActive(false);
    if (ui.multiplyPanel) ui.multiplyPanel->SetActive(false);
    if (ui.claimedPanel) ui.claimedPanel->SetActive(false);
    SetAlpha(ui.buttonsPanel, 0);
    if (ui.buttonsPanel) ui.buttonsPanel->SetActive(false);
    SetAlpha(ui.promoPanel, 0);
    if (ui.promoPanel) ui.promoPanel->SetActive(false);
    for (engine::Button* b : {ui.profileButton, ui.settingsButton, ui.coinsHudButton, ui.diamondsHudButton})
        if (b) b->interactable = false;
    // The header shows the balances before this level until the rewards land there.
    ShowHeader(QLNPlayerState::CoinBalance() - m_amounts.TotalCoins(),
               QLNPlayerState::DiamondBalance() - m_amounts.TotalDiamonds());
    co_await engine::NextFrame();
    co_await StarAnimation();
    if (ui.titleText) co_await Fade(&ui.titleText->gameObject(), kTitleFadePerSecond);
    co_await RewardAnimation();
    co_await RewardMultiplierAnimation();
    co_await NavigationButtonsAnimation();
    co_await PromotionAnimation();
    isAnimationPlaying = false;
}

engine::Routine ScoreHandlerScript::StarAnimation() {
    co_await Fade(ui.scorePanel, kScoreFadePerSecond);
    for (int i = 0; i < std::min(kStars, m_amounts.rounded); ++i) {
        SetText(ui.scoreText, std::to_string(i + 1));
        if (ui.stars[i]) ui.stars[i]->color = engine::Color::White();
        if (!skipAnimation) co_await engine::WaitSeconds(kStarDelay);
    }
}

engine::Routine ScoreHandlerScript::RewardAnimation() {
    SetText(ui.coinRewardText, std::to_string(m_coinsRewarded));
    SetText(ui.diamondRewardText, std::to_string(m_diamondRewarded));
    if (ui.rewardsPanel) ui.rewardsPanel->SetActive(true);
    if (AgainstBot() && ui.bonusPanel) {
        SetText(ui.coinBonusText, std::to_string(winningBonusCoin));
        SetText(ui.diamondBonusText, std::to_string(winningBonusDiamonds));
        ui.bonusPanel->SetActive(m_amounts.won);
    }
    if (!skipAnimation) co_await engine::WaitSeconds(kRewardWait);
    if (m_amounts.won) {
        if (winningBonusDiamonds > 0)
            co_await TallyCoins(m_diamondRewarded, m_amounts.TotalDiamonds(), kBonusTally, ui.diamondRewardText);
        co_await TallyCoins(m_coinsRewarded, m_amounts.TotalCoins(), kBonusTally, ui.coinRewardText);
        if (!skipAnimation) co_await engine::WaitSeconds(kRewardWait);
        if (ui.bonusPanel) ui.bonusPanel->SetActive(false);
    }
    // The rewards reach the header.
    const int coinsBefore = QLNPlayerState::CoinBalance() - m_amounts.TotalCoins();
    const int diamondsBefore = QLNPlayerState::DiamondBalance() - m_amounts.TotalDiamonds();
    if (m_amounts.TotalDiamonds() > 0)
        co_await TallyCoins(diamondsBefore, diamondsBefore + m_amounts.TotalDiamonds(), kHeaderTally, ui.headerDiamonds);
    co_await TallyCoins(coinsBefore, coinsBefore + m_amounts.TotalCoins(), kHeaderTally, ui.headerCoins);
}

engine::Routine ScoreHandlerScript::RewardMultiplierAnimation() {
    if (!ui.multiplyPanel || m_multipleClaimed) co_return;
    ui.multiplyPanel->SetActive(true);
    if (ui.multipliedDiamondPanel) ui.multipliedDiamondPanel->SetActive(m_amounts.TotalDiamonds() > 0);
    float fill = 0;
    while (fill < 1 && !skipAnimation && ui.multiplyFill) {
        ui.multiplyFill->fillAmount = fill;
        co_await engine::NextFrame();
        fill += engine::Time::deltaTime() * kOfferFillPerSecond;
    }
    if (ui.multiplyFill) ui.multiplyFill->fillAmount = 1;
    SetText(ui.multipliedDiamondText, std::to_string(m_amounts.TotalDiamonds() * rewardSequenceCount));
    co_await TallyCoins(0, m_amounts.TotalCoins() * rewardSequenceCount, kOfferCoinTally, ui.multipliedCoinText);
}

engine::Routine ScoreHandlerScript::NavigationButtonsAnimation() {
    if (!skipAnimation) co_await engine::WaitSeconds(kButtonsWait);
    if (ui.buttonsPanel) ui.buttonsPanel->SetActive(true);
    co_await Fade(ui.buttonsPanel, kButtonsFadePerSecond);
    for (engine::Button* b : {ui.profileButton, ui.settingsButton, ui.coinsHudButton, ui.diamondsHudButton})
        if (b) b->interactable = true;
}

engine::Routine ScoreHandlerScript::PromotionAnimation() {
    if (!ui.promoPanel) co_return;
    ui.promoPanel->SetActive(true);
    co_await Fade(ui.promoPanel, kPromoFadePerSecond);
    co_await engine::NextFrame();
}

engine::Routine ScoreHandlerScript::RewardMultiplyAnimation() {
    const int coins = QLNPlayerState::CoinBalance(), diamonds = QLNPlayerState::DiamondBalance();
    const int n = rewardSequenceCount;
    if (ui.claimButton) ui.claimButton->gameObject().SetActive(false);
    if (ui.claimedPanel) ui.claimedPanel->SetActive(true);
    if (m_amounts.TotalDiamonds() > 0)
        co_await TallyCoins(diamonds - m_amounts.TotalDiamonds() * (n - 1), diamonds, kHeaderTally, ui.headerDiamonds);
    co_await TallyCoins(coins - m_amounts.TotalCoins() * (n - 1), coins, kHeaderTally, ui.headerCoins);
}
