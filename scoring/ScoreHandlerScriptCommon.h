#pragma once
// What the result screen's files share (scoring/ScoreHandlerScript*.cpp): the data root and
// the mode played, the level number of a multiplayer level, whether the level was played
// against a bot, and reporting an achievement.
#include <exception>
#include <string>

#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "events/SpecialEventHandler.h"
#include "services/GooglePlus.h"

namespace result_screen {

using MyGame::GameMode;
using C = QLNGameConstants;

inline GameDatas* Data() { return GameDatas::instance; }
inline GameMode Mode() { return Data() ? Data()->gameMode : GameMode::NONE; }

// The level number the data root keeps for a multiplayer level (0 when it is not a number).
inline int ParsedEventCount() {
    try {
        return Data() ? std::stoi(Data()->EventCount) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// True for a multiplayer level and a special-event level against a bot.
inline bool AgainstBot() {
    const GameMode mode = Mode();
    if (mode == GameMode::Multiplayer) return true;
    if (mode == GameMode::SpecialEvents && SpecialEventHandler::instance && Data())
        return SpecialEventHandler::instance->isMultiplayerGame(Data()->SpecialEventID);
    return false;
}

// Reports the achievement when signed in, and sets its flag.
inline void Achieve(const std::string& id, bool (*get)(), void (*set)(const bool&)) {
    if (!GooglePlus::IsSignedIn()) return;
    GooglePlus::ReportAchievement(id);
    if (get && set) set(true);
}

}  // namespace result_screen
