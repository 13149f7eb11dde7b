#pragma once
// The level the player last started, kept inside the player state record.
#include <string>

#include "core/GameVariables.h"

struct LastPlayedData {
    int level = 0;  // as its writer passes it
    GameMode gameMode = GameMode::SinglePlayer;
    std::string specialEventName;  // "None" outside special events once written
    bool operator==(const LastPlayedData&) const = default;
};
