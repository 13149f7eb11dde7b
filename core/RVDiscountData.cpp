/*
 * Works out how many videos stand in for an item's price, using a per-level table with separate
 * lists for online and offline games. The table is filled from a built-in resource on first use,
 * and remote or saved JSON is then read over it, with the latest successful read winning. A level
 * without a usable entry falls back to the table's default and then to a fixed value. SaveData
 * writes the table under the same keys that ReadTable reads, so LoadData can take it back through
 * OnRemoteConfigFetched.
 */
#include "core/RVDiscountData.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/LockedItemCurrency.h"
#include "core/QLNGameConstants.h"
#include "core/Resources.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

constexpr const char* kTag = "[RVDiscountData:] ";
constexpr int kFallbackCoinValue = 1000;  // one video's coin value when nothing sensible is set
constexpr float kFallbackDiamondValue = 1.0f;

using json = nlohmann::json;

// The position in the list is the level id, so skipping an entry that isn't an object moves later
// levels down by one. A missing number becomes 0, which getDiscountVideoValue treats as "use the
// default".
std::vector<RVConverter> ReadList(const json& j, const char* key) {
    std::vector<RVConverter> out;
    if (!j.contains(key) || !j[key].is_array()) return out;
    for (const auto& e : j[key]) {
        if (!e.is_object()) continue;
        const int coin = e.contains("coinConverterValue") && e["coinConverterValue"].is_number()
                             ? e["coinConverterValue"].get<int>()
                             : 0;
        const float diamond = e.contains("diamondConverterValue") && e["diamondConverterValue"].is_number()
                                  ? e["diamondConverterValue"].get<float>()
                                  : 0.0f;
        out.emplace_back(coin, diamond);
    }
    return out;
}

template <class T>
void ReadDefault(const json& j, const char* key, T& field) {
    // The type comes from the field, so a fractional number read into an int field loses its
    // fraction.
    if (j.contains(key) && j[key].is_number()) field = j[key].get<T>();
}

// Reads the JSON form over table: the lists are replaced, defaults only where present.
void ReadTable(const json& j, RVConverterStruct& table) {
    ReadDefault(j, "default_SP_Coins_RVConverter", table.default_SP_Coins_RVConverter);
    ReadDefault(j, "default_MP_Coins_RVConverter", table.default_MP_Coins_RVConverter);
    ReadDefault(j, "default_SP_Diamond_RVConverter", table.default_SP_Diamond_RVConverter);
    ReadDefault(j, "default_MP_Diamond_RVConverter", table.default_MP_Diamond_RVConverter);
    // A key that is absent or no array empties the list, and those levels then use the defaults.
    table.SP_RVConverter = ReadList(j, "SP_RVConverter");
    table.MP_RVConverter = ReadList(j, "MP_RVConverter");
}

std::string SavedPath() { return (engine::Paths::PersistentData() / "Data" / RVDiscountData::FILE_NAME).string(); }

}  // namespace

// Rounds to two decimals and then to a whole number, with halves going up: 2.49 gives 2, while
// 2.496 becomes 2.5 and gives 3. The small tolerance absorbs floating-point error around one half.
int RVDiscountData::Floor(float value) {
    const double twoDecimals = std::nearbyint(static_cast<double>(value) * 100.0) / 100.0;
    // The fraction keeps the sign, so a negative value always rounds down.
    const double fraction = twoDecimals - std::trunc(twoDecimals);
    return static_cast<int>(fraction >= 0.5 - 1e-9 ? std::ceil(twoDecimals) : std::floor(twoDecimals));
}

int RVDiscountData::CalculateVideoCount(int currencyValue, MyGame::CurrencyType currencyType) {
    using MyGame::CurrencyType;
    float per = 0;
    switch (currencyType) {
        case CurrencyType::Coin:
            per = QLNGameConstants::OneVideoEquivalentCoin > 0
                      ? static_cast<float>(QLNGameConstants::OneVideoEquivalentCoin)
                      : static_cast<float>(kFallbackCoinValue);
            break;
        case CurrencyType::Diamond:
            per = QLNGameConstants::OneVideoEquivalentDiamond > 0
                      ? static_cast<float>(QLNGameConstants::OneVideoEquivalentDiamond)
                      : kFallbackDiamondValue;
            break;
        case CurrencyType::Video: return 1;
        default: return 0;
    }
    // The added 0.1 makes a fraction above about 0.4 round up: at 1000 coins a video, 1450 gives
    // 1.55 and so 2, while 1300 gives 1.4 and so 1. Small prices can give 0, which
    // getDiscountVideoValue raises to 1.
    return static_cast<int>(std::nearbyint(static_cast<float>(currencyValue) / per + 0.1f));
}

