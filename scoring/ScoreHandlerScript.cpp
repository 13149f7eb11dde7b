#include "scoring/ScoreHandlerScript.h"

#include <algorithm>
#include <cctype>

#include "ads/QLNAdHelper.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/AssetBundleAPI.h"
#include "content/DateMaster.h"
#include "content/ServerTimeManager.h"
#include "core/DiskSpace.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "events/OfflineEventsListsManager.h"
#include "events/OnlineEventsListsManager.h"
#include "events/LevelInfoPopup.h"
#include "events/SpecialEventHandler.h"
#include "promo/EndScreenOffer.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "rewards/RewardSystem.h"
#include "services/GooglePlus.h"
#include "services/PNSManager.h"
#include "services/RateUsPopup.h"
#include "core/ServiceConfigs.h"
#include "core/Wallet.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/UpdateManager.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"

namespace {

using MyGame::GameMode;
using C = QLNGameConstants;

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
constexpr const char* kPnsError = "QLN_ERROR: PNS ERROR: ";
constexpr const char* kUpdateMethod = "DoUpdate";

GameDatas* Data() { return GameDatas::instance; }
GameMode Mode() { return Data() ? Data()->gameMode : GameMode::NONE; }

int ParsedEventCount() {
    try {
        return Data() ? std::stoi(Data()->EventCount) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool AgainstBot() {
    const GameMode mode = Mode();
    if (mode == GameMode::Multiplayer) return true;
    if (mode == GameMode::SpecialEvents && SpecialEventHandler::instance && Data())
        return SpecialEventHandler::instance->isMultiplayerGame(Data()->SpecialEventID);
    return false;
}

float CoinMultiplier(GameMode mode, int level) {
    if (mode == GameMode::SpecialEvents && !SpecialEventHandler::instance) return 50.0f;
    try {
        return GameDataManager::GetCoinMultiplierForLevel(level, mode);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(ScoreHandlerScript::kTag) + "QLN_ERROR: coin multiplier: " + e.what());
        return 50.0f;
    }
}

void SetText(engine::Label* label, const std::string& text) {
    if (label) label->text = text;
}

void SetAlpha(engine::GameObject* go, float alpha) {
    if (!go) return;
    auto* group = go->GetComponent<engine::CanvasGroup>();
    if (!group) group = &go->AddComponent<engine::CanvasGroup>();
    group->alpha = alpha;
}

void Achieve(const std::string& id, bool (*get)(), void (*set)(const bool&)) {
    if (!GooglePlus::IsSignedIn()) return;
    GooglePlus::ReportAchievement(id);
    if (get && set) set(true);
}

// Credits both currencies through the wallet (which raises their earned totals and saves
// the player state), then saves the item and event files with the player state.
void Credit(int coins, int diamonds, WalletSource source) {
    if (coins > 0) Wallet::Credit(CurrencyType::Coin, coins, source);
    if (diamonds > 0) Wallet::Credit(CurrencyType::Diamond, diamonds, source);
    QLNPlayerState::Save();
}

}  // namespace

void ScoreHandlerScript::Awake() {
    instance = this;
    C::AppRatorShown = false;
    C::PNSPopupShown = false;
    m_presence.Set(ScreenClass::ScoreHandlerScript, this, {.back = [this] { HandleBackButton(); }});
}

void ScoreHandlerScript::OnEnable() {
    m_sceneLoadedId = LevelLoader::AddOnSceneLoadedAction([this](const std::string& name) { SceneLoaded(name); });
    UpdateManager::OnUpdateAction.Add(this, kUpdateMethod, [this] { DoUpdate(); });
    InvokeRepeating(kClaimTagInvoke, kClaimTagDelay, kClaimTagPeriod, [this] { UpdateClaimTag(); });
}

void ScoreHandlerScript::OnDisable() {
    LevelLoader::RemoveOnSceneLoadedAction(m_sceneLoadedId);
    UpdateManager::OnUpdateAction.Remove(this, kUpdateMethod);
    CancelInvoke(kClaimTagInvoke);
    IsNextTapped = IsReplayTapped = false;
}

void ScoreHandlerScript::OnDestroy() {
    if (instance == this) instance = nullptr;
    isSetting = false;
    if (m_videoPending) {
        QLNAdHelper::OnRewardedVideoWatched = nullptr;
        if (Data()) Data()->OnRewardVideoWatched = nullptr;
    }
    m_presence.Release();
}

void ScoreHandlerScript::Start() { StartRoutine(Opening()); }

void ScoreHandlerScript::onBackPressed() {
    if (!dispatchBackKey || !dispatchBackKey()) HandleBackButton();
}

std::string ScoreHandlerScript::InterstitialPlacement() const {
    switch (Mode()) {
        case GameMode::SpecialEvents: return "int_se_endscrn_se";
        case GameMode::Multiplayer: return "int_mp_endscrn_mp";
        default: return "int_sp_endscrn_sp";
    }
}

std::string ScoreHandlerScript::VideoType() const {
    switch (Mode()) {
        case GameMode::SpecialEvents: return "rv_rewards_video_se";
        case GameMode::Multiplayer: return "rv_rewards_video_mp";
        default: return "rv_rewards_video";
    }
}

// ---------------------------------------------------------------- payout

void ScoreHandlerScript::ModeRecords() {
    GameDatas* d = Data();
    const GameMode mode = Mode();
    const int r = m_amounts.rounded;
    const float score = std::max(0.0f, d->myCurrentScore);
    if (mode == GameMode::SinglePlayer) {
        m_playedKey = "style_diary_played";
        m_playedValue = C::FBOfflinePlayedLevelCount();
        C::FBOfflinePlayedLevelCount(C::FBOfflinePlayedLevelCount() + 1);
        C::LastPlayedLevel("SD - Level" + std::to_string(d->contestId + 1));
        C::LastPlayedLevelSinglePlayer(d->contestId + 1);
        C::TotalScore(C::TotalScore() + static_cast<int>(score));
        if (C::FTUEEndLevel() != 1) {
            QLNFireBaseEvents::FTUE_Level("end_ftue_level", d->contestId + 1, d->eventName, "end");
            C::FTUEEndLevel(1);
        }
    } else if (mode == GameMode::Multiplayer) {
        m_playedValue = C::FBOnlinePlayedLevelCount();
        C::FBOnlinePlayedLevelCount(C::FBOnlinePlayedLevelCount() + 1);
        C::MultiplayerTotalScore(C::MultiplayerTotalScore() + r);
        if (d->myCurrentScore == 10.0f) {
            C::MultiplayerPerfectTenCounter(C::MultiplayerPerfectTenCounter() + 1);
            if (C::MultiplayerPerfectTenCounter() > 4)
                Achieve(C::PMK_MULTI_TEN_5TIMES, &C::AchievementTenFiveTimes, &C::AchievementTenFiveTimes);
        }
        if (m_amounts.won) {
            const auto sub = GameDataManager::EventsContest(mode).SubCategory(d->MultiPlayerEventID);
            if (MyGame::GameVariables::EnumName(sub) == "Festive") {
                C::MultiplayerFestiveWinCounter(C::MultiplayerFestiveWinCounter() + 1);
                if (C::MultiplayerFestiveWinCounter() > 4)
                    Achieve(C::PMK_MULTI_FIVE_FESTIVE, &C::AchievementMultiplayerFestiveWinFiveTimes,
                            &C::AchievementMultiplayerFestiveWinFiveTimes);
            }
            Achieve(C::PMK_SUBMIT_ENTRY, &C::AchievementSubmitEntryFirstTime, &C::AchievementSubmitEntryFirstTime);
            C::MultiplayerWinCounter(C::MultiplayerWinCounter() + 1);
            C::MultiplayerWinStreak(C::MultiplayerWinStreak() + 1);
            if (C::MultiplayerWinStreak() > 4)
                Achieve(C::PMK_MULTI_FIVE_WINSTREAK, &C::AchievementMultiplayerWinStreakFive,
                        &C::AchievementMultiplayerWinStreakFive);
        } else {
            C::MultiplayerWinStreak(0);
        }
        C::LastPlayedLevel("SE - Level" + std::to_string(ParsedEventCount() + 1));
        C::LastPlayedLevelMultiPlayer(ParsedEventCount() + 1);
    } else if (mode == GameMode::SpecialEvents) {
        ++C::SpecialEventsLevelsPerSession;
        RecordSpecialEventStars();
        if (AgainstBot())
            C::MultiplayerTotalScore(C::MultiplayerTotalScore() + r);
        else
            C::TotalScore(C::TotalScore() + static_cast<int>(score));
        C::LastPlayedLevel("SPECIALEVENT - Level" + std::to_string(d->contestId + 1));
    }
}

void ScoreHandlerScript::RecordSpecialEventStars() {
    SpecialEventHandler* handler = SpecialEventHandler::instance;
    SpecialEventProgression* progression =
        currentProgression ? currentProgression() : handler ? handler->getCurrentEventProgression() : nullptr;
    if (!progression || !Data()) return;
    ++progression->totalLevelPlayed;
    const bool added = progression->addStars(static_cast<float>(m_amounts.rounded), Data()->contestId);
    const bool megaClaimed = handler && progression->isRewardClaimedForIndex(handler->getMegaRewardIndex());
    const int shown = added && !megaClaimed ? m_amounts.rounded : 0;
    engine::Prefs::SetInt(std::to_string(progression->eventID) + kInGameScoreSuffix, shown);
    engine::Prefs::Save();
    progression->lastLevelPlayed = Data()->contestId + 1;
    progression->save();
}

void ScoreHandlerScript::DecidePayout() {
    if (m_payoutDecided || !Data()) return;
    m_payoutDecided = true;
    GameDatas* d = Data();
    const GameMode mode = Mode();
    if (mode == GameMode::NONE) return;
    const int level = mode == GameMode::Multiplayer ? ParsedEventCount() : d->contestId;
    ResultPayout::Level input{mode, AgainstBot(), d->myCurrentScore, d->botScore, CoinMultiplier(mode, level)};
    m_amounts = ResultPayout::Compute(input, ResultPayout::CurrentRules());
    m_coinsRewarded = m_amounts.coins;
    m_diamondRewarded = m_amounts.diamonds;
    multiplayerCoinsRewarded = input.againstBot ? m_amounts.coins : 0;
    winningBonusCoin = m_amounts.winningBonusCoin;
    winningBonusDiamonds = m_amounts.winningBonusDiamonds;
    ModeRecords();
    // Credited now, bonus included: the reveal only shows it.
    Credit(m_amounts.TotalCoins(), m_amounts.TotalDiamonds(), WalletSource::Result);
    rewardSequenceCount = ResultPayout::TakeRewardMultiple();
    QLNFireBaseEvents::RewardMultiplier(VideoType(), 0, 0, m_coinsRewarded * rewardSequenceCount,
                                        m_diamondRewarded * rewardSequenceCount, "shown", rewardSequenceCount);
    engine::Log::Info(std::string(kTag) + "payout coins " + std::to_string(m_amounts.TotalCoins()) + " diamonds " +
                      std::to_string(m_amounts.TotalDiamonds()) + " multiple " + std::to_string(rewardSequenceCount));
}

void ScoreHandlerScript::doubleCoins() {
    GAHelper::LogFireBaseEvent("tap_video_button", {{"source", std::string("reward_video")}});
    WatchVideo();
}

void ScoreHandlerScript::WatchVideo() {
    if (m_multipleClaimed || !m_payoutDecided) return;
    if (ui.claimButton && !ui.claimButton->gameObject().ActiveSelf()) return;
    QLNFireBaseEvents::RewardMultiplier(VideoType(), 0, 0, m_coinsRewarded * rewardSequenceCount,
                                        m_diamondRewarded * rewardSequenceCount, "tap", rewardSequenceCount);
    C::DoubleCoinCounter(C::DoubleCoinCounter() + 1);
    GAHelper::UserProperty("double_coin", C::DoubleCoinCounter());
    auto reward = [this] { RewardDoubleCoins(); };
    if (Data()) Data()->OnRewardVideoWatched = reward;
    QLNAdHelper::OnRewardedVideoWatched = reward;
    m_videoPending = true;
    std::string placement = VideoType();
    QLNAdHelper::ShowRewardedVideo(placement, true);
}

void ScoreHandlerScript::RewardDoubleCoins() {
    if (m_multipleClaimed) return;  // one multiple per screen, however often the video reports
    m_multipleClaimed = true;
    m_videoPending = false;
    if (Data()) Data()->OnRewardVideoWatched = nullptr;
    GameDatas::video_count_source = "double_coin";
    if (Data()) Data()->ManageNoAdByVideo();
    const int n = rewardSequenceCount;
    const int extraCoins = m_amounts.TotalCoins() * (n - 1);
    const int extraDiamonds = m_amounts.TotalDiamonds() * (n - 1);
    Credit(extraCoins, extraDiamonds, WalletSource::Video);
    const int c = m_coinsRewarded, dm = m_diamondRewarded;
    QLNFireBaseEvents::RewardsByWatchVideo(VideoType(), 0, c * n, c * n, dm * n, n);
    QLNFireBaseEvents::TotalCoinsEarned("video", c * n);
    GAHelper::UserProperty("total_coins_earned", c * n);
    GAHelper::UserProperty("total_coins_balance", QLNPlayerState::CoinBalance());
    if (IsActiveAndEnabled()) StartRoutine(RewardMultiplyAnimation());
}

// ---------------------------------------------------------------- reveal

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

void ScoreHandlerScript::EndOfRevealRecords() {
    QLNFireBaseEvents::quitTimeUpMp.clear();
    QLNFireBaseEvents::TotalCoinsEarned("levels", m_coinsRewarded);
    QLNFireBaseEvents::Screen("levelend");
    GAHelper::UserProperty("total_coins_earned", m_coinsRewarded);
    GAHelper::UserProperty("total_coins_balance", QLNPlayerState::CoinBalance());
    GAHelper::UserProperty(m_playedKey, m_playedValue);
    const bool online = C::NetworkAvailable(false);
    if (!online) C::OfflineLevelPlayedCount(C::OfflineLevelPlayedCount() + 1);
    C::showTimeUpLoseScreen = false;
    // A player who signed in before and was signed out by the service is signed in again quietly.
    if (engine::Prefs::GetInt("googlesingout", 0) == 1 && !GooglePlus::IsSignedIn() &&
        engine::Prefs::GetInt("GoogleAuthentication_SignedIn", 0) != 1)
        GooglePlus::SilentSignIn();
    if (online) PromoCaching::LoadAllPromotionData();
    isAppRaterShown = false;
    engine::Prefs::Save();
    QLNPlayerState::Save();
    if (Data() && Mode() != GameMode::NONE) C::SetLastPlayedData(Data()->contestId + 1, Mode());
}

// ---------------------------------------------------------------- navigation

bool ScoreHandlerScript::GraceBlocked(int levelIndex) {
    if (levelIndex < QLNPlayerState::GracePlay() || C::NetworkAvailable(false)) return false;
    LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, kGracePlayPanel);
    return true;
}

