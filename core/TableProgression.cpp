#include "core/TableProgression.h"

ProgressionData* TableData::GetProgressionData(int itemId, bool returnNull) {
    for (auto& d : itemDatas)
        if (d.itemId == itemId) return &d;
    if (returnNull) return nullptr;
    ProgressionData fresh;
    fresh.itemId = itemId;
    itemDatas.push_back(fresh);
    return &itemDatas.back();
}

ProgressionData* TableProgression::GetData(MyGame::Category category, int itemId, bool returnNull) {
    for (auto& t : tableDatas)
        if (t.itemType == category) return t.GetProgressionData(itemId, returnNull);
    if (returnNull) return nullptr;
    TableData fresh;
    fresh.itemType = category;
    tableDatas.push_back(fresh);
    return tableDatas.back().GetProgressionData(itemId, false);
}

void TableProgression::AddOrUpdateVideoCount(MyGame::Category category, int itemId, int videoCount, int rvCount,
                                             int irvCount) {
    ProgressionData* d = GetData(category, itemId, false);
    if (videoCount > 0) d->UpdateVideoCount(videoCount);
    if (rvCount > 0) d->UpdateVideoCountRV(rvCount);
    if (irvCount > 0) d->UpdateVideoCountIRV(irvCount);
}

void TableProgression::ItemUnlocked(MyGame::Category category, int itemId, bool value) {
    GetData(category, itemId, false)->UpdateItemLocked(value);
}