void RVDiscountData::EnsureBuiltIn() {
    if (m_loaded) return;
    // Set before loading, so a missing or broken resource is tried once and the struct's initial
    // values stay in use.
    m_loaded = true;
    const auto text = LoadTextResource(kResourcePath);
    if (!text) return;
    try {
        ReadTable(json::parse(*text), rvDiscountData);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + "the built-in table does not parse: " + e.what());
    }
}

const RVConverterStruct& RVDiscountData::Table() {
    EnsureBuiltIn();
    return rvDiscountData;
}

// Coins are first turned into whole videos and then divided by the level's rate relative to the
// normal one. At 1000 coins a video, a price of 5000 is 5 videos; a level value of 2000 gives 5 /
// 2 = 2.5, which Floor turns into 3. Diamonds are divided directly, so 10 at 4 a video also gives
// 3.
int RVDiscountData::getDiscountVideoValue(const LockedItemCategory& data, int levelId, bool isOnlineGame) {
    using MyGame::CurrencyType;
    const RVConverterStruct& t = Table();
    const auto& list = isOnlineGame ? t.MP_RVConverter : t.SP_RVConverter;
    const bool inRange = levelId >= 0 && levelId < static_cast<int>(list.size());
    double x = 0;
    if (data.currencyType == CurrencyType::Coin) {
        const int a = CalculateVideoCount(data.currencyValue, CurrencyType::Coin);
        int c = inRange ? list[levelId].coinConverterValue : 0;
        // Each step replaces a value that isn't positive, so the division below can't be by zero.
        if (c <= 0) c = isOnlineGame ? t.default_MP_Coins_RVConverter : t.default_SP_Coins_RVConverter;
        if (c <= 0)
            c = QLNGameConstants::OneVideoEquivalentCoin > 0 ? QLNGameConstants::OneVideoEquivalentCoin
                                                             : kFallbackCoinValue;
        const float one = QLNGameConstants::OneVideoEquivalentCoin > 0
                              ? static_cast<float>(QLNGameConstants::OneVideoEquivalentCoin)
                              : static_cast<float>(kFallbackCoinValue);
        x = a / (static_cast<float>(c) / one);
    } else if (data.currencyType == CurrencyType::Diamond) {
        float d = inRange ? list[levelId].diamondConverterValue : 0;
        // Written as a negated comparison so that NaN is replaced too.
        if (!(d > 0)) d = isOnlineGame ? t.default_MP_Diamond_RVConverter : t.default_SP_Diamond_RVConverter;
        if (!(d > 0)) d = kFallbackDiamondValue;
        x = data.currencyValue / d;
    } else {
        return 1;
    }
    const int videos = Floor(static_cast<float>(x));
    // A locked item costs at least one video, however small its price.
    return videos < 1 ? 1 : videos;
}

void RVDiscountData::OnRemoteConfigFetched(const std::string& rvData) {
    if (rvData.empty()) return;
    // Loads the built-in table first, so defaults absent from the remote text keep their built-in
    // values and a later first use can't overwrite what was fetched.
    EnsureBuiltIn();
    try {
        const json j = json::parse(rvData);
        if (!j.is_object()) throw std::runtime_error("not an object");
        // Reads into a copy and moves it over at the end, so an exception on the way leaves the
        // current table whole.
        RVConverterStruct table = rvDiscountData;
        ReadTable(j, table);
        rvDiscountData = std::move(table);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + "rvDiscountData does not parse, the table stays: " + e.what());
    }
}

std::string RVDiscountData::ToJson(const RVConverterStruct& t) {
    auto list = [](const std::vector<RVConverter>& l) {
        json a = json::array();
        for (const auto& c : l)
            a.push_back(
                {{"coinConverterValue", c.coinConverterValue}, {"diamondConverterValue", c.diamondConverterValue}});
        return a;
    };
    // ordered_json keeps the insertion order, where the plain json type would sort the keys.
    nlohmann::ordered_json j;
    j["default_SP_Coins_RVConverter"] = t.default_SP_Coins_RVConverter;
    j["default_MP_Coins_RVConverter"] = t.default_MP_Coins_RVConverter;
    j["default_SP_Diamond_RVConverter"] = t.default_SP_Diamond_RVConverter;
    j["default_MP_Diamond_RVConverter"] = t.default_MP_Diamond_RVConverter;
    j["SP_RVConverter"] = list(t.SP_RVConverter);
    j["MP_RVConverter"] = list(t.MP_RVConverter);
    return j.dump();
}

// Empty text leaves the table as it is. Called after a remote fetch, this puts the saved values
// over the fetched ones.
void RVDiscountData::LoadData() {
    const std::string text = QLNGameConstants::GetSavedData(SavedPath());
    if (!text.empty()) OnRemoteConfigFetched(text);
}

// Going through Table() loads the built-in data first, so saving before any other use doesn't
// write out an unfilled table.
void RVDiscountData::SaveData() { QLNGameConstants::SaveData(SavedPath(), ToJson(Table())); }
