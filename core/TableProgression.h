#pragma once
// Per-item video progress kept in the player state: for each category with progress, the
// items' watched-video counts and whether the item is the player's for good (unlocked by
// videos, or bought with currency). Saved with the player state record; entries are only
// ever added. Searches take the first match in list order.
#include <string>
#include <vector>

#include "core/GameVariables.h"

struct ProgressionData {
    int itemId = 0;
    int totalVideo = 0;
    int totalVideo_RV = 0;
    int totalVideo_IRV = 0;
    bool isUnlocked = false;

    void UpdateVideoCount(int count) { totalVideo = count; }
    void UpdateVideoCountRV(int count) { totalVideo_RV = count; }
    void UpdateVideoCountIRV(int count) { totalVideo_IRV = count; }
    void UpdateItemLocked(bool value) { isUnlocked = value; }
    bool operator==(const ProgressionData&) const = default;
};

struct TableData {
    MyGame::Category itemType = MyGame::Category::Dress;
    std::vector<ProgressionData> itemDatas;

    // The item's data; when missing, nullptr if returnNull, else a new entry appended.
    ProgressionData* GetProgressionData(int itemId, bool returnNull);
    bool operator==(const TableData&) const = default;
};

struct TableProgression {
    std::vector<TableData> tableDatas;

    // The data of one item; when the category or item is missing: nullptr if returnNull,
    // else created and appended. The pointer stays valid until the next creating call.
    ProgressionData* GetData(MyGame::Category category, int itemId, bool returnNull);
    // Each count greater than 0 replaces the stored one; 0 or less leaves it.
    void AddOrUpdateVideoCount(MyGame::Category category, int itemId, int videoCount, int rvCount, int irvCount);
    // Sets the item's unlocked flag, creating its data when missing.
    void ItemUnlocked(MyGame::Category category, int itemId, bool value);
    // The same by item id text ("dress_4": Table::GetIntId of it); GetData creates.
    ProgressionData* GetData(MyGame::Category category, const std::string& itemId);
    void AddOrUpdateVideoCount(MyGame::Category category, const std::string& itemId, int videoCount, int rvCount,
                               int irvCount);
    void ItemUnlocked(MyGame::Category category, const std::string& itemId, bool value);
    bool operator==(const TableProgression&) const = default;
};
