/*
 * Shows the due reward set, pays it one second later and can pay it once more after a rewarded
 * video. Start copies the manager's current set into the scene, and InitDailyRewardsData builds
 * the rows and schedules the collect. Both the first collect and the doubling go through
 * StartAnimation, which fills the collected panel, credits the wallet, then waits for the flies.
 * Three flags keep the runs apart: m_collectStarted admits one first collect, isDoubleIt one
 * doubling, and m_closing refuses new runs once the popup is leaving. Closing unloads the scene
 * and hands control back to the hub through Screens.
 */
#include "rewards/DailyRewardsScene.h"

#include "ads/QLNAdHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDatas.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Screens.h"
#include "core/Strings.h"
#include "core/Wallet.h"
#include "engine/GameObject.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "rewards/DailyRewardsManager.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardCurrencyPrefab.h"
#include "ui/LevelLoader.h"
#include "ui/PopupTransaction.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"

namespace {
using C = QLNGameConstants;
using QLN::DailyRewards::RewardType;
using Kind = RewardType::Type;

// A label with a TextLocalize gets its title through that component, so the component holds the
// new key too; a plain label gets the text looked up once.
void SetTitle(engine::Label* label, const std::string& key) {
    if (!label) return;
    if (auto* localize = label->gameObject().GetComponent<TextLocalize>()) {
        localize->key = key;
        localize->OnLocalize();
    } else {
        label->text = TextLocalization::Get(key);
    }
}

// The type is converted by its number, so DailyRewardEntry::Type and RewardType::Type must keep
// matching values.
std::vector<DailyRewardEntry> Entries(const std::vector<RewardType>& list) {
    std::vector<DailyRewardEntry> out;
    for (const RewardType& r : list)
        out.push_back({static_cast<DailyRewardEntry::Type>(static_cast<int>(r.SelectedType)), r.Amount});
    return out;
}

// Multiplies the layout constants by the canvas scale: x 85 and y -40 at scale 2 land at 170 and
// -80.
void Place(engine::GameObject* go, float x, float y, float scale) {
    if (go) go->Rect().anchoredPosition = {x * scale, y * scale};
}
}  // namespace

void DailyRewardsScene::Awake() {
    Instance = this;
    m_presence.Set(ScreenClass::DailyRewardsScene, this, {.back = [this] { OnBackButtonHandler(); }});
    // Everything stays hidden until Start has a set to show; without one, Start returns early and
    // these panels never appear.
    ui::Hide(m_header);
    ui::Hide(m_collectPanel);
    ui::Hide(m_collectedPanel);
    C::storeAccessed = kStoreSource;
}

void DailyRewardsScene::OnDestroy() {
    m_presence.Release();
    // Clears the pointer only if it is still this scene's, so a scene that has since taken
    // Instance keeps it.
    if (Instance == this) Instance = nullptr;
}

void DailyRewardsScene::Start() {
    // Opened directly (not by the manager): the chain's current set, when it is due.
    if (!DailyRewardsManager::CurrentRewardSet && DailyRewardsManager::Instance) {
        auto& chain = DailyRewardsManager::Instance->m_rewardCollection;
        // A claim stamp of zero or less makes the set due at once; otherwise server time must have
        // reached UnlocksAfter.
        const bool due = chain.ClaimTimeStamp <= 0 || rewards::RewardClock::ServerNowMs() >= chain.UnlocksAfter;
        if (auto* set = chain.GetCurrentRewardSet(); set && due) DailyRewardsManager::CurrentRewardSet = *set;
    }
    const auto& current = DailyRewardsManager::CurrentRewardSet;
    if (!current) return;
    // Key and rewards are copied, so the scene goes on showing and paying this set even if the
    // manager's current one changes.
    m_rewardSetId = current->Key;
    m_rewardList = current->Rewards;
    InitDailyRewardsData();
}

std::pair<int, int> DailyRewardsScene::DayOnChain(const QLN::DailyRewards::RewardCollection& chain,
                                                  const std::string& key) {
    const int length = static_cast<int>(chain.RewardSets.size());
    for (int i = 0; i < length; ++i)
        if (chain.RewardSets[static_cast<size_t>(i)].Key == key) return {i + 1, length};
    // Day 0 means not found; the caller hides the day line for it. On a chain of 7, the third set
    // gives {3, 7} and an unknown key {0, 7}.
    return {0, length};
}

