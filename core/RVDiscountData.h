#pragma once
// The conversion of item prices into numbers of rewarded videos, per level and separately
// for single-player and multiplayer levels. The built-in table is the resource
// "RVDiscountData"; a non-empty remote text in the same form replaces it, except that a
// default the text leaves out keeps its built-in value. A converter of 0 or less counts as
// the mode's default; every price costs at least 1 video.
#include <string>
#include <vector>

#include "core/GameVariables.h"

class LockedItemCategory;

struct RVConverter {
    RVConverter() = default;
    RVConverter(int coin, float diamond) : coinConverterValue(coin), diamondConverterValue(diamond) {}
    int coinConverterValue = 0;       // coin value of one video at this level
    float diamondConverterValue = 0;  // diamonds per video at this level
};

struct RVConverterStruct {
    int default_SP_Coins_RVConverter = 0;
    int default_MP_Coins_RVConverter = 0;
    float default_SP_Diamond_RVConverter = 0;
    float default_MP_Diamond_RVConverter = 0;
    std::vector<RVConverter> SP_RVConverter;  // by level id (0-based)
    std::vector<RVConverter> MP_RVConverter;
};

class RVDiscountData {
public:
    static constexpr const char* FILE_NAME = "RVDiscountData.bin";
    static constexpr const char* kResourcePath = "RVDiscountData";

    // The discounted number of videos for the item's price at that level (at least 1).
    int getDiscountVideoValue(const LockedItemCategory& data, int levelId, bool isOnlineGame);
    // Coins: price / OneVideoEquivalentCoin + 0.1 rounded half to even (32-bit float);
    // diamonds the same with OneVideoEquivalentDiamond; videos 1; anything else 0.
    static int CalculateVideoCount(int currencyValue, MyGame::CurrencyType currencyType);
    // Rounded to two decimals (half to even), then half up to an integer.
    static int Floor(float value);
    // A non-empty remote text replaces the table (a missing default keeps the built-in one);
    // text that does not parse is logged and changes nothing.
    void OnRemoteConfigFetched(const std::string& rvData);
    // The table in the JSON form, and back ("/Data/RVDiscountData.bin" of the data folder).
    void LoadData();
    void SaveData();
    static std::string ToJson(const RVConverterStruct& table);

    // The table in use (the built-in one until replaced).
    const RVConverterStruct& Table();
    RVConverterStruct rvDiscountData;

private:
    void EnsureBuiltIn();
    bool m_loaded = false;
};
