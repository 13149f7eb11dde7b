// The result screen's payout and records: what the level pays, the mode's records and
// achievements, the rewarded-video multiple, and the records at the end of the reveal.
#include "scoring/ScoreHandlerScript.h"

#include <algorithm>

#include "ads/QLNAdHelper.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Wallet.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "events/SpecialEventHandler.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "scoring/ScoreHandlerScriptCommon.h"
#include "services/GooglePlus.h"

using namespace result_screen;

namespace {

// Works out what a finished level pays, credits it at once and keeps the records that go with it.
// DecidePayout computes m_amounts first, because ModeRecords and the credit both read it, and then
// takes the multiple offered for a video. WatchVideo registers RewardDoubleCoins as the callback,
// which pays the rest of that multiple. EndOfRevealRecords reports and saves but credits nothing.
// m_payoutDecided and m_multipleClaimed keep the payout and the multiple from being paid twice on
// one screen.
float CoinMultiplier(GameMode mode, int level) {
    // The special-event lookup is not tried without its handler; the level then pays by the same
    // fallback of 50 as when the lookup throws, so a payout can still be computed.
    if (mode == GameMode::SpecialEvents && !SpecialEventHandler::instance) return 50.0f;
    try {
        return GameDataManager::GetCoinMultiplierForLevel(level, mode);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(ScoreHandlerScript::kTag) + "QLN_ERROR: coin multiplier: " + e.what());
        return 50.0f;
    }
}

// Credits both currencies through the wallet (which raises their earned totals), then saves
// the player state with the item and event files: both currencies in one write.
void Credit(int coins, int diamonds, WalletSource source) {
    QLNPlayerState::SaveTogether oneSave;
    // Amounts of zero or less are skipped, so a multiple of 1, which leaves nothing extra to pay,
    // credits nothing; the save below still runs.
    if (coins > 0) Wallet::Credit(CurrencyType::Coin, coins, source);
    if (diamonds > 0) Wallet::Credit(CurrencyType::Diamond, diamonds, source);
    QLNPlayerState::Save();
}

}  // namespace

// Needs m_amounts already computed and Data() not null; DecidePayout, its caller, sees to both. It
// adds to running totals, so a second run for the same level would count that level twice.
void ScoreHandlerScript::ModeRecords() {
    GameDatas* d = Data();
    const GameMode mode = Mode();
    const int r = m_amounts.rounded;
    // A negative score counts as 0, so a total never goes down. The casts below drop the fraction:
    // a score of 7.8 adds 7 to TotalScore, while the totals against a bot add the rounded amount.
    const float score = std::max(0.0f, d->myCurrentScore);
    if (mode == GameMode::SinglePlayer) {
        m_playedKey = "style_diary_played";
        // Read before the counter goes up, so the property that EndOfRevealRecords sends later
        // leaves this level out: with 12 stored, 12 is kept for the property and 13 is written
        // back.
        m_playedValue = C::FBOfflinePlayedLevelCount();
        C::FBOfflinePlayedLevelCount(C::FBOfflinePlayedLevelCount() + 1);
        C::LastPlayedLevel("SD - Level" + std::to_string(d->contestId + 1));
        C::LastPlayedLevelSinglePlayer(d->contestId + 1);
        C::TotalScore(C::TotalScore() + static_cast<int>(score));
        // The end of the first-time level is reported once; the stored 1 keeps later levels from
        // sending it again.
        if (C::FTUEEndLevel() != 1) {
            QLNFireBaseEvents::FTUE_Level("end_ftue_level", d->contestId + 1, d->eventName, "end");
            C::FTUEEndLevel(1);
        }
    } else if (mode == GameMode::Multiplayer) {
        m_playedValue = C::FBOnlinePlayedLevelCount();
        C::FBOnlinePlayedLevelCount(C::FBOnlinePlayedLevelCount() + 1);
        C::MultiplayerTotalScore(C::MultiplayerTotalScore() + r);
        // Only a score of exactly 10 counts. The achievement is tried at the fifth such score and
        // at each later one, not just the fifth, so a player who was signed out then can still get
        // it after signing in.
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
            // The same name is passed twice: the parameter types of Achieve pick the getter
            // overload for the first and the setter for the second.
            Achieve(C::PMK_SUBMIT_ENTRY, &C::AchievementSubmitEntryFirstTime, &C::AchievementSubmitEntryFirstTime);
            C::MultiplayerWinCounter(C::MultiplayerWinCounter() + 1);
            C::MultiplayerWinStreak(C::MultiplayerWinStreak() + 1);
            if (C::MultiplayerWinStreak() > 4)
                Achieve(C::PMK_MULTI_FIVE_WINSTREAK, &C::AchievementMultiplayerWinStreakFive,
                        &C::AchievementMultiplayerWinStreakFive);
        } else {
            // Anything but a win ends the streak, so five wins in a row are needed to pass the
            // check above; MultiplayerWinCounter is not reset.
            C::MultiplayerWinStreak(0);
        }
        C::LastPlayedLevel("SE - Level" + std::to_string(ParsedEventCount() + 1));
        C::LastPlayedLevelMultiPlayer(ParsedEventCount() + 1);
    } else if (mode == GameMode::SpecialEvents) {
        ++C::SpecialEventsLevelsPerSession;
        RecordSpecialEventStars();
        // A special-event level adds to one total only: the multiplayer one when it was played
        // against a bot, the single-player one otherwise.
        if (AgainstBot()) C::MultiplayerTotalScore(C::MultiplayerTotalScore() + r);
        else C::TotalScore(C::TotalScore() + static_cast<int>(score));
        C::LastPlayedLevel("SPECIALEVENT - Level" + std::to_string(d->contestId + 1));
    }
}

