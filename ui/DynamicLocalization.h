#pragma once
// Remote choice of the key of one label family: the watch-a-video caption. Remote
// configuration passes the value of "localization_text_key", a JSON object whose
// "wvt" member names the key.
#include <string>

#include <nlohmann/json.hpp>

class DynamicLocalization {
public:
    static constexpr const char* kDefaultWatchVideoKey = "watch_text";
    static inline std::string Watch_Video_Key = kDefaultWatchVideoKey;
    static inline nlohmann::json dynamicLocalizationData;

    // Keeps the parsed text and takes Watch_Video_Key from "wvt". A text that is not
    // JSON, or has no text at "wvt", resets the key to "watch_text" (logged) and
    // returns false.
    static bool UpdateKeyValues(const std::string& text);
};
