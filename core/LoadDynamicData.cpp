/*
 * Copies four texts from GameDataManager into the preferences, one key each; every call overwrites
 * all four keys and ignores its argument, so a null pointer does no harm.
 */
#include "core/LoadDynamicData.h"

#include "core/GameDataManager.h"
#include "engine/Prefs.h"

void LoadDynamicData::updateMethod(LoadDynamicData*) {
    engine::Prefs::SetString("json_coin_multiplier", GameDataManager::SinglePlayerCoinMultiplierData());
    engine::Prefs::SetString("json_multiplayer_coin_multiplier", GameDataManager::MultiPlayerCoinMultiplierData());
    engine::Prefs::SetString("json_outfit_category", GameDataManager::SinglePlayerOutfitCategoryData());
    engine::Prefs::SetString("json_multiplayer_outfit_category", GameDataManager::MultiPlayerOutfitCategoryData());
}
