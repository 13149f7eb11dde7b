#pragma once
// What the data layer asks the special-event manager and the clock, text and bundle
// services about special events. The layers that own them fill these in at start-up
// (shell/CoreHooks.cpp); an empty entry answers as when there is no special-event manager.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "core/LockedItemCurrency.h"
#include "core/Table.h"

class EventsContestDataObject;
class OutfitDatas;
class OutfitFilter;

struct SpecialEventLookups {
    // --- the special-event manager (each answers as with no manager when it has none) ---
    std::function<std::optional<int>()> currentEventProgressionID;
    std::function<std::optional<int64_t>()> nextEventStartTime;
    // Stars of the selected event's super prize; nothing without one.
    std::function<std::optional<int>()> megaRewardStars;
    // Whether there is a manager at all, then its answers (called only when there is one).
    std::function<bool()> hasManager;
    std::function<bool()> isSpecialEventAvailable;
    std::function<float(int level)> coinMultiplier;
    std::function<std::optional<LockedItemCategory>(MyGame::Category, const std::string& itemName)> itemCost;
    std::function<std::vector<std::string>(int level, const std::string& tag)> taggedItemsForLevel;
    std::function<std::vector<int>()> levelOrder;
    std::function<std::string(int level)> scoringDataForLevel;
    std::function<EventsContestDataObject*(int level)> eventContest;
    std::function<const OutfitDatas*(MyGame::Category)> outfitData;
    std::function<std::vector<Table>*(TableType)> sourceTable;
    std::function<const OutfitFilter*(int level, MyGame::Category)> outfitFilter;
    // The special-event name analytics reports; nothing when analytics cannot tell.
    std::function<std::optional<std::string>()> analyticsEventName;

    // --- services the progression records use ---
    std::function<int64_t()> serverNow;                          // epoch ms of the server clock
    std::function<std::string(const std::string& key)> text;     // localised text of a key
    // The downloaded bundle's file; nothing for a bad name.
    std::function<std::optional<std::filesystem::path>(const std::string& name)> persistentBundlePath;

    static SpecialEventLookups hooks;  // defined below the class
};

inline SpecialEventLookups SpecialEventLookups::hooks;
