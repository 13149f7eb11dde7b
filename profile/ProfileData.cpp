/*
 * Works out the figures, names and lists that the profile screen shows, reading the game's stores
 * and keeping no state of its own. Scores go from PeekScore through SetGameData into
 * ComputeStatistics; look pictures are listed from disk, and their names are parsed and checked
 * against the level lists. ClosetItems supplies the closet tab's item ids, from which ThumbNameOf
 * and BundleOf derive what to load. Input that does not fit mostly gives an empty, zero or
 * unchanged result instead of an error.
 */
#include "profile/ProfileData.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>
#include <unordered_set>

#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/ItemTables.h"
#include "platform/LocalGameServices.h"
#include "ui/TextLocalization.h"
#include "core/OutfitDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/QLNUtility.h"
#include "core/Table.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "events/SpecialEventHandler.h"
#include "ui/TextLocalization.h"

namespace fs = std::filesystem;

namespace profile_data {

namespace {

constexpr const char* kTag = "[ProfileScreen:] ";
constexpr int kMultiplayerAverageCap = 10;

// Accepts a text only if all of it is a number that fits an int: "007" gives 7, while "", "12a"
// and an overflowing number give nothing. The plus is skipped by hand because from_chars does not
// take one.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, value);
    if (ec != std::errc() || p != e || b == e) return std::nullopt;
    return value;
}

}  // namespace

// Returns the first match in the category's list. An event that is not found gives 0, the same as
// one scored 0, and the callers count both as not played.
float PeekScore(EventCategory category, int eventId) {
    EventInfoFile::EnsureLoaded();
    const std::string name = EventCategoryName(category);
    for (const auto& [list, looks] : EventInfoFile::_EventInfos()) {
        if (list != name) continue;
        for (const auto& look : looks)
            if (look.eventID == eventId) return look.score;
    }
    return 0.0f;
}

EventCategory CategoryOf(GameMode mode) {
    switch (mode) {
        case GameMode::Multiplayer: return EventCategory::OnlineContest;
        case GameMode::SpecialEvents: return EventCategory::SpecialEvents;
        default: return EventCategory::StyleDiary;
    }
}

int RoundHalfEven(double value) {
    // Converting NaN or infinity to int is undefined, so they become 0 first. Of the halves, 2.5
    // gives 2 and 3.5 gives 4.
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::nearbyint(value));  // the default rounding mode: half to even
}

ModeFigures SetGameData(GameMode mode) {
    const int max = QLNGameConstants::GetMaxLevel(mode);
    const EventCategory category = CategoryOf(mode);
    // Starts from all levels and takes one off for each without a positive score. Scores 4, 0, 3,
    // 0, 4 leave 3 played and a sum of 11, so the average is 3.67, rounded to 4.
    int played = max;
    double sum = 0;
    for (int id = 0; id < max; ++id) {
        const float score = PeekScore(category, id);
        if (score <= 0) --played;
        sum += score;
    }
    ModeFigures f;
    f.levelsPlayed = std::max(played, 0);
    int average = f.levelsPlayed > 0 ? RoundHalfEven(sum / f.levelsPlayed) : 0;
    if (average < 0) average = 0;
    // An average of 9 stays, while 10 and above give 10.
    if (mode == GameMode::Multiplayer && average > kMultiplayerAverageCap - 1) average = kMultiplayerAverageCap;
    f.average = average;
    return f;
}

// Counts like SetGameData but rounds up: a sum of 10 over 3 levels gives 4 here and 3 there. With
// nothing played the average is 0, which also avoids dividing by zero.
ModeFigures StyleDiaryFiguresRoundedUp() {
    const int max = QLNGameConstants::GetMaxLevel(GameMode::SinglePlayer);
    int played = max;
    double sum = 0;
    for (int id = 0; id < max; ++id) {
        const float score = PeekScore(EventCategory::StyleDiary, id);
        if (score <= 0) --played;
        sum += score;
    }
    ModeFigures f;
    f.levelsPlayed = std::max(played, 0);
    const double average = f.levelsPlayed > 0 ? std::ceil(sum / f.levelsPlayed) : 0;
    f.average = std::isfinite(average) && average >= 1 ? static_cast<int>(average) : 0;
    return f;
}

