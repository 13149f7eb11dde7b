/*
 * Draws the three reward cards of an event (milestone, super prize, super-prize information) and
 * credits what they pay. Data is set first, opening raises a shown flag, and LateUpdate copies the
 * fields to the widgets, so the other methods mostly change fields. In the two claimable popups a
 * claim runs Pay, which credits the payouts, marks the index as claimed in the current event's
 * progress and schedules the permission to close. A watched video then runs Pay a second time,
 * which is how a reward is doubled. Widgets are found by the child names given in Awake.
 */
#include "events/SpecialEventRewardPopups.h"

#include <string>
#include <utility>

#include "ads/QLNAdHelper.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Wallet.h"
#include "engine/GameObject.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventProgressBar.h"
#include "core/SpecialEventProgression.h"
#include "events/SpecialEventsListManager.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/ScreenKit.h"

namespace {

// Tags the delayed closeAvailable call that a claim schedules; both claimable popups use it.
constexpr const char* kCloseTag = "closeAvailable";
constexpr float kCloseDelay = 1.0f;
constexpr const char* kMilestoneTitle = "se_milestone_title";
constexpr const char* kSuperPrizeTitle = "se_superprize_title";
constexpr const char* kSuperPrizeInfo = "se_superprize_info";
constexpr const char* kTapGift = "se_tap_gift";
constexpr const char* kDouble = "se_double_reward";
constexpr const char* kClaim = "result_claim";
constexpr const char* kLetsPlay = "tutorial_play";

// Layout, in reference-canvas units (1080 x 1920, y up, rects from their bottom-left).
constexpr ui::Rect kCard{90, 520, 900, 880}, kCardTitle{40, 750, 820, 100}, kCardClose{800, 780, 90, 90};
// The star, effect, gift, hint, row and button rects are relative to the card; the video icon and
// the kDouble text, icon and amount rects are relative to the button.
constexpr ui::Rect kStarIcon{330, 655, 70, 70}, kStarsText{410, 650, 240, 80}, kEffect{200, 260, 500, 440},
    kGift{300, 330, 300, 300}, kHint{40, 230, 820, 80}, kRewardRow{290, 220, 360, 100},
    kDoubleButton{190, 50, 520, 130}, kVideoIcon{24, 25, 80, 80}, kDoubleText{110, 10, 230, 110},
    kDoubleIcon{350, 30, 70, 70}, kDoubleAmount{425, 10, 85, 110};
constexpr ui::Rect kMegaEffect{200, 330, 500, 420}, kMegaIcon{300, 400, 300, 300}, kClaimButton{250, 60, 400, 130},
    kMegaDoubleText{110, 10, 390, 110};
// A row covers heights 240 to 340, between the top of the Claim button (60 + 130 = 190) and the
// bottom of the prize picture at 400.
constexpr float kRowY = 240, kRowWidth = 340, kRowGap = 40, kRowHeight = 100;
constexpr ui::Rect kInfoCard{90, 560, 900, 800}, kInfoTitle{40, 670, 820, 100}, kInfoClose{800, 700, 90, 90},
    kInfoText{60, 470, 780, 190}, kInfoIcon{360, 295, 180, 180}, kLetsPlayButton{250, 40, 400, 120};
// On the smaller information card a row covers 185 to 285, which fits between the button's top at
// 160 and the picture's bottom at 295.
constexpr float kInfoRowY = 185;
constexpr engine::Color kCoinGlow{1.0f, 0.85f, 0.3f, 1}, kDiamondGlow{1.0f, 0.75f, 0.9f, 1};

using special_event_look::UiArt;

// A missing root or child is skipped without notice, as in the two helpers below, so a mistyped
// path shows up only as a widget that never changes.
void SetActive(engine::GameObject* root, const char* path, bool active) {
    if (engine::GameObject* go = root ? root->Find(path) : nullptr) go->SetActive(active);
}

void SetText(engine::GameObject* root, const std::string& path, const std::string& text) {
    if (engine::GameObject* go = root ? root->Find(path) : nullptr)
        if (auto* label = go->GetComponent<engine::Label>()) label->text = text;
}

// Art names go through UiArt first, so they work with or without the "ui/" prefix.
void SetIcon(engine::GameObject* root, const std::string& path, const std::string& art) {
    if (engine::GameObject* go = root ? root->Find(path) : nullptr)
        if (auto* image = go->GetComponent<engine::Image>()) image->sprite = ui::UiSprite(UiArt(art));
}

// One payout's icon and amount, side by side.
engine::GameObject& RewardRow(engine::GameObject& parent, const std::string& name, ui::Rect r) {
    engine::GameObject& row = ui::Place(parent, name, r);
    // The icon is a square as high as the row. In the 360 x 100 milestone row it takes 0 to 100,
    // and the amount starts at 110 with 250 left.
    ui::Icon(row, "Icon", {0, 0, r.h, r.h}, "icon_coin");
    ui::Text(row, "Amount", {r.h + 10, 0, r.w - r.h - 10, r.h}, "",
             special_event_look::Text(64, ui::colors::kInk, engine::TextStyle::MiddleLeft));
    return row;
}

// Rows for n payouts, centred on the card at height y.
void RewardRows(engine::GameObject& card, std::size_t n, float y) {
    // There is one gap fewer than rows, and n is unsigned, so the test for 0 keeps n - 1 from
    // wrapping. Two rows take 2 * 340 + 40 = 720 of a 900 wide card and start at x 90 and 470.
    const float total = static_cast<float>(n) * kRowWidth + static_cast<float>(n > 0 ? n - 1 : 0) * kRowGap;
    float x = (card.Rect().Size().x - total) / 2;
    // ShowRows comes here on every LateUpdate of an open card, so rows are looked up by name and
    // just the missing ones are made.
    for (std::size_t k = 0; k < n; ++k, x += kRowWidth + kRowGap)
        if (!card.Find("Reward" + std::to_string(k)))
            RewardRow(card, "Reward" + std::to_string(k), {x, y, kRowWidth, kRowHeight});
}

// The rows of a super-prize card: one per payout, shown as given.
void ShowRows(engine::GameObject* card, const std::vector<std::string>& texts, const std::vector<std::string>& icons,
              const std::vector<bool>& shown, float y) {
    if (!card) return;
    RewardRows(*card, texts.size(), y);
    // Runs on past the current payouts until a name is missing, so that rows left from a prize
    // with more payouts are hidden. This relies on the names being numbered without gaps from
    // Reward0.
    for (std::size_t k = 0;; ++k) {
        const std::string name = "Reward" + std::to_string(k);
        engine::GameObject* row = card->Find(name);
        if (!row) break;
        // In the super-prize popup the flags stay false until the prize is claimed; the
        // information popup sets them all to true.
        const bool on = k < texts.size() && k < shown.size() && shown[k];
        row->SetActive(on);
        if (!on) continue;
        SetText(row, "Amount", texts[k]);
        if (k < icons.size()) SetIcon(row, "Icon", icons[k]);
    }
}

engine::Button& DoubleButton(engine::GameObject& card, bool withAmount) {
    engine::GameObject& b = ui::SlicedPanel(card, "DoubleReward", kDoubleButton, "button_green");
    auto& button = b.AddComponent<engine::Button>();
    ui::Icon(b, "Video", kVideoIcon, "icon_video");
    // With an amount the text ends at 110 + 230 = 340, leaving room for the icon at 350 and the
    // number at 425. Without one it may use 390 units.
    ui::Label(b, "Text", withAmount ? kDoubleText : kMegaDoubleText, kDouble,
              special_event_look::Text(48, ui::colors::kWhite));
    if (withAmount) {
        ui::Icon(b, "Icon", kDoubleIcon, "icon_coin");
        ui::Text(b, "Amount", kDoubleAmount, "",
                 special_event_look::Text(48, ui::colors::kWhite, engine::TextStyle::MiddleLeft));
    }
    return button;
}

engine::Image& Glow(engine::GameObject& card, const std::string& name, ui::Rect r, engine::Color tint) {
    engine::Image& glow = ui::Icon(card, name, r, "styling_glow");
    glow.color = tint;
    // The glow's rect overlaps the gift and the prize, so it must not catch taps. It stays
    // inactive until a payout switches it on.
    glow.raycastTarget = false;
    glow.gameObject().SetActive(false);
    return glow;
}

std::string IconOf(EventRewardType type) {
    return SpecialEventHandler::instance ? SpecialEventHandler::instance->getRewardIcon(type) : std::string{};
}

// Null without a handler, and possibly with one, so callers test the result before reading or
// marking claims.
SpecialEventProgression* Current() {
    return SpecialEventHandler::instance ? SpecialEventHandler::instance->getCurrentEventProgression() : nullptr;
}

// Pays every payout of a milestone through the header (its fly-out), or straight to the
// balance without one.
void PayAll(SpecialEventProgressHandler* header, const EventMilestoneRewards& m, engine::GameObject* from) {
    // Has no guard of its own: each call pays the whole milestone again. The video bonus depends
    // on that, and the callers' m_paid and m_doubled checks keep it to one extra payment.
    for (const EventReward& r : m.milestoneRewards) {
        if (header) header->animateReward(r.rewardType, r.reward, from);
        else CreditSpecialEventReward(r.rewardType, r.reward);
    }
}

}  // namespace

