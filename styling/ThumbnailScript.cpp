/*
 * Runs one item thumbnail from loading its picture to handling a tap. initObject stores the item
 * and requests the picture; its arrival, even as null, leads through SetThumbnailImage to
 * InitilizeButton, which looks up the price and derives the display state, tap action and badges.
 * Taps are ignored until then. Highlighting goes through the list of handlers shared in
 * ThumbnailContentHolderHandler, and taps end in InGameScript. While a use-once unlock runs, a
 * repeating OutputTime updates the countdown and brings the price state back once the unlock is
 * over.
 */
#include "styling/ThumbnailScript.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "content/AssetBundleAPI.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/EventInfo.h"
#include "core/GameDataManager.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "styling/InGameScript.h"
#include "styling/ThumbnailContentHolderHandler.h"

using MyGame::Category;
using MyGame::CurrencyType;

// The running unlock is tested first, so it wins over any price. A locked item at 50 coins that is
// not watched gives PricedInCoins; at price 0, or with no price record, it gives OwnedOrFree. Past
// the priced test the price is known to be non-null, which the switch relies on.
ThumbDisplayState DecideThumbDisplayState(const ThumbStateInput& in) {
    if (in.useOnceCapable && in.watched) return ThumbDisplayState::UseOnceRunning;
    const bool priced = in.price && in.price->currencyValue > 0 && in.lockState == kItemLocked && !in.watched;
    if (!priced) return ThumbDisplayState::OwnedOrFree;
    switch (in.price->currencyType) {
        case CurrencyType::Coin: return ThumbDisplayState::PricedInCoins;
        case CurrencyType::Diamond: return ThumbDisplayState::PricedInDiamonds;
        case CurrencyType::Video: return ThumbDisplayState::VideoPriced;
        default: return ThumbDisplayState::OwnedOrFree;
    }
}

// A running use-once unlock counts as usable, so only the three priced states block the item.
// Callers recompute the action whenever they recompute the state, or a tap would follow the old
// one.
ThumbTapAction TapActionFor(ThumbDisplayState state) {
    switch (state) {
        case ThumbDisplayState::PricedInCoins:
        case ThumbDisplayState::PricedInDiamonds:
        case ThumbDisplayState::VideoPriced: return ThumbTapAction::ItsLocked;
        default: return ThumbTapAction::TakeAction;
    }
}

// Inserts the marker at the first underscore: "dress_012" becomes "dress_thumb_012", and "a_b_3"
// becomes "a_thumb_b_3".
std::string ThumbnailScript::ThumbId(const std::string& itemId) {
    const auto at = itemId.find('_');
    if (at == std::string::npos) return itemId + "_thumb";
    return itemId.substr(0, at) + "_thumb" + itemId.substr(at);
}

// Rewrites the part after the last underscore as a plain number: "dress_thumb_012" becomes
// "dress_thumb_12". A suffix that is not a number, or is too large for an int, becomes 0; a
// negative one leaves the name unchanged.
std::string ThumbnailScript::StripLeadingZeros(const std::string& itemName) {
    const auto at = itemName.rfind('_');
    if (at == std::string::npos) return itemName;
    int n = 0;
    try {
        size_t used = 0;
        n = std::stoi(itemName.substr(at + 1), &used);
        // stoi stops quietly at the first non-digit, so "12a" would pass as 12; comparing the
        // characters used with the suffix length turns it into 0.
        if (used != itemName.size() - at - 1) n = 0;
    } catch (const std::exception&) {
        n = 0;
    }
    if (n < 0) return itemName;
    return itemName.substr(0, at + 1) + std::to_string(n);
}

