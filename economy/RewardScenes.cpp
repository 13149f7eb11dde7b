/*
 * Builds the object trees of the daily-reward popup, the gift-box popup and the gift button, and
 * points the fields of the components that run them at the parts. Both scene builders start from
 * the same dimmed canvas and add the controller component first, so that buttons can be bound to
 * its methods as they are made. Children created later draw over earlier ones, so the order of
 * building is also the order of drawing. The daily popup also gets callbacks that fly a reward
 * into the header's counters.
 */
#include "economy/RewardScenes.h"

#include "core/QLNPlayerState.h"
#include "economy/CurrencyTransactionAnim.h"
#include "economy/HeaderCoinHandler.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "rewards/DailyRewardsScene.h"
#include "rewards/RewardCurrencyPrefab.h"
#include "rewards/RewardInterface.h"
#include "ui/PopupTransaction.h"
#include "ui/ScreenKit.h"

namespace {

// ---- the daily-reward popup, in reference-canvas units
constexpr ui::Rect kDailyPanel{90, 420, 900, 1060};
constexpr ui::Rect kDailyTitle{60, 900, 780, 110}, kDailyClose{790, 950, 90, 90}, kDailyDay{120, 830, 660, 64};
constexpr ui::Rect kCollect{0, 360, 900, 520}, kCollectGift{325, 190, 250, 250}, kClaimList{50, 40, 800, 130};
constexpr ui::Rect kCollected{0, 330, 900, 560}, kCollectedPack{325, 210, 250, 250}, kCollectedLabels{0, 60, 900, 200};
constexpr ui::Rect kShine{200, 120, 500, 500}, kShower{150, 300, 600, 260};
constexpr ui::Rect kDouble{0, 60, 900, 270}, kDoubleList{50, 140, 800, 110}, kDoubleButton{220, 10, 460, 120};

// Three widgets fill a claim list exactly: 3 * 240 + 2 * 40 = 800, the width of kClaimList and
// kDoubleList. A fourth would need 1080.
constexpr float kWidgetW = 240, kWidgetH = 110, kWidgetGap = 40;
constexpr float kClaimedW = 300, kClaimedH = 110;
// The collected labels' positions are given in the popup's own units: this many canvas units each.
constexpr float kLabelScale = 2.0f;

// ---- the gift box, in reference-canvas units
constexpr ui::Rect kGiftPanel{60, 380, 960, 1160};
constexpr ui::Rect kGiftTitle{60, 1000, 840, 110}, kGiftClose{850, 1050, 90, 90};
constexpr ui::Rect kBoxes{0, 380, 960, 560}, kFreeBox{80, 120, 360, 420}, kVipBox{520, 120, 360, 420};
constexpr ui::Rect kBoxArt{65, 140, 230, 210}, kBoxName{20, 350, 320, 50}, kBoxValue{40, 90, 280, 60};
constexpr ui::Rect kBoxButton{40, 0, 280, 90};
// The shelf the two boxes stand on and the presents below it, filling the panel under them.
constexpr ui::Rect kGiftFloor{80, -274, 800, 420};
// The gift panel is stacked from below: the unlock button takes 30 to 140, this block 140 to 380,
// and the boxes begin at 380. A change of one height moves the next block's start.
constexpr ui::Rect kWaiting{0, 140, 960, 240}, kWaitLabel{60, 150, 840, 70}, kWaitTimer{280, 30, 400, 110};
constexpr ui::Rect kUnlockNow{250, 30, 460, 110};
constexpr ui::Rect kWon{0, 60, 960, 940}, kWonBox{330, 470, 300, 300}, kWonPack{400, 380, 160, 160};
constexpr ui::Rect kWonTotals{130, 300, 700, 80}, kWonClaimed{230, 200, 500, 90};
constexpr ui::Rect kWonDouble{230, 50, 500, 120}, kWonClaimPanel{130, 50, 700, 140}, kWonClose{850, 830, 90, 90};
constexpr ui::Rect kStoreButton{60, 20, 140, 140};

const ui::TextLook kBig{64, ui::colors::kInk};
const ui::TextLook kAmountLook{56, ui::colors::kInk};
const ui::TextLook kRose{52, ui::colors::kRoseText};

// The root both scenes share. The dimmer is created first, so whatever is added to the canvas
// later draws over it.
engine::GameObject& Canvas(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.sortingOrder = ui::kPopupSceneOrder;
    ui::Dimmer(canvas);
    return canvas;
}

// A row that lays its widgets out side by side, centred.
engine::GameObject& Row(engine::GameObject& parent, const char* name, ui::Rect r) {
    engine::GameObject& row = ui::Place(parent, name, r);
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = kWidgetGap;
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    return row;
}

// A currency amount whose position is set by anchored position from its holder's centre.
engine::GameObject& Claimed(engine::GameObject& holder, const char* name, CurrencyType type, engine::Label*& text) {
    engine::GameObject& go = ui::Place(holder, name, {0, 0, kClaimedW, kClaimedH});
    // Anchor and pivot both go to the centre, so position {0, 0} puts the label's middle on the
    // holder's middle. With the pivot left at a corner it would sit half its size off, 150 by 55
    // units.
    go.Rect().SetAnchor({0.5f, 0.5f});
    go.Rect().pivot = {0.5f, 0.5f};
    text = &ui::CurrencyAmount(go, "Amount", {0, 0, kClaimedW, kClaimedH}, type, 0);
    return go;
}

CurrencyTransactionAnim& Fly(engine::GameObject& canvas, const char* name, HeaderCoinHandler& header,
                             const char* half) {
    auto& anim = ui::Fill(canvas, name).AddComponent<CurrencyTransactionAnim>();
    // The target is found by name below the header, so the names passed in must match those of the
    // header's own children.
    anim.m_endPoint = header.gameObject().Find(half);
    anim.m_headerCoinHandler = &header;
    anim.m_moveSpeed = 0.6f;
    return anim;
}

// A closed box with its name and value, its button below.
engine::Label& Box(engine::GameObject& parent, const char* name, ui::Rect r, const char* art, const char* nameKey,
                   CurrencyType type, const char* buttonKey, const char* buttonArt, engine::Button*& button) {
    engine::GameObject& box = ui::SlicedPanel(parent, name, r, "panel_store_tile");
    ui::Icon(box, "Art", kBoxArt, art);
    ui::OneLine(ui::Label(box, "Name", kBoxName, nameKey, {44, ui::colors::kRoseText}));
    engine::Label& value = ui::CurrencyAmount(box, "Value", kBoxValue, type, 0);
    button = &ui::TextButton(box, "Button", kBoxButton, buttonKey, buttonArt);
    return value;
}

}  // namespace