void CreditSpecialEventReward(EventRewardType type, int amount) {
    // Zero and negative amounts, and types other than coins and diamonds, return before the wallet
    // is touched or anything is saved.
    if (amount <= 0) return;
    CurrencyType currency = CurrencyType::Coin;
    if (type == EventRewardType::Coins) currency = CurrencyType::Coin;
    else if (type == EventRewardType::Dimonds) currency = CurrencyType::Diamond;
    else return;
    Wallet::Credit(currency, amount, WalletSource::EventReward);
    // The event's level records and the item tables are saved with the balance.
    QLNPlayerState::Save();
}

ui::TextLook special_event_look::Text(float size, engine::Color color, engine::TextStyle::Align align, bool wrap) {
    ui::TextLook t;
    t.size = size;
    t.color = color;
    t.align = align;
    t.wrap = wrap;
    return t;
}

std::string special_event_look::UiArt(const std::string& path) {
    // Strips the prefix at the start of the path and nowhere else: "ui/icon_gift" becomes
    // "icon_gift", while "icon_gift" comes back unchanged.
    constexpr std::string_view prefix = "ui/";
    return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
}

std::pair<int, int> SpecialEventRewardAmounts(const EventMilestoneRewards& milestone) {
    // A kind the milestone lacks stays 0, so 50 coins alone give {50, 0}. These are the amounts
    // for the event reports; the payment itself walks the full list.
    int coins = 0, diamonds = 0;
    for (const EventReward& r : milestone.milestoneRewards) {
        if (r.rewardType == EventRewardType::Coins) coins = r.reward;
        else if (r.rewardType == EventRewardType::Dimonds) diamonds = r.reward;
    }
    return {coins, diamonds};
}