void ScoreHandlerScript::RecordSpecialEventStars() {
    SpecialEventHandler* handler = SpecialEventHandler::instance;
    // A currentProgression callback, when set, takes precedence over the handler, even if it
    // returns null. With neither there is no progression, and no stars are recorded.
    SpecialEventProgression* progression = currentProgression ? currentProgression()
                                           : handler          ? handler->getCurrentEventProgression()
                                                              : nullptr;
    if (!progression || !Data()) return;
    ++progression->totalLevelPlayed;
    const bool added = progression->addStars(static_cast<float>(m_amounts.rounded), Data()->contestId);
    const bool megaClaimed = handler && progression->isRewardClaimedForIndex(handler->getMegaRewardIndex());
    // The stored number is 0 when addStars added nothing or the mega reward is already claimed.
    // With 8 rounded stars just added and the reward unclaimed it is 8; once claimed it is 0.
    // Without a handler the reward counts as unclaimed.
    const int shown = added && !megaClaimed ? m_amounts.rounded : 0;
    engine::Prefs::SetInt(std::to_string(progression->eventID) + kInGameScoreSuffix, shown);
    engine::Prefs::Save();
    // Kept from 1, so contestId 4 is stored as 5. It must be set before save() to be part of what
    // is written.
    progression->lastLevelPlayed = Data()->contestId + 1;
    progression->save();
}

