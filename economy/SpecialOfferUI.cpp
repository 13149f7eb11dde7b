/*
 * Works out what an offer card shows and puts it on the widgets. SpecialOfferCardModel::For turns
 * a pack into plain texts and flags, which the store tile can use as well; InitSpecialOffer looks
 * up the pack, builds the model and passes it to Apply. The picture is loaded separately, at
 * filling if the card is active or else in OnEnable. Purchases go to whichever buyer matches the
 * screen present, and the result comes back through OnPurchaseCallback.
 */
#include "economy/SpecialOfferUI.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "ads/AdRemoveOfferMessage.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/QLNUtility.h"
#include "economy/IAPManager.h"
#include "economy/PromotionsManager.h"
#include "economy/ScreenOffers.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/ChangeFont.h"
#include "ui/ScreenKit.h"
#include "ui/ScreenPresence.h"
#include "ui/TextLocalization.h"

namespace {

using C = QLNGameConstants;
using MyGame::IapRewardType;

// The pack's own key wins over the one looked up by SKU. For and OnLanguageChanged both use this,
// so a refreshed tag keeps its key.
std::string TagKey(const SpecialOfferHandler::OfferPack& pack) {
    return pack.tagKey.empty() ? SpecialOfferHandler::GetOfferTagKey(pack.sku) : pack.tagKey;
}

}  // namespace

// ---------------------------------------------------------------- model