// ---- the panel ----

engine::GameObject& SpecialEventRewardPanel::Build(engine::GameObject& owner, const std::string& name,
                                                   const std::string& titleKey) {
    engine::GameObject& go = owner.CreateChild(name);
    // Anchor and pivot at the bottom-left corner with the canvas size let the dimmer and card use
    // canvas coordinates directly.
    go.Rect().SetAnchor({0, 0});
    go.Rect().pivot = {0, 0};
    go.Rect().SetSize({engine::kCanvasWidth, engine::kCanvasHeight});
    go.sortingOrder = SpecialEventProgressHandler::kPopupSortingOrder;
    ui::Dimmer(go);
    engine::GameObject& c = ui::SlicedPanel(go, "Card", kCard, "panel_rounded", ui::colors::kPaper);
    ui::Label(c, "Title", kCardTitle, titleKey, special_event_look::Text(66, ui::colors::kRose));
    ui::IconButton(c, "Close", kCardClose, "icon_close");
    // LateUpdate uses card without a null check while a popup is shown, so Build has to run in
    // Awake before that. The panel starts hidden until Show(true).
    root = &go;
    card = &c;
    go.SetActive(false);
    return c;
}

void SpecialEventRewardPanel::Show(bool shown) {
    if (!root) return;
    if (root->ActiveSelf() != shown) root->SetActive(shown);
    // Repeated on each call while shown, because the owner sits in the header and may be placed or
    // moved anywhere; the panel must still cover the canvas from its corner.
    if (shown) root->Rect().SetWorldPosition({0, 0});
}