void ThumbnailScript::initObject(const Table& myT, int canvasIndex, bool isClosetItem) {
    table = myT;
    m_ThisItemCatagory = myT.Category;
    showOwnedTag = isClosetItem ? false : myT.IsUnlocked();
    m_canvasIndex = canvasIndex;
    item_id = ThumbId(myT.label);
    // Must be cleared before the picture is requested: with no bundle service the picture step
    // runs inside this call and sets the flag, and a later reset would leave the thumbnail deaf to
    // taps.
    isButtonInitilized = false;
    AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance;
    std::string id = StripLeadingZeros(item_id);
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    if (thumbSource) {
        thumbSource(*this, m_ThisItemCatagory, id,
                    [this](std::shared_ptr<engine::Sprite> s) { SetThumbnailImage(std::move(s)); });
        return;
    }
    if (!api) {
        SetThumbnailImage(nullptr);
        return;
    }
    const auto canvas = MyGame::GameVariables::GetCanvasByCategory(m_ThisItemCatagory);
    // The id is captured by copy because the callback can run after this method has returned. A
    // missing picture is logged and still passed on as null, so the button gets its state.
    StartRoutine(api->GetThumb(
        canvas, id,
        [this, id](std::shared_ptr<engine::Sprite> s) {
            if (!s) engine::Log::Error(std::string(kTag) + "no thumbnail " + id);
            SetThumbnailImage(std::move(s));
        },
        true));
}

void ThumbnailScript::SetThumbnailImage(std::shared_ptr<engine::Sprite> sprite) {
    if (image) {
        image->sprite = std::move(sprite);
        image->preserveAspect = true;
        // Tests the image's sprite, since the parameter was moved from and is now empty.
        image->gameObject().SetActive(image->sprite != nullptr);
    }
    InitilizeButton();
}

bool ThumbnailScript::CheckThumbnailImage() const { return image && image->sprite != nullptr; }

namespace {
constexpr const char* kOutputTime = "OutputTime";
}  // namespace

// Reads the watched record afresh on each call, which is how OutputTime notices that an unlock has
// ended. Without a price record an item never counts as use-once capable.
ThumbStateInput ThumbnailScript::StateInput() const {
    ThumbStateInput in;
    in.price = m_lockedItemCategory;
    in.lockState = table.lockState;
    const auto& freeVideo = QLN::GameManager::Instance().freeVideoConfig;
    in.useOnceCapable =
        in.price && in.price->currencyType != CurrencyType::None && freeVideo.IsFreeVideoItem(table.label);
    in.watched = freeVideo.IsWatched(table.label);
    return in;
}

void ThumbnailScript::InitilizeButton() {
    isButtonInitilized = true;
    // A failed lookup leaves no price, and the state then comes out as OwnedOrFree.
    try {
        m_lockedItemCategory = GameDataManager::GetItemCost(m_ThisItemCatagory, table.label);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + "price lookup failed for " + table.label + ": " + e.what());
        m_lockedItemCategory.reset();
    }
    m_state = DecideThumbDisplayState(StateInput());
    m_action = TapActionFor(m_state);
    if (m_state == ThumbDisplayState::UseOnceRunning && InGameScript::instance) {
        auto& list = InGameScript::instance->UnlockedLimitedTimeItems;
        // The label is added once only, as this method runs again each time a picture is set.
        if (std::find(list.begin(), list.end(), table.label) == list.end()) list.push_back(table.label);
    }
    InitHotPerfectTag();
    ShowBadges();
    // Cancelling first keeps a repeated call from stacking timers, and stops the old one when the
    // unlock is no longer running.
    CancelInvoke(kOutputTime);
    if (m_state == ThumbDisplayState::UseOnceRunning)
        InvokeRepeating(kOutputTime, 0.1f, 1.0f, [this] { OutputTime(); });
    if (InGameScript::instance &&
        QLN::GameManager::Instance().currentPlayerEvent.getDressIndex(m_ThisItemCatagory) == table.GetIndex())
        HighLightThumbNail();
}

void ThumbnailScript::ShowBadges() {
    const bool coinsShown = m_state == ThumbDisplayState::PricedInCoins;
    const bool diamondsShown = m_state == ThumbDisplayState::PricedInDiamonds;
    if (coinImg) coinImg->SetActive(coinsShown);
    if (diamondImage) diamondImage->SetActive(diamondsShown);
    if (freeVideo) freeVideo->SetActive(m_state == ThumbDisplayState::VideoPriced);
    if (coolDownTimerTag)
        coolDownTimerTag->SetActive(m_state == ThumbDisplayState::UseOnceRunning &&
                                    QLNGameConstants::ShowCoolDownTimer() == 1);
    const int price = m_lockedItemCategory ? m_lockedItemCategory->currencyValue : 0;
    if (coinsShown && coins) coins->text = std::to_string(price);
    if (diamondsShown && diamondText) diamondText->text = std::to_string(price);
    if (ownedTag) ownedTag->SetActive(showOwnedTag && m_state == ThumbDisplayState::OwnedOrFree);
}

