/*
 * Finds or creates the video progress of one item in two linear searches, first the category's
 * entry and then the item inside it. Both updating methods go through GetData with returnNull
 * false, so they always have a record to write.
 */
#include "core/TableProgression.h"

ProgressionData* TableData::GetProgressionData(int itemId, bool returnNull) {
    for (ProgressionData& data : itemDatas)
        if (data.itemId == itemId) return &data;
    if (returnNull) return nullptr;
    ProgressionData fresh;
    fresh.itemId = itemId;
    // Appending can move the vector's elements, so pointers handed out earlier for this category
    // may dangle.
    itemDatas.push_back(fresh);
    return &itemDatas.back();
}

ProgressionData* TableProgression::GetData(MyGame::Category category, int itemId, bool returnNull) {
    TableData* entry = nullptr;
    for (TableData& data : tableDatas)
        if (data.itemType == category) {
            entry = &data;
            break;
        }
    if (!entry) {
        // A lookup with returnNull true leaves the lists untouched.
        if (returnNull) return nullptr;
        TableData fresh;
        fresh.itemType = category;
        tableDatas.push_back(std::move(fresh));
        entry = &tableDatas.back();
    }
    return entry->GetProgressionData(itemId, returnNull);
}

void TableProgression::AddOrUpdateVideoCount(MyGame::Category category, int itemId, int videoCount, int rvCount,
                                             int irvCount) {
    ProgressionData* data = GetData(category, itemId, false);
    if (videoCount > 0) data->UpdateVideoCount(videoCount);
    if (rvCount > 0) data->UpdateVideoCountRV(rvCount);
    if (irvCount > 0) data->UpdateVideoCountIRV(irvCount);
}

void TableProgression::ItemUnlocked(MyGame::Category category, int itemId, bool value) {
    GetData(category, itemId, false)->UpdateItemLocked(value);
}
