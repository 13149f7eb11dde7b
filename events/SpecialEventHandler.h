#pragma once
// The special-event manager as the content model sees it: the selected special event's
// own tables. A small stand-in until the special events are built; every answer is
// "nothing" unless a caller (or a test) fills the fields.
#include <cstdint>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/AssetBundleLevelInfo.h"
#include "core/EventData.h"
#include "core/GameVariables.h"
#include "core/LockedItemCurrency.h"
#include "core/OutfitDatas.h"
#include "core/Table.h"
#include "engine/Math.h"
#include "engine/ui/UiEvent.h"

namespace engine { class Sprite; }
struct SpecialEventProgression;

class SpecialEventHandler {
public:
    static inline SpecialEventHandler* instance = nullptr;

    float getCoinMultiplier(int /*level*/) const { return coinMultiplier; }
    // The special event's own price of the item; nothing for Skintone or without level data.
    std::optional<LockedItemCategory> GetItemCost(MyGame::Category category, const std::string& itemName) const;
    bool isSpecialEventAvailable() const { return specialEventAvailable; }
    std::vector<std::string> GetTaggedItemsForLevel(int level, MyGame::GameMode mode, const std::string& tag) const;
    std::vector<int> getLevelOrder() const { return levelOrder; }
    std::string GetScoringDataForLevel(int /*level*/) const { return {}; }
    EventsContestDataObject* getEventContest(MyGame::GameMode /*mode*/, int /*specialEventId*/) { return &eventContest; }
    const OutfitDatas* getOutfitData(MyGame::Category category) const;
    const OutfitFilter* getOutfitFilterForCateogory(int specialEventId, MyGame::Category category) const;
    // The special event's item list of that kind; nullptr when it has no levels data.
    std::vector<Table>* GetSourceTable(TableType type);
    // The item categories and the theme of a special-event level; nothing known: empty / Casualindo.
    std::vector<MyGame::Category> getCategory(int level) const;
    MyGame::SubCategory getSubCategory(int level) const;
    // True when the selected special event's level data marks the level as multiplayer.
    bool isMultiplayerGame(int level) const;
    // The bundle record of a special-event level; nullptr without level data or record.
    const AssetBundleLevelInfo::AssetBundleLevelInfoData* getAssetBundleLevelInfo(int level) const {
        if (!hasLevelData) return nullptr;
        for (const auto& record : levelBundleInfo)
            if (record.level == level) return &record;
        return nullptr;
    }
    // Epoch ms (UTC) at which the next event starts; nothing when no event set says so.
    std::optional<int64_t> getNextEventStartTime() const { return nextEventStartTime; }
    // Whether the selected special event has level data.
    bool LevelsData() const { return hasLevelData; }
    // The event id of the current special-event progression; nothing when there is none.
    std::optional<int> currentEventProgressionID() const { return currentEventID; }

    float coinMultiplier = 1.0f;
    bool specialEventAvailable = false;
    bool hasLevelData = false;
    std::vector<int> levelOrder;
    LockedItemCurrecyData itemCosts;
    std::map<std::string, std::vector<std::string>> taggedItems;  // tag -> entry per level
    EventsContestDataObject eventContest;
    std::map<MyGame::Category, OutfitDatas> outfitData;
    std::map<MyGame::Category, OutfitFilter> outfitFilters;
    std::map<TableType, std::vector<Table>> sourceTables;
    std::optional<int> currentEventID;
    std::optional<int64_t> nextEventStartTime;
    std::vector<std::vector<MyGame::Category>> levelCategories;  // per level
    std::vector<MyGame::SubCategory> levelThemes;                // per level
    std::vector<bool> multiplayerLevels;                         // per level
    std::vector<AssetBundleLevelInfo::AssetBundleLevelInfoData> levelBundleInfo;

    // --- What the hub's special-event tile asks ---
    // Raised when the special-event assets have initialised / the banners have downloaded.
    static inline engine::UiEvent<> specialEventAssetInitilizeComplete;
    static inline engine::UiEvent<> onDownloadedSpecialEventBanners;
    bool isLoadedConfigration = false;
    // The configured event id of the set's first event; nothing without a set.
    std::optional<int> getFirstSpeciEventFromSet() const { return firstEventId; }
    // The player's progression of the set's first event; nullptr when there is none.
    SpecialEventProgression* getFirstEventProgression() const;
    // Levels (style diary and style events together) that unlock special events.
    int getSpecialEventUnlockLevel() const { return specialEventUnlockLevel; }
    // Pictures and placement of event index; null pictures when not (yet) available.
    std::shared_ptr<engine::Sprite> getSpecialEventBanner(int /*index*/) const { return banner; }
    std::shared_ptr<engine::Sprite> getNextSpecialEventBanner(int /*index*/) const { return nextBanner; }
    std::shared_ptr<engine::Sprite> getSpecialEventModel(int /*index*/) const { return model; }
    engine::Vec2 getSpecialEventModelPos(int /*index*/) const { return modelPos; }
    engine::Vec2 getSpecialEventModelScale(int /*index*/) const { return modelScale; }

    std::optional<int> firstEventId;
    int specialEventUnlockLevel = 5;
    std::shared_ptr<engine::Sprite> banner, nextBanner, model;
    engine::Vec2 modelPos{0, 0}, modelScale{1, 1};
};
