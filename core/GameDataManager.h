#pragma once
// The game's built-in content tables: coin multipliers, hot/perfect/relevant item lists,
// level orders, event headers, scoring texts, the price list, both event catalogues and
// the 13 outfit layouts. Loaded together from assets/ on the first use of any member.
// Levels are 0-based indexes; lookups past a table's end return the table's "none"
// value with an error line, never read out of bounds.
#include <optional>
#include <string>
#include <vector>

#include "core/EventData.h"
#include "core/GameVariables.h"
#include "core/LockedItemCurrency.h"
#include "core/OutfitDatas.h"

class GameDataManager {
public:
    static constexpr const char* DEBUG_TAG = "[GameDataManager:] ";

    // Logs "Initing GDM"; the first use of the class loads every table.
    static void Init();
    // Forget every table; the next use loads them again (tests, content tools).
    static void Unload();
    static void SaveGameData();
    static void SavePlayerData();

    // The level's multiplier; past the end the last one; 1.0 (logged) for an empty table.
    static float GetCoinMultiplierForLevel(int level, MyGame::GameMode mode);
    // The item's price, or nothing (the item is not locked).
    static std::optional<LockedItemCategory> GetItemCost(MyGame::Category category, const std::string& itemName);
    // Names of every coin or diamond priced item, in list order.
    static std::vector<std::string> getPaidItems();
    static bool isExlusiveItem(MyGame::Category category, const std::string& itemId);

    static std::vector<std::string> GetHotItemsForLevel(int level, MyGame::GameMode mode);
    static std::vector<std::string> GetPefectItemsForLevel(int level, MyGame::GameMode mode);
    static std::vector<std::string> getRelevantItemsForLevel(int level, MyGame::GameMode mode);
    // The level's entry of the tag's list split at ","; empty past the end.
    static std::vector<std::string> GetTaggedItemsForLevel(int level, MyGame::GameMode mode, const std::string& tag);

    static std::vector<int> GetLevelOrderList(MyGame::GameMode mode);
    // The event id at a play position (multiplayer entries are 1-based); -1 with an
    // error line when the index is outside the list.
    static int GetLevelOrder(MyGame::GameMode mode, int index);
    // 0 past the end.
    static int GetSingleplayerEventHeaderDataForLevel(int level);
    static int GetMultiplayerEventHeaderDataForLevel(int level);
    // 0.9 past the end or before any replacement.
    static float GetMultiplayerBotScoreControllerDataForLevel(int level);
    static std::string GetMultiplayerBotScoreControllerDataAsString();
    // Entry scoreValue - 1 of the level's row; empty text when out of range.
    static std::string GetScoringDataForLevel(int level, int scoreValue, MyGame::GameMode mode);

    static EventsContestDataObject& EventsContest(MyGame::GameMode mode);

    // The category's layout (special-event layout first in that mode); empty for Beach/None.
    static const OutfitDatas& GetOutfitData(MyGame::Category category);
    static const OutfitInfo* GetOutfitInfo(MyGame::Category category, const std::string& label);
    static std::string GetOutfitLayerName(MyGame::Category category, const std::string& label);

    // Replace operations: a text that does not parse is logged and leaves the table.
    static void OverwriteCoinMultiplierData(const std::string& text, bool singlePlayer);
    static void OverwriteItemCostDataV2(const std::string& text);
    static void OverwriteOutfitCategory(const std::string& text, bool singlePlayer);
    static void OverwriteLevelOrder(const std::string& text, bool singlePlayer);
    static void OverwriteMultiplayerEventHeaderData(const std::string& text);
    static void OverwriteScoringData(const std::string& text, bool singlePlayer);
    static void OverwriteMultiplayerBotScoreControllerData(const std::string& text);

    // The text last applied to these tables (the remote intake stores remote text here).
    static std::string& SinglePlayerCoinMultiplierData();
    static std::string& MultiPlayerCoinMultiplierData();
    static std::string& SinglePlayerOutfitCategoryData();
    static std::string& MultiPlayerOutfitCategoryData();

    // The price list held now.
    static const LockedItemCurrecyData& LockedItemData();
    // Rewrites each "<i>_" of text with key map entry i and "_", as scoring rows are stored
    // (in one pass: an entry's own text is never rewritten).
    static std::string GetReplacedStringForScoringData(const std::string& text, const std::vector<std::string>& keyMap);
    // Reads a JSON object's "version": 1 when absent, 0 when not a string holding a float.
    static float GetJsonVersion(const std::string& jsonText);
};
