/*
 * Stores typed values as text entries in the preference store and parses them on the way back. The
 * typed setters and getters all pass through SetRegistryEntry and GetRegistryEntry, bools by way
 * of the int pair. Writes go to the store without a Save, so a caller that needs them on disk at
 * once calls Save afterwards.
 */
#include "core/PrefsWrapper.h"

#include "core/CLocaleNumbers.h"
#include "engine/Prefs.h"

void PrefsWrapper::SetRegistryEntry(const std::string& key, const std::string& value, bool) {
    engine::Prefs::SetString(key, value);
}

std::string PrefsWrapper::GetRegistryEntry(const std::string& key, const std::string& defaultValue, bool) {
    // Presence of the key decides whether the default is used, whatever the stored text is.
    if (!engine::Prefs::HasKey(key)) return defaultValue;
    return engine::Prefs::GetString(key, defaultValue);
}

void PrefsWrapper::SetInt(const std::string& key, int value, bool encrypt) {
    SetRegistryEntry(key, std::to_string(value), encrypt);
}

int PrefsWrapper::GetInt(const std::string& key, int defaultValue, bool encrypt) {
    // The default travels as text through the same parser, so an absent key with default 5 becomes
    // "5" and then 5. The 0 is for stored text that does not parse, not for a missing key.
    return c_locale::ParseInt(GetRegistryEntry(key, std::to_string(defaultValue), encrypt)).value_or(0);
}

void PrefsWrapper::SetFloat(const std::string& key, float value, bool encrypt) {
    SetRegistryEntry(key, c_locale::FormatFloat(value), encrypt);
}

float PrefsWrapper::GetFloat(const std::string& key, float defaultValue, bool encrypt) {
    return c_locale::ParseFloat(GetRegistryEntry(key, c_locale::FormatFloat(defaultValue), encrypt)).value_or(0.0f);
}

void PrefsWrapper::SetBool(const std::string& key, bool value, bool encrypt) { SetInt(key, value ? 1 : 0, encrypt); }

bool PrefsWrapper::GetBool(const std::string& key, bool defaultValue, bool encrypt) {
    // Any stored number other than 1 reads as false, even when the default is true.
    return GetInt(key, defaultValue ? 1 : 0, encrypt) == 1;
}

void PrefsWrapper::SetString(const std::string& key, const std::string& value, bool encrypt) {
    SetRegistryEntry(key, value, encrypt);
}

std::string PrefsWrapper::GetString(const std::string& key, const std::string& defaultValue, bool encrypt) {
    return GetRegistryEntry(key, defaultValue, encrypt);
}

void PrefsWrapper::SetIntList(const std::string& key, const std::vector<int>& values, bool encrypt) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        // The comma goes before each value but the first, so there is no trailing one. An empty
        // list becomes empty text, which GetIntList answers with its default.
        if (i) text += ',';
        text += std::to_string(values[i]);
    }
    SetRegistryEntry(key, text, encrypt);
}

std::vector<int> PrefsWrapper::GetIntList(const std::string& key, const std::vector<int>& defaultValue, bool encrypt) {
    const std::string text = GetRegistryEntry(key, "", encrypt);
    if (text.empty()) return defaultValue;
    std::vector<int> list;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (const std::optional<int> value = c_locale::ParseInt(part)) list.push_back(*value);
        // Tested after the part is handled, so the text behind the last comma is read too:
        // "3,x,15" gives 3 and 15, with later values moving up in place of the skipped part.
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return list;
}

bool PrefsWrapper::HasKey(const std::string& key) { return engine::Prefs::HasKey(key); }
void PrefsWrapper::DeleteKey(const std::string& key) { engine::Prefs::DeleteKey(key); }
void PrefsWrapper::DeleteAll() { engine::Prefs::DeleteAll(); }
void PrefsWrapper::Save() { engine::Prefs::Save(); }
