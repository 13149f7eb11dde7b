/*
 * Holds the live set of offer packs, reads and writes it as JSON, and answers which offers,
 * pictures and rewards apply. Text from a resource, the saved file or the remote configuration
 * passes through ParseText and Reader, which fill a set that is not yet live; only an accepted one
 * is moved into Live(). Prices are then overwritten from the store where it is loaded, and the set
 * is saved. The queries read Live() on each call, so they follow a replacement, but pointers they
 * returned earlier do not.
 */
#include "economy/SpecialOfferHandler.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "content/CacheFileName.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/Resources.h"
#include "economy/IAPManager.h"
#include "economy/PromotionsManager.h"
#include "engine/Files.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

using C = QLNGameConstants;
using H = SpecialOfferHandler;
using Json = nlohmann::json;
using namespace QLN::SpecialOffer;

// Created on first use, so it does not depend on the order in which static objects are set up.
// Each query and price change goes through this one object.
H::Set& Live() {
    static H::Set set;
    return set;
}

// --- reading a record: only the keys present replace; a wrong type refuses the text ---

struct Reader {
    std::string* error;
    // Returns false so that a reader can return it directly. The readers are chained with &&, so
    // the first failure stops the rest and its reason is the one reported.
    bool Fail(const std::string& why) {
        if (error) *error = why;
        return false;
    }
    // Absent or null: untouched.
    static const Json* Field(const Json& j, const char* key) {
        // {"price": null} therefore reads like a record without "price": the value already in the
        // target stays.
        auto it = j.find(key);
        return it == j.end() || it->is_null() ? nullptr : &*it;
    }
    bool Text(const Json& j, const char* key, std::string& out) {
        const Json* v = Field(j, key);
        if (!v) return true;
        if (!v->is_string()) return Fail(std::string("\"") + key + "\" is not a text");
        const auto& s = v->get_ref<const std::string&>();
        // The length is counted in bytes, not characters: 512 pass, 513 are refused.
        if (s.size() > H::kMaxTextLength) return Fail(std::string("\"") + key + "\" is too long");
        out = s;
        return true;
    }
    bool Number(const Json& j, const char* key, float& out, float min, float max) {
        const Json* v = Field(j, key);
        if (!v) return true;
        if (!v->is_number()) return Fail(std::string("\"") + key + "\" is not a number");
        // The range is checked on the double, before narrowing to float, and both limits are
        // allowed values.
        const double d = v->get<double>();
        if (!std::isfinite(d) || d < min || d > max)
            return Fail(std::string("\"") + key + "\" is out of range: " + v->dump());
        out = static_cast<float>(d);
        return true;
    }
    // Accepts only numbers written as integers; 1.0 is refused. Values stored as unsigned are
    // compared as unsigned, because one above the int64_t range would turn negative if read as
    // int64_t. For an int32_t field 3000000000 is above 2147483647 and is refused instead of
    // wrapping.
    template <class I>
    bool Integer(const Json& j, const char* key, I& out) {
        const Json* v = Field(j, key);
        if (!v) return true;
        if (!v->is_number_integer()) return Fail(std::string("\"") + key + "\" is not a whole number");
        if (v->is_number_unsigned() ? v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<I>::max())
                                    : (v->get<int64_t>() < std::numeric_limits<I>::min() ||
                                       v->get<int64_t>() > std::numeric_limits<I>::max()))
            return Fail(std::string("\"") + key + "\" is out of range");
        out = static_cast<I>(v->get<int64_t>());
        return true;
    }
    // Only the int32_t range is checked, not whether the number has an enumerator. A rewardType of
    // 7 is stored as it is, so code that uses these enums needs a branch for unknown values, as
    // PackRewards has.
    template <class E>
    bool Enum(const Json& j, const char* key, E& out) {
        int32_t raw = static_cast<int32_t>(out);
        if (!Integer(j, key, raw)) return false;
        out = static_cast<E>(raw);
        return true;
    }
    // A list present replaces the whole list, each entry read as a new record.
    template <class T, class F>
    bool List(const Json& j, const char* key, std::vector<T>& out, std::size_t cap, F readOne) {
        const Json* v = Field(j, key);
        if (!v) return true;
        if (!v->is_array()) return Fail(std::string("\"") + key + "\" is not a list");
        // The cap is tested before an entry is read, so an oversized list costs no work per entry.
        if (v->size() > cap)
            return Fail(std::string("\"") + key + "\" has more than " + std::to_string(cap) + " entries");
        // Built aside and moved in only when each entry was accepted, so a bad entry leaves the
        // old list whole. An empty list in the text is present too, and clears the target.
        std::vector<T> list;
        for (const Json& e : *v) {
            T item{};
            if (!readOne(e, item)) return false;
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    }
    bool Object(const Json& e, const char* what) {
        return e.is_object() || Fail(std::string("an entry of ") + what + " is not an object");
    }

    bool ReadReward(const Json& e, Reward& r) {
        return Object(e, "\"rewards\"") && Enum(e, "rewardType", r.rewardType) &&
               Number(e, "discount", r.discount, -H::kMaxDiscount, H::kMaxDiscount) &&
               Number(e, "moreValue", r.moreValue, -H::kMaxQuantity, H::kMaxQuantity) &&
               Number(e, "quantity", r.quantity, 0, H::kMaxQuantity);
    }
    bool ReadImage(const Json& e, ImageUrl& u) {
        return Object(e, "\"imageUrls\"") && Text(e, "urlType", u.urlType) && Text(e, "url", u.url);
    }
    // Reads into a fresh pack, so a missing key means the default of OfferPack: without "isActive"
    // the pack is inactive, and without "showOfferAt" it is listed for no screen. Neither an empty
    // SKU nor a repeated one is refused here.
    bool ReadPack(const Json& e, OfferPack& p) {
        return Object(e, "\"specialOfferPacks\"") && Text(e, "offerName", p.offerName) && Text(e, "sku", p.sku) &&
               Text(e, "titleKey", p.titleKey) && Text(e, "tagKey", p.tagKey) && Integer(e, "isActive", p.isActive) &&
               Integer(e, "timeStamp", p.timeStamp) && Number(e, "price", p.price, 0, H::kMaxPrice) &&
               Number(e, "discount", p.discount, -H::kMaxDiscount, H::kMaxDiscount) &&
               Enum(e, "promotionType", p.promotionType) &&
               List(e, "showOfferAt", p.showOfferAt, H::kMaxListEntries,
                    [this](const Json& s, MyGame::OfferScreenType& out) {
                        // These entries are bare numbers without a key, so Integer, which looks a
                        // key up, cannot read them.
                        if (!s.is_number_integer()) return Fail("an entry of \"showOfferAt\" is not a whole number");
                        const int64_t v = s.get<int64_t>();
                        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                            return Fail("an entry of \"showOfferAt\" is out of range");
                        out = static_cast<MyGame::OfferScreenType>(v);
                        return true;
                    }) &&
               List(e, "imageUrls", p.imageUrls, H::kMaxListEntries,
                    [this](const Json& s, ImageUrl& u) { return ReadImage(s, u); }) &&
               List(e, "rewards", p.rewards, H::kMaxListEntries,
                    [this](const Json& s, Reward& r) { return ReadReward(s, r); });
    }
    // Writes into set as it goes and can stop halfway, with "version" already changed and the
    // packs not. Callers therefore pass a scratch set and use it only on success.
    bool ReadSet(const Json& j, H::Set& set) {
        if (!j.is_object()) return Fail("not a pack set");
        return Number(j, "version", set.version, -1e9f, 1e9f) &&
               Text(j, "upsellpavu_creative_url", set.upsellpavu_creative_url) &&
               List(j, "specialOfferPacks", set.specialOfferPacks, H::kMaxPacks,
                    [this](const Json& e, OfferPack& p) { return ReadPack(e, p); });
    }
};

