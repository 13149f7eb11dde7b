// The built-in game tables GameDataManager reads (coin multipliers, outfit categories,
// level orders, event headers, scoring, bot scores, the price list), each of which a
// remote value can overwrite: the first byte picks the table, the rest is its text;
// then the lookups the levels make.
#include "core/GameDataManager.h"
#include "fuzz/FuzzSupport.h"

using MyGame::GameMode;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    fuzzing::UseScratchFolders();
    engine::SetFreeDiskMBForTests(1000);
    GameDataManager::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text = fuzzing::Text(data + 1, size - 1);
    const bool sp = (data[0] & 1) != 0;
    switch ((data[0] >> 1) % 7) {
        case 0: GameDataManager::OverwriteCoinMultiplierData(text, sp); break;
        case 1: GameDataManager::OverwriteItemCostDataV2(text); break;
        case 2: GameDataManager::OverwriteOutfitCategory(text, sp); break;
        case 3: GameDataManager::OverwriteLevelOrder(text, sp); break;
        case 4: GameDataManager::OverwriteMultiplayerEventHeaderData(text); break;
        case 5: GameDataManager::OverwriteScoringData(text, sp); break;
        default: GameDataManager::OverwriteMultiplayerBotScoreControllerData(text); break;
    }
    (void)GameDataManager::GetJsonVersion(text);
    for (GameMode mode : {GameMode::SinglePlayer, GameMode::Multiplayer}) {
        for (int level : {-1, 0, 1, 7, 1000}) {
            (void)GameDataManager::GetCoinMultiplierForLevel(level, mode);
            (void)GameDataManager::GetHotItemsForLevel(level, mode);
            (void)GameDataManager::GetPefectItemsForLevel(level, mode);
            (void)GameDataManager::getRelevantItemsForLevel(level, mode);
            (void)GameDataManager::GetLevelOrder(mode, level);
            (void)GameDataManager::GetScoringDataForLevel(level, 50, mode);
        }
        (void)GameDataManager::GetLevelOrderList(mode);
    }
    for (int level : {-1, 0, 3, 1000}) {
        (void)GameDataManager::GetSingleplayerEventHeaderDataForLevel(level);
        (void)GameDataManager::GetMultiplayerEventHeaderDataForLevel(level);
        (void)GameDataManager::GetMultiplayerBotScoreControllerDataForLevel(level);
    }
    (void)GameDataManager::getPaidItems();
    return 0;
}
