/*
 * Keeps the coin and diamond numbers of a currency header current, opens the store from it and
 * shows the claim-now button. Build creates the strip and wires its buttons; OnEnable writes the
 * present balances and subscribes to the static delegates and the wallet's messages, and OnDisable
 * undoes the subscriptions. A claim runs from ShowClaimNow through the clip, which shows a button
 * that Update pulses, to OnClickClaimButton, which logs the tap and loads the store.
 */
#include "economy/HeaderCoinHandler.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Wallet.h"
#include "economy/StoreScene.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Messenger.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "rewards/TimedRewardedPerks.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenPresence.h"
#include "core/Strings.h"
#include "ui/ScreenKit.h"
#include "ui/ScreenPlaces.h"

namespace {

using C = QLNGameConstants;
using SC = ScreenClass;

constexpr const char* kTimedToastEvent = "display_timed_toast_popup";
constexpr const char* kFreeDiamondsType = "get_free_diamonds_video_store";
constexpr const char* kFreeCoinsType = "get_free_coins_video_store";

// Layout of the strip, in reference-canvas units (top of the screen).
constexpr ui::Rect kStrip{0, 1760, 1080, 150};
constexpr ui::Rect kCoinHalf{40, 20, 440, 110}, kDiamondHalf{560, 20, 440, 110};
// Relative to the half, which is 440 wide: the plus ends at 350 + 80 = 430, inside its edge. The
// claim button ends there too, at 104 + 326, and starts just right of the icon's edge at 100.
constexpr ui::Rect kIcon{10, 10, 90, 90}, kAmount{110, 10, 230, 90}, kPlus{350, 15, 80, 80};
// The claim-now button covers the balance and its "+" while it shows.
constexpr ui::Rect kClaimNow{104, 12, 326, 86};
constexpr float kClaimPulseSeconds = 1.2f, kClaimPulseScale = 0.06f;

}  // namespace

void HeaderCoinHandler::OnCoinValueChanged(int value) {
    coinValueChangedDelegate.Invoke(value);
    if (onCoinChanged) onCoinChanged(value);
}

void HeaderCoinHandler::OnDiamondValueChanged(int value) {
    diamondValueChangedDelegate.Invoke(value);
    if (onDiamondChanged) onDiamondChanged(value);
}

bool HeaderCoinHandler::OnShowClaimNow(CurrencyType currencyType) { return showClaimNowDelegate.Invoke(currencyType); }

void HeaderCoinHandler::CoinValueChanged(int value) {
    if (m_coinValueText) m_coinValueText->text = std::to_string(value);
}

void HeaderCoinHandler::DiamondValueChanged(int value) {
    if (m_diamondValueText) m_diamondValueText->text = std::to_string(value);
}

// Picks the shared flag by currency; None has no flag and answers false. The flag belongs to all
// headers, so when several are enabled the first one called uses it up and the later ones do
// nothing.
bool HeaderCoinHandler::ShowClaimNow(CurrencyType currencyType) {
    bool* flag = currencyType == CurrencyType::Diamond ? &C::canShowDiamondRewardAnim
                 : currencyType == CurrencyType::Coin  ? &C::canShowCoinRewardAnim
                                                       : nullptr;
    if (!flag || !*flag) return false;
    GAHelper::LogFireBaseEvent(kTimedToastEvent, "action", "shown", false);
    GAHelper::LogFireBaseEvent(kTimedToastEvent, "type",
                               currencyType == CurrencyType::Diamond ? kFreeDiamondsType : kFreeCoinsType, true);
    claimNowCurrency = currencyType;
    if (m_claimNowAnim) m_claimNowAnim();
    *flag = false;
    return true;
}

