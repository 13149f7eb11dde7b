/*
 * Builds the store's tiles and runs them from first fill to payout. A builder creates the objects
 * and wires the pointers but leaves prices and amounts blank; the tile shows real data only after
 * InitSlot has the SKU or currency. Purchases go out through OnClickBuyProduct and return through
 * a callback to the same tile. Free-video tiles keep their progress in Prefs and the drawn amount
 * in StoreScene, so CheckForCounter, GetValueAfterTimerIsOver and InitSlot must agree on both. The
 * frame picture is decoded in the background, and Update swaps it in later.
 */
#include "economy/StoreSlot.h"

#include <filesystem>

#include "ads/QLNAdHelper.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/DataObjectHolder.h"
#include "core/Installed.h"
#include "economy/IAPManager.h"
#include "economy/ScreenOffers.h"
#include "economy/StoreScene.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/ScreenKit.h"
#include "ui/ScreenPresence.h"
#include "ui/TextLocalization.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDatas.h"
#include "economy/TimerDisplay.h"
#include "rewards/TimedRewardedPerks.h"

namespace {

using C = QLNGameConstants;
// Read with the default "null", which AllowedFramePath treats the same as an empty path.
constexpr const char* kFramePathPref = "iapFramePath";

// Tile layout, in reference-canvas units inside the 320 x 420 tile.
constexpr ui::Rect kIcon{60, 160, 200, 190};
constexpr ui::Rect kValue{20, 104, 280, 64};
constexpr ui::Rect kPrice{30, 16, 260, 84};
// Wider than the tile on purpose of its numbers: x runs from -10 to 330 on a 320 tile, and its far
// edge is at 362 + 64 = 426 of 420, so a list needs a little room around each tile.
constexpr ui::Rect kCallOut{-10, 362, 340, 64};
// Reaches x = 186 + 144 = 330, which is 10 units past the tile's right edge.
constexpr ui::Rect kBadge{186, 262, 144, 144};
// The badge's text keeps to the burst's round face (its inner edge is two thirds of the art):
// the amount just above the middle, the word ("MORE", "OFF") just below it, where the face is
// widest, so a long word keeps a readable size.
constexpr float kBadgeFace = 0.7f;
// The circle's box starts at 0, 0 because both labels are children of the badge and not of the
// tile; moving kBadge leaves them in place.
const ui::Rect kBadgeValue = ui::BoxInCircle({0, 0, kBadge.w, kBadge.h}, kBadgeFace, 72, 32);
const ui::Rect kBadgeText = ui::BoxInCircle({0, 0, kBadge.w, kBadge.h}, kBadgeFace, 46, 26);

const ui::TextLook kValueLook{52, ui::colors::kInk};
const ui::TextLook kWhiteLook{34, ui::colors::kWhite};

// The remote frame picture, one for every tile showing it while any holds it, decoded on a
// worker (it is a downloaded file); nullptr (logged) when it cannot be read or is refused.
std::shared_ptr<engine::Sprite> FramePicture(const std::string& path) {
    // A one-entry cache. The weak pointer lets the picture go with the last tile that holds it;
    // the path then still matches but lock() fails, and the file is read again.
    static std::string heldPath;
    static std::weak_ptr<engine::Sprite> held;
    // A held sprite without a texture is not handed out again, even for the same path.
    if (path == heldPath)
        if (auto sprite = held.lock(); sprite && sprite->GetTexture()) return sprite;
    auto bytes = engine::ReadFileBytes(path, engine::file_caps::kPicture, engine::TooLarge::Refuse);
    // Returning before the cache is touched keeps the previous picture reusable under its own
    // path.
    if (!bytes) return nullptr;
    auto sprite = engine::PictureDecodes::SpriteWhenDecoded(std::move(*bytes), "iap_frame");
    // A new path replaces the entry; tiles showing the older picture keep it through their own
    // pointers. The returned sprite may still be decoding, so the caller has to ask IsDecoding
    // before showing it.
    heldPath = path;
    held = sprite;
    return sprite;
}

// The returned object carries the panel's Image itself, which BuildCurrencySlot later fetches as
// panelImg.
engine::GameObject& Tile(engine::GameObject& parent, const std::string& name, float x, float y) {
    return ui::SlicedPanel(parent, name, {x, y, kSlotWidth, kSlotHeight}, "panel_store_tile");
}

// Returns the caption for InitSlot to fill with the price. The optional out pointer is for a tile
// that must switch the button off later, as RemoveAdsSlot does.
engine::Label& PriceButton(engine::GameObject& tile, StoreSlot& slot, engine::Button** button = nullptr) {
    // A price is no text to localise: the caption is plain.
    engine::GameObject& go = ui::SlicedPanel(tile, "BuyButton", kPrice, "button_green");
    engine::Button& b = go.AddComponent<engine::Button>();
    // The listener keeps a raw pointer, which holds because the button is a child of the tile that
    // carries the slot.
    StoreSlot* s = &slot;
    b.onClick.AddListener([s] { s->OnClickBuyProduct(); });
    if (button) *button = &b;
    return ui::Text(go, "Text", {20, 0, kPrice.w - 40, kPrice.h}, "", {44, ui::colors::kWhite});
}

// Writes straight into the slot's fields through the reference parameters, so one helper serves
// both the off and the more badge.
void Badge(engine::GameObject& tile, const char* name, const char* art, engine::GameObject*& badge,
           engine::Label*& value, engine::Label*& caption) {
    badge = &ui::Place(tile, name, kBadge);
    badge->AddComponent<engine::Image>().sprite = ui::UiSprite(art);
    // One line each, fitted to the width only: a script with a tall line box (Arabic, Thai)
    // keeps the size of the others.
    value = &ui::OneLine(ui::Text(*badge, "Value", kBadgeValue, "", {34, ui::colors::kWhite}));
    caption = &ui::OneLine(ui::Text(*badge, "Text", kBadgeText, "", {24, ui::colors::kWhite}));
    // Hidden until InitSlot finds a discount to show.
    badge->SetActive(false);
}

}  // namespace