std::string WinsText(int wins, int played) {
    if (wins <= 0) return "-";
    // Wins never show above the levels played: 7 wins of 5 gives "5/5".
    return std::to_string(std::min(wins, std::max(played, 0))) + "/" + std::to_string(played);
}

Statistics ComputeStatistics() {
    Statistics s;
    s.closetValue = QLNPlayerState::GetTotalValueSpent(CurrencyType::Coin);
    s.diamondClosetValue = QLNPlayerState::GetTotalValueSpent(CurrencyType::Diamond);
    s.averageRating = SetGameData(GameMode::Multiplayer).average;
    const ModeFigures sp = SetGameData(GameMode::SinglePlayer);
    s.averageScore = sp.average;
    s.levelsPlayed = sp.levelsPlayed;
    s.totalWins = WinsText(QLNGameConstants::TotalMultiplayerWin(), QLNGameConstants::MultiPlayerLevelsPlayed());
    s.coinsEarned = QLNPlayerState::CoinsEarnedOverall();
    s.diamondsEarned = QLNPlayerState::DiamondEarnedOverall();
    return s;
}

fs::path LooksFolder(GameMode mode) {
    const char* sub = mode == GameMode::SpecialEvents ? "SpecialEvents"
                      : mode == GameMode::Multiplayer ? "MultiPlayer"
                                                      : "SinglePlayer";
    return engine::Paths::PersistentData() / "Profile" / sub;
}

std::vector<fs::path> ListLooks(const fs::path& folder) {
    std::vector<fs::path> files;
    // The error_code overloads keep disk errors from throwing; an error while walking ends the
    // list with what was found so far.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".bytes") files.push_back(it->path());
    }
    // Directory order is unspecified, so sorting gives the fixed order that paging by position
    // needs. It compares text, which puts "a_10" before "a_2".
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return a.string() < b.string(); });
    return files;
}

int LevelOrderOf(GameMode mode, int level) {
    const auto list = GameDataManager::GetLevelOrderList(mode);
    // Checks the range before GetLevelOrder is asked. ParseLookName and EventNameKey take the
    // negative result as "no such level".
    if (level < 0 || static_cast<size_t>(level) >= list.size()) return -1;
    return GameDataManager::GetLevelOrder(mode, level);
}

std::optional<LookName> ParseLookName(const fs::path& file, GameMode mode) {
    const std::string name = file.filename().string();
    const auto parts = QLNUtility::Split(name, '_');
    if (parts.size() < 3) {
        engine::Log::Info(std::string(kTag) + "not a look picture: " + name);
        return std::nullopt;
    }
    const auto level = ParseInt(parts[1]);
    if (!level || LevelOrderOf(mode, *level) < 0) {
        engine::Log::Info(std::string(kTag) + "skipping " + name + ": no level " + parts[1]);
        return std::nullopt;
    }
    // If 12 is a level of the mode, "look_12_3_a.bytes" gives 12 and 3. A third part that is not a
    // number becomes 0 and does not reject the file, unlike a bad level.
    return LookName{*level, ParseInt(parts[2]).value_or(0)};
}

std::string EventNameKey(GameMode mode, int level) {
    const int order = LevelOrderOf(mode, level);
    if (order < 0) return {};
    const char* prefix = mode == GameMode::Multiplayer     ? "mp_eventname_"
                         : mode == GameMode::SpecialEvents ? "se_eventname_"
                                                           : "eventname_";
    // The number in the key is the level's order, not the level itself: a level 4 with order 7
    // gives "eventname_7".
    const std::string key = prefix + std::to_string(order);
    // A special event's own names are loaded under its id ("<id>_se_eventname_<n>").
    if (mode == GameMode::SpecialEvents && !TextLocalization::Exists(key) && SpecialEventHandler::instance)
        if (const SpecialEvent* event = SpecialEventHandler::instance->getSpeciEventFromSet(
                SpecialEventHandler::instance->selectedSpecialEventId)) {
            // For event id 31 this tries "31_se_eventname_7"; if that text does not exist either,
            // the plain key is returned.
            const std::string own = std::to_string(event->config.eventId) + "_" + key;
            if (TextLocalization::Exists(own)) return own;
        }
    return key;
}

