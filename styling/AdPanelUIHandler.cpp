/*
 * Runs the ad break as two routines joined by the ad's closing callback. Update polls CanShowAd,
 * which starts Countdown; Countdown hands QLNAdHelper a callback that reaches the panel through
 * the static Instance, and OnCloseInterstitialRewardedAd then pays and starts PayAndOffer, which
 * ends in NoAdsRoutine. CheckAds is the latch between breaks: StartBreak lowers it, and the end of
 * NoAdsRoutine or ResetAdBadge raises it again. The steps after the countdown's start read the
 * reward from InterstialAdConstant::rewardIndex instead of drawing a second time. Create has to
 * build the badges and counters before there is anything to show.
 */
#include "styling/AdPanelUIHandler.h"

#include <algorithm>

#include "ads/InterstitialAdRewardHandler.h"
#include "ads/QLNAdHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDatas.h"
#include "core/IAPConfig.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Wallet.h"
#include "economy/CurrencyTransactionAnim.h"
#include "economy/IAPManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "core/Installed.h"
#include "events/GameplayShell.h"
#include "ui/ScreenKit.h"
#include "ui/ScreenPresence.h"

namespace {

using C = QLNGameConstants;

// Layout, in reference-canvas units: the badges at the left under the top buttons and the banner,
// the reward counters under the badge (clear of the model).
constexpr ui::Rect kBadge{AdPanelUIHandler::kBadgeHiddenX, 1566, 340, 180};
// This rect and the next four are placed inside a badge, so they have to fit its 340 by 180: the
// reward row, for example, starts at 20 and is 300 wide, which ends it at 320.
constexpr ui::Rect kRewardRow{20, 14, 300, 64};
constexpr ui::Rect kBadgeTitle{16, 96, 224, 72};
constexpr ui::Rect kBadgeCount{238, 88, 90, 86};
constexpr ui::Rect kNoAdsIcon{16, 40, 100, 100};
constexpr ui::Rect kNoAdsText{124, 20, 200, 140};
constexpr ui::Rect kHud{12, 1470, 340, 80};
constexpr const char* kBadgeTitleKey = "ad_break_title";
constexpr const char* kNoAdsKey = "no_ads_badge";

engine::GameObject* FirstChild(engine::GameObject* go) {
    return go && !go->Children().empty() ? go->Children().front() : nullptr;
}

void SetX(engine::GameObject* go, float x) {
    if (go) go->Rect().anchoredPosition.x = x;
}

// Slides only along x, keeping the y the object has at the time of the call. The earlier tween is
// killed first, since two slides on one rect would pull it to different places.
void SlideTo(engine::GameObject* go, float x) {
    if (!go) return;
    engine::Tweens::Kill(&go->Rect());
    engine::DOLocalMove(go->Rect(), {x, go->Rect().anchoredPosition.y}, AdPanelUIHandler::kSlideSeconds);
}

// The products of the services configuration: an entry whose "SKU" (or "Id") is sku.

bool RewardsConfigured() {
    // A missing handler counts the same as an empty reward list, so neither lets a break start.
    const auto* h = InterstitialAdRewardHandler::instance;
    return h && !h->GetRewards().empty();
}

// The special event is tested first, so a multiplayer session inside an event reports the event's
// placement.
std::string BadgePlacement() {
    if (GameDatas::isSpecialEventMode()) return "int_ingame_ad_badge_se";
    if (GameDatas::isMultiplayer()) return "int_ingame_ad_badge_mp";
    return "int_ingame_ad_badge_sp";
}

}  // namespace

// --- Life of the component ---

void AdPanelUIHandler::Awake() { Instance = this; }

// Remembers where the built badges stand before the first slide moves them; NoAdsRoutine and
// PlaceBadges send them back to these x values. A badge that is not set keeps the kBadgeHiddenX
// default.
void AdPanelUIHandler::Start() {
    Instance = this;
    if (ADCommingBadge) ADCommingBadge_Original_X = ADCommingBadge->Rect().anchoredPosition.x;
    if (NoAdsBadge) NoAdsBadge_Original_X = NoAdsBadge->Rect().anchoredPosition.x;
}

void AdPanelUIHandler::OnDestroy() {
    // If a newer panel has already taken Instance, the old one's destruction must leave both that
    // pointer and the running flag alone.
    if (Instance != this) return;
    Instance = nullptr;
    // The next styling session's panel starts idle.
    AdIntimateButtonAnimating = false;
}