// ---------------------------------------------------------------- base

void StoreSlot::InitSlot(const std::string& id, Type type) {
    // Both fields must be set before the virtual InitSlot() runs: the overrides compare slotType
    // with their own kind and look up the price by productId.
    productId = id;
    slotType = type;
    InitSlot();
}

// Coin and diamond packs have nothing to change after a purchase, so the base ignores the outcome;
// RemoveAdsSlot overrides it to redraw itself.
void StoreSlot::OnPurchaseCallback(bool, const std::string&) {}

void StoreSlot::OnClickBuyProduct() {
    // The call is virtual, so the outcome reaches the derived tile. The lambda holds a plain this
    // and may run only while the tile exists.
    Callback callback = [this](bool success, std::string id) { OnPurchaseCallback(success, id); };
    // The store is tested first because it opens on top of other screens: the result or pause
    // screen can still be present beneath it, and the purchase must then go to the store.
    if (StoreScene::Instance) {
        StoreScene::Instance->BuyProduct(productId, slotType, std::move(callback));
    } else if (ScreenPresence::IsPresent(ScreenClass::ScoreHandlerScript)) {
        // The offers report these purchases with their own sources ("levelend", "pause").
        Installed<ScreenOffers>::Get().BuyAtEndScreen(productId, slotType, std::move(callback));
    } else if (ScreenPresence::IsPresent(ScreenClass::InGameScript)) {
        Installed<ScreenOffers>::Get().BuyAtPauseScreen(productId, slotType, std::move(callback));
    }
}