void ScoreHandlerScript::StartChosenLevel() {
    if (startLevel) {
        startLevel();
        return;
    }
    QLN::GameManager::Instance().StartLevel(nullptr);
}

void ScoreHandlerScript::OnClickNextButton() {
    GameDatas* d = Data();
    if (!d) return;
    QLNFireBaseEvents::LogDisplayEndScreen("tap", "next_level_button");
    if (!d->DiskSpaceAvailable()) QLNFireBaseEvents::TriggerDiskSpaceFullEvent("shown", "result_screen");
    auto& gm = QLN::GameManager::Instance();
    switch (Mode()) {
        case GameMode::SpecialEvents:
            if (C::NetworkAvailable(false)) {
                C::LEVELSTARTSOURCE = gm.startLevelEventSource = "se_levelend_next";
                onClickSpecialEvent();
            } else {
                C::NetworkAvailable(true);
            }
            return;
        case GameMode::Multiplayer:
            if (!NextMultiplayer(false)) return;
            break;
        case GameMode::SinglePlayer:
            if (GraceBlocked(d->contestId + 1)) return;
            if (!NextStyleDiary(false)) return;
            break;
        default: return;
    }
    StartChosenLevel();
}

bool ScoreHandlerScript::NextMultiplayer(bool alwaysAdvance) {
    GameDatas* d = Data();
    auto& gm = QLN::GameManager::Instance();
    if (d->contestId >= C::GetMaxLevel(GameMode::Multiplayer) - 1) {
        OpenLevelList();
        return false;
    }
    // The level index and the level number move together, once per screen (or at each call
    // when the index has just been set from the completed count).
    if (alwaysAdvance || !IsNextTapped) {
        ++d->contestId;
        d->EventCount = std::to_string(ParsedEventCount() + 1);
    }
    if (!alwaysAdvance) IsNextTapped = true;
    d->MultiPlayerEventID = GameDataManager::GetLevelOrder(GameMode::Multiplayer, d->contestId);
    QLNPlayerState::SelectedEventID = d->MultiPlayerEventID;
    gm.InitBotBestScores(d->MultiPlayerEventID);
    ClearNavigationFlags();
    gm.fromIngame = true;
    d->gameMode = GameMode::Multiplayer;
    C::clickedOnStyleEvent = true;
    QLNFireBaseEvents::TriggerSelectLevel("levelend_next", "unlocked", ParsedEventCount() + 1);
    QLNFireBaseEvents::TriggerNext("levelend", d->contestId);
    if (!C::NetworkAvailable(true)) return false;
    C::LEVELSTARTSOURCE = "mp_levelend_next";
    C::GamePlayCount(C::GamePlayCount() + 1);
    ShowLoadingPatch();
    return true;
}

