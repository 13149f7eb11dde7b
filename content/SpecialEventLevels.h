#pragma once
// What the content code asks the special-event manager above it about the levels of the
// selected event. The manager's layer implements it (events/SpecialEventAnswers.cpp); the
// start-up installs it (shell/InstallServices.cpp). Every answer is the "no manager" one
// while there is no manager.
#include <optional>
#include <vector>

#include "content/AssetBundleLevelInfo.h"
#include "core/GameVariables.h"

class SpecialEventLevels {
public:
    using LevelInfo = AssetBundleLevelInfo::AssetBundleLevelInfoData;
    virtual ~SpecialEventLevels() = default;

    // The manager exists and its selected event has levels data.
    virtual bool HasLevelsData() = 0;
    // The bundle record of that level of the selected event; nullptr without one.
    virtual const LevelInfo* LevelInfoOf(int level) = 0;
    // The theme of that level; nothing without a manager.
    virtual std::optional<MyGame::SubCategory> SubCategoryOf(int level) = 0;
    // The item categories of that level; empty without a manager.
    virtual std::vector<MyGame::Category> CategoriesOf(int level) = 0;
    // That level is played against an opponent; false without a manager.
    virtual bool IsMultiplayerGame(int level) = 0;
};