// The active state of these two tags is read back on a tap to choose the particle effect and the
// reported kind of item. Without a screen both are off.
void ThumbnailScript::InitHotPerfectTag() {
    InGameScript* screen = InGameScript::instance;
    auto has = [&](const std::vector<std::string>& ids) {
        return std::find(ids.begin(), ids.end(), table.label) != ids.end();
    };
    if (tagRecomnded) tagRecomnded->SetActive(screen && has(screen->GetRecommended()));
    if (tagMusthave) tagMusthave->SetActive(screen && has(screen->GetMustHave()));
}

// Also changes the stored item, so a later recomputation from StateInput no longer sees it as
// locked.
void ThumbnailScript::Unlock() {
    table.lockState = kItemUnlocked;
    showOwnedTag = true;
    m_state = ThumbDisplayState::OwnedOrFree;
    m_action = ThumbTapAction::TakeAction;
    ShowBadges();
}

// The broadcast reaches this thumbnail too if it is subscribed, so its own highlight has to be
// switched on afterwards.
void ThumbnailScript::HighLightThumbNail() {
    ThumbnailContentHolderHandler::RaiseHighlight(false);
    ToggleHighlightSelection(true);
}

void ThumbnailScript::ToggleHighlightSelection(bool active) {
    if (highLightSelection) highLightSelection->SetActive(active);
}

void ThumbnailScript::OnEnable() {
    m_highlightSubscription =
        ThumbnailContentHolderHandler::SubscribeHighlight([this](bool a) { ToggleHighlightSelection(a); });
}

// A disabled thumbnail no longer hears the broadcast, so it clears its own highlight here.
// Unsubscribing also keeps the captured pointer out of the shared list.
void ThumbnailScript::OnDisable() {
    ThumbnailContentHolderHandler::UnsubscribeHighlight(m_highlightSubscription);
    ToggleHighlightSelection(false);
}

void ThumbnailScript::OnTap() {
    if (!isButtonInitilized) return;
    if (m_action == ThumbTapAction::ItsLocked) itsLocked();
    else if (m_colourVariant) takeActionWithColor();
    else takeAction();
}

void ThumbnailScript::itsLocked() {
    HighLightThumbNail();
    InGameScript* screen = InGameScript::instance;
    if (!screen || !m_lockedItemCategory) return;
    const bool perfect = tagMusthave && tagMusthave->ActiveSelf();
    const bool hot = tagRecomnded && tagRecomnded->ActiveSelf();
    // The first match names the kind: an item tagged both must-have and recommended is reported as
    // "perfect", and a video-priced one is "free" only if it has neither tag.
    screen->TappedLockedItem(image ? image->sprite : nullptr, table.label, m_lockedItemCategory,
                             perfect                                     ? "perfect"
                             : hot                                       ? "hot"
                             : m_state == ThumbDisplayState::VideoPriced ? "free"
                                                                         : "locked");
    const LockedItemCategory& price = *m_lockedItemCategory;
    if (price.currencyType == CurrencyType::Coin || price.currencyType == CurrencyType::Diamond) {
        const int balance =
            price.currencyType == CurrencyType::Coin ? QLNPlayerState::CoinBalance() : QLNPlayerState::DiamondBalance();
        // A balance equal to the price is enough: with a price of 50, 40 coins lead to
        // DisplayNotEnoughCoin and 50 to DisplayLockedScreen.
        if (balance < price.currencyValue) InGameScript::hooks.DisplayNotEnoughCoin(table.label);
        else InGameScript::hooks.DisplayLockedScreen(table.label);
    } else {
        InGameScript::hooks.DisplayLockedScreen(table.label);
    }
    if (auto* rows = ThumbnailContentHolderHandler::Instance) {
        if (perfect || hot) rows->EnableParticle(m_ThisItemCatagory);
        else rows->DisableParticle(m_ThisItemCatagory);
    }
    // A locked item is handed to the screen as well, with true as the last argument where
    // TakeAction passes false.
    screen->takeActionFromThumbnail(table, engine::Color::White(), true);
}

