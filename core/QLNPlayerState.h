#pragma once
// Static facade over the player-state record held by DataObjectHolder: the wallet (clamped
// at 0, the currency header told of balance changes), first-run flags, sound, language and
// the level-started and unlocked-by-coin lists. Setters never write a file; Save does.
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "core/LastPlayedData.h"
#include "core/TableProgression.h"

class DataObjectHolder;
class ItemTableAccess;

class QLNPlayerState {
public:
    static constexpr const char* kTag = "[QLNPlayerState:] ";

    // The holder whose record every member reads and writes.
    static DataObjectHolder& Behaviour();

    // Balances: a negative value is stored as 0, then the header is told the stored value (the
    // wallet's events). Only the wallet calls the setters.
    static int CoinBalance();
    static void CoinBalance(int value);
    static int DiamondBalance();
    static void DiamondBalance(int value);
    // Earned and bought totals: a negative value is stored as 0; no notification.
    static int EarnedCoin();
    static void EarnedCoin(int value);
    static int EarnedDiamond();
    static void EarnedDiamond(int value);
    static int BoughtCoin();
    static void BoughtCoin(int value);
    static int BoughtDiamond();
    static void BoughtDiamond(int value);
    // Lifetime totals: stored as given.
    static int CoinsEarnedOverall();
    static void CoinsEarnedOverall(int value);
    static int DiamondEarnedOverall();
    static void DiamondEarnedOverall(int value);
    // Coin or diamond balance; 0 for any other type.
    static int GetCurrencyBalance(CurrencyType type);

    static int GracePlay();
    static void GracePlay(int value);
    static bool IsSoundOn();
    static void IsSoundOn(bool value);
    static bool AssetsDownloaded();
    static void AssetsDownloaded(bool value);
    static bool IsFirstRun();
    static void IsFirstRun(bool value);
    static bool IsFirstStyleDiary();
    static void IsFirstStyleDiary(bool value);
    static bool IsFirstStyleEvent();
    static void IsFirstStyleEvent(bool value);
    static bool IsFirstDatabase();
    static void IsFirstDatabase(bool value);
    static bool IsDiamondUpdateShown();
    static void IsDiamondUpdateShown(bool value);
    static int RemoveAds();
    static void RemoveAds(int value);
    static int WatchedVideCount_NoAds();
    static void WatchedVideCount_NoAds(int value);
    static int AdFreeAlertShown();
    static void AdFreeAlertShown(int value);
    static MyGame::Languages CurrentLanguage();
    static void CurrentLanguage(MyGame::Languages value);
    static TableProgression& tableProgression();

    static bool IsLevelStarted(int level);
    // Appends the level unless already present.
    static void SetLevelStarted(int level);
    static bool IsItemUnlockedByCoin(const std::string& itemID);
    // Appends the id unless already present (an item is unlocked once).
    static void SetItemUnlockedByCoin(const std::string& itemID);
    static const std::vector<std::string>& GetAllItemUnlockedByCoin();
    // Sum of the prices in the given currency of the items unlocked with currency whose
    // record exists and is unlocked; ids without a price or item record are skipped.
    static int GetTotalValueSpent(CurrencyType type);

    // Saves the player-state file, then the event-info file and the item-table files (those
    // two only once the player state is written, and only the ones that changed).
    //
    // The player state is the file that pays and owns: the balances, and the progression that
    // marks every item the player has for good (bought with videos or currency). The item
    // tables and the saved looks follow from it: at load the tables are brought in line with
    // it (DataObjectHolder::UpdateLockedItems), so whichever write a crash stops at, the next
    // start shows a bought item owned and paid, or neither. (A journal would cost one more
    // flushed write per purchase and a replay step at start; the player state already names
    // what was bought.) While the player state cannot be written (no free space), the other
    // files wait with it. Inside a SaveTogether scope it only asks for the save at its end.
    static void Save();
    // Save() for a change that touches no item: the player-state file, then the event-info
    // file; the item tables are left as the last save or the load wrote them (the start-up's
    // session count and kept version, which follow the load's own table save).
    static void SavePlayerRecord();

    // One change that spans several files (a purchase, an unlock, a payout): while one lives,
    // Save() and the wallet's saves wait; when the last one ends, Save() runs once if any of
    // them asked. So the change reaches the player-state file in one write.
    class SaveTogether {
    public:
        SaveTogether();
        ~SaveTogether();
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;
    };
    // True inside a SaveTogether scope.
    static bool SavesHeld();
    // Inside a SaveTogether scope: asks for the one Save() at its end.
    static void SaveWhenReleased();
    // "iCloud_V1_" followed by the file name without folder and extension.
    static std::string GetiOSFileName(const std::string& path);

    // The item tables and price lists (registered by the content model; may be null).
    static void SetItemTables(ItemTableAccess* tables);
    static ItemTableAccess* ItemTables();

    // In-memory only, never saved.
    static int SelectedEventID;
    static int SessionCount;
    static int InstallDays;
    static int GameplayCount;
};