// ---- the video offer ----

void SpecialEventRewardVideo::Show(const std::string& placement, std::function<void()> onWatched) {
    m_waiting = true;
    // The ad helper has a single shared handler, so this replaces whichever one was set. The
    // handler captures this, so the object must outlive it or be detached first.
    QLNAdHelper::OnRewardedVideoWatched = [this, onWatched = std::move(onWatched)] {
        if (!m_waiting) return;
        // Cleared before onWatched runs, so one offer pays once. It also turns the Detach call
        // inside adsCallback into a no-op, which would otherwise clear the handler while it is
        // still running.
        m_waiting = false;
        onWatched();
    };
    QLNAdHelper::ShowRewardedVideo(placement, false);
}

void SpecialEventRewardVideo::Detach() {
    // Clears the shared handler just when an offer from here is pending; otherwise it may belong
    // to someone else.
    if (m_waiting) QLNAdHelper::OnRewardedVideoWatched = nullptr;
    m_waiting = false;
}

// ---- milestone popup ----

void MileStoneRewardPopUp::setData(const EventMilestoneRewards& milestone, int index) {
    doubleRewardButton = false;
    const SpecialEventProgression* p = Current();
    // For an index already claimed the reward row is visible from the start; otherwise Pay reveals
    // it.
    rewardsShown = p && p->isRewardClaimedForIndex(index);
    m_reward = milestone;
    rewardIndex = index;
    // The card shows the first payout alone, though Pay credits the whole list. An empty list
    // falls back to a default EventReward.
    eventReward = milestone.milestoneRewards.empty() ? EventReward{} : milestone.milestoneRewards.front();
    rewardIcons = rewardIconsAdsMultipler = IconOf(eventReward.rewardType);
    rewardTexts = std::to_string(eventReward.reward);
    // Doubling in long long keeps a large int amount from overflowing; 250 gives "500".
    rewardTextsAdsMultipier = std::to_string(2LL * eventReward.reward);
    // Clears both one-time guards, so each setData call allows one payout and one doubling. Call
    // it for a new milestone, not in the middle of a claim.
    m_paid = m_doubled = false;
}

void MileStoneRewardPopUp::Awake() {
    engine::GameObject& card = panel.Build(gameObject(), "MilestonePanel", kMilestoneTitle);
    card.Find("Close")->GetComponent<engine::Button>()->onClick.AddListener([this] { close(); });
    ui::Icon(card, "Star", kStarIcon, "icon_star");
    ui::Text(card, "Stars", kStarsText, "",
             special_event_look::Text(60, ui::colors::kInk, engine::TextStyle::MiddleLeft));
    Glow(card, "CoinEffect", kEffect, kCoinGlow);
    Glow(card, "DiamondEffect", kEffect, kDiamondGlow);
    engine::Button& gift = ui::IconButton(card, "Gift", kGift, "icon_gift");
    // The open box is a child of the closed one and has the same size; LateUpdate swaps between
    // them.
    ui::Icon(gift.gameObject(), "Open", {0, 0, kGift.w, kGift.h}, "se_gift_open").gameObject().SetActive(false);
    gift.onClick.AddListener([this] { actualClaim(true); });
    ui::Label(card, "Hint", kHint, kTapGift, special_event_look::Text(44, ui::colors::kInk));
    RewardRow(card, "Reward", kRewardRow);
    DoubleButton(card, true).onClick.AddListener([this] { AdsClaim(); });
}

