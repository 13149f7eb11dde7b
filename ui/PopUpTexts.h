#pragma once
// The popup panels' texts written in the code rather than the localisation table: the
// level-bonus messages and the style-events coins line, in the languages they exist in
// (English for the others).
#include <string>

#include "core/GameVariables.h"

namespace PopUpTexts {

inline constexpr int kBonusMessageSets = 4;
// Message set (0-3) with the amount in decimal between its two halves.
std::string LevelBonusMessage(int set, MyGame::Languages language, int amount);
// "You've <balance> coins.\nYou need <cost> coins to unlock Style Events! ..." in language.
std::string StyleEventCoinsLine(MyGame::Languages language, int balance, int cost);

}  // namespace PopUpTexts