// A substring test, unlike IconIndex: any SKU containing the coin pack stem is COIN, whatever
// number follows. The first match wins.
StoreSlot::Type StoreSlot::GetSlotTypeByProductName(const std::string& sku) {
    if (sku.find("com.quilloran.pmk.coinpack") != std::string::npos) return Type::COIN;
    if (sku.find("com.quilloran.pmk.diamondpack") != std::string::npos) return Type::DIAMOND;
    if (sku.find("com.quilloran.pmk.offers") != std::string::npos) return Type::SPECIALOFFERS;
    if (sku.find("com.quilloran.pmk.removeads") != std::string::npos) return Type::NOADS;
    return Type::NONE;
}

DiscountBadge BadgeFor(const std::string& key, const std::string& discount) {
    // An empty discount wins over any key. With a discount of "20%", DEFAULT_OFF_KEY gives Off and
    // every other key, even an empty or unknown one, gives More.
    if (discount.empty()) return DiscountBadge::None;
    return key == C::DEFAULT_OFF_KEY ? DiscountBadge::Off : DiscountBadge::More;
}

// ---------------------------------------------------------------- coin and diamond packs

int CurrencySlot::IconIndex(const std::string& id, CurrencyType currency) {
    const std::string prefix =
        std::string("com.quilloran.pmk.") + (currency == CurrencyType::Diamond ? "diamondpack" : "coinpack");
    // The whole id is compared, so pack 10 yields 9 and is not mistaken for pack 1. Pack 11, or a
    // diamond id asked for as Coin, falls through to 0 and shows the first pack's art.
    for (int n = 1; n <= 10; ++n)
        if (id == prefix + std::to_string(n)) return n - 1;
    return 0;
}

std::string CurrencySlot::IconArt(CurrencyType currency, int index) {
    // The index counts from 0 and the art names from 1: index 9 of the coins is "store_coins_10".
    return std::string(currency == CurrencyType::Diamond ? "store_diamonds_" : "store_coins_") +
           std::to_string(index + 1);
}

bool CurrencySlot::FrameWanted(const std::string& setting, int isFrame) {
    // Without a comma find returns npos and substr takes the whole text, so "1" and "1,x" both
    // pass, while "10,x" and an empty setting do not.
    return isFrame == 1 && setting.substr(0, setting.find(',')) == "1";
}

std::string CurrencySlot::AllowedFramePath(const std::string& path) {
    if (path.empty() || path == "null") return {};
    std::error_code ec;
    // Both paths are resolved first, links and ".." included, so that the comparison below is
    // between real locations. The error_code overloads report failure without throwing.
    const auto root = std::filesystem::weakly_canonical(engine::Paths::PersistentData(), ec);
    const auto file = std::filesystem::weakly_canonical(path, ec);
    // A missing file or a directory gives an empty path without a log line.
    if (ec || !std::filesystem::is_regular_file(file, ec)) return {};
    auto rel = file.lexically_relative(root);
    // With the root /data/app, /data/app/frames/a.png becomes frames/a.png and passes, while
    // /data/b.png becomes ../../b.png or similar and is refused. The first path element is
    // compared, not the first characters, so a file named "..a.png" inside the root still passes.
    if (rel.empty() || *rel.begin() == ".." || rel.is_absolute()) {
        engine::Log::Error("[StoreSlot:] the frame picture is outside the data folder: " + path);
        return {};
    }
    // The resolved form is returned, so two spellings of one file give FramePicture the same cache
    // key.
    return file.string();
}

