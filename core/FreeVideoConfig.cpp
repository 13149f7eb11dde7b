#include "core/FreeVideoConfig.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/GameDataManager.h"
#include "core/QLNGameConstants.h"
#include "engine/Paths.h"

bool FreeVideoConfig::IsFreeVideoItem(const std::string& label) const {
    return std::any_of(items.begin(), items.end(), [&](const FreeVideoItem& i) { return i.itemLabel == label; });
}

bool FreeVideoConfig::HasUnlockExpired(const std::string& label, long long nowEpochMs) const {
    const auto it = unlockEndsAt.find(label);
    return it != unlockEndsAt.end() && nowEpochMs >= it->second;
}

void FreeVideoConfig::OnWatchedVideo(const std::string& label) {
    for (auto& i : items)
        if (i.itemLabel == label) {
            i.watched = true;
            ++i.videoCount;
            return;
        }
}

void FreeVideoConfig::UpdateFreeVideoData() {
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
    ++saveCount;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& i : items)
        list.push_back({{"itemLabel", i.itemLabel}, {"watched", i.watched}, {"videoCount", i.videoCount}});
    const auto path = engine::Paths::PersistentData() / "Data/FreeVideoData.bin";
    return QLNGameConstants::SaveData(path.string(), nlohmann::json{{"freeVideoItems", list}}.dump());
}
