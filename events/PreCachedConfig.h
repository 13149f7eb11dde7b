#pragma once
// Ready-made texts the level rows show in Hindi in place of the localisation table: event
// names and descriptions of both modes and the theme tags. One packaged table.
#include <optional>
#include <string>
#include <vector>

struct CachedData {
    CachedData(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
    std::string key;
    std::string value;
};

class PreCachedConfig {
public:
    static constexpr const char* AssetPath = "Config/PreCachedConfig";

    // The packaged table; an unreadable or malformed file gives an empty table (logged).
    static PreCachedConfig LoadPackaged();
    // Reads the table's JSON text ({"preCachedDatas": [{"key":..,"value":..}], ...});
    // nothing when it does not parse. Entries that are not two texts are skipped.
    static std::optional<PreCachedConfig> Parse(const std::string& text);

    // The value of the first entry with exactly that key in the single-player or the
    // multiplayer table; "" when none matches.
    std::string GetEventText(const std::string& key, bool isSingleplayer) const;
    // The same over the theme-tag table.
    std::string GetThemeText(const std::string& key) const;

    std::vector<CachedData> preCachedDatas;
    std::vector<CachedData> preCachedData_SP;
    std::vector<CachedData> preCachedData_MP;
};
