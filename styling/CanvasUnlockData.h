#pragma once
// The item categories that later single-player levels unlock: one record per category
// with the first level number at which it is available. Packaged as "CanvasUnlockData".
#include <string>
#include <vector>

#include "core/GameVariables.h"

struct UnlockData {
    MyGame::Category category = MyGame::Category::None;
    int level = 0;
    std::string localisationKey;
};

class CanvasUnlockData {
public:
    static constexpr const char* AssetPath = "CanvasUnlockData";

    // The packaged table; empty (logged) when it is missing or unreadable; bad records skipped.
    static CanvasUnlockData Load();
    // The shared table, loaded on first use.
    static CanvasUnlockData& Shared();

    bool isDataPresent(MyGame::Category category) const;
    // The first record's level; 0 without a record.
    int getUnlockLevelId(MyGame::Category cat) const;
    // Categories still locked at that 1-based level number, joined with "," (Skintone as "MakeUp").
    std::string getLockedCategoryList(int levelNumber) const;
    // The current level's (contestId + 1) locked list.
    std::string getLockedCategoryList() const;
    // The first record's key; "Makeup" without a record.
    std::string getUnlockLocalisationkey(MyGame::Category cat) const;

    std::vector<UnlockData> canvasUnlockList;
};