bool ScoreHandlerScript::NextStyleDiary(bool alwaysAdvance) {
    GameDatas* d = Data();
    if (d->contestId >= C::GetMaxLevel(GameMode::SinglePlayer) - 1) {
        OpenLevelList();
        return false;
    }
    if (alwaysAdvance || !IsNextTapped) ++d->contestId;
    if (!alwaysAdvance) IsNextTapped = true;
    QLNPlayerState::SelectedEventID = d->SinglePlayerEventID =
        GameDataManager::GetLevelOrder(GameMode::SinglePlayer, d->contestId);
    QLNFireBaseEvents::TriggerSelectLevel("levelend_next", "unlocked", d->contestId + 1);
    QLN::GameManager::Instance().startLevelEventSource = "sp_levelend_next";
    ShowLoadingPatch();
    QLNFireBaseEvents::TriggerNext("levelend", d->contestId);
    C::GamePlayCount(C::GamePlayCount() + 1);
    return true;
}

void ScoreHandlerScript::LoadStyleDiaryNextLevel() {
    GameDatas* d = Data();
    if (!d) return;
    LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
    d->gameMode = GameMode::SinglePlayer;
    d->contestId = C::LevelsPlayed() - 1;
    if (GraceBlocked(d->contestId + 1)) return;
    if (!NextStyleDiary(true)) return;
    StartChosenLevel();
}

