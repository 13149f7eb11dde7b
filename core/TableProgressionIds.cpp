// The item-id-text forms of the progression lookups.
#include "core/Table.h"
#include "core/TableProgression.h"

// Passes false for returnNull, so an id seen for the first time gets an empty record instead of a
// null pointer.
ProgressionData* TableProgression::GetData(MyGame::Category category, const std::string& itemId) {
    return GetData(category, Table::GetIntId(itemId), false);
}

void TableProgression::AddOrUpdateVideoCount(MyGame::Category category, const std::string& itemId, int videoCount,
                                             int rvCount, int irvCount) {
    AddOrUpdateVideoCount(category, Table::GetIntId(itemId), videoCount, rvCount, irvCount);
}

// An id without an underscore becomes item 0 and is recorded under that number.
void TableProgression::ItemUnlocked(MyGame::Category category, const std::string& itemId, bool value) {
    ItemUnlocked(category, Table::GetIntId(itemId), value);
}
