// The built-in game tables GameDataManager reads (coin multipliers, outfit categories,
// level orders, event headers, scoring, bot scores, the price list), each of which a
// remote value can overwrite: the first byte picks the table, the rest is its text;
// then the lookups the levels make into that table.
#include "core/GameDataManager.h"
#include "fuzz/FuzzSupport.h"

using MyGame::GameMode;

namespace {

constexpr int kLevels[] = {-1, 0, 1, 7, 1000};

// Each lookup reads one table only, so after an input it is enough to ask the table the
// input replaced: the others answer as they did after the input that last replaced them.
void AskCoinMultipliers(GameMode mode) {
    for (int level : kLevels) (void)GameDataManager::GetCoinMultiplierForLevel(level, mode);
}

void AskOutfitCategories(GameMode mode) {
    for (int level : kLevels) {
        (void)GameDataManager::GetHotItemsForLevel(level, mode);
        (void)GameDataManager::GetPefectItemsForLevel(level, mode);
        (void)GameDataManager::getRelevantItemsForLevel(level, mode);
    }
}

void AskLevelOrder(GameMode mode) {
    for (int level : kLevels) (void)GameDataManager::GetLevelOrder(mode, level);
    (void)GameDataManager::GetLevelOrderList(mode);
}

void AskScoring(GameMode mode) {
    for (int level : kLevels) (void)GameDataManager::GetScoringDataForLevel(level, 50, mode);
}

// The event headers and the bot scores are asked for the levels of events.
constexpr int kEventLevels[] = {-1, 0, 3, 1000};

void AskEventHeaders() {
    for (int level : kEventLevels) {
        (void)GameDataManager::GetSingleplayerEventHeaderDataForLevel(level);
        (void)GameDataManager::GetMultiplayerEventHeaderDataForLevel(level);
    }
}

void AskBotScores() {
    for (int level : kEventLevels) (void)GameDataManager::GetMultiplayerBotScoreControllerDataForLevel(level);
}

}  // namespace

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
    const GameMode mode = sp ? GameMode::SinglePlayer : GameMode::Multiplayer;
    // The coin multipliers, the outfit categories and the single-player level order read
    // their text's version themselves, the same way GetJsonVersion does; the price list
    // reads its own (its text is not JSON). For the other tables the version is read here.
    bool versionRead = false;
    switch ((data[0] >> 1) % 7) {
        case 0:
            GameDataManager::OverwriteCoinMultiplierData(text, sp);
            AskCoinMultipliers(mode);
            versionRead = true;
            break;
        case 1:
            GameDataManager::OverwriteItemCostDataV2(text);
            (void)GameDataManager::getPaidItems();
            versionRead = true;
            break;
        case 2:
            GameDataManager::OverwriteOutfitCategory(text, sp);
            AskOutfitCategories(mode);
            versionRead = true;
            break;
        case 3:
            GameDataManager::OverwriteLevelOrder(text, sp);
            AskLevelOrder(mode);
            versionRead = sp;
            break;
        case 4:
            GameDataManager::OverwriteMultiplayerEventHeaderData(text);
            AskEventHeaders();
            break;
        case 5:
            GameDataManager::OverwriteScoringData(text, sp);
            AskScoring(mode);
            break;
        default:
            GameDataManager::OverwriteMultiplayerBotScoreControllerData(text);
            AskBotScores();
            break;
    }
    if (!versionRead) (void)GameDataManager::GetJsonVersion(text);
    return 0;
}