void MileStoneRewardPopUp::LateUpdate() {
    panel.Show(shown);
    if (!shown) return;
    engine::GameObject* card = panel.card;
    SetText(card, "Stars", std::to_string(m_reward.starsRequired));
    SetActive(card, "Close", closeButton);
    SetActive(card, "CoinEffect", m_coinEffect);
    SetActive(card, "DiamondEffect", m_diamondEffect);
    // The closed box is faded out instead of deactivated, because deactivating it would hide the
    // open box, its child, as well.
    if (auto* gift = card->Find("Gift")->GetComponent<engine::Image>()) gift->color.a = openGiftBox ? 0.0f : 1.0f;
    card->Find("Gift")->GetComponent<engine::Button>()->interactable = !m_paid;
    SetActive(card, "Gift/Open", openGiftBox);
    // The hint and the reward row lie on the same strip of the card; Pay hides the first and
    // reveals the second.
    SetActive(card, "Hint", !m_paid);
    SetActive(card, "Reward", rewardsShown);
    SetText(card, "Reward/Amount", rewardTexts);
    SetIcon(card, "Reward/Icon", rewardIcons);
    SetActive(card, "DoubleReward", doubleRewardButton);
    SetText(card, "DoubleReward/Amount", rewardTextsAdsMultipier);
    SetIcon(card, "DoubleReward/Icon", rewardIconsAdsMultipler);
}

void MileStoneRewardPopUp::HandleFirebaseEvent(GameAction action, const std::string& buttonName, bool byVideo) {
    // Reports carry the milestone's single amounts, also after a doubling. byVideo adds the video
    // report in front of the usual one.
    const auto [coins, diamonds] = SpecialEventRewardAmounts(m_reward);
    if (byVideo) QLNFireBaseEvents::RewardsByWatchVideo(kVideoPlacement, 0, coins, coins, diamonds, 2);
    QLNFireBaseEvents::LogDisplaySpecialEventReward(action, buttonName, coins, diamonds);
}

void MileStoneRewardPopUp::openPopup() {
    shown = true;
    // Close is refused until a claim has been made and its delay has passed, so the player cannot
    // leave before taking the reward.
    canClose = false;
    closeButton = false;
    HandleFirebaseEvent(GameAction::shown, "", false);
}

void MileStoneRewardPopUp::actualClaim(bool startEffect) {
    // True comes from the gift tap and false from the watched video, which has to pass this check
    // to make its second payment.
    if (startEffect && m_paid) return;  // one payout per claim
    if (startEffect) doubleRewardButton = true;
    // Skipped when closing is already allowed, as it usually is by the time a video ends.
    if (!canClose) engine::Invoker::Invoke(this, kCloseTag, kCloseDelay, [this] { closeAvailable(); });
    Pay();
}

void MileStoneRewardPopUp::Pay() {
    m_paid = true;
    m_coinEffect = m_diamondEffect = false;
    // Credits the single amounts on each run: a 50 coin milestone gives 50 on the tap and 50 more
    // after the video.
    PayAll(header, m_reward, panel.card);
    for (const EventReward& r : m_reward.milestoneRewards) {
        m_coinEffect = m_coinEffect || r.rewardType == EventRewardType::Coins;
        m_diamondEffect = m_diamondEffect || r.rewardType == EventRewardType::Dimonds;
    }
    rewardsShown = true;
    closeGiftBox = false;
    openGiftBox = true;
    // Marks the milestone as claimed, which setData reads back through isRewardClaimedForIndex.
    // With no current event nothing is recorded.
    if (SpecialEventProgression* p = Current()) p->claimReward(rewardIndex);
}

void MileStoneRewardPopUp::closeAvailable() {
    canClose = true;
    closeButton = true;
}

void MileStoneRewardPopUp::AdsClaim() {
    // The offer needs a first payout to double and can be used once per setData.
    if (!m_paid || m_doubled) return;
    m_video.Show(kVideoPlacement, [this] { adsCallback(); });
}

