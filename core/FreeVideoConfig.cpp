/*
 * Keeps records of the videos watched towards paid items and unlocks an item for a limited time
 * once its count is reached. LoadData reads the records and then matches them to the current paid
 * items or rebuilds them. OnWatchedVideo raises a count and stamps the unlock time; UpdateCoolDown
 * reports the time left and resets the record when it has run out. Both change memory only, so
 * SaveData has to follow for the change to last. Times are in milliseconds.
 */
#include "core/FreeVideoConfig.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "core/DataServices.h"
#include "core/GameDataManager.h"
#include "core/Installed.h"
#include "core/RewardedVideoScreens.h"
#include "core/GameVariables.h"
#include "core/LockedItemCurrency.h"
#include "core/QLNGameConstants.h"
#include "core/RVDiscountData.h"
#include "core/RecordJson.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"

namespace {
constexpr const char* kTag = "[FreeVideoConfig:] ";
using json = nlohmann::ordered_json;

std::string SavedPath() { return (engine::Paths::PersistentData() / FreeVideoConfig::kFileName).string(); }

// Widened before multiplying, since more than 2,147,483 seconds would overflow a 32-bit int once
// turned into milliseconds.
std::int64_t Duration() { return static_cast<std::int64_t>(QLNGameConstants::FreeVideoOwnSeconds()) * 1000; }

void MarkAdded() {
    // Set once: a mark already there leaves the preferences as they are (Save then writes
    // only what else changed).
    if (engine::Prefs::GetInt(FreeVideoConfig::kAddedPaidItemsPref, 0) != 1)
        engine::Prefs::SetInt(FreeVideoConfig::kAddedPaidItemsPref, 1);
    engine::Prefs::Save();
}
}  // namespace

// Supplies both the stored watchedTime and the time it is compared with, so the two can be
// subtracted.
std::int64_t FreeVideoConfig::Now() { return Installed<DataServices>::Get().ServerNow(); }

// Returns the first record of that name. The pointer is valid only until records are added or
// removed.
FreeVideoData* FreeVideoConfig::Find(const std::string& name) {
    for (auto& d : freeVideoDatas)
        if (d.item_name == name) return &d;
    return nullptr;
}

const FreeVideoData* FreeVideoConfig::Find(const std::string& name) const {
    for (const auto& d : freeVideoDatas)
        if (d.item_name == name) return &d;
    return nullptr;
}

bool FreeVideoConfig::IsFreeVideoItem(const std::string& name) const { return Find(name) != nullptr; }

bool FreeVideoConfig::IsWatched(const std::string& name) const {
    const auto* d = Find(name);
    return d && d->watched;
}

int FreeVideoConfig::VideoCount(const std::string& name) const {
    const auto* d = Find(name);
    return d ? d->videoCount : 0;
}

// Looks at the flag alone, not the clock: an unlock whose time has run out still counts as active
// until UpdateCoolDown clears it. Unknown items count as expired.
bool FreeVideoConfig::HasUnlockExpired(const std::string& name) const { return !IsWatched(name); }

// Compares times without changing the record. With a duration of 3,600,000 and watchedTime
// 1,000,000, the unlock expires at nowMs 4,600,000. A duration of zero never expires a watched
// record here.
bool FreeVideoConfig::HasUnlockExpired(const std::string& name, std::int64_t nowMs) const {
    const auto* d = Find(name);
    if (!d || !d->watched) return true;
    const std::int64_t duration = Duration();
    return duration > 0 && nowMs - d->watchedTime >= duration;
}

// Derives the videos needed for a single use from the item's full count: 6 with a converter of 2
// gives 3. An item without a price counts as 1, and the result is never below 1.
int FreeVideoConfig::UseOnceVideoCount(const std::string& name) {
    const auto category = MyGame::GameVariables::GetCategoryFromItemName(name);
    const auto price = GameDataManager::GetItemCost(category, name);
    int full = price ? RVDiscountData::CalculateVideoCount(price->currencyValue, price->currencyType) : 1;
    if (full < 1) full = 1;
    const float converter = QLNGameConstants::RV_UseOnceConverter();
    // A converter of zero or less skips the division and keeps the full count.
    const int count = converter > 0 ? RVDiscountData::Floor(static_cast<float>(full) / converter) : full;
    return count < 2 ? 1 : count;
}

void FreeVideoConfig::OnWatchedVideo(const std::string& name) {
    FreeVideoData* d = Find(name);
    if (!d) return;
    ++d->videoCount;
    int target = Installed<RewardedVideoScreens>::Get().PanelUseOnceCount();
    // The panel's count wins when it is at least 1; otherwise the count is worked out from the
    // price.
    if (target < 1) target = UseOnceVideoCount(name);
    // With a target of 3, the first two videos only raise the count and the third unlocks the
    // item.
    if (d->videoCount < target) return;
    d->watched = true;
    d->watchedTime = Now();
    engine::Log::Info("INSIDE UNLOCKONCE:" + name);
    Installed<RewardedVideoScreens>::Get().AddLimitedTimeItem(name);
}

// Unlocks without counting a video: it only tests whether the count already held reaches the given
// one. Watched records are passed over, so their start time is not moved.
void FreeVideoConfig::checkVideoCountAndUpdateTheData(const std::string& name, int count) {
    for (auto& d : freeVideoDatas) {
        if (d.watched || d.item_name != name) continue;
        if (d.videoCount >= count) {
            d.watched = true;
            d.watchedTime = Now();
        }
        return;
    }
}

