// The level bundle lists (shipped or as a later version may leave them): every record the
// reader keeps is looked up again by level and mode without a fault.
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
    return 0;
}