void MileStoneRewardPopUp::adsCallback() {
    // Tested again because time passes while the video plays, and setData may have reset the claim
    // meanwhile.
    if (!m_paid || m_doubled) return;
    m_doubled = true;
    m_video.Detach();
    HandleFirebaseEvent(GameAction::tap, "video", true);
    actualClaim(false);
    // Shows the sum of both payments, so a reward of 50 now reads "100". It follows the second
    // payment, which leaves the texts alone.
    rewardTexts = std::to_string(2LL * eventReward.reward);
    doubleRewardButton = false;
}

void MileStoneRewardPopUp::close() {
    if (!canClose) return;
    HandleFirebaseEvent(GameAction::tap, "close", false);
    // Drops a pending offer, so a video that finishes after closing pays nothing.
    m_video.Detach();
    // Cleared before the header and list are called, so that if they open this popup again for
    // another milestone, it stays open.
    shown = false;
    if (header) header->updateUI(header->totalStars);
    if (SpecialEventsListManager* list = SpecialEventsListManager::instance) list->expandContainerAfterComplete();
    if (header) header->CheckForMultipleMileStones();
}

void MileStoneRewardPopUp::ResetUI() {
    // setData leaves the box state alone, so a popup used before needs this call as well to show a
    // closed gift. The payment guards are not touched here.
    closeGiftBox = true;
    openGiftBox = false;
}

// ---- super-prize popup ----

void MegaRewardPopup::setData(const EventMilestoneRewards& milestone, bool canClaim, int index) {
    m_reward = milestone;
    rewardIndex = index;
    doubleRewardButton = false;
    const SpecialEventProgression* p = Current();
    const bool claimed = p && p->isRewardClaimedForIndex(index);
    const std::size_t n = milestone.milestoneRewards.size();
    // One flag per payout for ShowRows: the rows stay hidden until the prize is claimed, and Pay
    // then sets them all.
    rewards.assign(n, claimed);
    rewardTexts.resize(n);
    rewardTextsAdsMultipier.resize(n);
    rewardIcons.resize(n);
    rewardIconsAdsMultipler.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const EventReward& r = milestone.milestoneRewards[k];
        rewardIcons[k] = rewardIconsAdsMultipler[k] = IconOf(r.rewardType);
        rewardTexts[k] = std::to_string(r.reward);
        rewardTextsAdsMultipier[k] = std::to_string(2LL * r.reward);
    }
    claimButtonInteractable = canClaimReward = canClaim;
    // The guards are reset only while the popup is hidden, so refreshing the data of an open popup
    // cannot make a paid prize payable again.
    if (!shown) m_paid = m_doubled = false;
}

void MegaRewardPopup::Awake() {
    engine::GameObject& card = panel.Build(gameObject(), "MegaPanel", kSuperPrizeTitle);
    card.Find("Close")->GetComponent<engine::Button>()->onClick.AddListener([this] { close(); });
    Glow(card, "CoinEffect", kMegaEffect, kCoinGlow);
    Glow(card, "DiamondEffect", kMegaEffect, kDiamondGlow);
    ui::Icon(card, "Prize", kMegaIcon, UiArt(SpecialEventHandler::kMegaRewardIcon));
    ui::TextButton(card, "Claim", kClaimButton, kClaim).onClick.AddListener([this] { claim(true); });
    DoubleButton(card, false).onClick.AddListener([this] { Adsclaim(); });
}

void MegaRewardPopup::LateUpdate() {
    panel.Show(shown);
    if (!shown) return;
    engine::GameObject* card = panel.card;
    SetActive(card, "Close", closeButton);
    // Both glows fill the same rect, so the diamond one wins when the prize holds both kinds.
    SetActive(card, "CoinEffect", m_coinEffect && !m_diamondEffect);
    SetActive(card, "DiamondEffect", m_diamondEffect);
    ShowRows(card, rewardTexts, rewardIcons, rewards, kRowY);
    // Claim and the double button share the bottom of the card. Paying hides the first in the same
    // step that offers the second, and after a doubling both are gone.
    SetActive(card, "Claim", !m_paid);
    card->Find("Claim")->GetComponent<engine::Button>()->interactable = claimButtonInteractable;
    SetActive(card, "DoubleReward", doubleRewardButton);
}

