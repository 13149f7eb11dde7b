#pragma once
// What the data layer asks the special-event manager (events/). The manager's layer
// implements it (events/SpecialEventAnswers.cpp); the start-up installs it
// (shell/InstallServices.cpp) and Installed<SpecialEventQueries>::Get() asks it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "core/LockedItemCurrency.h"
#include "core/Table.h"

class EventsContestDataObject;
class OutfitDatas;
class OutfitFilter;

class SpecialEventQueries {
public:
    virtual ~SpecialEventQueries() = default;

    // --- answered with or without a manager ---
    // Whether there is a manager at all; the questions below this group ask it only then.
    virtual bool HasManager() = 0;
    // The selected event's progression id; nothing without a manager or a selected event.
    virtual std::optional<int> CurrentEventProgressionID() = 0;
    // Epoch ms of the next event's start; nothing without a manager or a next event.
    virtual std::optional<int64_t> NextEventStartTime() = 0;
    // Stars of the selected event's super prize; nothing without a manager or a super prize.
    virtual std::optional<int> MegaRewardStars() = 0;
    // The special-event name analytics reports; nothing when analytics cannot tell.
    virtual std::optional<std::string> AnalyticsEventName() = 0;

    // --- asked only while HasManager() ---
    // The selected event's content is downloaded and playable.
    virtual bool IsSpecialEventAvailable() = 0;
    // The coin multiplier of that special-event level (1 when it has none).
    virtual float CoinMultiplier(int level) = 0;
    // The event's own price of an item; nothing when the event does not price it.
    virtual std::optional<LockedItemCategory> ItemCost(MyGame::Category category, const std::string& itemName) = 0;
    // The event's items of that level carrying the tag.
    virtual std::vector<std::string> TaggedItemsForLevel(int level, const std::string& tag) = 0;
    // The event's level numbers in play order.
    virtual std::vector<int> LevelOrder() = 0;
    // The event's scoring text of that level ("" without one).
    virtual std::string ScoringDataForLevel(int level) = 0;
    // The event's contest record of that level (never null while there is a manager).
    virtual EventsContestDataObject* EventContest(int level) = 0;
    // The event's own outfit data of a category; nullptr: use the built-in one.
    virtual const OutfitDatas* OutfitData(MyGame::Category category) = 0;
    // The event's own item list of a record kind; nullptr or empty: use the built-in one.
    virtual std::vector<Table>* SourceTable(TableType type) = 0;
    // The event's outfit filter of that level and category; nullptr: none.
    virtual const OutfitFilter* OutfitFilterOf(int level, MyGame::Category category) = 0;
};