// Adds up frame time and checks once MaxHoldTime is reached, by default about once a second. The
// sum restarts from 0 instead of carrying the excess over, so a long frame leads to one check and
// not several.
void AdPanelUIHandler::Update() {
    if (C::IngameInterstitial() != 1) return;
    m_currentholdTime += engine::Time::deltaTime();
    if (m_currentholdTime < MaxHoldTime) return;
    m_currentholdTime = 0;
    CanShowAd();
}

// Asked twice per break: before it starts and again when the count reaches 0, because the player
// can open the store, pause or lose the network while the badge counts.
bool AdPanelUIHandler::Blocked() const {
    return QLNPlayerState::RemoveAds() == 1 || !C::NetworkAvailable(false) ||
           ScreenPresence::IsPresent(ScreenClass::StoreScene) || ScreenPresence::IsPresent(ScreenClass::Settings) ||
           Installed<GameplayShell>::Get().PauseScreenActive() || C::isWatchingVideo ||
           QLNAdHelper::IsInterstitialShowing;
}

bool AdPanelUIHandler::BadgeShowing() const { return ADCommingBadge && ADCommingBadge->ActiveSelf(); }
bool AdPanelUIHandler::NoAdsShowing() const { return NoAdsBadge && NoAdsBadge->ActiveSelf(); }

// --- The break ---

void AdPanelUIHandler::CanShowAd() {
    if (Blocked() || !QLNAdHelper::AdTimerCompleted(true)) return;
    // No reward to give: no break (an empty list would promise nothing and pay nothing).
    if (!RewardsConfigured()) return;
    // With nothing loaded, this check only asks for an ad; the break itself starts from a later
    // check that finds one loaded.
    if (C::isInterstitialLoaded) StartBreak();
    else if (QLNAdHelper::instance) QLNAdHelper::instance->RequestForInterstitial();
}

void AdPanelUIHandler::StartBreak() {
    // The checks go on while a break runs, so this latch is what keeps a second countdown from
    // starting over the first.
    if (!CheckAds) return;
    CheckAds = false;
    AdIntimateButtonAnimating = true;
    if (m_badgeRoutine) StopRoutine(m_badgeRoutine);
    m_badgeRoutine = StartRoutine(Countdown());
}

// Draws the reward for this break and writes it on the badge. Whatever is not diamonds is shown
// with the coin icon. The event takes the coin amount first and the diamond amount second, so a
// reward of 50 coins is reported as 50 and 0, and one of 5 diamonds as 0 and 5.
void AdPanelUIHandler::ShowReward() {
    const auto* h = InterstitialAdRewardHandler::instance;
    const int index =
        InterstialAdConstant::DrawReward(h ? static_cast<int>(h->GetRewards().size()) : 0, h && h->IsRandom());
    const bool diamonds = h && h->GetRewardType(index) == InterstitialRewardType::Dimonds;
    const int amount = h ? h->GetRewardValue(index) : 0;
    if (ReawardValueText) ReawardValueText->text = "+" + std::to_string(amount);
    ui::Show(DaimondIcon, diamonds);
    ui::Show(CoinIcon, !diamonds);
    QLNFireBaseEvents::DisplayAdsStartingSoon("start", diamonds ? 0 : amount, diamonds ? amount : 0);
}