void CurrencySlot::InitSlot() {
    const StoreSlot::Type wanted = m_currency == CurrencyType::Diamond ? Type::DIAMOND : Type::COIN;
    // A tile given another kind is left untouched, price included.
    if (slotType != wanted) return;
    const RemoteIAPProduct remote = IAPManager::GetRemoteIAPProduct(productId);
    if (m_priceText) m_priceText->text = IAPManager::GetIAPDisplayPrice(productId);
    if (m_valueText) {
        const int reward = IAPManager::GetIAPReward(productId);
        // A reward of 0 or less leaves the amount blank instead of showing "0".
        m_valueText->text = reward > 0 ? C::NumericFormat(reward) : "";
    }
    if (m_image) m_image->sprite = ui::UiSprite(IconArt(m_currency, IconIndex(productId, m_currency)));
    // On the pause screen a coin tile goes without its tags and frame.
    if (m_currency == CurrencyType::Coin && C::isPaused) return;
    // The builder creates the tag hidden, so a product without one needs no step here.
    if (!remote.callOutTag.empty() && callOutTag) {
        callOutTag->SetActive(true);
        if (callOutTagText) callOutTagText->text = TextLocalization::Get(remote.callOutTag);
    }
    const DiscountBadge badge = BadgeFor(remote.discountTag.localizedKey, remote.discountTag.discount);
    if (badge != DiscountBadge::None) {
        // Each badge has its own value and caption labels; this flag must choose the same badge
        // for all three lines below.
        const bool off = badge == DiscountBadge::Off;
        ui::Show(off ? offTag : moreTag);
        if (engine::Label* v = off ? offTagValue : moreTagValue) v->text = remote.discountTag.discount;
        if (engine::Label* t = off ? offTagText : moreTagText)
            t->text = TextLocalization::Get(remote.discountTag.localizedKey);
    }
    if (panelImg && FrameWanted(C::iapFrame(), remote.isFrame)) {
        const std::string path = AllowedFramePath(engine::Prefs::GetString(kFramePathPref, "null"));
        // A null result, from a refused path or an unreadable file, leaves the tile on its own
        // panel.
        m_frameDecoding = path.empty() ? nullptr : FramePicture(path);
        // Tried at once so that a picture already decoded for another tile appears without waiting
        // for the next Update.
        ShowFrameWhenDecoded();
    }
}

// Polls for the end of the decode; with no picture pending it returns at the first check.
void CurrencySlot::Update() { ShowFrameWhenDecoded(); }

void CurrencySlot::ShowFrameWhenDecoded() {
    if (!m_frameDecoding || engine::PictureDecodes::IsDecoding(*m_frameDecoding)) return;
    // The tile keeps its own panel until the frame's pixels are in, and for one that did not decode.
    if (panelImg && engine::PictureDecodes::IsShown(*m_frameDecoding)) panelImg->sprite = m_frameDecoding;
    // Dropped whether or not the picture was shown, which ends the polling. A picture that failed
    // to decode is tried again only by another InitSlot.
    m_frameDecoding.reset();
}

// ---------------------------------------------------------------- remove ads

void RemoveAdsSlot::InitSlot() {
    if (slotType == Type::NOADS) UpdatePurchaseState();
}

void RemoveAdsSlot::UpdatePurchaseState() {
    // The saved player state decides, not the purchase callback, so a tile built long after the
    // purchase also shows as bought.
    const bool bought = DataObjectHolder::Current().PlayerStateScriptObj.RemoveAdsPurchased == 1;
    if (bought) {
        if (m_purchaseButton) m_purchaseButton->interactable = false;
        if (m_priceText) {
            TextLocalization::GetText("purchasedtext", *m_priceText);
            m_priceText->color = ui::colors::kInk;
        }
        // TextHolder is the buy button's own Image, so this recolours the button and not a
        // separate panel.
        if (TextHolder) TextHolder->sprite = ui::UiSprite("button_grey");
        if (adIcon) adIcon->sprite = ui::UiSprite("store_noads_inactive");
    } else {
        if (m_priceText) {
            m_priceText->text = IAPManager::GetIAPDisplayPrice(productId);
            m_priceText->color = ui::colors::kWhite;
        }
        if (TextHolder) TextHolder->sprite = ui::UiSprite("button_green");
        if (adIcon) adIcon->sprite = ui::UiSprite("store_noads_active");
    }
}

void RemoveAdsSlot::OnPurchaseCallback(bool success, const std::string& id) {
    StoreSlot::OnPurchaseCallback(success, id);
    // Another product's outcome is ignored. Success alone does not change the tile, since
    // UpdatePurchaseState rereads the player state; the purchase must be recorded there before
    // this callback runs.
    if (success && id == productId) UpdatePurchaseState();
}