// The controller's fields are filled as the parts appear, so a part must exist before the line
// that uses it. The header comes after the panel and the two flights come last, so flying currency
// is drawn over both.
void BuildDailyRewardScene(engine::Scene& scene) {
    engine::GameObject& canvas = Canvas(scene);
    auto& daily = canvas.AddComponent<DailyRewardsScene>();
    engine::GameObject& panel = ui::SlicedPanel(canvas, "Panel", kDailyPanel, "panel_rounded");
    auto& transition = panel.AddComponent<PopupTransaction>();
    transition.m_mainPanel = &panel;
    daily.m_popupTransaction = &transition;
    daily.dailyRewardsTitle =
        &ui::OneLine(ui::Label(panel, "Title", kDailyTitle, "daily_reward_title", {72, ui::colors::kRoseText}));
    daily.closeButton = &ui::IconButton(panel, "Close", kDailyClose, "icon_close");
    ui::OnClick(*daily.closeButton, daily, &DailyRewardsScene::OnClickCloseButton);
    daily.m_dayText = &ui::OneLine(ui::Text(panel, "Day", kDailyDay, "", {44, ui::colors::kInk}));
    daily.m_dayText->gameObject().SetActive(false);

    engine::GameObject& collect = ui::Place(panel, "CollectPanel", kCollect);
    ui::Icon(collect, "Gift", kCollectGift, "Gift_GoldShine2");
    daily.m_collectPanel = &collect;
    daily.m_claimPanel = &Row(collect, "ClaimList", kClaimList);

    engine::GameObject& collected = ui::Place(panel, "CollectedPanel", kCollected);
    daily.m_collectedPanel = &collected;
    // Despite the field names these two effects are plain icons, so switching their objects on and
    // off is all that is needed to show or hide them.
    daily.m_particleSystemEffect = &ui::Icon(collected, "Shine", kShine, "shine").gameObject();
    daily.m_coinShowerEffects = &ui::Icon(collected, "Sparkle", kShower, "sparkle").gameObject();
    // The three packs share one rect and are all active when built. The controller has to leave
    // just one on, or they cover each other.
    daily.m_coinPack = &ui::Icon(collected, "CoinPack", kCollectedPack, "store_coins_3").gameObject();
    daily.m_diamondPack = &ui::Icon(collected, "DiamondPack", kCollectedPack, "store_diamonds_3").gameObject();
    daily.m_currencyPack = &ui::Icon(collected, "CurrencyPack", kCollectedPack, "Gift_GoldOpen").gameObject();
    engine::GameObject& labels = ui::Place(collected, "Labels", kCollectedLabels);
    daily.m_coinClaimedObject = &Claimed(labels, "CoinClaimed", CurrencyType::Coin, daily.m_coinClaimedText);
    daily.m_diamondClaimedObject =
        &Claimed(labels, "DiamondClaimed", CurrencyType::Diamond, daily.m_diamondClaimedText);

    engine::GameObject& twice = ui::Place(panel, "DoublePanel", kDouble);
    daily.doublePanel = &twice;
    daily.m_doubleItPanel = &Row(twice, "DoubleList", kDoubleList);
    auto& doubleButton = ui::VideoButton(twice, "DoubleButton", kDoubleButton, "daily_reward_double");
    ui::OnClick(doubleButton, daily, &DailyRewardsScene::OnClickCollectDouble);
    // The title, the day and the close button are drawn over the collected pack's shine.
    for (const char* top : {"Title", "Day", "Close"})
        if (engine::GameObject* go = panel.Find(top)) go->SetAsLastSibling();

    // Makes one reward widget for the claim or the double list. The name comes from the number of
    // children before the new one: Reward0 in an empty list, then Reward1. The row places the
    // widget.
    daily.m_rewardCurrencyPrefab = [](engine::GameObject& parent) -> RewardCurrencyPrefab& {
        const std::string name = "Reward" + std::to_string(parent.Children().size());
        return RewardCurrencyPrefab::Build(parent, name, kWidgetW, kWidgetH);
    };

    HeaderCoinHandler& header = HeaderCoinHandler::Build(canvas);
    daily.m_header = &header.gameObject();
    CurrencyTransactionAnim* coins = &Fly(canvas, "CoinFly", header, "Coins");
    CurrencyTransactionAnim* diamonds = &Fly(canvas, "DiamondFly", header, "Diamonds");
    // The two flight pointers are locals, so they are captured by value; by reference they would
    // dangle once this function returns. The header is a reference to a component, so capturing it
    // by reference reaches the component itself, which must live as long as the callback is used.
    daily.fly.start = [coins, diamonds, &header](CurrencyType type, int amount, int from, engine::GameObject* start) {
        // For 50 coins on a balance of 120, from is 120 and amount is 50: the counter is set back
        // to 120 before the flight starts. A type other than Coin takes the diamond side.
        const bool coin = type == CurrencyType::Coin;
        engine::Label* counter = coin ? header.CoinValueText() : header.DiamondValueText();
        // The balance is already credited: the header shows it from where it stood and counts up.
        if (counter) counter->text = std::to_string(from);
        (coin ? coins : diamonds)->StartCountingInto(type, amount, counter, from, start, nullptr);
    };
    daily.fly.running = [coins, diamonds] { return coins->IsRunning() || diamonds->IsRunning(); };
    daily.labelScale = kLabelScale;
}

