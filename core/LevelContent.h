#pragma once
// What the level context (core/GameManager.h) asks the content layer about the level being
// started, and the one call that connects the analytics questions reading that context.
// The shell implements it (shell/DataLayerServices.cpp); the start-up installs it
// (shell/InstallServices.cpp) and Installed<LevelContent>::Get() asks it.
#include <memory>

#include "core/GameVariables.h"

class AssetBundleLevelInfo;

class LevelContent {
public:
    virtual ~LevelContent() = default;

    // Loads the level bundle table from the shipped lists (never null).
    virtual std::shared_ptr<AssetBundleLevelInfo> MakeLevelBundleInfo() = 0;
    // Starts the bundle service if needed; true when every bundle of that level is in the data folder.
    virtual bool LevelBundlesPresent(int level, MyGame::GameMode mode) = 0;
    // Precaches the current level's pieces and hands over to its first screen.
    virtual void StartPrecaching() = 0;
};
