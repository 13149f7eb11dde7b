/*
 * Gives access to the player-state record of the current DataObjectHolder and decides when it goes
 * to disk. Setters change the record in memory; Save and SavePlayerRecord write it, and both go on
 * to further files only after the player-state write succeeds. SaveTogether scopes share one
 * counter and one flag with the two save methods, so that requests made inside a scope collapse
 * into a single Save when the outermost scope ends.
 */
#include "core/QLNPlayerState.h"

#include <algorithm>

#include "core/DataObjectHolder.h"
#include "core/ItemTableAccess.h"
#include "core/Wallet.h"
#include "engine/Log.h"
#include "engine/Messenger.h"

int QLNPlayerState::SelectedEventID = 0;
int QLNPlayerState::SessionCount = 0;
int QLNPlayerState::InstallDays = 0;
int QLNPlayerState::GameplayCount = 0;

namespace {
// Not owned: SetItemTables stores the pointer and nothing here deletes it. It is null until
// registered, so each use checks it first.
ItemTableAccess* g_itemTables = nullptr;

// Looks the holder up on each call, so accessors keep no reference to a record between calls.
PlayerStateScriptObj& Record() { return DataObjectHolder::Current().PlayerStateScriptObj; }
int AtLeastZero(int value) { return value < 0 ? 0 : value; }
}  // namespace

DataObjectHolder& QLNPlayerState::Behaviour() { return DataObjectHolder::Current(); }

int QLNPlayerState::CoinBalance() { return Record().CoinBalance; }
void QLNPlayerState::CoinBalance(int value) {
    // With a value of -50 the record holds 0 and the broadcast carries "0", because the message is
    // built from the stored field and not from the argument. The broadcast goes out even if the
    // balance did not change.
    Record().CoinBalance = AtLeastZero(value);
    engine::Messenger::Broadcast(Wallet::kCoinBalanceChanged, std::to_string(Record().CoinBalance));
}
int QLNPlayerState::DiamondBalance() { return Record().DiamondBalance; }
void QLNPlayerState::DiamondBalance(int value) {
    Record().DiamondBalance = AtLeastZero(value);
    engine::Messenger::Broadcast(Wallet::kDiamondBalanceChanged, std::to_string(Record().DiamondBalance));
}

// Plain and clamped pass-through accessors: (name, record field, stored value expression).
#define QLN_PASS_THROUGH(type, name, field, store)         \
    type QLNPlayerState::name() { return Record().field; } \
    void QLNPlayerState::name(type value) { Record().field = store; }
// The last argument is pasted into the setter as an expression over its parameter, so it must use
// the name value: AtLeastZero(value) clamps, plain value stores the argument unchanged.
QLN_PASS_THROUGH(int, EarnedCoin, EarnedCoin, AtLeastZero(value))
QLN_PASS_THROUGH(int, EarnedDiamond, EarnedDiamond, AtLeastZero(value))
QLN_PASS_THROUGH(int, BoughtCoin, BoughtCoin, AtLeastZero(value))
QLN_PASS_THROUGH(int, BoughtDiamond, BoughtDiamond, AtLeastZero(value))
QLN_PASS_THROUGH(int, CoinsEarnedOverall, CoinsEarnedOverall, value)
QLN_PASS_THROUGH(int, DiamondEarnedOverall, DiamondEarnedOverall, value)
QLN_PASS_THROUGH(int, GracePlay, GracePlays, value)
QLN_PASS_THROUGH(bool, IsSoundOn, IsSoundOn, value)
QLN_PASS_THROUGH(bool, AssetsDownloaded, AssetsDownloaded, value)
QLN_PASS_THROUGH(bool, IsFirstRun, IsFirstRun, value)
QLN_PASS_THROUGH(bool, IsFirstStyleDiary, IsFirstStyleDiary, value)
QLN_PASS_THROUGH(bool, IsFirstStyleEvent, IsFirstStyleEvent, value)
QLN_PASS_THROUGH(bool, IsFirstDatabase, IsFirstDatabase, value)
QLN_PASS_THROUGH(bool, IsDiamondUpdateShown, IsDiamondUpdateShown, value)
QLN_PASS_THROUGH(int, RemoveAds, RemoveAds, value)
QLN_PASS_THROUGH(int, WatchedVideCount_NoAds, WatchedVideCount_NoAds, value)
QLN_PASS_THROUGH(int, AdFreeAlertShown, AdFreeAlertShown, value)
QLN_PASS_THROUGH(MyGame::Languages, CurrentLanguage, CurrentLanguage, value)
#undef QLN_PASS_THROUGH

int QLNPlayerState::GetCurrencyBalance(CurrencyType type) {
    switch (type) {
        case CurrencyType::Coin: return CoinBalance();
        case CurrencyType::Diamond: return DiamondBalance();
        default: return 0;
    }
}