std::string ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::SinglePlayer: return "singleplayer";
        case GameMode::Multiplayer: return "multiplayer";
        case GameMode::SpecialEvents: return "specialevent";
        default: return "";
    }
}

Page NextPage(int shown, int fileCount, int pageSize) {
    Page p;
    // The end is exclusive. With 25 files in pages of 10, 10 shown gives 10 to 20 with more to
    // come, and 20 shown gives 20 to 25 with none. A shown count past the end gives an empty page.
    p.start = std::min(shown, fileCount);
    p.end = std::min(shown + pageSize, fileCount);
    p.more = p.end < fileCount;
    return p;
}

std::vector<std::string> ClosetItems() {
    std::vector<std::string> items;
    std::unordered_set<std::string> seen;
    for (const std::string& id : QLNPlayerState::GetAllItemUnlockedByCoin()) {
        // Repeated ids are dropped and the first keeps its place, so the closet shows an item once
        // and in the store's order.
        if (!seen.insert(id).second) continue;
        const Table* entry = ItemTables::GetTable(MyGame::GameVariables::GetCategoryFromItemName(id), id);
        if (entry && entry->IsUnlocked()) items.push_back(id);
    }
    return items;
}

// Puts "_thumb" before the first underscore: "top_007" gives "top_thumb_007". An id without an
// underscore stays as it is.
std::string ThumbNameOf(const std::string& itemId) {
    const auto at = itemId.find('_');
    if (at == std::string::npos) return itemId;
    return itemId.substr(0, at) + "_thumb" + itemId.substr(at);
}

std::string ItemIdToThumbName(const std::string& itemName) {
    auto parts = QLNUtility::Split(itemName, '_');
    const auto number = ParseInt(parts.back());
    // Names whose last part is no number, is negative or overflows an int come back unchanged;
    // "top_007" becomes "top_7".
    if (!number || *number < 0) return itemName;
    parts.back() = std::to_string(*number);
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "_" : "") + parts[i];
    return out;
}

std::optional<std::string> CardThumbId(const std::string& itemId) {
    const auto parts = QLNUtility::Split(itemId, '_');
    const auto number = ParseInt(parts.back());
    if (parts.size() < 2 || !number) return std::nullopt;
    // Keeps only the first and last parts, so "Top_red_007" gives "top_thumb_7" once lowercased.
    std::string id = parts.front() + "_thumb_" + std::to_string(*number);
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    return id;
}

float CellWidth(const std::string& itemId) {
    // Matches "bg_" anywhere in the id, not just at the start.
    return itemId.find("bg_") != std::string::npos ? kBackgroundCellWidth : kCellSide;
}

std::string BundleOf(const std::string& itemId) {
    const auto category = MyGame::GameVariables::GetCategoryFromItemName(itemId);
    const Table* entry = ItemTables::GetTable(category, itemId);
    // An unknown or locked item gives an empty bundle name, by the same test that ClosetItems uses
    // to leave it out.
    if (!entry || !entry->IsUnlocked()) return {};
    return GameDataManager::GetOutfitData(category).GetAssetBundleName(itemId);
}

std::string ShownPlayerName(const std::string& signedInName) {
    // Both an empty name and the platform's no-login name count as not signed in and show the
    // localized default.
    if (signedInName.empty() || signedInName == platform::kNoLoginName)
        return TextLocalization::GetText("profile_player_default");
    return signedInName;
}

}  // namespace profile_data