void ScoreHandlerScript::DecidePayout() {
    // With no data root the flag stays down, so a later call can still pay. Once it is up, further
    // calls change nothing.
    if (m_payoutDecided || !Data()) return;
    m_payoutDecided = true;
    GameDatas* d = Data();
    const GameMode mode = Mode();
    if (mode == GameMode::NONE) return;
    // Multiplayer takes its level from EventCount and the other modes from contestId; both count
    // from 0.
    const int level = mode == GameMode::Multiplayer ? ParsedEventCount() : d->contestId;
    ResultPayout::Level input{mode, AgainstBot(), d->myCurrentScore, d->botScore, CoinMultiplier(mode, level)};
    // Must come before ModeRecords, which reads the rounded score and the win from m_amounts.
    m_amounts = ResultPayout::Compute(input, ResultPayout::CurrentRules());
    m_coinsRewarded = m_amounts.coins;
    m_diamondRewarded = m_amounts.diamonds;
    multiplayerCoinsRewarded = input.againstBot ? m_amounts.coins : 0;
    winningBonusCoin = m_amounts.winningBonusCoin;
    winningBonusDiamonds = m_amounts.winningBonusDiamonds;
    {
        // The level's records (a special event's stars too) and its payout in one write.
        QLNPlayerState::SaveTogether oneSave;
        ModeRecords();
        // Credited now, bonus included: the reveal only shows it.
        Credit(m_amounts.TotalCoins(), m_amounts.TotalDiamonds(), WalletSource::Result);
    }
    // Without space the saves are refused and the payout lives in memory only: say so.
    if (ui.noSpaceNote) ui.noSpaceNote->gameObject().SetActive(!d->DiskSpaceAvailable());
    // Taken once per screen and kept, so that the multiple shown, the one reported on a tap and
    // the one paid by RewardDoubleCoins are the same number.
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
    // Ignored before the payout is decided, as there would be no amounts to multiply, and after
    // the multiple is paid. A hidden claim button also stops it, while a missing button does not.
    if (m_multipleClaimed || !m_payoutDecided) return;
    if (ui.claimButton && !ui.claimButton->gameObject().ActiveSelf()) return;
    QLNFireBaseEvents::RewardMultiplier(VideoType(), 0, 0, m_coinsRewarded * rewardSequenceCount,
                                        m_diamondRewarded * rewardSequenceCount, "tap", rewardSequenceCount);
    C::DoubleCoinCounter(C::DoubleCoinCounter() + 1);
    GAHelper::UserProperty("double_coin", C::DoubleCoinCounter());
    auto reward = [this] { RewardDoubleCoins(); };
    // The reward is registered in two places before the video is shown, so either can report it.
    // If both do, m_multipleClaimed turns the second call into a no-op.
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
    // The level's own payout is already in the wallet, so only the rest is added: with 120 coins
    // in total and a multiple of 3, the 120 were credited by DecidePayout and 240 come now, 360 in
    // all. A multiple of 1 adds 0.
    const int extraCoins = m_amounts.TotalCoins() * (n - 1);
    const int extraDiamonds = m_amounts.TotalDiamonds() * (n - 1);
    Credit(extraCoins, extraDiamonds, WalletSource::Video);
    const int c = m_coinsRewarded, dm = m_diamondRewarded;
    QLNFireBaseEvents::RewardsByWatchVideo(VideoType(), 0, c * n, c * n, dm * n, n);
    QLNFireBaseEvents::TotalCoinsEarned("video", c * n);
    GAHelper::UserProperty("total_coins_earned", c * n);
    GAHelper::UserProperty("total_coins_balance", QLNPlayerState::CoinBalance());
    // The coins are credited by now, so a screen that is no longer active misses only the
    // animation.
    if (IsActiveAndEnabled()) StartRoutine(RewardMultiplyAnimation());
}

// Runs after DecidePayout, which sets the amounts and, through ModeRecords, the played count
// reported here. It adds to the offline level count, so it should run once per level.
void ScoreHandlerScript::EndOfRevealRecords() {
    QLNFireBaseEvents::quitTimeUpMp.clear();
    QLNFireBaseEvents::TotalCoinsEarned("levels", m_coinsRewarded);
    QLNFireBaseEvents::Screen("levelend");
    GAHelper::UserProperty("total_coins_earned", m_coinsRewarded);
    GAHelper::UserProperty("total_coins_balance", QLNPlayerState::CoinBalance());
    GAHelper::UserProperty(m_playedKey, m_playedValue);
    // Asked once and used twice, so a level counted as offline does not also load the promotions,
    // even if the network comes back in between.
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
    // Mode NONE has no level to remember, so the last played data stays as it was.
    if (Data() && Mode() != GameMode::NONE) C::SetLastPlayedData(Data()->contestId + 1, Mode());
}

std::vector<QLN::DailyRewards::RewardType> ScoreHandlerScript::GetRewardList(int coinValue, int diamondValue) {
    using Reward = QLN::DailyRewards::RewardType;
    // Diamonds come before coins in the list. Amounts of zero or less get no entry: 0 coins and 5
    // diamonds give one entry, and two zeros give an empty list, which callers must expect.
    std::vector<Reward> list;
    if (diamondValue > 0) list.push_back({Reward::Type::DIAMOND, diamondValue});
    if (coinValue > 0) list.push_back({Reward::Type::COIN, coinValue});
    return list;
}
