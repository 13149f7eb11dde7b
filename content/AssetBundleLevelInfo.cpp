/*
 * Turns two JSON texts into record lists and answers lookups by level number. The constructor
 * fills the two static lists through LoadList and InitLevelInfoData, so before an instance has
 * been constructed the lookups find nothing in them. Every lookup outside special events is a
 * linear search in FindIn that returns a pointer into one of these lists, whereas GetBundleList
 * hands out a copy of the names.
 */
#include "content/AssetBundleLevelInfo.h"
#include "engine/JsonLimits.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "content/SpecialEventLevels.h"
#include "core/Installed.h"
#include "core/Resources.h"
#include "engine/Log.h"

namespace {
constexpr const char* kTag = "[AssetBundleLevelInfo:] ";
using Json = nlohmann::json;

// A string gives its bare text and any other value its JSON text, so a level written as 12 or as
// "12" reads the same.
std::string TextOf(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// The whole text must be a number that fits an int: "12" passes, while "12a", "1.5", " 12" and an
// empty text fail. On "12a" out is already 12 when false is returned, so the caller must drop the
// record.
bool ParseLevel(const Json& v, int& out) {
    const std::string text = TextOf(v);
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::vector<AssetBundleLevelInfo::AssetBundleLevelInfoData> LoadList(const char* path) {
    auto text = LoadTextResource(path);
    if (!text) return {};
    return AssetBundleLevelInfo::InitLevelInfoData(*text);
}

const AssetBundleLevelInfo::AssetBundleLevelInfoData* FindIn(
    const std::vector<AssetBundleLevelInfo::AssetBundleLevelInfoData>& list, int level) {
    // With two records for one level the earlier one wins. The pointer refers to an element of the
    // list and dangles once the list is replaced or grows.
    for (const auto& record : list)
        if (record.level == level) return &record;
    return nullptr;
}
}  // namespace

AssetBundleLevelInfo::AssetBundleLevelInfo() {
    // Assigning the lists invalidates the pointers handed out earlier by GetLevelInfoData.
    offlineAssetBundleLevelInfoDataList = LoadList(OfflineAssetBundleLevelInfoJSON);
    onlineAssetBundleLevelInfoDataList = LoadList(OnlineAssetBundleLevelInfoJSON);
}

std::vector<AssetBundleLevelInfo::AssetBundleLevelInfoData> AssetBundleLevelInfo::InitLevelInfoData(
    std::string_view dataText) {
    std::vector<AssetBundleLevelInfoData> result;
    Json root = engine::ParseJsonBounded<Json>(dataText, false);
    if (!root.is_array()) {
        engine::Log::Error(std::string(kTag) + "QLN_ERROR: level bundle list is not a JSON array");
        return result;
    }
    for (size_t i = 0; i < root.size(); ++i) {
        const Json& e = root[i];
        AssetBundleLevelInfoData record;
        // The order matters: contains comes before the subscript because reading a missing key of
        // a const JSON object is undefined behaviour.
        const bool complete = e.is_object() && e.contains("level") && e.contains("levelName") &&
                              e.contains("eventType") && e.contains("modelID") && e.contains("assetBundleList") &&
                              e["assetBundleList"].is_array();
        if (!complete || !ParseLevel(e["level"], record.level)) {
            engine::Log::Error(std::string(kTag) + "QLN_ERROR: level bundle record " + std::to_string(i) +
                               " is incomplete; skipped");
            continue;
        }
        record.levelName = TextOf(e["levelName"]);
        record.eventType = TextOf(e["eventType"]);
        record.modelID = TextOf(e["modelID"]);
        // Names are taken over unchecked; whoever builds a path or an address from them has to
        // validate them.
        for (const Json& name : e["assetBundleList"]) record.assetBundleList.push_back(TextOf(name));
        result.push_back(std::move(record));
    }
    return result;
}

const AssetBundleLevelInfo::AssetBundleLevelInfoData* AssetBundleLevelInfo::GetLevelInfoData(
    int level, MyGame::GameMode gameMode) {
    switch (gameMode) {
        case MyGame::GameMode::SpecialEvents: return Installed<SpecialEventLevels>::Get().LevelInfoOf(level);
        case MyGame::GameMode::Multiplayer: return FindIn(onlineAssetBundleLevelInfoDataList, level);
        default: return FindIn(offlineAssetBundleLevelInfoDataList, level);
    }
}

const AssetBundleLevelInfo::AssetBundleLevelInfoData* AssetBundleLevelInfo::GetLevelInfoData(int level,
                                                                                             bool singlePlayer) {
    return FindIn(singlePlayer ? offlineAssetBundleLevelInfoDataList : onlineAssetBundleLevelInfoDataList, level);
}

std::vector<std::string> AssetBundleLevelInfo::GetBundleList(int level, MyGame::GameMode gameMode) {
    // Without this exit NONE would fall into the default case of GetLevelInfoData and give the
    // single-player bundles.
    if (gameMode == MyGame::GameMode::NONE) return {};
    const auto* record = GetLevelInfoData(level, gameMode);
    return record ? record->assetBundleList : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleLevelInfo::GetBundleList(int level, bool singlePlayer) {
    const auto* record = GetLevelInfoData(level, singlePlayer);
    return record ? record->assetBundleList : std::vector<std::string>{};
}