// StoreScene::Instance is read once here, so it must be set before this header starts. A header
// without a coin button leaves its diamond button as it is as well.
void HeaderCoinHandler::Start() {
    const bool inStore = StoreScene::Instance != nullptr;
    if (inStore && m_storeButtonCoin) {
        // The store's own header: its buttons stop reacting but keep their normal look.
        engine::Button& coin = *m_storeButtonCoin;
        coin.pressedColor = coin.disabledColor = coin.normalColor;
        coin.interactable = false;
        if (m_storeButtonDiamond) {
            m_storeButtonDiamond->normalColor = coin.normalColor;
            m_storeButtonDiamond->pressedColor = m_storeButtonDiamond->disabledColor = coin.normalColor;
            m_storeButtonDiamond->interactable = false;
        }
    }
    if (m_plusObjectCoin) m_plusObjectCoin->SetActive(!inStore);
    if (m_plusObjectDiamond) m_plusObjectDiamond->SetActive(!inStore);
}

void HeaderCoinHandler::Update() {
    // The claim-now clip keeps a shown claim button gently pulsing.
    engine::GameObject* shown = nullptr;
    for (engine::GameObject* b : {m_coinClaimNowButton, m_diamondClaimNowButton})
        if (b && b->ActiveSelf()) shown = b;
    if (!shown) return;
    m_claimPulse += engine::Time::deltaTime();
    // A sine with a period of 1.2 s: at 0.3 s the scale is 1.06, at 0.6 s it is back to 1 and at
    // 0.9 s it is 0.94.
    const float s = 1.0f + kClaimPulseScale * std::sin(m_claimPulse * 2.0f * 3.14159265f / kClaimPulseSeconds);
    shown->Rect().localScale = {s, s};
}

// Writes the present balances as well as subscribing, since changes made while the header was
// disabled did not reach it. DiamondRange decides whether diamonds are shown; at 0 or less the
// panel is hidden and neither diamond subscription is made.
void HeaderCoinHandler::OnEnable() {
    const bool diamonds = C::DiamondRange() > 0;
    if (diamonds) {
        DiamondValueChanged(QLNPlayerState::DiamondBalance());
        m_diamondId = diamondValueChangedDelegate.Add([this](int v) { DiamondValueChanged(v); });
    }
    if (m_diamondPanel) m_diamondPanel->SetActive(diamonds);
    CoinValueChanged(QLNPlayerState::CoinBalance());
    m_coinId = coinValueChangedDelegate.Add([this](int v) { CoinValueChanged(v); });
    m_claimId = showClaimNowDelegate.Add([this](CurrencyType t) { return ShowClaimNow(t); });
    // The wallet announces every balance change; an enabled header hears it across scene loads.
    engine::Messenger::MarkAsPermanent(Wallet::kCoinBalanceChanged);
    engine::Messenger::MarkAsPermanent(Wallet::kDiamondBalanceChanged);
    m_coinMessage = engine::Messenger::AddListener(
        Wallet::kCoinBalanceChanged, [this](const std::string& v) { CoinValueChanged(std::atoi(v.c_str())); });
    if (diamonds)
        m_diamondMessage = engine::Messenger::AddListener(Wallet::kDiamondBalanceChanged, [this](const std::string& v) {
            DiamondValueChanged(std::atoi(v.c_str()));
        });
}

// The handlers capture this, so they must go before the header does. Delegate ids start at 1, so 0
// marks a diamond subscription that OnEnable did not make; the ids return to 0 for the next
// enable.
void HeaderCoinHandler::OnDisable() {
    if (m_diamondId) diamondValueChangedDelegate.Remove(m_diamondId);
    coinValueChangedDelegate.Remove(m_coinId);
    showClaimNowDelegate.Remove(m_claimId);
    engine::Messenger::RemoveListener(m_coinMessage);
    if (m_diamondMessage) engine::Messenger::RemoveListener(m_diamondMessage);
    m_diamondId = m_coinId = m_claimId = m_coinMessage = m_diamondMessage = 0;
}

