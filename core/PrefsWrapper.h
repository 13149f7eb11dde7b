#pragma once
// Typed reads and writes over the preference store, every value kept as a text entry:
// ints as decimal digits, floats as C-locale decimals, bools as 1/0, int lists as
// "3,14,15". The trailing encrypt flag is accepted and has no effect (plain text).
#include <string>
#include <vector>

class PrefsWrapper {
public:
    static void SetInt(const std::string& key, int value, bool encrypt = false);
    // Stored text as a decimal integer; the default when absent; 0 when it does not parse.
    static int GetInt(const std::string& key, int defaultValue = 0, bool encrypt = false);
    static void SetFloat(const std::string& key, float value, bool encrypt = false);
    // As GetInt, with a decimal number.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f, bool encrypt = false);
    static void SetBool(const std::string& key, bool value, bool encrypt = false);
    // GetInt with the default as 1 or 0; true only for 1.
    static bool GetBool(const std::string& key, bool defaultValue = false, bool encrypt = false);
    static void SetString(const std::string& key, const std::string& value, bool encrypt = false);
    // The stored text, or the default when absent.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "", bool encrypt = false);
    static void SetIntList(const std::string& key, const std::vector<int>& values, bool encrypt = false);
    // Absent or empty text: defaultValue. Otherwise the parts that parse as decimal
    // integers, in order (a part that does not parse is skipped).
    static std::vector<int> GetIntList(const std::string& key, const std::vector<int>& defaultValue,
                                       bool encrypt = false);
    // The common writer and reader of text entries.
    static void SetRegistryEntry(const std::string& key, const std::string& value, bool encrypt = false);
    static std::string GetRegistryEntry(const std::string& key, const std::string& defaultValue, bool encrypt = false);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to disk at once.
    static void Save();
};
