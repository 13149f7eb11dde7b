#pragma once
// The player state's window on the item tables, the price list and the saved looks.
#include "core/ItemTableAccess.h"

class ContentItemTables : public ItemTableAccess {
public:
    // Hands the one instance to QLNPlayerState (done by GameDataManager's load).
    static void Register();

    std::optional<ItemPrice> GetItemCost(MyGame::Category category, const std::string& itemId) override;
    std::optional<bool> IsItemUnlocked(MyGame::Category category, const std::string& itemId) override;
    bool ApplyProgression(const std::string& categoryName, const TableProgression& progression) override;
    void SaveItemJsons() override;
    void SaveEventInfos() override;
    void clearSpecialEventEventInfos(int eventId) override;
};
