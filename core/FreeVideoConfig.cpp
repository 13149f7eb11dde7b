#include "core/FreeVideoConfig.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/GameDataManager.h"
#include "core/QLNGameConstants.h"
#include "engine/Files.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {
std::filesystem::path FilePath() { return engine::Paths::PersistentData() / "Data/FreeVideoData.bin"; }
}  // namespace

bool FreeVideoConfig::IsFreeVideoItem(const std::string& label) const {
    return std::any_of(items.begin(), items.end(), [&](const FreeVideoItem& i) { return i.itemLabel == label; });
}

bool FreeVideoConfig::HasUnlockExpired(const std::string& label, long long nowEpochMs) const {
    const auto it = unlockEndsAt.find(label);
    return it != unlockEndsAt.end() && nowEpochMs >= it->second;
}

void FreeVideoConfig::OnWatchedVideo(const std::string& label) {
    LoadData();
    for (auto& i : items)
        if (i.itemLabel == label) {
            i.watched = true;
            ++i.videoCount;
            return;
        }
}

void FreeVideoConfig::UpdateFreeVideoData() {
    LoadData();
    const auto paid = GameDataManager::getPaidItems();
    if (paid.size() == items.size()) return;
    for (const auto& name : paid)
        if (!IsFreeVideoItem(name)) items.push_back({name, false, 0});
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const FreeVideoItem& i) {
                                   return std::find(paid.begin(), paid.end(), i.itemLabel) == paid.end();
                               }),
                items.end());
    SaveData();
}

int FreeVideoConfig::VideoCount(const std::string& label) const {
    for (const auto& i : items)
        if (i.itemLabel == label) return i.videoCount;
    return 0;
}

bool FreeVideoConfig::SaveData() {
    LoadData();  // never replaces the file's entries with a list that has not seen them
    ++saveCount;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& i : items)
        list.push_back({{"itemLabel", i.itemLabel}, {"watched", i.watched}, {"videoCount", i.videoCount}});
    return QLNGameConstants::SaveData(FilePath().string(), nlohmann::json{{"freeVideoItems", list}}.dump());
}

void FreeVideoConfig::LoadData() {
    if (m_loaded) return;
    m_loaded = true;
    const std::filesystem::path path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    // GetSavedData keeps a file that is no saved-string stream aside itself.
    const std::string text = QLNGameConstants::GetSavedData(path.string());
    if (text.empty()) return;
    const nlohmann::json doc = engine::ParseJsonBounded(text, false);
    const auto list = doc.is_object() ? doc.find("freeVideoItems") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        engine::KeepAsideBroken(path, "no list of free-video items");
        return;
    }
    int skipped = 0;
    for (const auto& e : *list) {
        if (!e.is_object() || !e.contains("itemLabel") || !e["itemLabel"].is_string()) {
            engine::Log::Error("[FreeVideoConfig:] skipping an entry without a label: " + e.dump());
            ++skipped;
            continue;
        }
        FreeVideoItem item;
        item.itemLabel = e["itemLabel"].get<std::string>();
        if (IsFreeVideoItem(item.itemLabel)) continue;
        if (auto w = e.find("watched"); w != e.end() && w->is_boolean()) item.watched = w->get<bool>();
        if (auto c = e.find("videoCount"); c != e.end() && c->is_number_integer()) item.videoCount = c->get<int>();
        items.push_back(std::move(item));
    }
    if (skipped > 0) {
        // The file as it was is kept; the readable entries are written back at once.
        engine::KeepAsideBroken(path, std::to_string(skipped) + " free-video entries without a label");
        SaveData();
    }
}