// ---------------------------------------------------------------- watch a video

void WatchVideoSlot::InitWatchVideoSlot(Type type, CurrencyType currency) {
    // Type and currency go in first because InitSlot checks the one and picks the counter key,
    // glow and icon by the other.
    slotType = type;
    currencyType = currency;
    InitSlot();
}

void WatchVideoSlot::InitSlot() {
    if (slotType != Type::WATCHVIDEO) return;
    const bool perks = C::BridalPerksOn != 0;
    StoreScene* store = StoreScene::Instance;
    int amount = 0;
    if (currencyType == CurrencyType::Diamond) {
        // With no videos left to count, the store reloads its current perk amount before it is
        // read below. While a round is running, the else branch of GetValueAfterTimerIsOver does
        // that reload.
        if (store && engine::Prefs::GetInt(kDiamondCountKey, 0) == 0) store->GetExistingDiamondValue();
        ui::Show(m_diamondGlow);
        ui::Hide(m_coinGlow);
        // Without the perks or without an open store the fixed reward is shown instead of a drawn
        // one.
        amount = perks && store ? store->obtainedRandomDiamondsValToClaim : C::StoreWatchVideoRewardDiamond();
    } else {
        if (store && engine::Prefs::GetInt(kCoinCountKey, 0) == 0) store->GetExistingCoinValue();
        ui::Show(m_coinGlow);
        ui::Hide(m_diamondGlow);
        amount = perks && store ? store->obtainedRandomCoinsValToClaim : C::StoreWatchVideoRewardCoin();
    }
    // A perk amount not drawn yet shows no number.
    if (m_valueText) m_valueText->text = amount > 0 ? "+" + C::NumericFormat(amount) : "";
    if (m_currencyImage) m_currencyImage->sprite = ui::UiSprite(GetIcon());
    // The counter shows the videos still to watch; none left (paid, the perk waiting): none.
    ui::Show(m_freeText, perks && engine::Prefs::GetInt(CountKey(), 0) > 0);
}

void WatchVideoSlot::OnClickBuyProduct() {
    if (!StoreScene::Instance) return;
    if (C::BridalPerksOn == 1) {
        TimedRewardedPerks* perks = TimedRewardedPerks::instance;
        const bool available = perks && (currencyType == CurrencyType::Diamond ? perks->diamondTimedRewardAvail
                                                                               : perks->coinTimedRewardAvail);
        // With the perks on, a tap before the perk is available, or with no perks object, starts
        // no video.
        if (!available) return;
    }
    WatchVideoSlot* self = this;
    auto reward = [self] { self->CheckForCounter(); };
    // The slot lives as long as the store; a video that ends after the store closed pays nothing.
    auto guarded = [self, reward] {
        // The static Instance must be tested before self is used: once the store has closed, self
        // may point to a destroyed slot, and the short circuit keeps it from being touched.
        if (StoreScene::Instance && self->gameObject().ActiveInHierarchy()) reward();
    };
    // Assigned rather than added, so a new tap replaces the previous tile's handler. Both hooks
    // are set before the video starts, so they are in place whenever it ends.
    if (GameDatas::instance) GameDatas::instance->OnRewardVideoWatched = guarded;
    QLNAdHelper::OnRewardedVideoWatched = guarded;
    QLNAdHelper::ShowRewardedVideo(currencyType == CurrencyType::Diamond ? kDiamondPlacement : kCoinPlacement, false);
}

