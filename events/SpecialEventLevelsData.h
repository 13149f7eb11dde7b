#pragma once
// A special event's levels data: the levels its levels bundle brings and the texts that
// configure them (level order, per-level modes, filters and coin multipliers) and, for an
// event with its own content, its item tables, outfit layers, hot and perfect lists, level
// bundle lists and hair purchase table.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/AssetBundleLevelInfo.h"
#include "core/EventData.h"
#include "core/LockedItemCurrency.h"
#include "core/OutfitDatas.h"
#include "core/Table.h"
#include "events/SpecialEventConfig.h"

// A text of the bundle with the name it is picked by.
struct NamedText {
    std::string name;
    std::string text;
};

class SpecialEventLevelsData {
public:
    // ---- from the bundle ----
    std::optional<std::string> coinMultiplier;  // {"coin_multiplier_per_level": [..]}
    std::optional<std::string> levlsInfo;       // {"1": level object, ...}
    std::vector<SpecialEventLevel> levels;
    std::string specialEventLevelOrderFile;  // {"event_no": [..]}
    EventsContestDataObject m_specialEventsContest;
    std::vector<NamedText> outfitDataLayerFiles;
    std::string hotAndPerfect;  // {"Hot": [..], "Perfect": [..]}
    std::vector<NamedText> tablesFiles;
    std::string specialEventAssetBundleLevelInfoDataFile;
    std::string hairPurchaseData;

    // ---- parsed by loadData ----
    std::vector<int> specialeventLevelOrder;
    std::map<MyGame::Category, OutfitDatas> outfitLayers;  // present: the bundle had that layer text
    std::vector<std::string> _specialEventsHotItems, _specialEventsPerfectItems;
    std::map<TableType, std::vector<Table>> tables;
    std::vector<AssetBundleLevelInfo::AssetBundleLevelInfoData> specialEventAssetBundleLevelInfoDataList;
    // A per-event price list; no text of the bundle fills it.
    std::optional<LockedItemCurrecyData> m_lockedItemCurrecyData;
    std::vector<std::string> _indexes, _type, _videoCount, _currencyType, _currencyAmount;

    // Parses the texts; own content also reads the tables, layers, lists and hair data.
    // False (with the reason in *error) when a text breaks its format; loading stops there.
    bool loadData(bool ownContent, std::string* error = nullptr);

    // ---- level queries: an index outside the level list answers the defaults ----
    int gettMaxLevels() const { return static_cast<int>(levels.size()); }
    const SpecialEventLevel* Level(int levelIndex) const;
    Level_Type getLevelType(int levelIndex) const;
    bool isLevelSinglePlayer(int levelIndex) const { return getLevelType(levelIndex) == Level_Type::Single_player; }
    bool isMultiplayerGame(int levelIndex) const { return getLevelType(levelIndex) == Level_Type::Multiplayer; }
    float getCoinMultiplier(int levelIndex) const;
    const OutfitFilter* getOutfitFilterForCateogory(int levelIndex, MyGame::Category category) const;
    // The replayed level's zero-based number; -1 outside the list.
    int getActualLevel(int levelIndex) const;
    const std::vector<int>& getLevelOrder() const { return specialeventLevelOrder; }
    // The header picture of the level whose id is the index; nothing past the list.
    std::optional<std::string> getEventHeader(int levelIndex) const;
    const AssetBundleLevelInfo::AssetBundleLevelInfoData* getAssetBundleInfo(int levelNumber) const;
    // The own table of that type; nullptr when the bundle gave none.
    std::vector<Table>* GetSourceTable(TableType type);
    // The layers of a category; nullptr without its text; an empty set for a category
    // outside Dress..Skintone.
    const OutfitDatas* getOutfitData(MyGame::Category category) const;
    int GethairIdIndex(int itemId) const;
    std::vector<std::string> GetHairPurchaseData(int itemId, const std::string& fieldName) const;
    bool isItemExclusive(MyGame::Category, const std::string&) const { return false; }

private:
    OutfitDatas m_emptyLayers;
};
