#include "promo/OfferPackSource.h"

#include <algorithm>

#include "content/CacheFileName.h"
#include "engine/Paths.h"

namespace promo {

namespace {
std::optional<std::vector<OfferPack>> s_packs;
}  // namespace

bool OfferPack::ShownOn(OfferScreenType screen) const {
    return std::find(showOfferAt.begin(), showOfferAt.end(), screen) != showOfferAt.end();
}

std::vector<OfferPack> OfferPackSource::GetActiveSpecialOfferPack() {
    // The store keeps no special offers yet.
    return s_packs.value_or(std::vector<OfferPack>{});
}

std::optional<OfferPack> OfferPackSource::GetOfferPackBySKU(const std::string& sku) {
    for (const OfferPack& p : GetActiveSpecialOfferPack())
        if (p.sku == sku) return p;
    return std::nullopt;
}

std::string OfferPackSource::GetOfferImagePath(const std::string& sku, const std::string& urlType) {
    const auto pack = GetOfferPackBySKU(sku);
    if (!pack) return "";
    for (const OfferImage& image : pack->imageUrls)
        if (image.urlType == urlType && !image.url.empty())
            return content::CacheFilePath(engine::Paths::PersistentData(), image.url).string();
    return "";
}

bool OfferPackSource::CanShowSpecialOfferInEndScreen() {
    for (const OfferPack& p : GetActiveSpecialOfferPack())
        if (p.isActive == 1 && p.ShownOn(OfferScreenType::EndScreen)) return true;
    return false;
}

void OfferPackSource::SetPacks(std::optional<std::vector<OfferPack>> packs) { s_packs = std::move(packs); }

}  // namespace promo