void WatchVideoSlot::CheckForCounter() {
    const bool perks = C::BridalPerksOn == 1;
    // With the perks on a counter that has run out starts a new amount first.
    if (perks && engine::Prefs::GetInt(CountKey(), 0) <= 0) GetValueAfterTimerIsOver();
    const bool diamond = currencyType == CurrencyType::Diamond;
    // With a round of 2 videos, the first takes the counter from 2 to 1 and pays nothing; the
    // second takes it to 0 and pays. The count is in Prefs, so a half-finished round survives
    // closing the store.
    engine::Prefs::SetInt(CountKey(), engine::Prefs::GetInt(CountKey(), 0) - 1);
    videoCount = engine::Prefs::GetInt(CountKey(), 0);
    StoreScene* store = StoreScene::Instance;
    // Read after the possible new draw above, so the event carries the amount of the round this
    // video belongs to.
    const int drawn =
        store ? (diamond ? store->obtainedRandomDiamondsValToClaim : store->obtainedRandomCoinsValToClaim) : 0;
    constexpr const char* kAttempt = "unlock_item_attempt";
    if (GameDatas::isSpecialEventMode())
        GAHelper::LogFireBaseEvent(kAttempt, "spl_event_name", QLNFireBaseEvents::ChapterName(), false);
    GAHelper::LogFireBaseEvent(kAttempt, "type",
                               diamond ? "get_free_diamonds_video_store" : "get_free_coins_video_store", false);
    GAHelper::LogFireBaseEvent(kAttempt, "item_name", diamond ? "store_video_diamonds" : "store_video_coins", false);
    GAHelper::LogFireBaseEvent(kAttempt, diamond ? "count_diamonds" : "count_coins", drawn, false);
    GAHelper::LogFireBaseEvent(kAttempt, "content_name", QLNFireBaseEvents::CONTENTTYPE(), false);
    GAHelper::LogFireBaseEvent(kAttempt, "level", QLNFireBaseEvents::GetCurrentLevel(), false);
    GAHelper::LogFireBaseEvent(kAttempt, "source", "store", false);
    GAHelper::LogFireBaseEvent(kAttempt, "action", "video", false);
    GAHelper::LogFireBaseEvent(kAttempt, "item_type", "store_video", false);
    // Videos watched so far: with 2 needed and 1 left, this logs 1. It is the only line of the
    // event that passes true at the end; keep new parameters above it.
    GAHelper::LogFireBaseEvent(kAttempt, "count_video", C::BridalPerksVideoCount() - videoCount, true);
    // With the perks off every video pays, whatever the counter says.
    if (!perks) {
        OnVideoWatchedCallback();
        return;
    }
    if (m_freeText) m_freeText->text = "X " + std::to_string(std::max(0, videoCount));
    // Paid out: the perk waits for its interval (its timer shows it) and no video is left to count.
    ui::Show(m_freeText, videoCount > 0);
    // Reached only with the perks on; a round with videos left stops here unpaid.
    if (videoCount <= 0) OnVideoWatchedCallback();
}

void WatchVideoSlot::OnVideoWatchedCallback() {
    StoreScene* store = StoreScene::Instance;
    if (!store) return;
    const bool diamond = currencyType == CurrencyType::Diamond;
    // The reward is credited before anything is logged or the perk is told, and the store does the
    // crediting, so without a store the method has already returned.
    store->VideoWatched(currencyType);
    const int drawn = diamond ? store->obtainedRandomDiamondsValToClaim : store->obtainedRandomCoinsValToClaim;
    constexpr const char* kUnlock = "unlock_item";
    GAHelper::LogFireBaseEvent(kUnlock, "content_name", QLNFireBaseEvents::CONTENTTYPE(), false);
    GAHelper::LogFireBaseEvent(kUnlock, "level", QLNFireBaseEvents::GetCurrentLevel(), false);
    GAHelper::LogFireBaseEvent(kUnlock, "action", "video", false);
    GAHelper::LogFireBaseEvent(kUnlock, "type",
                               diamond ? "get_free_diamonds_video_store" : "get_free_coins_video_store", false);
    GAHelper::LogFireBaseEvent(kUnlock, "source", "store", false);
    GAHelper::LogFireBaseEvent(kUnlock, diamond ? "count_diamonds" : "count_coins", drawn, false);
    GAHelper::LogFireBaseEvent(kUnlock, "item_type", "store_video", false);
    GAHelper::LogFireBaseEvent(kUnlock, "item_name", diamond ? "store_video_diamonds" : "store_video_coins", false);
    // At the end of a perk round the counter is 0, so this logs the full number of videos.
    GAHelper::LogFireBaseEvent(kUnlock, "count_video",
                               C::BridalPerksVideoCount() - engine::Prefs::GetInt(CountKey(), 0), true);
    // Only a perk reward is claimed and starts a new wait; the fixed reward has no timer to
    // update.
    if (C::BridalPerksOn != 1 || !TimedRewardedPerks::instance) return;
    if (diamond) {
        TimedRewardedPerks::instance->DiamondRewardsClaimed();
    } else {
        GAHelper::LogFireBaseEvent("tap_video_button", "source", "reward_video_free_gift_vip", true);
        TimedRewardedPerks::instance->CoinRewardsClaimed();
    }
    TimedRewardedPerks::instance->UpdateNowTime();
}

