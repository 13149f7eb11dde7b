#include "economy/IAPManager.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

void IAPManager::DeserializeRemoteData(const std::string& text) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !(doc.is_object() || doc.is_array()))
        throw std::runtime_error("remote pack data is not a JSON document");
    activePackData = text;
}
