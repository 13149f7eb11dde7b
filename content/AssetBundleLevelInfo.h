#pragma once
// Which asset bundles each level needs: the single-player and multiplayer level bundle
// lists shipped as JSON, looked up by the 1-based content level number. Special-event
// levels are answered by the special-event manager.
#include <string>
#include <string_view>
#include <vector>

#include "core/GameVariables.h"

class AssetBundleLevelInfo {
public:
    static constexpr const char* OfflineAssetBundleLevelInfoJSON =
        "AssetBundleLevelInfo/OfflineAssetBundleLevelInfoJSON";
    static constexpr const char* OnlineAssetBundleLevelInfoJSON = "AssetBundleLevelInfo/OnlineAssetBundleLevelInfoJSON";

    // One level's record.
    struct AssetBundleLevelInfoData {
        int level = 0;
        std::string levelName;
        std::string eventType;
        std::string modelID;
        std::vector<std::string> assetBundleList;
    };

    // Loads both shipped lists and replaces the process-wide ones (a missing or malformed
    // list is logged and reads as empty).
    AssetBundleLevelInfo();

    // One record per array element, in order; text that is not a JSON array gives an empty
    // list, an element missing a key or with a level that is not a whole number is logged
    // and left out.
    static std::vector<AssetBundleLevelInfoData> InitLevelInfoData(std::string_view dataText);

    // The first record of that level; nullptr when there is none. SpecialEvents asks the
    // special-event manager; NONE searches the single-player list.
    static const AssetBundleLevelInfoData* GetLevelInfoData(int level, MyGame::GameMode gameMode);
    static const AssetBundleLevelInfoData* GetLevelInfoData(int level, bool singlePlayer);
    // The record's bundle names; empty for NONE and for a level without a record.
    static std::vector<std::string> GetBundleList(int level, MyGame::GameMode gameMode);
    static std::vector<std::string> GetBundleList(int level, bool singlePlayer);

    static inline std::vector<AssetBundleLevelInfoData> offlineAssetBundleLevelInfoDataList;
    static inline std::vector<AssetBundleLevelInfoData> onlineAssetBundleLevelInfoDataList;
};
