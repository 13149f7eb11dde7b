/*
 * Answers questions about the running game and passes changes on to the objects that own the data:
 * GameDatas, QLNGameConstants, QLNPlayerState and DataObjectHolder. Little is kept here; only the
 * game mode and the special event have values of their own, used while no GameDatas instance
 * exists. Raising a version mark and saving do nothing until a DataObjectHolder instance exists.
 */
#include "core/ContentContext.h"

#include "core/DataObjectHolder.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"

MyGame::GameMode ContentContext::CurrentGameMode() {
    // Once the instance exists its value wins, and the gameMode kept here is no longer consulted.
    return GameDatas::instance ? GameDatas::instance->gameMode : gameMode;
}

int ContentContext::CurrentSpecialEventID() {
    return GameDatas::instance ? GameDatas::instance->SpecialEventID : SpecialEventID;
}

float ContentContext::APPLICATION_VERSION() { return QLNGameConstants::APPLICATION_VERSION(); }

void ContentContext::RaiseVersion(VersionMark mark, float v) {
    // The start-up loads the content before the records; the stored marks are read then.
    if (!DataObjectHolder::instance) return;
    // A mark only moves up: with 1.2 stored, 1.1 or 1.2 changes nothing and 1.3 is written. The
    // pointer types of the two parameters pick the reading and the writing overload of the same
    // name.
    auto raise = [v](float (*get)(), void (*set)(const float&)) {
        if (v > get()) set(v);
    };
    using C = QLNGameConstants;
    switch (mark) {
        case VersionMark::CoinMultiplier: raise(&C::CoinMultiplierDataVersion, &C::CoinMultiplierDataVersion); break;
        case VersionMark::MultiplayerCoinMultiplier:
            raise(&C::MultiplayerCoinMultiplierDataVersion, &C::MultiplayerCoinMultiplierDataVersion);
            break;
        case VersionMark::OutfitCategory: raise(&C::OutfitCategoryDataVersion, &C::OutfitCategoryDataVersion); break;
        case VersionMark::MultiplayerOutfitCategory:
            raise(&C::MultiplayerOutfitCategoryDataVersion, &C::MultiplayerOutfitCategoryDataVersion);
            break;
        case VersionMark::SinglePlayerLevelOrder:
            raise(&C::SinglePlayerLevelOrderDataVersion, &C::SinglePlayerLevelOrderDataVersion);
            break;
        case VersionMark::LockItemCoin: raise(&C::LockItemCoinDataVersion, &C::LockItemCoinDataVersion); break;
    }
}

float ContentContext::INSTALLED_VERSION() { return QLNGameConstants::INSTALLED_VERSION(); }
int ContentContext::OwnTagOn() { return QLNGameConstants::OwnTagOn(); }
void ContentContext::AddToTotalClosetValue(int value) {
    // Called without an argument the function reads the total, with one it writes it; a negative
    // value lowers the total.
    QLNGameConstants::TotalClosetValue(QLNGameConstants::TotalClosetValue() + value);
}
void ContentContext::AddOutfitUnlock() {
    QLNGameConstants::OutfitUnlockCount(QLNGameConstants::OutfitUnlockCount() + 1);
}
const std::vector<std::string>& ContentContext::ItemsUnlockedByCoin() {
    return QLNPlayerState::GetAllItemUnlockedByCoin();
}
// Hands out a reference, so changes the caller makes act on the player state's own table.
TableProgression& ContentContext::tableProgression() { return QLNPlayerState::tableProgression(); }
// Never through a stand-in holder: its initial values would overwrite the player's files.
void ContentContext::SaveGameData() {
    if (DataObjectHolder::instance) DataObjectHolder::instance->SaveGameData();
}
void ContentContext::SavePlayerState() {
    if (DataObjectHolder::instance) DataObjectHolder::instance->SavePlayerState();
}
