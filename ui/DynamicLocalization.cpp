/*
 * Parses the remote text and takes one label key from it; a failure to parse or to find the key
 * ends in the default key and false.
 */
#include "ui/DynamicLocalization.h"

#include <stdexcept>

#include "engine/Log.h"

bool DynamicLocalization::UpdateKeyValues(const std::string& text) {
    try {
        dynamicLocalizationData = nlohmann::json::parse(text);
        // Comes after the assignment, so valid JSON without "wvt" still replaces
        // dynamicLocalizationData.
        Watch_Video_Key = dynamicLocalizationData.at("wvt").get<std::string>();
        return true;
    } catch (const std::exception& e) {
        Watch_Video_Key = kDefaultWatchVideoKey;
        engine::Log::Error("DynamicLocalization UpdateKeyValues TEXT: " + text + " Exception=> Message: " + e.what() +
                           " StackTrace: ");
        return false;
    }
}
