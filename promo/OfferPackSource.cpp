/*
 * Supplies offer packs from a list given to SetPacks or, while none is set, from
 * SpecialOfferHandler. Store packs are converted to this namespace's OfferPack, and callers
 * receive copies.
 */
#include "promo/OfferPackSource.h"

#include <algorithm>

#include "content/CacheFileName.h"
#include "economy/SpecialOfferHandler.h"
#include "engine/Paths.h"

namespace promo {

namespace {
// An empty list is not the same as no list: it means there are no offers, and the store is not
// asked.
std::optional<std::vector<OfferPack>> s_packs;

OfferPack FromStore(const SpecialOfferHandler::OfferPack& p) {
    OfferPack out;
    out.offerName = p.offerName;
    out.sku = p.sku;
    out.titleKey = p.titleKey;
    out.isActive = p.isActive;
    out.price = p.price;
    // Screens and reward kinds are converted by number, so the enums on both sides must keep
    // matching values.
    for (auto screen : p.showOfferAt) out.showOfferAt.push_back(static_cast<OfferScreenType>(screen));
    for (const auto& image : p.imageUrls) out.imageUrls.push_back({image.urlType, image.url});
    for (const auto& reward : p.rewards)
        out.rewards.push_back({static_cast<IapRewardType>(reward.rewardType), reward.quantity});
    return out;
}
}  // namespace

bool OfferPack::ShownOn(OfferScreenType screen) const {
    return std::find(showOfferAt.begin(), showOfferAt.end(), screen) != showOfferAt.end();
}

std::vector<OfferPack> OfferPackSource::GetActiveSpecialOfferPack() {
    // A list that was set is returned whole, inactive packs included, which is why callers test
    // isActive themselves.
    if (s_packs) return *s_packs;
    std::vector<OfferPack> packs;
    for (const SpecialOfferHandler::OfferPack* p : SpecialOfferHandler::GetActiveSpecialOfferPack())
        packs.push_back(FromStore(*p));
    return packs;
}

std::optional<OfferPack> OfferPackSource::GetOfferPackBySKU(const std::string& sku) {
    // The first pack with the sku wins, whether active or not.
    for (const OfferPack& p : GetActiveSpecialOfferPack())
        if (p.sku == sku) return p;
    return std::nullopt;
}

std::string OfferPackSource::GetOfferImagePath(const std::string& sku, const std::string& urlType) {
    if (!s_packs) return SpecialOfferHandler::GetOfferImagePath(sku, urlType);
    const auto pack = GetOfferPackBySKU(sku);
    if (!pack) return "";
    // Takes the first image of that type with a url. The path is only computed; nothing here
    // checks that the file exists.
    for (const OfferImage& image : pack->imageUrls)
        if (image.urlType == urlType && !image.url.empty())
            return content::CacheFilePath(engine::Paths::PersistentData(), image.url).string();
    return "";
}

bool OfferPackSource::CanShowSpecialOfferInEndScreen() {
    if (!s_packs) return SpecialOfferHandler::CanShowSpecialOfferInEndScreen();
    // The same test as in EndScreenOffer::SelectOfferSequence, so true means that method has a
    // pack to lay out.
    for (const OfferPack& p : GetActiveSpecialOfferPack())
        if (p.isActive == 1 && p.ShownOn(OfferScreenType::EndScreen)) return true;
    return false;
}

void OfferPackSource::SetPacks(std::optional<std::vector<OfferPack>> packs) { s_packs = std::move(packs); }

}  // namespace promo