std::string FreeVideoConfig::UpdateCoolDown(const std::string& name, bool checkCondition) {
    ItemUnlockDuration = Duration();
    FreeVideoData* d = Find(name);
    if (!d || !d->watched) return "";
    const std::int64_t elapsed = Now() - d->watchedTime;
    // While time is left, the text shows duration minus elapsed. A duration of zero can end the
    // unlock only when checkCondition is true.
    if (elapsed < ItemUnlockDuration || (ItemUnlockDuration == 0 && !checkCondition))
        return findCoolDownString(ItemUnlockDuration - elapsed);
    // The count goes back to zero with the flag, so the next unlock needs the full number of
    // videos again.
    d->videoCount = 0;
    d->watched = false;
    return "";
}

// Milliseconds are dropped: 3,725,000 is 3725 seconds and gives "01h:02m:05s". Hours are not
// wrapped into days, so 100 hours prints as "100h".
std::string FreeVideoConfig::findCoolDownString(std::int64_t ms) {
    const std::int64_t seconds = ms / 1000;
    const long long hours = seconds / 3600;
    const long long minutes = seconds / 60 % 60;
    const long long secs = seconds % 60;
    char text[64];
    std::snprintf(text, sizeof text, "%02lldh:%02lldm:%02llds", hours, minutes, secs);
    return text;
}

// Discards all counts and running unlocks, then saves.
void FreeVideoConfig::RebuildFromPaidItems() {
    freeVideoDatas.clear();
    for (const auto& name : GameDataManager::getPaidItems()) freeVideoDatas.push_back({name, false, 0, 0});
    MarkAdded();
    SaveData();
}

// Matches the records to the paid items while keeping the progress of items that stay paid. With
// paid A, B and records A, C the sizes agree but B is not held, so B is added and C removed.
void FreeVideoConfig::UpdateFreeVideoData() {
    const auto paid = GameDataManager::getPaidItems();
    // Looked up by name: a price list has hundreds of items.
    std::unordered_set<std::string> held;
    held.reserve(freeVideoDatas.size() + paid.size());
    for (const auto& d : freeVideoDatas) held.insert(d.item_name);
    // As many records as paid items is nothing to do only when they are the same items: a list
    // that swapped one paid item for another still needs the new one's record.
    if (paid.size() == freeVideoDatas.size() &&
        std::all_of(paid.begin(), paid.end(), [&](const std::string& name) { return held.count(name) != 0; }))
        return;
    for (const auto& name : paid)
        if (held.insert(name).second) freeVideoDatas.push_back({name, false, 0, 0});
    // The views point into paid, which must stay unchanged while this set is in use.
    const std::unordered_set<std::string_view> paidNames(paid.begin(), paid.end());
    freeVideoDatas.erase(std::remove_if(freeVideoDatas.begin(), freeVideoDatas.end(),
                                        [&](const FreeVideoData& d) { return paidNames.count(d.item_name) == 0; }),
                         freeVideoDatas.end());
    MarkAdded();
    SaveData();
}

void FreeVideoConfig::LoadData() {
    const std::string path = SavedPath();
    const std::string text = QLNGameConstants::GetSavedData(path);
    if (text.empty()) {
        MarkAdded();
        return;
    }
    // Filled separately so that an error halfway through leaves no partly loaded records.
    std::vector<FreeVideoData> loaded;
    try {
        const json j = json::parse(text);
        const json& list = j.at("freeVideoDataList");
        if (!list.is_array()) throw std::runtime_error("freeVideoDataList is not a list");
        for (const auto& e : list) {
            FreeVideoData d;
            // The name is mandatory, while the other fields have defaults when absent. A value of
            // the wrong kind throws and rejects the whole file.
            d.item_name = e.at("item_name").get<std::string>();
            d.watched = e.value("watched", false);
            d.watchedTime = e.value("watchedTime", static_cast<std::int64_t>(0));
            d.videoCount = e.value("videoCount", 0);
            loaded.push_back(std::move(d));
        }
    } catch (const std::exception& e) {
        // A damaged file: kept aside, and the records start again from the paid items.
        engine::KeepAsideBroken(path, std::string("FreeVideoData does not read: ") + e.what());
        // Must come after the file is kept aside, because rebuilding saves to the same path.
        RebuildFromPaidItems();
        return;
    }
    freeVideoDatas = std::move(loaded);
    // Runs for an older installed version without the mark. Rebuilding sets the mark, so the
    // loaded records are dropped this way only once.
    if (engine::Prefs::GetInt(kAddedPaidItemsPref, 0) == 0 &&
        QLNGameConstants::INSTALLED_VERSION() < QLNGameConstants::APPLICATION_VERSION()) {
        RebuildFromPaidItems();
        return;
    }
    UpdateFreeVideoData();
}

bool FreeVideoConfig::SaveData() {
    // Counts attempts, including those that fail.
    ++saveCount;
    // Written straight as text, the compact JSON the file has always held.
    std::string text;
    // Only an estimate to limit reallocations; longer text still fits.
    text.reserve(32 + freeVideoDatas.size() * 96);
    text += "{\"freeVideoDataList\":[";
    for (size_t i = 0; i < freeVideoDatas.size(); ++i) {
        const FreeVideoData& d = freeVideoDatas[i];
        if (i) text += ',';
        bool first = true;
        text += '{';
        // These keys must match the ones LoadData reads.
        record_json::PutField(text, first, "item_name", d.item_name);
        record_json::PutField(text, first, "watched", d.watched);
        record_json::PutField(text, first, "watchedTime", static_cast<int64_t>(d.watchedTime));
        record_json::PutField(text, first, "videoCount", static_cast<int>(d.videoCount));
        text += '}';
    }
    text += "]}";
    const bool ok = QLNGameConstants::SaveData(SavedPath(), text);
    if (!ok) engine::Log::Error(std::string(kTag) + "the free-video records could not be saved");
    return ok;
}