void MegaRewardPopup::HandleFirebaseEvent(GameAction action, const std::string& buttonName, bool byVideo) {
    const auto [coins, diamonds] = SpecialEventRewardAmounts(m_reward);
    if (byVideo) QLNFireBaseEvents::RewardsByWatchVideo(kVideoPlacement, 0, coins, coins, diamonds, 2);
    QLNFireBaseEvents::LogDisplaySpecialEventReward(action, buttonName, coins, diamonds);
    // The line ends in coins:diamonds, for example 500:20.
    engine::Log::Info(kLogLine + std::to_string(coins) + ":" + std::to_string(diamonds));
}

void MegaRewardPopup::openMegaPopup() {
    shown = true;
    canClose = false;
    closeButton = false;
    // Depends on setData having run first, since canClaimReward also decides whether the opening
    // is reported.
    animationPlayed = canClaimReward;
    if (canClaimReward) HandleFirebaseEvent(GameAction::shown, "", false);
}

void MegaRewardPopup::claim(bool startEffect) {
    // The video bonus passes false and so skips this test; its own guard is m_doubled in
    // adsCallback.
    if (startEffect && (m_paid || !canClaimReward)) return;  // one payout per claim
    if (!canClose) engine::Invoker::Invoke(this, kCloseTag, kCloseDelay, [this] { closeAvailable(); });
    if (startEffect) doubleRewardButton = true;
    Pay();
}

void MegaRewardPopup::Pay() {
    m_paid = true;
    m_coinEffect = m_diamondEffect = false;
    PayAll(header, m_reward, panel.card);
    for (const EventReward& r : m_reward.milestoneRewards) {
        m_coinEffect = m_coinEffect || r.rewardType == EventRewardType::Coins;
        m_diamondEffect = m_diamondEffect || r.rewardType == EventRewardType::Dimonds;
    }
    rewards.assign(m_reward.milestoneRewards.size(), true);
    if (SpecialEventProgression* p = Current()) p->claimReward(rewardIndex);
    // Pay leaves canClaimReward set until close, so m_paid is what stops a second claim in
    // between.
    claimButtonInteractable = false;
}

void MegaRewardPopup::closeAvailable() {
    canClose = true;
    closeButton = true;
}

void MegaRewardPopup::Adsclaim() {
    if (!m_paid || m_doubled) return;
    m_video.Show(kVideoPlacement, [this] { adsCallback(); });
}

void MegaRewardPopup::adsCallback() {
    if (!m_paid || m_doubled) return;
    m_doubled = true;
    m_video.Detach();
    HandleFirebaseEvent(GameAction::tap, "video", true);
    // rewardTexts was sized from the same payout list in setData, so the index stays in range. A
    // payout of 300 now reads "600", and claim(false) below credits the second 300.
    for (std::size_t k = 0; k < m_reward.milestoneRewards.size(); ++k)
        rewardTexts[k] = std::to_string(2LL * m_reward.milestoneRewards[k].reward);
    // Read by close to tell a doubled prize from a plain one in the reported source.
    isDubleItused = true;
    claim(false);
    doubleRewardButton = false;
}

