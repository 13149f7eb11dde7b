#include "ui/DynamicLocalization.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

bool DynamicLocalization::UpdateKeyValues(const std::string& json) {
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("[DynamicLocalization:] localization_text_key is not a JSON object");
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.value().is_string()) keyValues[it.key()] = it.value().get<std::string>();
    return true;
}
