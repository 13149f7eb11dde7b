/*
 * Turns a JSON table of unlock levels into records and answers queries by walking them in file
 * order. Shared() loads the table once, so a failed load stays empty for the whole run. With
 * duplicate records the first one wins, except in the locked list, which names each.
 */
#include "styling/CanvasUnlockData.h"

#include <nlohmann/json.hpp>

#include "core/GameDatas.h"
#include "core/Resources.h"
#include "engine/Log.h"

using MyGame::Category;

CanvasUnlockData CanvasUnlockData::Load() {
    CanvasUnlockData data;
    const auto text = LoadTextResource(AssetPath);
    if (!text) {
        engine::Log::Error(std::string("[CanvasUnlockData:] no table ") + AssetPath);
        return data;
    }
    try {
        const auto doc = nlohmann::json::parse(*text);
        for (const auto& r : doc.at("canvasUnlockList")) {
            const std::string name = r.value("category", std::string());
            const Category c = MyGame::GameVariables::GetCategoryByName(name);
            // The name is turned into a category and back; one that does not come back unchanged
            // is refused, not filed under another category.
            if (MyGame::GameVariables::EnumName(c) != name || !r.contains("level") ||
                !r.at("level").is_number_integer()) {
                engine::Log::Error("[CanvasUnlockData:] record skipped: " + r.dump());
                continue;
            }
            data.canvasUnlockList.push_back({c, r.at("level").get<int>(), r.value("localisationKey", std::string())});
        }
    } catch (const std::exception& e) {
        // Records stored before the exception stay: a numeric "category" in the third record still
        // leaves the first two usable.
        engine::Log::Error(std::string("[CanvasUnlockData:] unreadable table: ") + e.what());
    }
    return data;
}

CanvasUnlockData& CanvasUnlockData::Shared() {
    static CanvasUnlockData shared = Load();
    return shared;
}

bool CanvasUnlockData::isDataPresent(Category category) const {
    for (const auto& r : canvasUnlockList)
        if (r.category == category) return true;
    return false;
}

int CanvasUnlockData::getUnlockLevelId(Category cat) const {
    for (const auto& r : canvasUnlockList)
        if (r.category == cat) return r.level;
    return 0;
}

std::string CanvasUnlockData::getLockedCategoryList(int levelNumber) const {
    std::string out;
    for (const auto& r : canvasUnlockList) {
        // A category with level 5 is listed for level 4 but not for level 5.
        if (r.level <= levelNumber) continue;
        if (!out.empty()) out += ",";
        out += r.category == Category::Skintone ? "MakeUp" : MyGame::GameVariables::EnumName(r.category);
    }
    return out;
}

std::string CanvasUnlockData::getLockedCategoryList() const {
    // contestId 4 asks for level 5.
    return getLockedCategoryList(GameDatas::instance ? GameDatas::instance->contestId + 1 : 1);
}

std::string CanvasUnlockData::getUnlockLocalisationkey(Category cat) const {
    for (const auto& r : canvasUnlockList)
        if (r.category == cat) return r.localisationKey;
    return "Makeup";
}
