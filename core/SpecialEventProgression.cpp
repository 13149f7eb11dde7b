/*
 * Holds the player's progress in special events: stars, claimed rewards, unlocked dresses, and the
 * rules that tell whether an event is running or over. Changes such as new stars go into a record
 * first, then the whole player state is saved. Event facts and the clock are asked for anew on
 * each call, through Installed. When a set is replaced, keepOnlyEventsOf drops the records that
 * left it, and its caller adds fresh ones and saves.
 */
#include "core/SpecialEventProgression.h"

#include <algorithm>
#include <numeric>

#include <limits>

#include "core/PrefsWrapper.h"
#include "core/ItemTableAccess.h"
#include "core/QLNPlayerState.h"
#include "core/QLNUtility.h"
#include "core/DataServices.h"
#include "core/Installed.h"
#include "core/SpecialEventQueries.h"

namespace {

constexpr const char* kEndsInKey = "endsin";

SpecialEventQueries& Events() { return Installed<SpecialEventQueries>::Get(); }
DataServices& Services() { return Installed<DataServices>::Get(); }

// An unknown next start has not come yet.
int64_t NextEventStart() {
    // The largest value lies after any clock reading, so the time rules treat an unknown start as
    // still ahead.
    constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
    return Events().NextEventStartTime().value_or(kNever);
}

int64_t Now() { return Services().ServerNow(); }
// The unit letters of the selected language; a unit with no text of its own keeps its letter.
QLNUtility::TimeHelper::DurationUnits ShownUnits() {
    QLNUtility::TimeHelper::DurationUnits units;
    auto take = [](const char* key, std::string& unit) {
        std::string text = Services().Text(key);
        // A text equal to its key counts as missing; without this test the timer would show the
        // key instead of the letter.
        if (!text.empty() && text != key) unit = std::move(text);
    };
    take("timer_unit_days", units.days);
    take("timer_unit_hours", units.hours);
    take("timer_unit_minutes", units.minutes);
    take("timer_unit_seconds", units.seconds);
    return units;
}

}  // namespace

void SpecialEventProgression::initProgression(int eventId, int64_t endTime, SPECIAL_EVENT_TYPE type,
                                              bool newHeadersAndTitles, const std::string& levelsBundleName) {
    eventEndTime = endTime;
    specialEventType = type;
    eventID = eventId;
    useNewEventHeadersAndTitles = newHeadersAndTitles;
    bundleName = levelsBundleName;
}

void SpecialEventProgression::initStars(int levelCount) {
    // Clamping before the cast keeps a negative count from wrapping to a huge size.
    currentStars.assign(static_cast<std::size_t>(std::max(0, levelCount)), 0.0f);
}

bool SpecialEventProgression::addStars(float stars, int levelIndex) {
    if (levelIndex < 0) return false;
    const auto index = static_cast<std::size_t>(levelIndex);
    if (index >= currentStars.size()) currentStars.resize(index + 1, 0.0f);
    // Written as a negated >= so that NaN, which fails every comparison, is refused too. Against
    // an entry of 2.5, a play of 2.5 is stored and saved, one of 2.0 is not.
    if (!(stars >= currentStars[index])) return false;
    currentStars[index] = stars;
    save();
    return true;
}

// Repeats the growth and best-of rule of addStars on a copy, so the two must change together. With
// entries 2 and 3, 4 stars at index 0 give 7, 1 star at index 0 gives 5, and 1 star at index 4
// gives 6.
float SpecialEventProgression::TotalStarsBeforeAdding(float stars, int levelIndex) const {
    std::vector<float> scratch = currentStars;
    if (levelIndex >= 0) {
        const auto index = static_cast<std::size_t>(levelIndex);
        if (index >= scratch.size()) scratch.resize(index + 1, 0.0f);
        if (stars >= scratch[index]) scratch[index] = stars;
    }
    return std::accumulate(scratch.begin(), scratch.end(), 0.0f);
}

float SpecialEventProgression::TotatlStars() const {
    const float total = TotatlStarsActual();
    const std::optional<int> mega = Events().MegaRewardStars();
    return mega ? std::min(total, static_cast<float>(*mega)) : total;
}

float SpecialEventProgression::TotatlStarsActual() const {
    return std::accumulate(currentStars.begin(), currentStars.end(), 0.0f);
}

bool SpecialEventProgression::isRewardClaimedForIndex(int milestoneIndex) const {
    return std::find(rewardsClaimed.begin(), rewardsClaimed.end(), milestoneIndex) != rewardsClaimed.end();
}

void SpecialEventProgression::claimReward(int milestoneIndex) {
    if (!isRewardClaimedForIndex(milestoneIndex)) rewardsClaimed.push_back(milestoneIndex);
    save();
}

bool SpecialEventProgression::isAllLevelsPlayed() const {
    // The array length serves as the level count, so the answer means something only after
    // initStars has sized it.
    return levelsPlayed >= static_cast<int>(currentStars.size());
}