void ScoreHandlerScript::LoadMPNextLevel() {
    GameDatas* d = Data();
    if (!d) return;
    LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
    d->gameMode = GameMode::Multiplayer;
    d->contestId = C::MultiPlayerLevelsPlayed() - 1;
    // The level number follows the index it is set from (this screen may end another mode's level).
    d->EventCount = std::to_string(d->contestId);
    if (GraceBlocked(d->contestId + 1)) return;
    // Set from the completed count just now, the index always moves on to the next level.
    if (!NextMultiplayer(true)) return;
    StartChosenLevel();
}

void ScoreHandlerScript::ShowLoadingPatch() {
    if (ui.loadingPatch) ui.loadingPatch->SetActive(true);
}

void ScoreHandlerScript::DoUpdate() {
    if (m_gameplayRequested || !ui.loadingPopup || !ui.loadingPopup->ActiveInHierarchy() ||
        !QLNPlayerState::AssetsDownloaded())
        return;
    m_gameplayRequested = true;  // once: the load replaces this screen
    LevelLoader::LoadLevel(Strings::SCENE_IN_GAME, Strings::SCENE_OFFLINE_EVENTS_LISTS);
}

void ScoreHandlerScript::SceneLoaded(const std::string& sceneName) {
    if (sceneName == Strings::SCENE_ASSET_DOWNLOADER && ui.loadingPatch) ui.loadingPatch->SetActive(false);
}