void BuildRewardsScene(engine::Scene& scene) {
    engine::GameObject& canvas = Canvas(scene);
    auto& gift = canvas.AddComponent<RewardInterface>();
    // The three lists run in parallel: index 0 is the silver box with coins, as in the free box,
    // and index 1 the gold box with diamonds, as in the VIP box. Reorder them together.
    gift.Rboxes = {"Gift_SilverShine2", "Gift_GoldShine2"};
    gift.ItemSprites = {"store_coins_3", "store_diamonds_3"};
    gift.BoxOpen = {"Gift_SilverOpen", "Gift_GoldOpen"};

    // The reward panel: the two boxes, or their waiting look with the countdown.
    engine::GameObject& panel = ui::SlicedPanel(canvas, "RewardScreenPanel", kGiftPanel, "panel_rounded");
    gift.RewardScreenPanel = &panel;
    gift.Title =
        &ui::OneLine(ui::Label(panel, "Title", kGiftTitle, "gift_title", {72, ui::colors::kRoseText})).gameObject();
    // Shares its rect with the first title, so only one of the two may be active at a time. This
    // one belongs to the countdown and is set smaller.
    gift.Title_2 = &ui::OneLine(ui::Label(panel, "Title2", kGiftTitle, "gift_title_wait", {60, ui::colors::kRoseText}))
                        .gameObject();
    ui::OnClick(ui::IconButton(panel, "Close", kGiftClose, "icon_close"), gift, &RewardInterface::CloseRewardInterface);
    ui::OnClick(ui::IconButton(panel, "StoreButton", kStoreButton, "icon_shop"), gift, &RewardInterface::openStore);

    engine::GameObject& boxes = ui::Place(panel, "BoxesPanel", kBoxes);
    gift.BoxesPanel = &boxes;
    // The floor hangs 274 below the boxes panel, down to 106 in the reward panel, and so overlaps
    // the store button, which ends at 160. It ignores touches so that it doesn't take that
    // button's taps. It is built before the boxes to stay behind them.
    ui::Icon(boxes, "Floor", kGiftFloor, "gift_floor").raycastTarget = false;
    engine::Button *freeButton = nullptr, *vipButton = nullptr;
    gift.m_CoinText = &Box(boxes, "FreeBox", kFreeBox, "Gift_Silver", "gift_free_box", CurrencyType::Coin, "gift_open",
                           "button_green", freeButton);
    gift.m_VIP_DiamondText = &Box(boxes, "VipBox", kVipBox, "Gift_Gold", "gift_vip_box", CurrencyType::Diamond,
                                  "watch_text", "button_purple", vipButton);
    ui::OnClick(*freeButton, gift, &RewardInterface::FreeBoxOpened);
    ui::OnClick(*vipButton, gift, &RewardInterface::WatchVideoForVIPGift);

    // The waiting look reuses the rects of the live boxes, so swapping the two panels leaves the
    // boxes in place. These copies are greyed, carry a lock and have no button, so they can't be
    // opened.
    engine::GameObject& waiting = ui::Place(panel, "deactiveBoxPanel", kBoxes);
    gift.deactiveBoxPanel = &waiting;
    for (auto [name, r, art] :
         {std::tuple{"FreeBox", kFreeBox, "Gift_Silver"}, std::tuple{"VipBox", kVipBox, "Gift_Gold"}}) {
        engine::GameObject& box = ui::SlicedPanel(waiting, name, r, "panel_store_tile", {0.85f, 0.85f, 0.85f, 1});
        ui::Icon(box, "Art", kBoxArt, art).color = {0.6f, 0.6f, 0.6f, 0.8f};
        ui::Icon(box, "Lock", {130, 40, 100, 100}, "icon_lock");
    }
    engine::GameObject& countdown = ui::Place(panel, "TimeRemainingPanel", kWaiting);
    gift.TimeRemainingPanel = &countdown;
    ui::OneLine(ui::Label(countdown, "Label", kWaitLabel, "gift_next_in", {44, ui::colors::kInk}));
    engine::GameObject& timerBox = ui::SlicedPanel(countdown, "TimerBox", kWaitTimer, "panel_header");
    gift.TimerText =
        &ui::Text(timerBox, "Timer", {0, 0, kWaitTimer.w, kWaitTimer.h}, "00:00:00", {60, ui::colors::kWhite});
    // A child of the reward panel, not of the countdown, so hiding TimeRemainingPanel leaves it
    // visible; it has to be switched separately.
    gift.CollectNowButton = &ui::TextButton(panel, "CollectNowButton", kUnlockNow, "gift_unlock_now", "button_purple");
    ui::OnClick(*gift.CollectNowButton, gift, &RewardInterface::WatchVideoToResetRewardTimer);

    // The result panel of a claim.
    engine::GameObject& won = ui::SlicedPanel(
        canvas, "CoinsWonPanel", {kGiftPanel.x, kGiftPanel.y, kGiftPanel.w, kWon.h + 120}, "panel_rounded");
    gift.CoinsWonPanel = &won;
    gift.titleText =
        &ui::OneLine(ui::Label(won, "Title", {60, kWon.h - 20, 840, 110}, "wowtext", {72, ui::colors::kRoseText}));
    gift.CoinAnimation = &ui::Icon(won, "Shine", {180, 380, 600, 500}, "shine").gameObject();
    gift.ConfettiAnimation = &ui::Icon(won, "Confetti", {130, 560, 700, 300}, "sparkle").gameObject();
    gift.BoxWon = &ui::Icon(won, "BoxWon", kWonBox, "Gift_SilverShine2");
    // No sprite is set here; ItemSprites holds the pictures for it. Keeping the aspect lets either
    // one fit the 160 square undistorted. The pack comes after the box and overlaps its lower
    // part, 470 to 540, so it shows in front.
    gift.m_coinPack = &ui::Place(won, "Pack", kWonPack);
    gift.m_PackImage = &gift.m_coinPack->AddComponent<engine::Image>();
    gift.m_PackImage->preserveAspect = true;
    engine::GameObject& totals = ui::Place(won, "Totals", kWonTotals);
    gift.TotalCoinsDisplay = &ui::CurrencyAmount(totals, "Coins", {0, 0, 330, kWonTotals.h}, CurrencyType::Coin, 0);
    gift.TotalDiamondDisplay =
        &ui::CurrencyAmount(totals, "Diamonds", {370, 0, 330, kWonTotals.h}, CurrencyType::Diamond, 0);
    gift.m_claimedPanel = &ui::Place(won, "ClaimedCoins", kWonClaimed);
    gift.coinClaimedText = &ui::CurrencyAmount(*gift.m_claimedPanel, "Amount", {0, 0, kWonClaimed.w, kWonClaimed.h},
                                               CurrencyType::Coin, 0);
    // Claimed coins and claimed diamonds share one rect, and so do the two doubling buttons below.
    // All four are hidden at the end of this function; show the coin or the diamond one of each
    // pair, not both.
    gift.m_vip_diamondclaim = &ui::Place(won, "ClaimedDiamonds", kWonClaimed);
    gift.vipDiamondClaimedText = &ui::CurrencyAmount(*gift.m_vip_diamondclaim, "Amount",
                                                     {0, 0, kWonClaimed.w, kWonClaimed.h}, CurrencyType::Diamond, 0);
    auto& doubleCoins = ui::TextButton(won, "DoubleCoins", kWonDouble, "", "button_purple");
    gift.m_doublecoinclaim = &doubleCoins.gameObject();
    gift.m_DoublecoinText =
        &ui::CurrencyAmount(doubleCoins.gameObject(), "Amount", {60, 10, 380, 100}, CurrencyType::Coin, 0);
    ui::Icon(doubleCoins.gameObject(), "Video", {10, 30, 60, 60}, "icon_video");
    ui::OnClick(doubleCoins, gift, &RewardInterface::WatchVideoToDoubleCoins);
    auto& doubleDiamonds = ui::TextButton(won, "DoubleDiamonds", kWonDouble, "", "button_purple");
    gift.m_vip_doublediamondclaim = &doubleDiamonds.gameObject();
    gift.m_VIP_DiamondDoubleText =
        &ui::CurrencyAmount(doubleDiamonds.gameObject(), "Amount", {60, 10, 380, 100}, CurrencyType::Diamond, 0);
    ui::Icon(doubleDiamonds.gameObject(), "Video", {10, 30, 60, 60}, "icon_video");
    // The same handler serves the VIP box's button, so the call itself doesn't tell which of the
    // two was tapped.
    ui::OnClick(doubleDiamonds, gift, &RewardInterface::WatchVideoForVIPGift);
    // The older layout's coin box claim: its amount and the doubled amount.
    engine::GameObject& claim = ui::Place(won, "ClaimPanel", kWonClaimPanel);
    gift.m_claimPanel = &claim;
    gift.CoinsWon = &ui::CurrencyAmount(claim, "CoinsWon", {0, 0, 330, 140}, CurrencyType::Coin, 0);
    // Stands to the right of the claim amount but is a child of the result panel, so it can be
    // hidden on its own. That is why the claim panel's offset is added: 130 + 370 gives x = 500,
    // while the amount ends at 460.
    gift.m_doubleItPanel = &ui::Place(won, "DoubleItPanel", {kWonClaimPanel.x + 370, kWonClaimPanel.y, 330, 140});
    gift.CoinDoubleIt =
        &ui::CurrencyAmount(*gift.m_doubleItPanel, "CoinDoubleIt", {0, 0, 330, 140}, CurrencyType::Coin, 0);
    gift.closeButton2 = &ui::IconButton(won, "Close", kWonClose, "icon_close");
    ui::OnClick(*gift.closeButton2, gift, &RewardInterface::CloseCoinsWonPanel);
    for (engine::GameObject* go : {gift.m_claimPanel, gift.m_doubleItPanel, gift.m_doublecoinclaim,
                                   gift.m_vip_doublediamondclaim, gift.m_vip_diamondclaim, gift.m_claimedPanel})
        go->SetActive(false);
    // Both panels are hidden only once they are complete, so the scene opens with just the dimmer
    // and the header until one is switched on. The canvas with the controller stays active.
    won.SetActive(false);
    panel.SetActive(false);
    HeaderCoinHandler::Build(canvas);
}