// Counts down for about 3.5 seconds: "3" stands for 1.5, which includes the half-second slide in,
// then "2" and "1" for one second each. The ad is asked for as soon as "0" is written.
engine::Routine AdPanelUIHandler::Countdown() {
    ShowReward();
    ui::Show(RewardLayout, false);
    if (interstitialAdTimerTxt) interstitialAdTimerTxt->text = "3";
    ui::Show(ADCommingBadge, true);
    co_await engine::NextFrame();
    ui::Show(RewardLayout, true);
    SlideTo(ADCommingBadge, kBadgeShownX);
    co_await engine::WaitSeconds(1.5f);
    for (const char* n : {"2", "1"}) {
        if (interstitialAdTimerTxt) interstitialAdTimerTxt->text = n;
        co_await engine::WaitSeconds(1.0f);
    }
    if (interstitialAdTimerTxt) interstitialAdTimerTxt->text = "0";
    if (Blocked()) {
        // ResetAdBadge stops the routine held in m_badgeRoutine, which here is the one now
        // running. Clearing the handle first lets this routine finish by its own co_return.
        m_badgeRoutine = {};
        ResetAdBadge();
        co_return;
    }
    const auto* h = InterstitialAdRewardHandler::instance;
    // Reads the index again after the waits, so that the amount reported and the index given to
    // the ad helper come from the same place the payout will use.
    const int index = InterstialAdConstant::rewardIndex;
    const bool diamonds = h && h->GetRewardType(index) == InterstitialRewardType::Dimonds;
    const int amount = h ? h->GetRewardValue(index) : 0;
    // The callback captures nothing and looks Instance up when the ad closes, so a panel destroyed
    // during the ad is not called.
    QLNAdHelper::CheckForInterstitial(BadgePlacement(), kBadgeButton, index, [] {
        if (Instance) Instance->OnCloseInterstitialRewardedAd();
    });
    QLNFireBaseEvents::DisplayAdsStartingSoon("complete", diamonds ? 0 : amount, diamonds ? amount : 0);
    // The badge stays at 0 until the ad closes (or a rewarded video resets it). An ad that was
    // not asked for (the ad timer restarted by another ad meanwhile, none loaded) leaves no
    // badge promising a reward that nothing would pay: the break ends and comes again later.
    if (!QLNAdHelper::IsInterstitialShowing || QLNAdHelper::interstitialRewardIndex != index ||
        !QLNAdHelper::OnInrerstitialAdWatched) {
        m_badgeRoutine = {};
        ResetAdBadge();
    }
}

// Swaps the screen's normal counters for the reward counters and back. isActivated records that
// this method made the swap, so turning it off without an earlier turn on changes nothing;
// ResetAdBadge relies on that when it calls this on an idle panel.
void AdPanelUIHandler::HudRewardView(bool on) {
    if (on) {
        if (!EnableHud.empty() && EnableHud.front() && EnableHud.front()->ActiveSelf()) return;
        isActivated = true;
        for (auto* go : EnableHud) ui::Show(go, true);
        for (auto* go : DisableHud) ui::Show(go, false);
    } else if (isActivated) {
        isActivated = false;
        for (auto* go : DisableHud) ui::Show(go, true);
        for (auto* go : EnableHud) ui::Show(go, false);
    }
}

void AdPanelUIHandler::OnCloseInterstitialRewardedAd() {
    const auto* h = InterstitialAdRewardHandler::instance;
    const int index = InterstialAdConstant::rewardIndex;
    if (!h || index < 0) return;
    const InterstitialRewardType type = h->GetRewardType(index);
    if (type != InterstitialRewardType::Coins && type != InterstitialRewardType::Dimonds) return;
    const CurrencyType currency = type == InterstitialRewardType::Coins ? CurrencyType::Coin : CurrencyType::Diamond;
    const int amount = h->GetRewardValue(index);
    // Has to be read before the credit below, because the counter starts from the old balance.
    const int before =
        currency == CurrencyType::Coin ? QLNPlayerState::CoinBalance() : QLNPlayerState::DiamondBalance();
    // The reward is the player's (credited and saved) before anything flies: a session left
    // or a game stopped mid-flight keeps it.
    if (amount > 0 && !Wallet::Credit(currency, amount, WalletSource::Video))
        engine::Log::Error(std::string(DEBUG_TAG) + "the ad break's reward could not be credited");
    HudRewardView(true);
    CurrencyTransactionAnim* fly =
        currency == CurrencyType::Coin ? m_coinCurrencyTransactionAnim : m_daimondCurrencyTransactionAnim;
    engine::Label* counter = currency == CurrencyType::Coin ? m_coinBalanceText : m_diamondBalanceText;
    engine::GameObject* target = currency == CurrencyType::Coin ? m_coinRewardIcon : m_diamondRewardIcon;
    // Both counters show the balances as they were before this reward.
    if (m_coinBalanceText) m_coinBalanceText->text = std::to_string(QLNPlayerState::CoinBalance());
    if (m_diamondBalanceText) m_diamondBalanceText->text = std::to_string(QLNPlayerState::DiamondBalance());
    // Must come after the two lines above, which write the balances with the reward already in
    // them. With 100 coins and a reward of 50, the coin counter is set to 150, put back to 100
    // here, and then counted up to 150 by the flight.
    if (counter) counter->text = std::to_string(before);
    if (fly && amount > 0) {
        fly->m_moveSpeed = kFlySeconds;
        fly->StartCountingInto(currency, amount, counter, before, FirstChild(ADCommingBadge), target);
    } else if (counter) {
        // Without a flight the counter jumps straight to its final value, and a negative amount
        // counts as 0. The null fly tells PayAndOffer that there is nothing to wait for.
        counter->text = std::to_string(before + std::max(0, amount));
        fly = nullptr;
    }
    if (m_noAdsRoutine) StopRoutine(m_noAdsRoutine);
    m_noAdsRoutine = StartRoutine(PayAndOffer(fly));
}