// The first open screen in the chain wins, so the order matters where screens overlap. With
// MainMenuScript and DailyRewardsScene both open the result is "daily_rewards"; with ProfileScreen
// open as well it is "profile".
void HeaderCoinHandler::InitStoreAccessedFrom() {
    auto open = [](SC s) { return ScreenPresence::IsPresent(s); };
    if (open(SC::ProfileScreen)) C::storeAccessed = "profile";
    else if (open(SC::MainMenuScript)) C::storeAccessed = open(SC::DailyRewardsScene) ? "daily_rewards" : "home";
    else if (open(SC::InGameScript)) C::storeAccessed = "ingame";
    else if (open(SC::AssetPurchase)) C::storeAccessed = "buy_these_item";
    else if (open(SC::OfflineEventsListsManager) || open(SC::OnlineEventsListsManager))
        C::storeAccessed = "level_select";
    else if (open(SC::ScoreHandlerScript)) C::storeAccessed = "levelend";
    else if (open(SC::DailyRewardsScene)) C::storeAccessed = "daily_rewards";
    else if (open(SC::SpecialEventsListManager)) C::storeAccessed = "spl_events_levelselect";
    else if (open(SC::SpecialEventsListUIHandler)) C::storeAccessed = "special_event_select_screen";
}

// Maps storeAccessed through the table, where multiplayer takes the mp column, a special event se
// and other modes sd; multiplayer is tested first. "End Screen" in multiplayer gives
// "se_end_screen". A value not listed, such as "profile", is returned as it is, and an empty one
// becomes "store".
std::string HeaderCoinHandler::GetSource() {
    struct Row {
        const char* accessed;
        const char* mp;
        const char* se;
        const char* sd;
    };
    static constexpr Row kRows[] = {
        {"Ingame Screen", "se_ingame_store_buttton", "sevent_ingame_store_buttton", "sd_ingame_store_buttton"},
        {"End Screen", "se_end_screen", "sevent_end_screen", "sd_end_screen"},
        {"Level Select", "se_level_select", "sevent_level_select", "sd_level_select"},
        {"MainMenu", "home_screen", "home_screen", "home_screen"},
    };
    std::string source = C::storeAccessed;
    for (const Row& r : kRows)
        if (C::storeAccessed == r.accessed)
            source = GameDatas::isMultiplayer() ? r.mp : GameDatas::isSpecialEventMode() ? r.se : r.sd;
    return source.empty() ? "store" : source;
}

void HeaderCoinHandler::OpenStore(bool coin) {
    // Comes first because both events below report storeAccessed as their source.
    InitStoreAccessedFrom();
    const bool special = GameDatas::isSpecialEventMode();
    const char* ftueEvent = coin ? "ftue_coin_store" : "ftue_diamond_store";
    const char* tapEvent = coin ? "tap_coin_store" : "tap_diamond_store";
    // The ftue event goes out once per currency: the stored value turns 1 here and later taps skip
    // the block. The last logging argument is true just on the closing call of each event.
    if ((coin ? C::FTUECoinStore() : C::FTUEDiamondStore()) != 1) {
        GAHelper::LogFireBaseEvent(ftueEvent, "content_name", QLNFireBaseEvents::ChapterName(), false);
        GAHelper::LogFireBaseEvent(ftueEvent, "source", C::storeAccessed, false);
        if (special)
            GAHelper::LogFireBaseEvent(ftueEvent, "spl_event_name", QLNFireBaseEvents::GetSpecialEventName(), false);
        GAHelper::LogFireBaseEvent(ftueEvent, "action", "shown", true);
        if (coin) C::FTUECoinStore(1);
        else C::FTUEDiamondStore(1);
    }
    GAHelper::LogFireBaseEvent(tapEvent, "content_name", QLNFireBaseEvents::ChapterName(), false);
    GAHelper::LogFireBaseEvent(tapEvent, "level", QLNFireBaseEvents::GetCurrentLevel(), false);
    if (special)
        GAHelper::LogFireBaseEvent(tapEvent, "spl_event_name", QLNFireBaseEvents::GetSpecialEventName(), false);
    GAHelper::LogFireBaseEvent(tapEvent, "source", C::storeAccessed, true);
    engine::Log::Info(std::string(kTag) + (coin ? "OnClickCoinButton " : "OnClickDiamondButton ") + C::storeAccessed);
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
}

void HeaderCoinHandler::OnClickCoinButton() { OpenStore(true); }
void HeaderCoinHandler::OnClickDiamondButton() { OpenStore(false); }

