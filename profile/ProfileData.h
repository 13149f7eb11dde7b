#pragma once
// What the two profile screens compute from the saved records, apart from any screen: the
// statistics (read without creating a record), the saved look pictures of a mode's folder
// and the names they carry, and the closet's items and thumbnail names.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/EventInfo.h"
#include "core/GameVariables.h"

namespace profile_data {

using MyGame::GameMode;

// The score of a saved look; 0 when the event has no record (none is created).
float PeekScore(EventCategory category, int eventId);
// The event category of a mode's looks (StyleDiary, OnlineContest, SpecialEvents).
EventCategory CategoryOf(GameMode mode);
// Nearest whole number, a half going to the even neighbour (7.5 -> 8, 6.5 -> 6).
int RoundHalfEven(double value);

// A mode's figures: the levels with a positive score among its first GetMaxLevel events,
// and their average rounded half to even (0 without any; the multiplayer average is at
// most 10).
struct ModeFigures {
    int levelsPlayed = 0;
    int average = 0;
};
ModeFigures SetGameData(GameMode mode);
// The profile page's style-diary figures: the average rounded up (0 below 1).
ModeFigures StyleDiaryFiguresRoundedUp();

// "-" without wins; else the wins (never more than played) "/" played ("3/8").
std::string WinsText(int wins, int played);

// Every figure of the statistics panels.
struct Statistics {
    int averageScore = 0;   // single-player average
    int averageRating = 0;  // multiplayer average
    int levelsPlayed = 0;   // single-player levels played
    std::string totalWins;  // WinsText of the multiplayer wins and levels played
    int coinsEarned = 0;
    int diamondsEarned = 0;
    int closetValue = 0;  // coin prices of the items bought with coins
    int diamondClosetValue = 0;
};
Statistics ComputeStatistics();

// --- saved look pictures ---
inline constexpr const char* kLookPrefix = "ZELM_";
// "<data>/Profile/SinglePlayer/" (mode folders as the styling screen writes them).
std::filesystem::path LooksFolder(GameMode mode);
// Every "*.bytes" file under the folder and its subfolders, full paths sorted as text
// (level 10 before level 2); empty when the folder is missing.
std::vector<std::filesystem::path> ListLooks(const std::filesystem::path& folder);
// One picture's name read: part 1 the level, part 2 the score (0 when not a number).
struct LookName {
    int level = 0;
    int score = 0;
};
// Nothing (logged) for a name of fewer than three parts or a level that is not a valid
// index of the mode's level order.
std::optional<LookName> ParseLookName(const std::filesystem::path& file, GameMode mode);
// The level's place in the mode's display order; -1 outside it.
int LevelOrderOf(GameMode mode, int level);
// The event-name key of a level: "eventname_", "mp_eventname_" or "se_eventname_" + the
// level order ("" for a level outside the order).
std::string EventNameKey(GameMode mode, int level);
// "singleplayer", "multiplayer", "specialevent"; "" for others.
std::string ModeName(GameMode mode);
// The name the profile shows: the signed-in name, or the localised "Player" while there is
// none (no name, or the desktop's stand-in for a missing login name).
std::string ShownPlayerName(const std::string& signedInName);

// One page of a gallery: the positions [start, end) of the next page of 4.
struct Page {
    int start = 0;
    int end = 0;
    bool more = false;  // files remain after it
};
Page NextPage(int shown, int fileCount, int pageSize = 4);

// --- the closet ---
// The items bought with coins, each once, in order, that are unlocked in their table.
std::vector<std::string> ClosetItems();
// "top_12" -> "top_thumb_12": "_thumb" inserted before the first "_".
std::string ThumbNameOf(const std::string& itemId);
// The last part's number written plainly ("dress_012" -> "dress_12"); others unchanged.
std::string ItemIdToThumbName(const std::string& itemName);
// The card-thumbnail id of an item: category "_thumb_" number, lower case ("Dress_012" ->
// "dress_thumb_12"); nothing when the number is not a whole number.
std::optional<std::string> CardThumbId(const std::string& itemId);
// Cell sizes: backgrounds are narrow.
inline constexpr float kCellSide = 123.0f;
inline constexpr float kBackgroundCellWidth = 59.1f;
float CellWidth(const std::string& itemId);
// The bundle that holds an item's thumbnail ("" when the layout has none).
std::string BundleOf(const std::string& itemId);

}  // namespace profile_data