// Keeps the reward counters up until the flight reports that it has stopped, then hides them and
// goes on to the offer. With a null fly it waits a single frame.
engine::Routine AdPanelUIHandler::PayAndOffer(CurrencyTransactionAnim* fly) {
    co_await engine::NextFrame();
    while (fly && fly->IsRunning()) co_await engine::NextFrame();
    HudRewardView(false);
    co_await NoAdsRoutine();
}

engine::Routine AdPanelUIHandler::NoAdsRoutine() {
    SlideTo(ADCommingBadge, ADCommingBadge_Original_X);
    co_await engine::WaitSeconds(kSlideSeconds);
    if (NoAdsBadge && ADCommingBadge) NoAdsBadge->Rect().anchoredPosition.y = ADCommingBadge->Rect().anchoredPosition.y;
    ui::Show(NoAdsBadge, true);
    SlideTo(NoAdsBadge, kBadgeShownX);
    co_await engine::WaitSeconds(kSlideSeconds + kNoAdsSeconds);
    SlideTo(NoAdsBadge, NoAdsBadge_Original_X);
    co_await engine::WaitSeconds(kSlideSeconds);
    ui::Show(NoAdsBadge, false);
    co_await engine::NextFrame();
    // Until this point the countdown badge is only off screen and still active, so BadgeShowing
    // answers true during the whole offer.
    ui::Show(ADCommingBadge, false);
    // From here the next due check may start another break.
    CheckAds = true;
    AdIntimateButtonAnimating = false;
    m_noAdsRoutine = {};
}

// Puts both badges back at once, without a slide. The tweens are killed before the positions are
// set, since a slide still running would move the badge away again.
void AdPanelUIHandler::PlaceBadges() {
    for (auto* go : {ADCommingBadge, NoAdsBadge})
        if (go) engine::Tweens::Kill(&go->Rect());
    SetX(ADCommingBadge, ADCommingBadge_Original_X);
    SetX(NoAdsBadge, NoAdsBadge_Original_X);
    if (NoAdsBadge && ADCommingBadge) NoAdsBadge->Rect().anchoredPosition.y = ADCommingBadge->Rect().anchoredPosition.y;
    ui::Show(ADCommingBadge, false);
    ui::Show(NoAdsBadge, false);
}

// Can be called at whatever stage the break is in, and also when idle. The countdown is stopped
// first so that it cannot go on to ask for its ad after the badges are put away.
void AdPanelUIHandler::ResetAdBadge() {
    if (m_badgeRoutine) StopRoutine(m_badgeRoutine);
    m_badgeRoutine = {};
    PlaceBadges();
    CheckAds = true;
    AdIntimateButtonAnimating = false;
    if (m_noAdsRoutine) StopRoutine(m_noAdsRoutine);
    m_noAdsRoutine = {};
    HudRewardView(false);
}

// --- Remove ads ---

void AdPanelUIHandler::OnClickNoAds() {
    m_currentProductId = kRemoveAdsSku;
    const IAPProduct* product = IAPManager::GetIAPProductWithSKU(m_currentProductId);
    // productExists, when set, has the last word, so a product can be known here while the lookup
    // above returned null. That is why the sku below falls back to m_currentProductId.
    const bool known = productExists ? productExists(m_currentProductId) : product != nullptr;
    if (!IAPManager::instance || !known) {
        engine::Log::Info(std::string(DEBUG_TAG) + "no remove-ads product to buy: " + m_currentProductId);
        return;
    }
    // The callbacks hold their own copy of the sku and do not touch the panel, so they still work
    // if the purchase ends after the panel is gone.
    const std::string sku = product ? product->SKU : m_currentProductId;
    // Remove-ads pays no coins or diamonds: one empty reward record. The panel reports no source.
    PurchaseBuilder(sku)
        .Rewards({RewardStruct{CurrencyType::Coin, 0}})
        .Placement("ad_panel")
        .OnSuccess([sku](bool valid) {
            engine::Log::Info(std::string(DEBUG_TAG) + "purchase of " + sku + (valid ? " done" : " not valid"));
        })
        .OnFailure([sku](const std::string& error) {
            engine::Log::Info(std::string(DEBUG_TAG) + "purchase of " + sku + " failed: " + error);
        })
        .Start();
}