void DailyRewardsScene::InitDailyRewardsData() {
    ui::Show(m_header);
    ui::Show(m_collectPanel);
    if (m_dayText) {
        const auto [day, length] = DailyRewardsManager::Instance
                                       ? DayOnChain(DailyRewardsManager::Instance->m_rewardCollection, m_rewardSetId)
                                       : std::pair<int, int>{0, 0};
        ui::Show(m_dayText, day > 0);
        if (day > 0) TextLocalize::manageLocalizedText(*m_dayText, day, kDayKey, length);
    }
    // Just the first entry of the reward list is shown and paid. An empty list gives no rows, and
    // its collect credits nothing.
    m_rewardTypeList = m_rewardList.empty() ? std::vector<RewardType>{} : m_rewardList.front().Rewards;
    for (const RewardType& r : m_rewardTypeList) {
        // Calling an empty std::function throws, so without a row builder the panels stay
        // unfilled.
        if (!m_rewardCurrencyPrefab) break;
        if (m_claimPanel) {
            RewardCurrencyPrefab& w = m_rewardCurrencyPrefab(*m_claimPanel);
            w.InitShowCurrency(r.SelectedType, r.Amount);
            w.gameObject().SetActive(true);
            w.ForceRebuildLayoutImmediate();
            claimRewardCurrencyPrefabList.push_back(&w);
        }
        if (m_doubleItPanel) {
            RewardCurrencyPrefab& w = m_rewardCurrencyPrefab(*m_doubleItPanel);
            // The doubled row shows the sum of both runs: a reward of 50 reads 100 here, paid as
            // 50 by the collect and 50 by the doubling.
            w.InitShowCurrency(r.SelectedType, r.Amount * 2);
            w.gameObject().SetActive(true);
            w.ForceRebuildLayoutImmediate();
            doubleItRewardCurrencyPrefabList.push_back(&w);
        }
    }
    if (m_claimPanel) engine::UpdateLayout(*m_claimPanel);
    if (m_doubleItPanel) engine::UpdateLayout(*m_doubleItPanel);
    QLNFireBaseEvents::DisplayDailyReward("shown", Entries(m_rewardTypeList), OpenedFromSource);
    // Cancelled by this name in OnClickCloseButton, so the two strings must match.
    engine::Invoker::Invoke(this, "OnClickCollectButton", 1.0f, [this] { OnClickCollectButton(); });
}

void DailyRewardsScene::OnClickCollectButton() {
    // m_collectStarted is not reset, so the delayed call and a tap can't both start a run. The
    // doubling bypasses this method and starts StartAnimation itself.
    if (m_collectStarted || m_closing) return;
    m_collectStarted = true;
    QLNFireBaseEvents::DisplayDailyReward("tap", Entries(m_rewardTypeList), OpenedFromSource);
    SetTitle(dailyRewardsTitle, "welcome_back");
    StartRoutine(StartAnimation());
}

void DailyRewardsScene::RewardClaimed() {
    // The doubling run comes through here again, so whatever the first run showed is hidden before
    // it is chosen anew.
    for (engine::GameObject* go : {m_coinPack, m_diamondPack, m_currencyPack, m_particleSystemEffect,
                                   m_coinShowerEffects, m_coinClaimedObject, m_diamondClaimedObject})
        ui::Hide(go);
    bool coins = false, diamonds = false;
    for (const RewardType& r : m_rewardTypeList) {
        if (r.SelectedType == Kind::COIN) {
            // The multiplier changes the text alone: in the doubling run 50 coins read 100, while
            // Credit adds another 50.
            if (m_coinClaimedText) m_coinClaimedText->text = std::to_string(r.Amount * forTextMultiply);
            ui::Show(m_coinClaimedObject);
            ui::Show(m_coinPack);
            coins = true;
        } else if (r.SelectedType == Kind::DIAMOND) {
            if (m_diamondClaimedText) m_diamondClaimedText->text = std::to_string(r.Amount * forTextMultiply);
            ui::Show(m_diamondClaimedObject);
            ui::Show(m_diamondPack);
            diamonds = true;
        }
    }
    // With both currencies the combined pack replaces the two single ones and the labels sit side
    // by side; with one, its label is centred.
    if (coins && diamonds) {
        Place(m_diamondClaimedObject, kBothDiamondX, kBothDiamondY, labelScale);
        Place(m_coinClaimedObject, kBothCoinX, kBothCoinY, labelScale);
        ui::Show(m_currencyPack);
        ui::Hide(m_coinPack);
        ui::Hide(m_diamondPack);
    } else {
        Place(m_diamondClaimedObject, kOneDiamondX, kOneDiamondY, labelScale);
        Place(m_coinClaimedObject, kOneCoinX, kOneCoinY, labelScale);
    }
    ui::Hide(m_collectPanel);
    ui::Show(m_collectedPanel);
    ui::Show(m_particleSystemEffect);
    ui::Show(m_coinShowerEffects);
    if (m_doubleItPanel) engine::UpdateLayout(*m_doubleItPanel);
}