void ScoreHandlerScript::onClickReplay() {
    GameDatas* d = Data();
    if (!d) return;
    QLNFireBaseEvents::TriggerReplay("levelend");
    if (!d->DiskSpaceAvailable()) QLNFireBaseEvents::TriggerDiskSpaceFullEvent("shown", "resultscreen");
    auto& gm = QLN::GameManager::Instance();
    switch (Mode()) {
        case GameMode::SpecialEvents:
            C::LEVELSTARTSOURCE = gm.startLevelEventSource = "levelend_replay";
            if (AgainstBot()) gm.InitBotBestScores(d->SpecialEventID);
            if (GraceBlocked(d->contestId)) return;
            break;
        case GameMode::Multiplayer:
            QLNFireBaseEvents::TriggerSelectLevel("levelend_replay", "unlocked", ParsedEventCount() + 1);
            C::LEVELSTARTSOURCE = "levelend_replay";
            gm.InitBotBestScores(d->MultiPlayerEventID);
            if (!C::NetworkAvailable(true)) return;
            break;
        case GameMode::SinglePlayer:
            if (GraceBlocked(d->contestId)) return;
            gm.startLevelEventSource = "levelend_replay";
            QLNFireBaseEvents::TriggerSelectLevel("levelend_replay", "unlocked", d->contestId + 1);
            break;
        default: return;
    }
    IsReplayTapped = true;
    C::GamePlayCount(C::GamePlayCount() + 1);
    ShowLoadingPatch();
    // The replayed level's brief or opponent search skips its prompts once.
    if (Mode() != GameMode::SpecialEvents) LevelInfoPopup::isReplayed = true;
    StartChosenLevel();
}