// Hands out the record's own object: edits through the reference land in the record at once, but
// reach the disk only with a save.
TableProgression& QLNPlayerState::tableProgression() { return Record().tableProgression; }

bool QLNPlayerState::IsLevelStarted(int level) {
    const auto& levels = Record().levelsStarted;
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

void QLNPlayerState::SetLevelStarted(int level) {
    if (!IsLevelStarted(level)) Record().levelsStarted.push_back(level);
}

bool QLNPlayerState::IsItemUnlockedByCoin(const std::string& itemID) {
    const auto& items = Record().itemsUnlocked;
    return std::find(items.begin(), items.end(), itemID) != items.end();
}

void QLNPlayerState::SetItemUnlockedByCoin(const std::string& itemID) {
    // An item is unlocked once: a second entry would count its price twice in the closet value.
    if (!IsItemUnlockedByCoin(itemID)) Record().itemsUnlocked.push_back(itemID);
}

// This refers to the live list, so unlocking a new item while walking it can invalidate the
// iterators.
const std::vector<std::string>& QLNPlayerState::GetAllItemUnlockedByCoin() { return Record().itemsUnlocked; }

// Walks the unlocked ids and adds up current table prices, not amounts noted at purchase. With
// unlocked items priced 500 coins, 300 coins and 20 diamonds, asking for coins gives 800.
int QLNPlayerState::GetTotalValueSpent(CurrencyType type) {
    ItemTableAccess* tables = g_itemTables;
    // Here 0 means that no tables are registered, not that nothing was spent.
    if (!tables) return 0;
    int total = 0;
    for (const std::string& id : Record().itemsUnlocked) {
        const MyGame::Category category = MyGame::GameVariables::GetCategoryFromItemName(id);
        const std::optional<ItemPrice> price = tables->GetItemCost(category, id);
        const std::optional<bool> unlocked = tables->IsItemUnlocked(category, id);
        // An empty optional means the item has no record, which is logged; a record that says
        // false is passed over silently further down, as is a missing price.
        if (!unlocked) {
            engine::Log::Warning(std::string(kTag) + "GetTotalValueSpent: no item record for " + id + "; skipped");
            continue;
        }
        if (price && *unlocked && price->currencyType == type) total += price->currencyValue;
    }
    return total;
}

void QLNPlayerState::Save() {
    if (SavesHeld()) {
        SaveWhenReleased();
        return;
    }
    engine::Log::Info(std::string("<color=red> ") + kTag + " Saving State </color>");
    // The paying file first; nothing that follows from it is written before it is.
    if (!Behaviour().SavePlayerState()) return;
    if (g_itemTables) {
        g_itemTables->SaveEventInfos();
        g_itemTables->SaveItemJsons();
    }
}

void QLNPlayerState::SavePlayerRecord() {
    if (SavesHeld()) {
        // The scope keeps one flag for both kinds of save, so a request made here while saves are
        // held ends in a full Save(), item tables included.
        SaveWhenReleased();
        return;
    }
    engine::Log::Info(std::string("<color=red> ") + kTag + " Saving State (the item tables as they are) </color>");
    if (!Behaviour().SavePlayerState()) return;
    if (g_itemTables) g_itemTables->SaveEventInfos();
}

namespace {
// A count rather than a flag, so scopes can nest: with two open, ending the inner one takes it
// from 2 to 1 and writes nothing; ending the outer one reaches 0 and may save.
int g_savesHeld = 0;
bool g_saveWhenReleased = false;
}  // namespace

QLNPlayerState::SaveTogether::SaveTogether() { ++g_savesHeld; }

QLNPlayerState::SaveTogether::~SaveTogether() {
    // The decrement comes first in the condition, so it happens whether or not a save was asked
    // for.
    if (--g_savesHeld > 0 || !g_saveWhenReleased) return;
    // The flag is cleared before saving so that this request is not served again by a later scope.
    // The count is already 0 here, which lets Save() write instead of deferring itself once more.
    g_saveWhenReleased = false;
    Save();
}

bool QLNPlayerState::SavesHeld() { return g_savesHeld > 0; }
// Writes nothing itself; the request waits for the next time the count drops to 0.
void QLNPlayerState::SaveWhenReleased() { g_saveWhenReleased = true; }

std::string QLNPlayerState::GetiOSFileName(const std::string& path) { return DataObjectHolder::GetiOSFileName(path); }

// Passing null detaches the tables: later saves then write the player-state file alone.
void QLNPlayerState::SetItemTables(ItemTableAccess* tables) { g_itemTables = tables; }
ItemTableAccess* QLNPlayerState::ItemTables() { return g_itemTables; }