void SpecialEventProgression::addUnlockedDress(const std::string& dressId) {
    dressesUnlocked.push_back(dressId);
    save();
}

bool SpecialEventProgression::isDressUnlocked(const std::string& dressId) const {
    return std::find(dressesUnlocked.begin(), dressesUnlocked.end(), dressId) != dressesUnlocked.end();
}

void SpecialEventProgression::save() const { QLNPlayerState::Save(); }

bool SpecialEventProgression::isCurrentEventRunning() const {
    // Tested first because the next line would take -1 for an ended event; a shown end popup does
    // not end a never-ending one either.
    if (eventEndTime == -1) return true;
    if (eventEndTime <= 0 || endPopupShown) return false;
    return eventEndTime >= Now();
}

bool SpecialEventProgression::isEventCompletedAndNewEventStarted() const {
    const int64_t now = Now();
    // With an end of 1000 and a clock of 2000, a next start of 1500 answers true here, while 3000
    // makes isEventCompletedAndNewEventNotStartedYet true instead.
    return (eventEndTime <= now || eventEndTime < 0) && NextEventStart() <= now;
}

bool SpecialEventProgression::isEventCompletedAndNewEventNotStartedYet() const {
    if (eventEndTime == -1) return false;
    const int64_t now = Now();
    return eventEndTime <= now && NextEventStart() > now;
}

std::string SpecialEventProgression::getRemainingTime() const {
    return Services().Text(kEndsInKey) + " " + getRemainingTime1();
}

std::string SpecialEventProgression::getRemainingTime1() const {
    return QLNUtility::TimeHelper::formatEpochTime(std::max<int64_t>(0, eventEndTime - Now()), ShownUnits());
}

std::string SpecialEventProgression::getRemainingTimeForNextEventStart() const {
    const int64_t next = NextEventStart();
    // The "never" value has to be caught before the subtraction, or it would be shown as an
    // enormous wait.
    if (next == std::numeric_limits<int64_t>::max()) return {};
    return QLNUtility::TimeHelper::formatEpochTime(next - Now(), ShownUnits());
}

void SpecialEventProgression::resetProgression() {
    // Has to run before the id is cleared, since the saved looks are found by it.
    if (ItemTableAccess* tables = QLNPlayerState::ItemTables()) tables->clearSpecialEventEventInfos(eventID);
    eventID = -1;
    eventEndTime = -1;
    levelsPlayed = 0;
    currentStars.clear();
    lastLevelPlayed = 0;
    rewardsClaimed.clear();
    dressesUnlocked.clear();
    hasUserEntered = false;
    specialEventType = SPECIAL_EVENT_TYPE::NONE;
    endPopupShown = false;
    useNewEventHeadersAndTitles = false;
}

SpecialEventProgression* SpecialEventSetProgression::getEventProgression(int eventId) {
    for (SpecialEventProgression& record : eventSetsProgression) {
        // The pointer leads into the vector, so adding or dropping records can leave it dangling;
        // fetch it again after a set change.
        if (record.eventID == eventId) return &record;
    }
    return nullptr;
}

bool SpecialEventSetProgression::IsSpecialEventAvibale(int eventId) const {
    return std::any_of(eventSetsProgression.begin(), eventSetsProgression.end(),
                       [eventId](const SpecialEventProgression& record) { return record.eventID == eventId; });
}

int SpecialEventSetProgression::TotalLevelsPlayed() const {
    int total = 0;
    for (const SpecialEventProgression& record : eventSetsProgression) total += record.totalLevelPlayed;
    return total;
}

void SpecialEventSetProgression::keepOnlyEventsOf(const std::function<bool(int eventId)>& inSet, int setId,
                                                  const std::string& setBundleName) {
    bundleName = setBundleName;
    std::vector<std::string> droppedBundles;
    std::vector<SpecialEventProgression> kept;
    for (SpecialEventProgression& record : eventSetsProgression) {
        if (record.eventID == -1 || inSet(record.eventID)) {
            kept.push_back(std::move(record));
            continue;
        }
        // bundleName survives the reset, which is why it can still be collected on the next line.
        record.resetProgression();
        droppedBundles.push_back(record.bundleName);
    }
    eventSetID = setId;
    eventSetsProgression = std::move(kept);
    for (const std::string& levelsBundle : droppedBundles) {
        if (levelsBundle.empty()) continue;
        if (auto file = Services().PersistentBundlePath(levelsBundle)) {
            std::error_code ec;
            // The error code overload keeps a failed delete from throwing, so the remaining
            // bundles are still handled.
            std::filesystem::remove(*file, ec);
        }
        if (PrefsWrapper::HasKey(levelsBundle)) PrefsWrapper::DeleteKey(levelsBundle);
    }
}

void SpecialEventSetProgression::save() const { QLNPlayerState::Save(); }