void ScoreHandlerScript::ClearNavigationFlags() {
    auto& gm = QLN::GameManager::Instance();
    gm.doOpenWinner = gm.doOpenVoting = gm.doOpenStyleEvent = gm.doOpenStyleDiary = false;
    C::clickedOnStyleEvent = C::clickedOnStyleDiary = false;
}

void ScoreHandlerScript::ClearListFlags() {
    auto& gm = QLN::GameManager::Instance();
    C::clickedOnSpecialEvent = C::clickedOnStyleEvent = C::clickedOnStyleDiary = false;
    gm.doOpenSpecialEvents = gm.doEnterSpecialEvent = gm.doOpenStyleEvent = gm.doOpenStyleDiary = false;
}

// The "home_level" event of a way back from this screen: its parameters in order, the
// last one sending it.
void ScoreHandlerScript::ReportHomeLevel(const std::string& action) {
    constexpr const char* kEvent = "home_level";
    const GameMode mode = Mode();
    const int contestLevel = (Data() ? Data()->contestId : 0) + 1;
    const int eventLevel = ParsedEventCount() + 1;
    auto text = [&](const char* name, const std::string& value) { GAHelper::LogFireBaseEvent(kEvent, name, value, false); };
    auto number = [&](const char* name, int value) { GAHelper::LogFireBaseEvent(kEvent, name, value, false); };
    const bool special = mode == GameMode::SpecialEvents;
    if (action == "home") {
        number("level", mode == GameMode::Multiplayer ? eventLevel : contestLevel);
        if (special) text("spl_event_name", QLNFireBaseEvents::GetSpecialEventName());
        text("chapter_name", QLNFireBaseEvents::ChapterEventName(mode));
        number("level", eventLevel);
        text("select", "home");
        text("content_name", QLNFireBaseEvents::CONTENTTYPE());
        text("source", "level_end");
    } else {
        text("content_name", QLNFireBaseEvents::ChapterName());
        number("level", eventLevel);
        text("select", "select_level");
        text("source", "level_end");
        if (action == "style_diary") {
            if (special) text("spl_event_name", QLNFireBaseEvents::GetSpecialEventName());
            number("level", contestLevel);
        } else {
            number("level", eventLevel);
        }
    }
    GAHelper::LogFireBaseEvent(kEvent, "level_name", QLNFireBaseEvents::LevelName(), true);
}

void ScoreHandlerScript::onClickStyleDiary() {
    ReportHomeLevel("style_diary");
    if (Data()) Data()->gameMode = GameMode::SinglePlayer;
    ClearNavigationFlags();
    C::clickedOnStyleDiary = true;
    QLN::GameManager::Instance().fromIngame = true;
    OpenLevelList();
}

void ScoreHandlerScript::onClickStyleEvent() {
    ReportHomeLevel("style_event");
    ClearNavigationFlags();
    QLN::GameManager::Instance().fromIngame = true;
    if (Data()) Data()->gameMode = GameMode::Multiplayer;
    C::clickedOnStyleEvent = true;
    OpenLevelList();
}

void ScoreHandlerScript::onClickSpecialEvent() {
    auto& gm = QLN::GameManager::Instance();
    C::LEVELSTARTSOURCE = "se_levelend";
    if (Data()) Data()->gameMode = GameMode::SpecialEvents;
    C::clickedOnStyleEvent = C::clickedOnStyleDiary = false;
    gm.doOpenStyleEvent = gm.doOpenSpecialEvents = false;
    C::clickedOnSpecialEvent = true;
    gm.fromIngame = true;
    OpenLevelList();
}

void ScoreHandlerScript::OpenLevelList() {
    isAnimationPlaying = false;
    onBackPressed();
}

void ScoreHandlerScript::OnClickLevelSelectionButton() {
    C::LEVELSTARTSOURCE = QLN::GameManager::Instance().startLevelEventSource = "level_select";
    switch (Mode()) {
        case GameMode::SinglePlayer: onClickStyleDiary(); break;
        case GameMode::Multiplayer: onClickStyleEvent(); break;
        case GameMode::SpecialEvents: onClickSpecialEvent(); break;
        default: break;
    }
}

void ScoreHandlerScript::onClickHome() {
    if (Mode() == GameMode::SinglePlayer) OfflineEventsListsManager::FirstTimeOpening = true;
    if (Mode() == GameMode::Multiplayer) OnlineEventsListsManager::FirstTimeOpening = true;
    ReportHomeLevel("home");
    ClearListFlags();
    if (Data()) Data()->gameMode = GameMode::SinglePlayer;
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_SCORE_SCENE);
}