std::string SpecialOfferCardModel::DiscountText(float discount) {
    char buf[32];
    // to_chars gives the shortest text that reads back as the same float, with a point whatever
    // the locale: 25.0 becomes "25" and 12.5 stays "12.5".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, discount);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

float SpecialOfferCardModel::OriginalPrice(float price, float discount) {
    const float raw = price + price * discount / 100.0f;
    // Rounds to hundredths in double precision: a raw 2.4875 becomes 248.75, then 249, then 2.49.
    return static_cast<float>(std::nearbyint(static_cast<double>(raw) * 100.0) / 100.0);
}

SpecialOfferCardModel SpecialOfferCardModel::For(const SpecialOfferHandler::OfferPack& pack,
                                                 const std::string& creativeTemplate, bool hindi, bool hasPlusIcon) {
    SpecialOfferCardModel m;
    m.titleKey = pack.titleKey.empty() ? SpecialOfferHandler::GetOfferTitleKey(pack.sku) : pack.titleKey;
    m.priceText = IAPManager::GetIAPDisplayPrice(pack.sku);
    // A pack without rewards counts as one reward here, so its layout flags are set the same way.
    const bool oneReward = pack.rewards.size() <= 1;
    // Hiding the plus needs template "B", but centring the reward does not: any card with a plus
    // icon and at most one reward is centred.
    m.hidePlusIcon = creativeTemplate == "B" && hasPlusIcon && oneReward;
    m.centreReward = hasPlusIcon && oneReward;
    for (const auto& r : pack.rewards) {
        // Later rewards of a type overwrite earlier ones.
        const std::string text = QLNUtility::NumericFormat(static_cast<double>(static_cast<int>(r.quantity)));
        if (r.rewardType == IapRewardType::Coin) {
            m.coinText = text;
            m.coinShown = true;
        } else if (r.rewardType == IapRewardType::Diamond) {
            m.diamondText = text;
            m.diamondShown = true;
        }
    }
    if (pack.discount > 0) {
        // The line break puts the percentage above the localized word: a discount of 25 gives
        // "25%", a new line, then the "off_text" entry.
        const std::string percent = DiscountText(pack.discount) + "%\n";
        m.tagRich = hindi;
        // For Hindi just the percentage is wrapped in font markup, and tagRich sends the text to
        // the label meant for it; the localized word stays outside the markup.
        m.tagText = (hindi ? ChangeFont::GetEnglishFontHTML(percent) : percent) + TextLocalization::Get("off_text");
        const float original = OriginalPrice(pack.price, pack.discount);
        if (original > 0) {
            m.originalShown = true;
            // Drawn struck through by its label (a line as wide as the shown text).
            m.originalPriceText = QLNUtility::GetCurrencyWithSymbol(original);
        }
    } else {
        m.tagText = TextLocalization::Get(TagKey(pack));
    }
    return m;
}

// ---------------------------------------------------------------- the card

void SpecialOfferUI::InitSpecialOffer(const SpecialOfferHandler::OfferPack& pack) {
    const std::string creative = C::showOfferCreativeTemplate;
    m_productId = pack.sku;
    // The card keeps the pointer returned by the lookup, not the address of the argument, so it
    // does not depend on how long the caller's pack lives.
    m_specialOfferPack = SpecialOfferHandler::GetOfferPackBySKU(m_productId);
    if (!m_specialOfferPack) {
        engine::Log::Error("[SpecialOfferUI:] no offer pack for " + m_productId + "; the card stays unfilled");
        return;
    }
    const bool hindi = QLNPlayerState::CurrentLanguage() == MyGame::Languages::Hindi;
    // The card's own template takes precedence over the global one, which applies when the card
    // names none.
    Apply(SpecialOfferCardModel::For(*m_specialOfferPack, m_designTemplate.empty() ? creative : m_designTemplate, hindi,
                                     plusIconInTemplateB != nullptr));
    // A card that is inactive, or sits under an inactive parent, leaves the picture to OnEnable.
    if (!m_imageLoaded && gameObject().ActiveInHierarchy()) LoadImage();
}

void SpecialOfferUI::Apply(const SpecialOfferCardModel& m) {
    if (m_offerTitleText) m_offerTitleText->text = TextLocalization::Get(m.titleKey);
    if (m_priceText) m_priceText->text = m.priceText;
    ui::Show(m_coinPanel, m.coinShown);
    ui::Show(m_diamondPanel, m.diamondShown);
    ui::Show(m_priceOriginalPanel, m.originalShown);
    if (m.hidePlusIcon) ui::Hide(plusIconInTemplateB);
    if (m_coinText) m_coinText->text = m.coinText;
    if (m_diamondText) m_diamondText->text = m.diamondText;
    if (m.centreReward && midPosTransform) {
        // Centring applies to a single reward, so one panel is moved: the coin panel if shown,
        // else the diamond panel. With neither shown, nothing moves.
        engine::GameObject* shown = m.coinShown ? m_coinPanel : m.diamondShown ? m_diamondPanel : nullptr;
        if (shown) shown->Rect().anchoredPosition = midPosTransform->Rect().anchoredPosition;
    }
    if (m.tagRich) {
        ui::Hide(m_tagText);
        ui::Show(m_tagText_Rich);
        if (m_tagText_Rich) m_tagText_Rich->text = m.tagText;
    } else {
        ui::Show(m_tagText);
        ui::Hide(m_tagText_Rich);
        if (m_tagText) m_tagText->text = m.tagText;
    }
    if (m_originalPriceText) m_originalPriceText->text = m.originalPriceText;
}

void SpecialOfferUI::OnLanguageChanged() {
    // A card that found no pack has no tag to refresh. A discount tag is built in For from several
    // parts, so it is not rewritten from a key here.
    if (!m_specialOfferPack || !m_tagText || m_specialOfferPack->discount > 0) return;
    m_tagText->text = TextLocalization::Get(TagKey(*m_specialOfferPack));
}

void SpecialOfferUI::EnableCardObject(bool delay) {
    // An active card is left as it is, so a repeated call does not schedule another delay.
    if (gameObject().ActiveSelf()) return;
    if (!delay) {
        gameObject().SetActive(true);
        return;
    }
    // The delay runs on the popup (an inactive card runs nothing of its own).
    if (PromotionsManager::instance)
        PromotionsManager::instance->Invoke("DelayOnEnableCardObject", kEnableDelay,
                                            [this] { gameObject().SetActive(true); });
    else gameObject().SetActive(true);
}

void SpecialOfferUI::OnEnable() {
    if (adRemoveOfferMessage)
        adRemoveOfferMessage->screen = C::IsAutoOffer ? GameScreen::auto_ : GameScreen::float_button;
    if (m_specialOfferPack && !m_imageLoaded) LoadImage();
}

void SpecialOfferUI::OnDisable() { StopAllRoutines(); }

void SpecialOfferUI::LoadImage() {
    // Set before the path is known, so here the flag means the load was tried, not that a picture
    // is showing. OnEnable therefore does not repeat it each time the card reopens.
    m_imageLoaded = true;
    const std::string urlType = m_offerScreenType == MyGame::OfferScreenType::EndScreen
                                    ? SpecialOfferHandler::ENDSCREEN_OFFER_IMAGE_KEY
                                    : SpecialOfferHandler::PROMO_OFFER_IMAGE_KEY();
    const std::string path = SpecialOfferHandler::GetOfferImagePath(m_productId, urlType);
    engine::Log::Info("SPECIAL OFFER PATH = " + path);
    const bool resultScreen = ScreenPresence::IsPresent(ScreenClass::ScoreHandlerScript);
    // On the result screen the picture keeps the size its layout gave it; elsewhere
    // ShowCachedPicture fits it through NativeSizeInside.
    ShowCachedPicture(m_offerImage, path, resultScreen);
}

void SpecialOfferUI::OnClickBuyProduct() {
    auto callback = [this](bool ok, std::string sku) { OnPurchaseCallback(ok, sku); };
    // Each buyer reports the purchase with its own source.
    if (ScreenPresence::IsPresent(ScreenClass::ScoreHandlerScript)) {
        Installed<ScreenOffers>::Get().BuySpecialOfferAtEndScreen(m_productId, callback);
    } else if (PromotionsManager::instance) {
        PromotionsManager::instance->BuySpecialOffer(m_productId, callback);
    } else if (ScreenPresence::IsPresent(ScreenClass::InGameScript)) {
        Installed<ScreenOffers>::Get().BuySpecialOfferAtPauseScreen(m_productId, callback);
    }
}

void SpecialOfferUI::OnPurchaseCallback(bool success, const std::string&) {
    // A failed purchase leaves the message up.
    if (success && adRemoveOfferMessage) adRemoveOfferMessage->Hide();
}

void SpecialOfferUI::OnClickCloseButton() {
    if (PromotionsManager::instance) PromotionsManager::instance->LaterClicked("SpecialOffers");
}

// Shared by the card and the store tile. False means the image was left untouched, so whatever it
// showed before, such as a built-in picture, stays.
bool ShowCachedPicture(engine::Image* image, const std::string& path, bool keepSize) {
    if (!image || path.empty()) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    auto sprite = engine::PictureDecodes::FileWhenDecoded(path, path);
    // A sprite 8 wide or narrower is refused like a missing one; 9 passes.
    if (!sprite || sprite->Size().x <= 8) return false;
    image->sprite = sprite;
    if (!keepSize) ui::NativeSizeInside(*image);
    // Activated last, once the new sprite and its size are in place, so a hidden image does not
    // appear with its old content.
    image->gameObject().SetActive(true);
    return true;
}