// --- The view ---

AdPanelUIHandler& AdPanelUIHandler::Create(engine::GameObject& canvas) {
    auto& root = ui::Fill(canvas, "AdPanel");
    auto& panel = root.AddComponent<AdPanelUIHandler>();

    // The counters the reward flies to, shown only while it flies.
    auto& hud = ui::SlicedPanel(root, "RewardHud", kHud, "toast");
    panel.m_coinBalanceText = &ui::CurrencyAmount(hud, "Coins", {12, 8, 180, 64}, CurrencyType::Coin, 0);
    panel.m_diamondBalanceText = &ui::CurrencyAmount(hud, "Diamonds", {200, 8, 132, 64}, CurrencyType::Diamond, 0);
    for (auto* amount : {panel.m_coinBalanceText, panel.m_diamondBalanceText}) amount->color = ui::colors::kWhite;
    // Finds the icon as the first child of the amount's parent, so this depends on the order in
    // which ui::CurrencyAmount adds its children. The flight's target would change if that order
    // did.
    panel.m_coinRewardIcon = panel.m_coinBalanceText->gameObject().Parent()->Children().front();
    panel.m_diamondRewardIcon = panel.m_diamondBalanceText->gameObject().Parent()->Children().front();
    // The coins land on the middle of the counters' icons.
    ui::PivotAtCentre(*panel.m_coinRewardIcon);
    ui::PivotAtCentre(*panel.m_diamondRewardIcon);
    hud.SetActive(false);
    panel.EnableHud = {&hud};

    // The countdown badge: the reward first (it flies from there), then the title and count.
    auto& badge = ui::SlicedPanel(root, "ADCommingBadge", kBadge, "panel_rounded");
    // Has to stay the first child added to the badge, because the flight's starting point is found
    // with FirstChild. Putting the title before it would make the coins leave from the title.
    auto& reward = ui::Place(badge, "RewardLayout", kRewardRow);
    ui::PivotAtCentre(reward);  // the coins leave from its middle
    // Both icons share one rect, as ShowReward shows just one of them at a time.
    panel.CoinIcon = &ui::Icon(reward, "CoinIcon", {0, 2, 60, 60}, "icon_coin").gameObject();
    panel.DaimondIcon = &ui::Icon(reward, "DaimondIcon", {0, 2, 60, 60}, "icon_diamond").gameObject();
    ui::TextLook amountLook{52, ui::colors::kInk};
    amountLook.align = engine::TextStyle::MiddleLeft;
    panel.ReawardValueText = &ui::Text(reward, "Value", {72, 0, 228, 64}, "", amountLook);
    panel.RewardLayout = &reward;
    ui::Label(badge, "Title", kBadgeTitle, kBadgeTitleKey, {40, ui::colors::kInk});
    panel.interstitialAdTimerTxt = &ui::Text(badge, "Count", kBadgeCount, "3", {80, ui::colors::kRoseText});
    badge.SetActive(false);
    panel.ADCommingBadge = &badge;

    // The remove-ads offer after the ad.
    auto& noAds = ui::SlicedPanel(root, "NoAdsBadge", kBadge, "panel_rounded");
    ui::Icon(noAds, "Icon", kNoAdsIcon, "icon_no_ads");
    ui::Label(noAds, "Text", kNoAdsText, kNoAdsKey, {44, ui::colors::kRoseText});
    ui::OnClick(noAds.AddComponent<engine::Button>(), panel, &AdPanelUIHandler::OnClickNoAds);
    noAds.SetActive(false);
    panel.NoAdsBadge = &noAds;

    // Goes over the addresses of the two members so that each new component is stored in its own
    // field; comparing the address also picks the object's name.
    for (CurrencyTransactionAnim** fly :
         {&panel.m_coinCurrencyTransactionAnim, &panel.m_daimondCurrencyTransactionAnim})
        *fly = &ui::Fill(root, fly == &panel.m_coinCurrencyTransactionAnim ? "CoinFly" : "DiamondFly")
                    .AddComponent<CurrencyTransactionAnim>();
    return panel;
}