void WatchVideoSlot::GetValueAfterTimerIsOver() {
    StoreScene* store = StoreScene::Instance;
    // Without a store no amount can be drawn, so the counter is not refilled either.
    if (!store) return;
    const bool diamond = currencyType == CurrencyType::Diamond;
    // A new amount and a full counter are set together, so the amount stays the same for the whole
    // round. With videos left, the else branch reloads that amount and leaves the counter alone.
    if (engine::Prefs::GetInt(CountKey(), 0) <= 0) {
        diamond ? store->GetRandomDiamondValues() : store->GetRandomCoinValues();
        engine::Prefs::SetInt(CountKey(), C::BridalPerksVideoCount());
    } else {
        diamond ? store->GetExistingDiamondValue() : store->GetExistingCoinValue();
    }
    DisplayTextWithCounter();
    // Runs after the refill, so InitSlot sees the new counter and paints the amount just drawn or
    // reloaded.
    InitSlot();
}

void WatchVideoSlot::DisplayTextWithCounter() {
    // The member only mirrors the stored count and is refreshed before it is displayed.
    videoCount = engine::Prefs::GetInt(CountKey(), 0);
    ui::Show(m_freeText, C::BridalPerksOn != 0 && videoCount > 0);
    if (m_freeText) m_freeText->text = "X " + std::to_string(videoCount);
    engine::Log::Info("VideoCount = " + std::to_string(videoCount));
}

// ---------------------------------------------------------------- builders

CurrencySlot& BuildCurrencySlot(engine::GameObject& parent, const std::string& name, CurrencyType currency, float x,
                                float y) {
    engine::GameObject& tile = Tile(parent, name, x, y);
    // The casts give both branches one type; DiamondSlot& and CoinSlot& are siblings and could not
    // share a conditional expression without them.
    CurrencySlot& slot = currency == CurrencyType::Diamond
                             ? static_cast<CurrencySlot&>(tile.AddComponent<DiamondSlot>())
                             : static_cast<CurrencySlot&>(tile.AddComponent<CoinSlot>());
    // The tile's own background, which ShowFrameWhenDecoded replaces with the frame picture.
    slot.panelImg = tile.GetComponent<engine::Image>();
    // Entry 0 is a placeholder until InitSlot knows the SKU.
    slot.m_image = &ui::Icon(tile, "Icon", kIcon, CurrencySlot::IconArt(currency, 0));
    slot.m_valueText = &ui::Text(tile, "Value", kValue, "", kValueLook);
    slot.m_priceText = &PriceButton(tile, slot);
    slot.callOutTag = &ui::Place(tile, "CallOutTag", kCallOut);
    slot.callOutTag->AddComponent<engine::Image>().sprite = ui::UiSprite("store_tag_callout");
    slot.callOutTagText = &ui::OneLine(ui::Text(*slot.callOutTag, "Text", {30, 8, 280, 50}, "", kWhiteLook));
    slot.callOutTag->SetActive(false);
    Badge(tile, "OffTag", "store_tag_off", slot.offTag, slot.offTagValue, slot.offTagText);
    Badge(tile, "MoreTag", "store_tag_more", slot.moreTag, slot.moreTagValue, slot.moreTagText);
    return slot;
}

