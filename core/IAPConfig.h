#pragma once
// The store's section of the services configuration ("IAP" → "Android"): the product
// list (kept as JSON text for the store catalogue) and whether a purchase removes ads.
#include <string>

#include <nlohmann/json_fwd.hpp>

class IAPConfig {
public:
    // Throws ServicesConfigError when "Products" or "DoesPurchaseUnlockNoAds" is missing.
    explicit IAPConfig(const nlohmann::json& section);
    std::string ProductsJson;
    bool DoesPurchaseUnlockNoAds = false;
};
