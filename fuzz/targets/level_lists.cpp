// The level bundle lists (shipped or as a later version may leave them) and the bundle CRC
// list (shipped, or from the content server): every record a reader keeps is looked up
// again without a fault.
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleLevelInfo.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    fuzzing::UseScratchFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzzing::Text(data, size);
    auto records = AssetBundleLevelInfo::InitLevelInfoData(text);
    if (records.size() > size) fuzzing::Broken("more level records than bytes");
    AssetBundleLevelInfo::offlineAssetBundleLevelInfoDataList = records;
    AssetBundleLevelInfo::onlineAssetBundleLevelInfoDataList = std::move(records);
    for (const auto& r : AssetBundleLevelInfo::offlineAssetBundleLevelInfoDataList) {
        (void)AssetBundleLevelInfo::GetBundleList(r.level, true);
        (void)AssetBundleLevelInfo::GetBundleList(r.level, false);
    }
    for (int level : {-1, 0, 1, 2, 1 << 30}) (void)AssetBundleLevelInfo::GetLevelInfoData(level, true);

    static AssetBundleAPIBehaviour* crcList = new AssetBundleAPIBehaviour();  // no scene: the list reader only
    if (crcList->LoadJsonsFromText(text)) {
        (void)crcList->GetBundleCRC("festive_bms_a_dress_pack1");
        (void)crcList->GetBundleVersion("");
    }
    return 0;
}
