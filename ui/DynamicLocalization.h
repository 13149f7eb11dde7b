#pragma once
// Remote overrides of localisation keys: a JSON object of alias -> key ("wvt" ->
// "watch_text"). A malformed text changes nothing.
#include <map>
#include <string>

class DynamicLocalization {
public:
    static inline std::map<std::string, std::string> keyValues;
    // Merges the object's string members into keyValues; false for a malformed text.
    static bool UpdateKeyValues(const std::string& json);
};
