#pragma once
// What the player state needs of the item tables and price lists, which live with the
// content model. The content model registers its implementation with
// QLNPlayerState::SetItemTables; until then the calls below do nothing (logged).
#include <optional>
#include <string>

#include "core/GameVariables.h"

struct TableProgression;

struct ItemPrice {
    CurrencyType currencyType = CurrencyType::None;
    int currencyValue = 0;
};

class ItemTableAccess {
public:
    virtual ~ItemTableAccess() = default;
    // Price record of an item (GameDataManager.GetItemCost); nullopt when it has none.
    virtual std::optional<ItemPrice> GetItemCost(MyGame::Category category, const std::string& itemId) = 0;
    // Whether the item's record is unlocked; nullopt when no record has that id.
    virtual std::optional<bool> IsItemUnlocked(MyGame::Category category, const std::string& itemId) = 0;
    // Lays the progression over every item of the category named categoryName
    // (GetTableByCategory with considerMode, then Table.UpdateFromProgressionData each).
    // False when no list has that name.
    virtual bool ApplyProgression(const std::string& categoryName, const TableProgression& progression) = 0;
    // Writes all item-table files (QLNPlayerState.SaveItemJsons).
    virtual void SaveItemJsons() = 0;
    // Writes the event-info file (QLNPlayerState.SaveEventInfos).
    virtual void SaveEventInfos() = 0;
    // Removes the saved looks of a special event (QLNPlayerState.clearSpecialEventEventInfos).
    virtual void clearSpecialEventEventInfos(int eventId) = 0;
};
