/*
 * Serves the player state's questions about prices, unlocks and saved looks by passing each one on
 * to the static item, price and event stores. It keeps no data of its own, so the single
 * registered object is enough.
 */
#include "core/ContentItemTables.h"

#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/ItemTables.h"
#include "core/QLNPlayerState.h"

// The local static lives until the process ends, so the pointer held by QLNPlayerState stays
// valid. Repeated calls leave an already registered instance alone.
void ContentItemTables::Register() {
    static ContentItemTables tables;
    if (QLNPlayerState::ItemTables() != &tables) QLNPlayerState::SetItemTables(&tables);
}

std::optional<ItemPrice> ContentItemTables::GetItemCost(MyGame::Category category, const std::string& itemId) {
    const auto price = GameDataManager::GetItemCost(category, itemId);
    if (!price) return std::nullopt;
    return ItemPrice{price->currencyType, price->currencyValue};
}

// No value means the item has no table, which a caller must tell apart from false, a known but
// locked item.
std::optional<bool> ContentItemTables::IsItemUnlocked(MyGame::Category category, const std::string& itemId) {
    const Table* item = ItemTables::GetTable(category, itemId);
    if (!item) return std::nullopt;
    return item->IsUnlocked();
}

bool ContentItemTables::ApplyProgression(const std::string& categoryName, const TableProgression& progression) {
    auto* list = ItemTables::GetTableByCategory(categoryName, true);
    if (!list) return false;
    for (auto& item : *list) item.UpdateFromProgressionData(progression);
    return true;
}

void ContentItemTables::SaveItemJsons() { ItemTables::SaveItemJsons(); }
void ContentItemTables::SaveEventInfos() { EventInfoFile::SaveEventInfos(); }
void ContentItemTables::clearSpecialEventEventInfos(int eventId) {
    EventInfoFile::clearSpecialEventEventInfos(eventId);
}
