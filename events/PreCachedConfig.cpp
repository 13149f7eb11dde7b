/*
 * Loads a packaged JSON table of ready-made texts and answers key lookups from it. LoadPackaged
 * fetches the text and hands it to Parse, which fills three lists through ReadList; the two
 * getters then search the list that fits through Find.
 */
#include "events/PreCachedConfig.h"

#include <nlohmann/json.hpp>

#include "core/Resources.h"
#include "engine/Log.h"

namespace {

constexpr const char* kTag = "[PreCachedConfig:] ";

// Scans in file order, so of two entries with the same key the earlier one wins.
std::string Find(const std::vector<CachedData>& list, const std::string& key) {
    for (const CachedData& d : list)
        if (d.key == key) return d.value;
    return {};
}

void ReadList(const nlohmann::json& doc, const char* name, std::vector<CachedData>& out) {
    auto it = doc.find(name);
    // A missing list, or one that is not an array, stays empty and does not fail the other lists.
    if (it == doc.end() || !it->is_array()) return;
    for (const auto& entry : *it) {
        if (!entry.is_object()) continue;
        auto k = entry.find("key");
        auto v = entry.find("value");
        if (k == entry.end() || v == entry.end() || !k->is_string() || !v->is_string()) continue;
        out.emplace_back(k->get<std::string>(), v->get<std::string>());
    }
}

}  // namespace

std::optional<PreCachedConfig> PreCachedConfig::Parse(const std::string& text) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // turns into nullopt.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    PreCachedConfig config;
    ReadList(doc, "preCachedDatas", config.preCachedDatas);
    ReadList(doc, "preCachedData_SP", config.preCachedData_SP);
    ReadList(doc, "preCachedData_MP", config.preCachedData_MP);
    return config;
}

PreCachedConfig PreCachedConfig::LoadPackaged() {
    const auto text = LoadTextResource(AssetPath);
    if (!text) return {};
    if (auto config = Parse(*text)) return *config;
    engine::Log::Error(std::string(kTag) + "QLN_ERROR: " + AssetPath + " is not a text table; no ready-made texts");
    return {};
}

std::string PreCachedConfig::GetEventText(const std::string& key, bool isSingleplayer) const {
    return Find(isSingleplayer ? preCachedData_SP : preCachedData_MP, key);
}

std::string PreCachedConfig::GetThemeText(const std::string& key) const { return Find(preCachedDatas, key); }