void ScoreHandlerScript::HandleBackButton() {
    if (isAnimationPlaying) return;
    if (ui.internalAppRater && ui.internalAppRater->ActiveInHierarchy()) {
        OnClickLaterOrCloseRateUs(3);
        return;
    }
    auto& gm = QLN::GameManager::Instance();
    ClearListFlags();
    switch (Mode()) {
        case GameMode::SinglePlayer:
            gm.doOpenStyleDiary = true;
            LevelLoader::LoadLevel(Strings::SCENE_OFFLINE_EVENTS_LISTS, Strings::SCENE_MAIN_MENU);
            break;
        case GameMode::Multiplayer:
            gm.doOpenStyleEvent = true;
            LevelLoader::LoadLevel(Strings::SCENE_ONLINE_EVENTS_LISTS, Strings::SCENE_MAIN_MENU);
            break;
        case GameMode::SpecialEvents:
            gm.doOpenSpecialEvents = true;
            LevelLoader::LoadLevel(Strings::SCENE_SPECIAL_EVENTS_LISTS, Strings::SCENE_MAIN_MENU);
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- side screens

void ScoreHandlerScript::openStore() {
    C::storeAccessed = "End Screen";
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
}

void ScoreHandlerScript::openProfile() {
    C::openProfile = true;
    QLNFireBaseEvents::SourceOpenProfile = "levelend";
    QLNFireBaseEvents::openProfile("levelend", "show");
    LevelLoader::LoadLevelAdditive(Strings::SCENE_LOADING, "");
}

void ScoreHandlerScript::openFeedBack() {
    C::FeedbackSource = "levelend";
    QLNFireBaseEvents::FeedBack("levelend", "shown");
    QLNFireBaseEvents::FeedbackAction("shown", "levelend");
    if (C::NetworkAvailable(true)) LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_FEEDBACK);
}

void ScoreHandlerScript::onClickSettingBtn() {
    isSetting = true;
    C::SettingSource = "levelend";
    C::FeedbackSource = "settings_levelend";
    GAHelper::LogFireBaseEvent("open_setting", "button_name", "tap", false);
    QLNFireBaseEvents::TriggerOpenSettingsEvent("tap");
    LevelLoader::LoadLevelAdditive(Strings::SCENE_SETTINGS, "");
}

void ScoreHandlerScript::Pavu() {
    if (!C::NetworkAvailable(false)) {
        LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_PANEL);
        return;
    }
    const bool multiplayer = Mode() == GameMode::Multiplayer;
    const double days = DateMaster::instance ? DateMaster::instance->returnDays() : 1.0;
    constexpr const char* kEvent = "promo_clicked";
    GAHelper::LogFireBaseEvent(kEvent, "image_url", pavuClickURL, false);
    GAHelper::LogFireBaseEvent(kEvent, "session", C::SessionCount(), false);
    GAHelper::LogFireBaseEvent(kEvent, "days_since_install", std::to_string(static_cast<long long>(days)), false);
    GAHelper::LogFireBaseEvent(kEvent, "last_played_chapter", multiplayer ? "multiplayer" : "singleplayer", false);
    GAHelper::LogFireBaseEvent(kEvent, "last_played_level",
                               multiplayer ? ParsedEventCount() + 1 : (Data() ? Data()->contestId : 0) + 1, true);
    engine::Links::Open(pavuClickURL);
}

void ScoreHandlerScript::UpdateClaimTag() {
    if (!ui.claimTag) return;
    const bool show = !RewardSystem::IsRewardAvailablebyVideo() && !RewardSystem::rewardAvailable &&
                      QLNPlayerState::Behaviour().PlayerStateScriptObj.IsRewardsUnlockablebyVideo;
    ui.claimTag->SetActive(show);
}

// ---------------------------------------------------------------- prompts

void ScoreHandlerScript::HandlePrompts() {
    const int total = C::LevelsPlayed() + C::MultiPlayerLevelsPlayed();
    const int at = C::APP_RATER_LEVEL();
    if (!C::InternalAppRaterRateUsDone() && total > 0 && (total == at || total == at + 2) &&
        total - C::RateUseShownLevel() >= 2) {
        C::RateUseShownLevel(total);
        C::RateUsPopupCount(0);
        showAppRater();
        showAppRator();
        return;
    }
    InitPNSPopup();
    InitUnlockChapter();
}

