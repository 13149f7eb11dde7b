/*
 * Builds what the promotion screens put up for sale: a card from an offer pack or a store tile
 * from a product id. The card keeps its own copy of the sku, and its buy button passes that to the
 * onBuy set by the owner. The amounts shown and the amounts credited are worked out separately, in
 * BuildOfferCard and OfferRewards, so a change to the rounding or the reward kinds belongs in
 * both.
 */
#include "promo/OfferCard.h"

#include <cmath>

#include "analytics/QLNFireBaseEvents.h"
#include "core/QLNUtility.h"
#include "economy/SpecialOfferHandler.h"
#include "economy/StoreSlot.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalize.h"
#include "promo/EndScreenPromotionSeqHandler.h"

namespace {
// Layout of the card, in reference-canvas units.
constexpr ui::Rect kTitle{30, 210, 700, 70}, kFirstReward{40, 110, 300, 90}, kSecondReward{360, 110, 300, 90},
    kPrice{30, 20, 330, 80}, kBuy{420, 20, 310, 90};
}  // namespace

void OfferCard::OnClickBuy() {
    // onBuy is empty until the owner sets it, and calling an empty std::function would throw.
    if (onBuy) onBuy(sku);
}

void OfferCard::OnLanguageChanged() {
    for (TextLocalize* text : gameObject().GetComponentsInChildren<TextLocalize>(true)) text->OnLocalize();
}

OfferCard& BuildOfferCard(engine::GameObject& parent, const promo::OfferPack& pack, float x, float y) {
    auto& panel = ui::SlicedPanel(parent, pack.offerName.empty() ? pack.sku : pack.offerName,
                                  {x, y, OfferCard::kWidth, OfferCard::kHeight}, "panel_store_tile");
    auto& card = panel.AddComponent<OfferCard>();
    card.sku = pack.sku;
    // The pack's name is an identifier; the card shows its localised title.
    const std::string titleKey =
        pack.titleKey.empty() ? SpecialOfferHandler::GetOfferTitleKey(pack.sku) : pack.titleKey;
    card.title = &ui::Label(panel, "Title", kTitle, titleKey, ui::TextLook{});
    const ui::Rect rewardRects[] = {kFirstReward, kSecondReward};
    std::size_t shown = 0;
    for (const promo::OfferReward& r : pack.rewards) {
        // The card has room for two amounts; OfferRewards has no such limit, so further rewards
        // are credited without being shown.
        if (shown >= 2) break;
        // Other kinds are skipped without taking a place: for another kind, 100.9 coins and 5
        // diamonds, the card shows 100 coins first and 5 diamonds second.
        if (r.rewardType != promo::IapRewardType::Coin && r.rewardType != promo::IapRewardType::Diamond) continue;
        const CurrencyType type =
            r.rewardType == promo::IapRewardType::Coin ? CurrencyType::Coin : CurrencyType::Diamond;
        ui::CurrencyAmount(panel, "Reward" + std::to_string(shown + 1), rewardRects[shown], type,
                           static_cast<long>(std::trunc(r.quantity)));
        ++shown;
    }
    card.price = &ui::Text(panel, "Price", kPrice, QLNUtility::GetCurrencyWithSymbol(pack.price), ui::TextLook{});
    auto& buy = ui::TextButton(panel, "Buy", kBuy, "store_buy", "button_green");
    ui::OnClick(buy, card, &OfferCard::OnClickBuy);
    return card;
}

// Gives one entry per pack reward: 99.9 coins, 5 diamonds and another kind become 99 coins, 5
// diamonds and 0 coins. The quantities must fit an int once cut.
std::vector<RewardStruct> OfferRewards(const promo::OfferPack& pack) {
    std::vector<RewardStruct> rewards;
    for (const promo::OfferReward& r : pack.rewards) {
        RewardStruct s;
        if (r.rewardType == promo::IapRewardType::Coin) {
            s.rewardType = CurrencyType::Coin;
            s.rewardValue = static_cast<int>(std::trunc(r.quantity));
        } else if (r.rewardType == promo::IapRewardType::Diamond) {
            s.rewardType = CurrencyType::Diamond;
            s.rewardValue = static_cast<int>(std::trunc(r.quantity));
        } else {
            s.rewardType = CurrencyType::Coin;
            s.rewardValue = 0;
        }
        rewards.push_back(s);
    }
    return rewards;
}

StoreSlot* BuildPackTile(engine::GameObject& parent, const std::string& productId, const std::string& productName,
                         float x, float y) {
    // The id alone decides the kind of tile; productName only names it. A special offer or an
    // unknown id matches no branch below, so slot stays null and InitSlot is skipped.
    const StoreSlot::Type type = EndScreenPromotionSeqHandler::GetSlotType(productId);
    StoreSlot* slot = nullptr;
    if (type == StoreSlot::Type::NOADS) slot = &BuildRemoveAdsSlot(parent, productName, x, y);
    else if (type == StoreSlot::Type::DIAMOND)
        slot = &BuildCurrencySlot(parent, productName, CurrencyType::Diamond, x, y);
    else if (type == StoreSlot::Type::COIN) slot = &BuildCurrencySlot(parent, productName, CurrencyType::Coin, x, y);
    if (slot) slot->InitSlot(productId, type);
    return slot;
}
