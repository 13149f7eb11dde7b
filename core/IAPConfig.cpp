/*
 * Turns the store section's JSON into a product catalogue and a no-ads flag. The config
 * constructor fetches both required keys, then builds one product from each array element in
 * order. Missing text fields become empty, while a bad Reward throws and so abandons the whole
 * config.
 */
#include "core/IAPConfig.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/ServicesConfigReader.h"

namespace {
std::string Field(const nlohmann::json& o, const char* key) {
    // A value of another type counts as missing: a numeric SKU of 5 yields an empty string.
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

IAPProduct::IAPProduct(const nlohmann::json& e) {
    if (!e.is_object()) throw ServicesConfigError("IAP.Android.Products: a product is not an object");
    SKU = Field(e, "SKU");
    DisplayName = Field(e, "DisplayName");
    ImageName = Field(e, "ImageName");
    PrefsKey = Field(e, "PrefsKey");
    BasePrice = Field(e, "BasePrice");
    StorePrice = BasePrice;
    SKUType = Field(e, "SKUType");
    if (auto it = e.find("Reward"); it != e.end()) {
        // Compared as 64 bits before narrowing, so 3000000000 is refused instead of wrapping; 5.0
        // is refused too, being a float.
        if (!it->is_number_integer() || it->get<long long>() < INT32_MIN || it->get<long long>() > INT32_MAX)
            throw ServicesConfigError("IAP.Android.Products.Reward of " + SKU + " is not an integer");
        Reward = it->get<int>();
    }
    if (auto it = e.find("DecimalPrice"); it != e.end()) {
        if (it->is_number()) DecimalPrice = it->get<double>();
        else if (it->is_string()) {
            const std::string text = it->get<std::string>();
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            // The whole text must parse: "4.99" gives 4.99, but "4.99 USD" stops at the space and
            // gives 0.
            DecimalPrice = (!text.empty() && end && *end == '\0') ? v : 0;
        }
    }
}

std::string IAPProduct::DisplayString() const {
    return "[IAPProduct[: SKU: " + SKU + ", DisplayName: " + DisplayName + ", StorePrice: " + StorePrice +
           ", SKUType: " + SKUType + ", Reward: " + std::to_string(Reward) + ", PrefsKey " + PrefsKey + ", BasePrice " +
           BasePrice + "]";
}

IAPConfig::IAPConfig(const nlohmann::json& s) {
    const auto& products = ServicesConfigReader::Require(s, "IAP.Android", "Products");
    const auto& unlock = ServicesConfigReader::Require(s, "IAP.Android", "DoesPurchaseUnlockNoAds");
    // A number counts as true unless it is zero; a string, even "true", counts as false.
    DoesPurchaseUnlockNoAds =
        unlock.is_boolean() ? unlock.get<bool>() : (unlock.is_number() && unlock.get<double>() != 0);
    if (!products.is_array()) throw ServicesConfigError("IAP.Android.Products is not a list");
    for (const auto& p : products) IAPProducts.emplace_back(p);
}