void HeaderCoinHandler::OnClickClaimButton() {
    InitStoreAccessedFrom();
    const bool perks = TimedRewardedPerks::instance != nullptr;
    GAHelper::LogFireBaseEvent(kTimedToastEvent, "action", "tap", false);
    // Without a perks object the source is the event's final entry, so the closing argument is
    // true here; with one, the type that follows closes the event.
    GAHelper::LogFireBaseEvent(kTimedToastEvent, "source", GetSource(), !perks);
    if (perks) {
        GAHelper::LogFireBaseEvent(
            kTimedToastEvent, "type",
            TimedRewardedPerks::instance->isDiamondAvailRecently ? kFreeDiamondsType : kFreeCoinsType, true);
        // Set before the store is requested, so the perks object already holds the tap when that
        // scene starts.
        TimedRewardedPerks::instance->onClickedClaimButton = true;
    }
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
}

// Creates the strip with both halves, wires the store buttons, then lays a hidden claim button
// over each half. The raw pointer h in the listeners relies on the header living as long as the
// buttons, which sit under its own strip.
HeaderCoinHandler& HeaderCoinHandler::Build(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& strip = ui::Place(parent, name, kStrip);
    auto& header = strip.AddComponent<HeaderCoinHandler>();
    // Over a screen with a title bar the header sits below the bar, never over its controls.
    ui::KeepBelowTitleBars(strip);
    // Writes the label, button and plus icon straight into the header's fields through the
    // reference parameters and returns the half, which is kept for diamonds so that OnEnable can
    // hide it.
    auto half = [&strip](const char* halfName, ui::Rect r, CurrencyType type, engine::Label*& amount,
                         engine::Button*& button, engine::GameObject*& plus) -> engine::GameObject& {
        engine::GameObject& go = ui::SlicedPanel(strip, halfName, r, "panel_rounded");
        button = &go.AddComponent<engine::Button>();
        ui::Icon(go, "Icon", kIcon, ui::CurrencyIcon(type));
        ui::TextLook look;
        look.size = 52;
        amount = &ui::Text(go, "Amount", kAmount, "0", look);
        plus = &ui::Icon(go, "Plus", kPlus, "icon_plus").gameObject();
        return go;
    };
    half("Coins", kCoinHalf, CurrencyType::Coin, header.m_coinValueText, header.m_storeButtonCoin,
         header.m_plusObjectCoin);
    header.m_diamondPanel = &half("Diamonds", kDiamondHalf, CurrencyType::Diamond, header.m_diamondValueText,
                                  header.m_storeButtonDiamond, header.m_plusObjectDiamond);
    HeaderCoinHandler* h = &header;
    header.m_storeButtonCoin->onClick.AddListener([h] { h->OnClickCoinButton(); });
    header.m_storeButtonDiamond->onClick.AddListener([h] { h->OnClickDiamondButton(); });
    // The claim-now buttons of the header's art, one over each balance, hidden until the clip.
    auto claim = [h](engine::GameObject& halfObject) -> engine::GameObject& {
        engine::Button& b = ui::TextButton(halfObject, "ClaimNow", kClaimNow, "claim_now", "button_green");
        b.onClick.AddListener([h, go = &b.gameObject()] {
            go->SetActive(false);
            h->OnClickClaimButton();
        });
        b.gameObject().SetActive(false);
        return b.gameObject();
    };
    // Find must succeed, as its result is dereferenced: the name has to match the one given to the
    // coin half above.
    header.m_coinClaimNowButton = &claim(*strip.Find("Coins"));
    header.m_diamondClaimNowButton = &claim(*header.m_diamondPanel);
    // The clip reads claimNowCurrency when played, not when built. It resets the phase and scale
    // so the pulse begins at normal size, and activating the button is what makes Update pick it
    // up.
    header.m_claimNowAnim = [h] {
        engine::GameObject* button =
            h->claimNowCurrency == CurrencyType::Diamond ? h->m_diamondClaimNowButton : h->m_coinClaimNowButton;
        if (!button) return;
        h->m_claimPulse = 0;
        button->Rect().localScale = {1, 1};
        button->SetActive(true);
    };
    return header;
}
