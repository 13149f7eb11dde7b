#pragma once
// The wardrobe lists of the player state: one list of item records per category, seeded
// from the built-in item tables into "<name>.json" files in the data folder, loaded on
// first use, merged with new built-in tables when the app version rises (status and
// video counts kept by label), and written back after unlocks and videos.
// A file that cannot be read is kept aside as ".broken" and seeded again from its
// built-in table with the player's coin and video unlocks laid over it; a file with records
// that fail their check is kept aside too and mended from the built-in table the same way.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/GameVariables.h"
#include "core/Table.h"

class ItemTables {
public:
    // The 13 file names, "Accessories" first, "Skintone" last.
    static const std::vector<std::string>& _ItemJsonPaths();

    // Update merge when the app version rose, then seeds the missing files.
    static void CreateItemJsonFilesIfNotExists();
    // Seeds as above and (re)loads all 13 files into the lists (bad items skipped, logged).
    static void ParseItemJsons();
    // For each existing file: keeps status and video count of the items whose label
    // the new built-in table still has; everything else comes from the built-in table.
    static void OnVersionUpdateItemJsons();
    // The file's JSON object; nothing when it is missing or not a JSON object.
    static std::optional<nlohmann::ordered_json> ReadItemJson(const std::string& fileName);
    // Writes one file (keys "0".."n-1"), atomically. False (logged) on failure.
    static bool WriteItemJson(const std::vector<Table>& list, const std::string& fileName);
    // Writes the files whose lists changed since this load last wrote them (all 13 the first time).
    static void SaveItemJsons();

    static TableType GetTableType(MyGame::Category category);
    // The list of a record kind; in special-event mode with considerMode, the special
    // event's own non-empty list. nullptr for a kind without a list.
    static std::vector<Table>* GetSourceTable(TableType type, bool considerMode);
    // The list for a lower-cased category name; nullptr for "hair", "swim", "" and unknown names.
    static std::vector<Table>* GetTableByCategory(const std::string& categoryName, bool considerMode);
    // The first record with that label; nullptr when none.
    static Table* GetTable(MyGame::Category category, const std::string& label);
    // The items to show for a level whose bundles are bundleNames (shop or wardrobe list).
    static std::vector<Table> GetTablesV2(TableType type, MyGame::Category category,
                                          const std::vector<std::string>& bundleNames, bool isShop,
                                          MyGame::GameMode mode);
    // Unlocks an item bought with currency (or counts a use-once video for a free-video item).
    static void UnlockItem(const std::string& categoryName, const std::string& itemId, bool saveData,
                           bool isUnlcokedForUseOnce);
    // Counts one watched video for an item; false (logged) when no list holds the item.
    static bool UpdateVideoCountInTable(MyGame::Category category, const std::string& itemId, int totalCount,
                                        bool isOnceTimeBuyOn);
    // Lays the player's coin unlocks and video progression over every list (after the
    // player state is loaded).
    static void ApplyPlayerUnlocks();
    // Marks unlocked every record of a special event's own list that the player owns (its
    // item is in the player's closet); the event's tables come fresh from its bundle.
    static void ApplyOwnedItems(std::vector<Table>& eventList);

    // Forget the lists; the next use loads the files again (tests).
    static void Unload();

private:
    static void EnsureLoaded();
};
