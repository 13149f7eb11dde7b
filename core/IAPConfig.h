#pragma once
// The store's section of the services configuration ("IAP" → "Android"): the catalogue of
// products the game sells and whether a purchase removes ads.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// One catalogue entry. Every key is optional (a missing one leaves the field empty), but a
// present "Reward" must be an integer number.
class IAPProduct {
public:
    IAPProduct() = default;
    // Throws ServicesConfigError when "Reward" is present and not an integer.
    explicit IAPProduct(const nlohmann::json& entry);
    std::string SKU, DisplayName, ImageName, PrefsKey, BasePrice;
    std::string StorePrice;  // BasePrice until the store's localised price arrives
    int Reward = 0;
    std::string SKUType;      // "Consumable" or "NonConsumable"
    double DecimalPrice = 0;  // the numeric price; 0 when the text does not parse
    // "[IAPProduct[: SKU: ..., DisplayName: ..., ...]"
    std::string DisplayString() const;
};

class IAPConfig {
public:
    // Throws ServicesConfigError when "Products" or "DoesPurchaseUnlockNoAds" is missing,
    // "Products" is not a list, or a product's "Reward" is not an integer.
    explicit IAPConfig(const nlohmann::json& section);
    bool DoesPurchaseUnlockNoAds = false;
    std::vector<IAPProduct> IAPProducts;
};