std::optional<Json> ParseText(const std::string& text, std::string* error) {
    // Size is checked first, so an oversized text is never parsed.
    if (text.size() > H::kMaxTextBytes) {
        if (error) *error = "the text is larger than " + std::to_string(H::kMaxTextBytes) + " bytes";
        return std::nullopt;
    }
    Json doc = engine::ParseJsonBounded(text, false);
    if (doc.is_discarded()) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    return doc;
}

// The address's file name without its extension ("a/b/offer_1.png?x" -> "offer_1").
std::string FileStem(const std::string& url) {
    // The query is cut off before the slash and dot are searched, so those inside it do not count:
    // "a/offer_1.png?v=2.0/x" still gives "offer_1".
    std::string path = url.substr(0, url.find_first_of("?#"));
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last extension goes: "offer.v2.png" gives "offer.v2".
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The first image of that type with an address, walking every pack with the SKU in order.
const ImageUrl* FindImage(const std::string& sku, const std::string& urlType) {
    // Unlike GetOfferPackBySKU, this does not stop at the first pack with the SKU: if that one
    // lacks the picture, a later pack can supply it. The pointer leads into the live set.
    for (const OfferPack& p : Live().specialOfferPacks) {
        if (p.sku != sku) continue;
        for (const ImageUrl& u : p.imageUrls)
            if (!u.url.empty() && u.urlType == urlType) return &u;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- state

H::Set& SpecialOfferHandler::StoreSpecialOfferPack() { return Live(); }
// Changes memory only: it neither copies store prices, nor saves, nor sets IsLoaded.
void SpecialOfferHandler::StoreSpecialOfferPack(Set set) { Live() = std::move(set); }

std::string SpecialOfferHandler::FILE_PATH() { return (engine::Paths::PersistentData() / "Data" / FILE_NAME).string(); }

// The saved file is left alone, so a later Init can read it again.
void SpecialOfferHandler::ResetForTests() {
    Live() = Set{};
    specialOfferData.clear();
    IsLoaded = false;
}

// ---------------------------------------------------------------- text form

std::optional<H::Set> SpecialOfferHandler::Parse(const std::string& text, std::string* error) {
    auto doc = ParseText(text, error);
    if (!doc) return std::nullopt;
    // Starting from a default set, keys missing from the text get defaults (version 1, no packs),
    // not the live values. ApplyOver is the variant that keeps them.
    Set set;
    if (!Reader{error}.ReadSet(*doc, set)) return std::nullopt;
    return set;
}

bool SpecialOfferHandler::ApplyOver(Set& set, const std::string& text, std::string* error) {
    auto doc = ParseText(text, error);
    if (!doc) return false;
    // The copy is what keeps set unchanged when ReadSet fails partway.
    Set copy = set;
    if (!Reader{error}.ReadSet(*doc, copy)) return false;
    set = std::move(copy);
    return true;
}

// Uses the same keys and the same enum numbers as Reader, so a key renamed here must be renamed
// there too. Each key is written even when its value is empty; applied over another set, a saved
// text therefore replaces all of it, including with an empty pack list.
std::string SpecialOfferHandler::ToJson(const Set& set) {
    Json packs = Json::array();
    for (const OfferPack& p : set.specialOfferPacks) {
        Json screens = Json::array(), images = Json::array(), rewards = Json::array();
        for (auto s : p.showOfferAt) screens.push_back(static_cast<int32_t>(s));
        for (const ImageUrl& u : p.imageUrls) images.push_back({{"urlType", u.urlType}, {"url", u.url}});
        for (const Reward& r : p.rewards)
            rewards.push_back({{"rewardType", static_cast<int32_t>(r.rewardType)},
                               {"discount", r.discount},
                               {"moreValue", r.moreValue},
                               {"quantity", r.quantity}});
        Json pack = Json::object();
        pack["offerName"] = p.offerName;
        pack["sku"] = p.sku;
        pack["titleKey"] = p.titleKey;
        pack["tagKey"] = p.tagKey;
        pack["isActive"] = p.isActive;
        pack["timeStamp"] = p.timeStamp;
        pack["price"] = p.price;
        pack["discount"] = p.discount;
        pack["promotionType"] = static_cast<int32_t>(p.promotionType);
        pack["showOfferAt"] = std::move(screens);
        pack["imageUrls"] = std::move(images);
        pack["rewards"] = std::move(rewards);
        packs.push_back(std::move(pack));
    }
    Json root = Json::object();
    root["version"] = set.version;
    root["specialOfferPacks"] = std::move(packs);
    root["upsellpavu_creative_url"] = set.upsellpavu_creative_url;
    return root.dump();
}

// ---------------------------------------------------------------- loading and saving

void SpecialOfferHandler::Init() {
    engine::Log::Info(std::string(DEBUG_TAG) + "Initiling SpecialOfferHandler");
    Set set;
    if (TextResourceExists(ASSETSPATH)) {
        std::string error;
        if (!ApplyOver(set, LoadTextResource(ASSETSPATH).value_or(""), &error))
            engine::Log::Error(std::string(DEBUG_TAG) + "the built-in pack set is refused: " + error);
    }
    LoadData(set);
    Live() = std::move(set);
    IsLoaded = true;
}

void SpecialOfferHandler::LoadData(Set& set) {
    const std::string saved = C::GetSavedData(FILE_PATH());
    if (!saved.empty()) {
        std::string error;
        // A good saved file ends the load without being written again.
        if (ApplyOver(set, saved, &error)) return;
        // A damaged file is kept aside; the built-in set takes its place and is written.
        engine::KeepAsideBroken(FILE_PATH(), std::string(DEBUG_TAG) + "the saved pack set is refused: " + error);
    }
    // Reached when there is no saved text or it was refused. Packs from the built-in record win;
    // the text in GameDatas is used only when that record gave none.
    if (set.specialOfferPacks.empty()) {
        const std::string builtIn = GameDatas::instance ? GameDatas::instance->GetSpecialOfferData().text : "";
        std::string error;
        if (!builtIn.empty() && !ApplyOver(set, builtIn, &error))
            engine::Log::Error(std::string(DEBUG_TAG) + "the built-in pack text is refused: " + error);
    }
    // Written even when no source gave packs. KeepAsideBroken has to run before this, since it
    // deals with a damaged file at the very path written here.
    SaveData(set);
}

bool SpecialOfferHandler::SaveData() { return SaveData(Live()); }

bool SpecialOfferHandler::SaveData(const Set& set) { return C::SaveData(FILE_PATH(), ToJson(set)); }

// The order matters: parse, replace, copy prices, save. Parsing comes first so that a refusal
// throws while the live set is untouched; prices come before the save so that those already known
// reach the file.
void SpecialOfferHandler::DeserializeSpecialOfferPack(const std::string& text) {
    if (text.empty()) return;
    std::string error;
    auto set = Parse(text, &error);
    if (!set) {
        engine::Log::Error(std::string(DEBUG_TAG) + "special_offer_data refused: " + error);
        throw std::runtime_error("special-offer pack set refused: " + error);
    }
    Live() = std::move(*set);
    IsLoaded = true;
    OverwritingSpecialOfferPrice();
    SaveData();
}

// ---------------------------------------------------------------- prices

void SpecialOfferHandler::OverwritingSpecialOfferPrice() {
    // Without a loaded store the job is passed to PromotionsManager; without that too, the packs
    // keep the prices from their text.
    if (IAPManager::instance && IAPManager::instance->IsStoreLoaded()) {
        // Loops over a copy because each call works on the live set by SKU; p.sku stays valid
        // during the loop even if the live list changes.
        for (const OfferPack& p : std::vector<OfferPack>(Live().specialOfferPacks))
            TryOverwritingSpecialOfferPrice(p.sku, IAPManager::GetIAPDisplayPrice(p.sku));
    } else if (PromotionsManager::instance) {
        PromotionsManager::instance->InvokeOverwritingSpecialOfferPrice();
    }
}

// displayPrice is used only in the log line; the stored price comes from GetIAPAmount.
void SpecialOfferHandler::TryOverwritingSpecialOfferPrice(const std::string& sku, const std::string& displayPrice) {
    OfferPack* pack = GetOfferPackBySKU(sku);
    if (!pack) return;
    // A product the catalogue does not know keeps the price it had (never a free offer).
    if (!IAPManager::GetIAPProductWithSKU(sku)) {
        engine::Log::Error(std::string(DEBUG_TAG) + "no store price for " + sku + "; it keeps " +
                           std::to_string(pack->price));
        return;
    }
    // Only the live set changes here; the new price reaches the file with the next SaveData.
    pack->price = static_cast<float>(IAPManager::GetIAPAmount(sku));
    engine::Log::Info(std::string(DEBUG_TAG) + " PRICE1: " + displayPrice + " PRICE2: " + std::to_string(pack->price));
}

// ---------------------------------------------------------------- queries

H::OfferPack* SpecialOfferHandler::GetOfferPackBySKU(const std::string& sku) {
    // With repeated SKUs the first pack wins. The result points at the live element, so a write
    // through it changes the offer itself, as the price update does.
    for (OfferPack& p : Live().specialOfferPacks)
        if (p.sku == sku) return &p;
    return nullptr;
}

H::OfferPack* SpecialOfferHandler::GetOfferPackByName(const std::string& offerName) {
    for (OfferPack& p : Live().specialOfferPacks)
        if (p.offerName == offerName) return &p;
    return nullptr;
}

// Only the exact value 1 counts as active; 2 or -1 does not. The order is that of the live list,
// and the result is empty when no pack is active.
std::vector<H::OfferPack*> SpecialOfferHandler::GetActiveSpecialOfferPack() {
    std::vector<OfferPack*> out;
    for (OfferPack& p : Live().specialOfferPacks)
        if (p.isActive == 1) out.push_back(&p);
    return out;
}

// Until the promotion data has been fetched the answer is false, even with active packs loaded
// from the file. After that, one active pack with showOfferAt [1, 2] makes Promo and Store true
// and EndScreen false.
bool SpecialOfferHandler::CanShowOn(MyGame::OfferScreenType screen) {
    if (!PromotionsManager::IsRemoteDataFetched) return false;
    for (const OfferPack* p : GetActiveSpecialOfferPack())
        for (auto s : p->showOfferAt)
            if (s == screen) return true;
    return false;
}

// These four cover Promo to IngameStore; for PauseScreen a caller has to use CanShowOn itself.
bool SpecialOfferHandler::CanShowSpecialOfferInMain() { return CanShowOn(MyGame::OfferScreenType::Promo); }
bool SpecialOfferHandler::CanShowSpecialOfferInStore() { return CanShowOn(MyGame::OfferScreenType::Store); }
bool SpecialOfferHandler::CanShowSpecialOfferInEndScreen() { return CanShowOn(MyGame::OfferScreenType::EndScreen); }
bool SpecialOfferHandler::CanShowSpecialOfferInGameStore() { return CanShowOn(MyGame::OfferScreenType::IngameStore); }

// The path is derived from the picture's address, with no check here that the file has been
// downloaded.
std::string SpecialOfferHandler::GetOfferImagePath(const std::string& sku, const std::string& urlType) {
    const ImageUrl* u = FindImage(sku, urlType);
    return u ? content::CacheFilePath(engine::Paths::PersistentData(), u->url).string() : std::string();
}

std::string SpecialOfferHandler::GetOfferImage(const std::string& sku, const std::string& urlType) {
    const ImageUrl* u = FindImage(sku, urlType);
    return u ? FileStem(u->url) : std::string();
}

// Compares the whole id, not a prefix: the id ending in "offers2" matches no case and gets
// "special_offer".
std::string SpecialOfferHandler::GetOfferTitleKey(const std::string& id) {
    const std::string p = "com.quilloran.pmk.";
    if (id == p + "offers" || id == p + "offers3") return "most_popular_text";
    if (id == p + "offers5") return "steal_deal_text";
    if (id == p + "offers7") return "best_value_text";
    return "special_offer";
}

// Anything not listed gets "best_value_text", including the ids ending in "offers" and "offers7".
std::string SpecialOfferHandler::GetOfferTagKey(const std::string& id) {
    const std::string p = "com.quilloran.pmk.";
    if (id == p + "offers2") return "hot_text";
    if (id == p + "offers3" || id == p + "offers5") return "pupular_text";
    return "best_value_text";
}

// A template other than exactly "B" or "C", such as "b" or an empty one, uses the picture type of
// A.
std::string SpecialOfferHandler::PROMO_OFFER_IMAGE_KEY() {
    const std::string& t = C::showOfferCreativeTemplate;
    if (t == "B") return kPromoImageB;
    if (t == "C") return kPromoImageC;
    return kPromoImageA;
}

// Finds the files through the addresses in the live set, so it must run before a new set replaces
// that one; afterwards the old addresses are gone.
void SpecialOfferHandler::DeleteAllOfferImagePath() {
    for (const OfferPack& p : Live().specialOfferPacks)
        for (const ImageUrl& u : p.imageUrls)
            if (!u.url.empty()) C::DeleteFile(content::CacheFilePath(engine::Paths::PersistentData(), u.url).string());
}

std::vector<RewardStruct> SpecialOfferHandler::PackRewards(const std::string& sku) {
    std::vector<RewardStruct> out;
    const OfferPack* pack = GetOfferPackBySKU(sku);
    if (!pack) return out;
    for (const Reward& r : pack->rewards) {
        // The cast cuts toward zero, 250.9 to 250. Reader limits quantity to 0 through 100000000,
        // which fits an int; a set built in code has to keep that range itself.
        const int amount = static_cast<int>(r.quantity);
        if (r.rewardType == MyGame::IapRewardType::Coin) out.push_back({CurrencyType::Coin, amount});
        else if (r.rewardType == MyGame::IapRewardType::Diamond) out.push_back({CurrencyType::Diamond, amount});
        else out.push_back({CurrencyType::Coin, 0});
    }
    return out;
}