RemoveAdsSlot& BuildRemoveAdsSlot(engine::GameObject& parent, const std::string& name, float x, float y) {
    engine::GameObject& tile = Tile(parent, name, x, y);
    auto& slot = tile.AddComponent<RemoveAdsSlot>();
    slot.adIcon = &ui::Icon(tile, "Icon", kIcon, "store_noads_active");
    ui::Label(tile, "Name", kValue, "store_removeads", {40, ui::colors::kInk});
    slot.m_priceText = &PriceButton(tile, slot, &slot.m_purchaseButton);
    // Must follow PriceButton, which fills m_purchaseButton through its last argument.
    slot.TextHolder = slot.m_purchaseButton->gameObject().GetComponent<engine::Image>();
    return slot;
}

WatchVideoSlot& BuildWatchVideoSlot(engine::GameObject& parent, const std::string& name, CurrencyType currency, float x,
                                    float y) {
    engine::GameObject& tile = Tile(parent, name, x, y);
    auto& slot = tile.AddComponent<WatchVideoSlot>();
    // Set before GetIcon or CountKey can be asked, as both choose by it.
    slot.currencyType = currency;
    // Both glows share one rectangle; InitSlot shows the one for the tile's currency and hides the
    // other.
    slot.m_coinGlow = &ui::Icon(tile, "CoinGlow", {150, 150, 130, 110}, "shine").gameObject();
    slot.m_diamondGlow = &ui::Icon(tile, "DiamondGlow", {150, 150, 130, 110}, "shine").gameObject();
    ui::Icon(tile, "Icon", {70, 190, 180, 160}, "icon_video");
    slot.m_currencyImage = &ui::Icon(tile, "Currency", {190, 160, 90, 90}, ui::CurrencyIcon(currency));
    slot.m_valueText = &ui::Text(tile, "Value", kValue, "", kValueLook);
    slot.m_freeText = &ui::Text(tile, "Counter", {180, 350, 130, 56}, "X 2", {36, ui::colors::kRoseText});
    slot.m_freeText->gameObject().SetActive(false);
    // The button holds the video panel (watch) and the timer panel (the perk's countdown).
    engine::Button& b = ui::TextButton(tile, "WatchButton", kPrice, "store_watch_video", "button_purple");
    WatchVideoSlot* s = &slot;
    b.onClick.AddListener([s] { s->OnClickBuyProduct(); });
    // Relies on TextButton naming its caption object "Text"; the result is dereferenced unchecked,
    // so that name must stay.
    engine::GameObject& videoPanel = *b.gameObject().Find("Text");
    // Covers the whole button face, with its origin at 0, 0 because it is a child of the button.
    engine::GameObject& timerPanel =
        ui::SlicedPanel(b.gameObject(), "TimerPanel", {0, 0, kPrice.w, kPrice.h}, "button_grey");
    engine::Label& timer =
        ui::Text(timerPanel, "Timer", {20, 0, kPrice.w - 40, kPrice.h}, "00:00:00", {44, ui::colors::kInk});
    ui::Label(tile, "Free", {20, 350, 140, 56}, "store_free", {36, ui::colors::kRoseText});
    // Wired last, since it takes pointers to the panels, images and button created above.
    auto& display = tile.AddComponent<TimerDisplay>();
    display.timer = &timer;
    display.timerPanel = &timerPanel;
    display.videoPanel = &videoPanel;
    display.iconImg = slot.m_currencyImage;
    display.iconGlowCoinImg = slot.m_coinGlow->GetComponent<engine::Image>();
    display.iconGlowDiamondImg = slot.m_diamondGlow->GetComponent<engine::Image>();
    display.watchvideoSlot = &slot;
    display.thisButton = &b;
    // A new tile starts with the watch caption visible and the countdown hidden.
    timerPanel.SetActive(false);
    return slot;
}