void ScoreHandlerScript::showAppRater() {
    if (ui.internalAppRater) ui.internalAppRater->SetActive(true);
    isAppRaterShown = true;
    C::InternalAppRaterRateUsDone(false);
    C::IsRateUsLater(false);
    C::isAppraterShownforSession = true;
    C::AppRatorShown = true;
    C::RateUs_Count(C::RateUs_Count() + 1);
    QLNFireBaseEvents::DisplayCustomRateUsPopup("shown", "none", C::RateUs_Count(), kSource);
}

void ScoreHandlerScript::showAppRator() {
    const int day = DateMaster::instance ? static_cast<int>(DateMaster::instance->returnDays()) : 0;
    if (day == 1) C::RateUs_CountDay_1(C::RateUs_CountDay_1() + 1);
    if (day == 2) C::RateUs_CountDay_2(C::RateUs_CountDay_2() + 1);
    if (day == 3) C::RateUs_CountDay_3(C::RateUs_CountDay_3() + 1);
}

void ScoreHandlerScript::OnPressRateNow() {
    if (C::NetworkAvailable(false)) {
        C::InternalAppRaterRateUsDone(true);
        GameDataManager::SavePlayerData();
        if (C::RATE_US_CONFIG && C::RATE_US_CONFIG->Android) engine::Links::Open(*C::RATE_US_CONFIG->Android);
        if (ui.internalAppRater) ui.internalAppRater->SetActive(false);
    } else {
        LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_PANEL);
    }
    QLNFireBaseEvents::DisplayCustomRateUsPopup("tap", "rate_now", C::RateUs_Count(), kSource);
}

void ScoreHandlerScript::OnClickLaterOrCloseRateUs(int Button_No) {
    if (ui.internalAppRater) ui.internalAppRater->SetActive(false);
    C::IsRateUsLater(true);
    C::RateUsLaterPressedTime(ServerTimeManager::NOW());
    QLNAdHelper::CheckForInterstitial(InterstitialPlacement(), "RateUsLater", -1);
    const char* name = Button_No == 1 ? "close" : Button_No == 2 ? "later" : Button_No == 3 ? "device_back" : nullptr;
    if (name) QLNFireBaseEvents::DisplayCustomRateUsPopup("tap", name, C::RateUs_Count(), kSource);
}

void ScoreHandlerScript::onRemindLaterClick() {
    C::FeedbackSource = "rateus_popup";
    QLNFireBaseEvents::FeedBack("rateus_popup", "shown");
    if (C::NetworkAvailable(true)) {
        C::RateUsDone(true);
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_FEEDBACK);
    }
    if (ui.appRater) ui.appRater->SetActive(false);
    if (ui.mainPanel) ui.mainPanel->SetActive(true);
}

void ScoreHandlerScript::InitPNSPopup() {
    try {
        if (C::LevelsPlayed() > 3 && !PNSManager::activated) {
            C::PNSPopupShown = true;
            PNSManager::TryInitiatingPNS();
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + kPnsError + e.what());
    }
}

void ScoreHandlerScript::InitUnlockChapter() {
    const GameMode mode = Mode();
    const int via = C::MultiplayerUnlockViaLevel();
    if (C::MultiPlayerUnlocked() == 0 && via != 0 && mode == GameMode::SinglePlayer && C::LevelsPlayed() >= via) {
        QLNFireBaseEvents::UnlockChapter(QLNFireBaseEvents::STYLE_EVENTS, ParsedEventCount() + 1);
        QLNFireBaseEvents::unlockChapterButton("shown", "none");
        C::MultiPlayerUnlocked(1);
        // Marked as shown and saved with the unlock, so the level info popup does not
        // announce (and report) the same unlock a second time.
        C::MultiPlayerUnlockedShown(1);
        QLNFireBaseEvents::LogUnlock_chapter("MP");
        if (!C::AchievementMultiUnlock())
            Achieve(C::PMK_MULTI_UNLOCK, &C::AchievementMultiUnlock, &C::AchievementMultiUnlock);
        if (C::WinnerUnlockViaMultiplayer() == 1) C::WinnerUnlocked(true);
        GameDataManager::SavePlayerData();
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_UNLOCK_STYLE_EVENT);
        return;
    }
    const int spVia = C::SinglePlayeUnlockViaLevel();
    if (C::SinglePlayerUnlocked() != 1 && spVia != 0 && mode == GameMode::Multiplayer &&
        C::MultiPlayerLevelsPlayed() >= spVia) {
        QLNFireBaseEvents::UnlockChapter(QLNFireBaseEvents::STYLE_DIARY, (Data() ? Data()->contestId : 0) + 1);
        C::SinglePlayerUnlocked(1);
        GameDataManager::SavePlayerData();
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_UNLOCK_STYLE_DIARY);
    }
}