void MegaRewardPopup::close() {
    if (!canClose) return;
    HandleFirebaseEvent(GameAction::tap, "close", false);
    m_video.Detach();
    // Hidden before the header and list update themselves, as in the milestone popup.
    shown = false;
    m_coinEffect = m_diamondEffect = false;
    if (header) header->updateUI(header->totalStars);
    if (SpecialEventsListManager* list = SpecialEventsListManager::instance) list->expandContainerAfterComplete();
    SpecialEventSetProgression& set = QLNGameConstants::SpecialEventSetProgression();
    const SpecialEventProgression* p = Current();
    // The end popup is shown once per event set; the flag is set before loading, so a later close
    // does not show it again. Without a current event it is skipped.
    if (!set.EndPopupShown() && p && p->isEventCompletedAndNewEventNotStartedYet()) {
        set.EndPopupShown(true);
        // Removes a popup scene that may still be loaded before the end popup is added under the
        // same scene name.
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, "SpecialEventEnd");
    }
    QLN::GameManager& gm = QLN::GameManager::Instance();
    gm.fromIngame = gm.doOpenSpecialEvents = false;
    QLNGameConstants::clickedOnSpecialEvent = false;
    gm.MainMenuScreenNum = 1;
    QLNFireBaseEvents::DisplaySpecialEventsSource =
        isDubleItused ? "superprize_popup_rv_doubled_close" : "superprize_popup_close";
    // Where the milestone popup goes on to look for further milestones, closing the super prize
    // leaves for the events list.
    LevelLoader::LoadLevel(Strings::SCENE_SPECIAL_EVENTS, Strings::SCENE_SPECIAL_EVENTS_LISTS);
    // From here claim(true) refuses until setData allows a claim again.
    canClaimReward = false;
}

// ---- super-prize information ----

void MegaRewardInfoPopup::setData(const EventMilestoneRewards& milestone, int) {
    const std::size_t n = milestone.milestoneRewards.size();
    // Nothing is claimed here, so all payouts are visible at once and the index argument is
    // ignored.
    rewards.assign(n, true);
    rewardTexts.resize(n);
    rewardIcons.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        rewardTexts[k] = std::to_string(milestone.milestoneRewards[k].reward);
        rewardIcons[k] = IconOf(milestone.milestoneRewards[k].rewardType);
    }
}

void MegaRewardInfoPopup::Awake() {
    engine::GameObject& card = panel.Build(gameObject(), "MegaInfoPanel", kSuperPrizeTitle);
    // Build lays out the taller claim card, so the card, title and close button are moved to this
    // popup's places. Title and button keep their sizes, which are the same in both layouts.
    card.Rect().anchoredPosition = {kInfoCard.x, kInfoCard.y};
    card.Rect().SetSize({kInfoCard.w, kInfoCard.h});
    card.Find("Title")->Rect().anchoredPosition = {kInfoTitle.x, kInfoTitle.y};
    engine::GameObject* closeButton = card.Find("Close");
    closeButton->Rect().anchoredPosition = {kInfoClose.x, kInfoClose.y};
    closeButton->GetComponent<engine::Button>()->onClick.AddListener([this] { close(); });
    ui::Label(card, "Text", kInfoText, kSuperPrizeInfo,
              special_event_look::Text(46, ui::colors::kInk, engine::TextStyle::MiddleCenter, true));
    ui::Icon(card, "Prize", kInfoIcon, UiArt(SpecialEventHandler::kMegaRewardIcon));
    ui::TextButton(card, "LetsPlay", kLetsPlayButton, kLetsPlay, "button_green").onClick.AddListener([this] {
        letsPlay();
    });
}

void MegaRewardInfoPopup::LateUpdate() {
    panel.Show(shown);
    if (shown) ShowRows(panel.card, rewardTexts, rewardIcons, rewards, kInfoRowY);
}

void MegaRewardInfoPopup::openMegaRewardInfoPopup() {
    // A repeated call while open changes nothing, so each opening is counted and reported once.
    if (isActive) return;
    isActive = shown = true;
    ++shownReports;
    QLNFireBaseEvents::DisplaySuperPrizePopup(GameScreen::levelselect, "", GameAction::shown);
}

void MegaRewardInfoPopup::Hide(const std::string& buttonName) {
    // Reports a tap only if the popup was open, under the button name the caller passes in.
    if (!isActive) return;
    isActive = shown = false;
    QLNFireBaseEvents::DisplaySuperPrizePopup(GameScreen::levelselect, buttonName, GameAction::tap);
}
