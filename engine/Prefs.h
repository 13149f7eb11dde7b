#pragma once
// The preference store: typed int / float / string entries by key, kept in memory
// and written to one JSON file in the data folder on Save() (atomically).
// Reading an entry as another type than it was stored with gives the default,
// as the engine's store did.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    // Loads the store from file (missing: empty; unreadable: kept aside, empty).
    static void Load(const std::filesystem::path& file);
    // Replaces the entries by those of a store file's text; false (store empty, reason in
    // *error) when the text is not a store. The file to save to stays as it was.
    static bool LoadFromText(std::string_view text, std::string* error = nullptr);
    // Loads "prefs.json" in the persistent data folder.
    static void LoadDefault();
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    // A value that is not finite is refused (error logged; the entry stays as it was).
    static void SetFloat(const std::string& key, float value);
    // Bytes that are not UTF-8 are saved as U+FFFD.
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store if it changed since the last save; false if the write failed.
    static bool Save();
    static const std::filesystem::path& FilePath();
};

}  // namespace engine