void ThumbnailScript::takeAction() { TakeAction(engine::Color::White()); }

void ThumbnailScript::takeActionWithColor() { TakeAction(image ? image->color : engine::Color::White()); }

// The tint stored on the image is what takeActionWithColor later reads back as the overlay.
void ThumbnailScript::initObject(const Table& myT, engine::Color col, int index, bool isClosetItem) {
    initObject(Table::CopyOf(myT), index, isClosetItem);
    m_colourVariant = true;
    if (image) image->color = col;
}

void ThumbnailScript::Rearrange(engine::GameObject& item) {
    auto* rows = ThumbnailContentHolderHandler::Instance;
    if (!rows) return;
    const auto first = rows->_firstHolders.find(m_ThisItemCatagory);
    if (first == rows->_firstHolders.end() || !first->second) return;
    engine::GameObject* front = first->second;
    engine::GameObject* from = item.Parent();
    // The counter is shared by all thumbnails through the handler, so successive calls take places
    // 0, 1, 2 and so on. It advances only once a first panel has been found.
    const int at = rows->_hotAndPerfectCount++;
    if (from == front) {
        item.SetSiblingIndex(at);
        return;
    }
    // Into the first panel at the counter's place; the first panel's last thumbnail takes
    // its place, so every panel keeps its size.
    engine::GameObject* last = front->Children().empty() ? nullptr : front->Children().back();
    // The last thumbnail was picked before this move, because afterwards the item itself could be
    // the last child.
    item.SetParent(front);
    item.SetSiblingIndex(at);
    if (last && from) last->SetParent(from);
}

void ThumbnailScript::TakeAction(engine::Color overlay) {
    HighLightThumbNail();
    InGameScript* screen = InGameScript::instance;
    if (!screen) return;
    screen->lockedItemApplied = false;
    if (auto* rows = ThumbnailContentHolderHandler::Instance) {
        const bool tagged = (tagMusthave && tagMusthave->ActiveSelf()) || (tagRecomnded && tagRecomnded->ActiveSelf());
        if (tagged) rows->EnableParticle(m_ThisItemCatagory);
        else rows->DisableParticle(m_ThisItemCatagory);
    }
    // Reported only when a price record exists and its value is zero or less; an item without a
    // record sends nothing.
    if (m_lockedItemCategory && m_lockedItemCategory->currencyValue <= 0)
        QLNFireBaseEvents::UnlockItemFree(MyGame::GameVariables::GetCategoryName(m_ThisItemCatagory), table.label);
    screen->takeActionFromThumbnail(table, overlay, false);
}

// Rounds up to whole seconds, so 1 ms left shows "00h:00m:01s" and zero is never displayed. Hours
// do not wrap: 90,000,000 ms gives "25h:00m:00s".
std::string ThumbnailScript::CoolDownText(long long millisecondsLeft) {
    if (millisecondsLeft <= 0) return {};
    const long long seconds = (millisecondsLeft + 999) / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%02lldh:%02lldm:%02llds", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

void ThumbnailScript::OutputTime() {
    const auto in = StateInput();
    if (m_state != ThumbDisplayState::UseOnceRunning) return;
    // Once the record is no longer watched, the item falls back to its price: one locked at 50
    // coins becomes PricedInCoins and taps are blocked again. Later ticks then stop at the state
    // test above.
    if (!in.watched) {
        m_state = DecideThumbDisplayState(in);
        m_action = TapActionFor(m_state);
        ShowBadges();
        return;
    }
    // The unlock's time left; "" once it ran out (the record is then reset).
    const std::string left = QLN::GameManager::Instance().freeVideoConfig.UpdateCoolDown(table.label, false);
    if (!left.empty()) {
        if (coolDownTimerText) coolDownTimerText->text = left;
        return;
    }
    if (coolDownTimerTag) coolDownTimerTag->SetActive(false);
}