void DailyRewardsScene::Credit() {
    // The totals cover one run, not the whole opening. The balances are read before crediting
    // because the header counts up from them.
    m_totalCoinRewardCount = m_totalDiamondRewardCount = 0;
    const int coinsBefore = QLNPlayerState::CoinBalance(), diamondsBefore = QLNPlayerState::DiamondBalance();
    {
        // One write for the whole collect and the mark that it was taken.
        QLNPlayerState::SaveTogether together;
        QLNPlayerState::SaveWhenReleased();
        // The claim is marked only while the manager's current set is still the one shown here.
        if (DailyRewardsManager::Instance && DailyRewardsManager::CurrentRewardSet &&
            DailyRewardsManager::CurrentRewardSet->Key == m_rewardSetId)
            DailyRewardsManager::RecordClaim(m_rewardSetId);
        for (const RewardType& r : m_rewardTypeList) {
            // An amount joins the total only if the wallet accepted it, so a refused credit is
            // neither flown nor logged as paid.
            if (r.SelectedType == Kind::COIN && Wallet::Credit(CurrencyType::Coin, r.Amount, WalletSource::Reward))
                m_totalCoinRewardCount += r.Amount;
            else if (r.SelectedType == Kind::DIAMOND &&
                     Wallet::Credit(CurrencyType::Diamond, r.Amount, WalletSource::Reward))
                m_totalDiamondRewardCount += r.Amount;
        }
    }
    // A count above zero is what unlocks the doubling.
    ++creditedRuns;
    // Comes after the block above, so the joint player-state save has been released before the
    // chain is told of the collect.
    if (DailyRewardsManager::Instance) DailyRewardsManager::Instance->DailyRewardCollected(true, m_rewardSetId);
    engine::Log::Info(std::string(kTag) + "COIN=> " + std::to_string(m_totalCoinRewardCount) + " DIAMOND=> " +
                      std::to_string(m_totalDiamondRewardCount));
    // With 200 coins before and 50 credited, the header counts from 200 to 250. A total of zero
    // starts no fly.
    if (fly.start) {
        if (m_totalCoinRewardCount > 0)
            fly.start(CurrencyType::Coin, m_totalCoinRewardCount, coinsBefore, m_coinClaimedObject);
        if (m_totalDiamondRewardCount > 0)
            fly.start(CurrencyType::Diamond, m_totalDiamondRewardCount, diamondsBefore, m_diamondClaimedObject);
    }
}

// The credit happens before the first wait, so leaving while the flies are on their way costs no
// reward.
engine::Routine DailyRewardsScene::StartAnimation() {
    m_collecting = true;
    if (closeButton) closeButton->interactable = false;
    RewardClaimed();
    Credit();
    while (fly.running && fly.running()) co_await engine::NextFrame();
    if (closeButton) closeButton->interactable = true;
    m_collecting = false;
    // True in the doubling run, because GiveDoubleCoins sets the flag before starting the routine.
    // The totals reported are that run's own amounts.
    if (isDoubleIt) {
        QLNFireBaseEvents::RewardsByWatchVideo(kVideoPlacement, 0, m_totalCoinRewardCount, m_totalCoinRewardCount,
                                               m_totalDiamondRewardCount, 2);
        ui::Hide(doublePanel);
    }
}

void DailyRewardsScene::OnClickCollectDouble() {
    if (m_collecting || m_closing || creditedRuns == 0 || isDoubleIt) return;
    engine::Log::Info("watch video to double coins");
    // Captures nothing and looks Instance up when the video pays out, since the scene may be gone
    // by then. The same callback goes to two hooks; if both fire, isDoubleIt stops the second.
    auto reward = [] {
        if (Instance) Instance->GiveDoubleCoins();
    };
    if (GameDatas::instance) GameDatas::instance->OnRewardVideoWatched = reward;
    QLNAdHelper::OnRewardedVideoWatched = reward;
    QLNAdHelper::ShowRewardedVideo(kVideoPlacement, false);
}

void DailyRewardsScene::GiveDoubleCoins() {
    // One credit per granted video: a doubling already paid, or a scene closing, takes none.
    if (isDoubleIt || m_closing || creditedRuns == 0) return;
    ui::Hide(doublePanel);
    // Multiplier and flag are set before the run starts, as RewardClaimed reads the first and the
    // end of StartAnimation the second.
    forTextMultiply = 2;
    isDoubleIt = true;
    GameDatas::video_count_source = "free_gift";
    if (GameDatas::instance) GameDatas::instance->ManageNoAdByVideo();
    StartRoutine(StartAnimation());
    SetTitle(dailyRewardsTitle, "wowtext");
}

void DailyRewardsScene::OnClickCloseButton() {
    if (m_closing) return;
    m_closing = true;
    // Closing within the first second drops the pending collect, so nothing is credited and the
    // set isn't marked as taken.
    engine::Invoker::Cancel(this, "OnClickCollectButton");
    // Uses no scene members, as it may run after the panel's closing animation. The unload is
    // requested before the hub hears that the check is over and can show its what's-new popup.
    auto done = [](bool) {
        LevelLoader::UnloadAdditive(Strings::SCENE_DAILY_REWARDS);
        Installed<Screens>::Get().DailyRewardCheckCalled(false);
        if (C::CanShowWhatsNewPopup) Installed<Screens>::Get().ShowHubWhatsNewPopup();
    };
    // With no active popup panel to animate, the closing steps run at once.
    if (m_popupTransaction && m_popupTransaction->gameObject().ActiveInHierarchy())
        m_popupTransaction->DisablePanel(done);
    else done(false);
    QLNFireBaseEvents::DisplayDailyReward("close", Entries(m_rewardTypeList), OpenedFromSource);
}
