#pragma once
// What the content code asks of the special-event manager above it. The manager fills
// these in when its class is first instantiated; each answers as if there were no manager
// while it is empty.
#include <functional>
#include <optional>
#include <vector>

#include "content/AssetBundleLevelInfo.h"
#include "core/GameVariables.h"

struct ContentEventLookups {
    using LevelInfo = AssetBundleLevelInfo::AssetBundleLevelInfoData;

    // The manager exists and its selected event has levels data.
    static inline std::function<bool()> hasLevelsData;
    // The bundle record of that level of the selected event; nullptr without one.
    static inline std::function<const LevelInfo*(int level)> levelInfo;
    // The theme of that level; nullopt without a manager.
    static inline std::function<std::optional<MyGame::SubCategory>(int level)> subCategory;
    // The item categories of that level; empty without a manager.
    static inline std::function<std::vector<MyGame::Category>(int level)> categories;
    // That level is played against an opponent; false without a manager.
    static inline std::function<bool(int level)> isMultiplayerGame;

    static bool HasLevelsData() { return hasLevelsData && hasLevelsData(); }
    static const LevelInfo* LevelInfoOf(int level) { return levelInfo ? levelInfo(level) : nullptr; }
    static std::optional<MyGame::SubCategory> SubCategoryOf(int level) {
        return subCategory ? subCategory(level) : std::nullopt;
    }
    static std::vector<MyGame::Category> CategoriesOf(int level) {
        return categories ? categories(level) : std::vector<MyGame::Category>{};
    }
    static bool IsMultiplayerGame(int level) { return isMultiplayerGame && isMultiplayerGame(level); }
};
