/*
 * Answers questions about levels, unlock prices, pack order, wardrobe sizes and the last-played
 * entry. Settings are read at the moment of the call, so a changed value shows in the next answer;
 * the parsed reward sequence is the exception, being kept after its first use. Special-event
 * answers combine the selected event in GameDatas with what the installed SpecialEventQueries
 * reports.
 */
#include <algorithm>

#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Installed.h"
#include "core/SpecialEventQueries.h"

using C = QLNGameConstants;

bool QLNServicesConstants::UnlockItemVideoThreshold(int cost, CurrencyType currency) {
    switch (currency) {
        case CurrencyType::Coin: return cost < C::item_unlock_options_threshold_coins();
        // The comparison is strict: a cost of 999 diamonds gives true, 1000 gives false.
        case CurrencyType::Diamond: return cost < 1000;
        case CurrencyType::Video:
        case CurrencyType::None: return true;
    }
    return false;
}

int QLNServicesConstants::GetMaxLevel(GameMode mode) {
    if (mode == GameMode::Multiplayer) return MULTI_PLAYER_MAX_LEVEL;
    if (mode == GameMode::SpecialEvents) return SPECIAL_EVENT_MAX_LEVEL;
    return SINGLE_PLAYER_MAX_LEVEL;
}

int QLNServicesConstants::GetTotalPlayedLevelInMode(GameMode mode) {
    switch (mode) {
        case GameMode::SinglePlayer: return C::LevelsPlayed();
        case GameMode::Multiplayer: return C::MultiPlayerLevelsPlayed();
        case GameMode::SpecialEvents: {
            // The selected event is only the fallback, and -1 stands in when no GameDatas instance
            // exists. A progression id from the event queries replaces either one.
            int id = GameDatas::instance ? GameDatas::instance->SpecialEventID : -1;
            if (const std::optional<int> progressionId =
                    Installed<SpecialEventQueries>::Get().CurrentEventProgressionID())
                id = *progressionId;
            // The first entry with the id wins; an event with no entry counts as 0 levels played.
            for (const auto& p : C::SpecialEventSetProgression().eventSetsProgression)
                if (p.eventID == id) return p.levelsPlayed;
            return 0;
        }
        default: return C::OfflineLevelPlayedCount();
    }
}

std::vector<std::string> QLNServicesConstants::GetInGameIAPPackOrder(CurrencyType currency) {
    if (currency == CurrencyType::Coin) return SplitComma(IngameCoinPackOrder);
    if (currency == CurrencyType::Diamond) return SplitComma(IngameDiamondPackOrder);
    return {};
}

const std::vector<int>& QLNServicesConstants::GetRewardDoubleSequence() {
    // An empty list doubles as the "not parsed yet" mark. Once filled, later changes to the
    // setting are not seen here until doubleSeq is cleared.
    if (doubleSeq.empty()) doubleSeq = ParseIntList(C::RewardDoubleSequence());
    return doubleSeq;
}

bool QLNServicesConstants::IsMandatoryItem(MyGame::Category category) {
    const auto list = C::GetMandatoryItemList();
    return std::find(list.begin(), list.end(), MyGame::GameVariables::GetCategoryName(category)) != list.end();
}

int QLNServicesConstants::GetOutFitCount(MyGame::Category category) {
    using K = MyGame::Category;
    switch (category) {
        case K::Dress: return 615;
        case K::Top: return 447;
        case K::Bottom: return 399;
        case K::Shoes: return 383;
        case K::Bag: return 358;
        case K::Hair: return 97;
        case K::Accessory: return 401;
        case K::Beach: return 49;
        case K::Jewellery: return 454;
        case K::Prop: return 150;
        case K::Eyes: return 118;
        case K::Lips: return 116;
        case K::BG: return 148;
        case K::Skintone: return 96;
        // A category without a size listed above gives 0.
        default: return 0;
    }
}

int QLNServicesConstants::GetOutFitCount(const std::string& categoryName) {
    return GetOutFitCount(MyGame::GameVariables::GetCategoryByName(categoryName));
}

void QLNServicesConstants::SetLastPlayedData(int level, GameMode mode) {
    auto& last = C::GetLastPlayedData();
    last.level = level;
    last.gameMode = mode;
    // Written before the mode is looked at, so the name of an earlier event cannot linger when
    // this level belongs to another mode or the event has no name.
    last.specialEventName = "None";
    if (mode == GameMode::SpecialEvents)
        if (std::optional<std::string> name = Installed<SpecialEventQueries>::Get().AnalyticsEventName())
            last.specialEventName = *name;
}