// Everything scales with size. At 100 the shine runs from -20 to 120, the lock fills the upper
// right 40 units, and the timer patch is 150 wide and hangs from 2 down to -40, so leave room
// around the button. The button is made at the parent's origin.
RewardButton& BuildRewardButton(engine::GameObject& parent, const std::string& name, float size) {
    engine::Button& button = ui::IconButton(parent, name, {0, 0, size, size}, "icon_gift");
    auto& gift = button.gameObject().AddComponent<RewardButton>();
    gift.m_giftBoxAnimation =
        &ui::Icon(button.gameObject(), "Shine", {-size * 0.2f, -size * 0.2f, size * 1.4f, size * 1.4f}, "shine")
             .gameObject();
    gift.m_giftBoxAnimation->SetAsFirstSibling();
    // Despite the field's name the picture is a lock, on an object called Waiting.
    gift.m_availableImage =
        &ui::Icon(button.gameObject(), "Waiting", {size * 0.6f, size * 0.6f, size * 0.4f, size * 0.4f}, "icon_lock")
             .gameObject();
    gift.timerPatch = &ui::SlicedPanel(button.gameObject(), "TimerPatch",
                                       {-size * 0.25f, -size * 0.4f, size * 1.5f, size * 0.42f}, "panel_header");
    gift.timer = &ui::Text(*gift.timerPatch, "Timer", {0, 0, size * 1.5f, size * 0.42f}, "00:00:00",
                           {size * 0.24f, ui::colors::kWhite});
    // The handler copies the pointer. The component sits on the button's own object, so it lasts
    // as long as the button that calls it.
    RewardButton* g = &gift;
    ui::OnClick(button, [g] { g->OpenRewardScreen(); });
    return gift;
}
