#include "core/IAPConfig.h"

#include <nlohmann/json.hpp>

#include "core/ServicesConfigReader.h"

IAPConfig::IAPConfig(const nlohmann::json& s) {
    ProductsJson = ServicesConfigReader::Require(s, "IAP.Android", "Products").dump();
    const auto& unlock = ServicesConfigReader::Require(s, "IAP.Android", "DoesPurchaseUnlockNoAds");
    DoesPurchaseUnlockNoAds = unlock.is_boolean() ? unlock.get<bool>() : (unlock.is_number() && unlock.get<double>() != 0);
}
