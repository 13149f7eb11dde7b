#pragma once
// Progress records of special events, stored inside "PlayerState.bin" (field order fixed:
// it is the key order of the saved JSON).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Where a special event's content comes from. Stored as a number.
enum class SPECIAL_EVENT_TYPE : int {
    NONE = -1,
    NEW_SPECIAL_EVENT_LEVELS = 0,           // own item tables, layers and catalogue in its levels bundle
    NEW_SPECIAL_EXLUSIVE_EVENT_LEVELS = 1,  // as above, exclusive to the event
    EXISTING_SPECIAL_EVENT_LEVELS = 2,      // replays existing levels through their actual levels
};

struct SpecialEventProgression {
    // The stars of the last play still to fly into the level list's header: the result
    // screen leaves them in the preference "<eventID>_inGameScoreSE", the header sets it to 0
    // once shown.
    static constexpr const char* kInGameScoreSuffix = "_inGameScoreSE";

    int eventID = -1;
    int64_t eventEndTime = -1;  // epoch ms UTC; -1: empty record or an event that never ends
    int levelsPlayed = 0;
    std::vector<float> currentStars;
    std::vector<int> rewardsClaimed;
    bool hasUserEntered = false;
    int lastLevelPlayed = 0;
    int totalLevelPlayed = 0;
    bool endPopupShown = false;
    std::vector<std::string> dressesUnlocked;
    SPECIAL_EVENT_TYPE specialEventType = SPECIAL_EVENT_TYPE::NONE;
    bool useNewEventHeadersAndTitles = false;
    std::string bundleName;

    int EventId() const { return eventID; }
    int64_t EventEndTime() const { return eventEndTime; }
    SPECIAL_EVENT_TYPE SpecialEventType() const { return specialEventType; }
    bool UseNewEventHeadersAndTitles() const { return useNewEventHeadersAndTitles; }
    const std::vector<std::string>& DressesUnlocked() const { return dressesUnlocked; }
    // Read and write; every write saves the player state.
    int LevelsPlayed() const { return levelsPlayed; }
    void LevelsPlayed(int value) {
        levelsPlayed = value;
        save();
    }
    int TotalLevelsPlayed() const { return totalLevelPlayed; }
    void TotalLevelsPlayed(int value) {
        totalLevelPlayed = value;
        save();
    }
    int LastLevelsPlayed() const { return lastLevelPlayed; }
    void LastLevelsPlayed(int value) {
        lastLevelPlayed = value;
        save();
    }
    bool HasUserEnteredEvent() const { return hasUserEntered; }
    void HasUserEnteredEvent(bool value) {
        hasUserEntered = value;
        save();
    }
    bool EndPopupShown() const { return endPopupShown; }
    void EndPopupShown(bool value) {
        endPopupShown = value;
        save();
    }

    // Takes the event's identity from its configuration; does not save.
    void initProgression(int eventId, int64_t endTime, SPECIAL_EVENT_TYPE type, bool newHeadersAndTitles,
                         const std::string& levelsBundleName);
    // A star array of that many zeros (first entry into the event); does not save.
    void initStars(int levelCount);
    // Keeps the best stars of a level: stores and saves when stars is at least the level's
    // entry (an equal value counts) and answers true. A level past the array (a newer levels
    // bundle with more levels) grows it; a negative index changes nothing and answers false.
    bool addStars(float stars, int levelIndex);
    // The total after addStars with these arguments, without changing anything or capping.
    float TotalStarsBeforeAdding(float stars, int levelIndex) const;
    // The sum of the stars, capped at the super prize's stars; an event without a super
    // prize is not capped.
    float TotatlStars() const;
    float TotatlStarsActual() const;
    bool isRewardClaimedForIndex(int milestoneIndex) const;
    // Records a claimed milestone once, then saves.
    void claimReward(int milestoneIndex);
    bool isAllLevelsPlayed() const;
    void addUnlockedDress(const std::string& dressId);
    bool isDressUnlocked(const std::string& dressId) const;
    void save() const;
    // Time rules against the server clock and the next event's start.
    // Running: never-ending (-1), or not flagged ended and the end time not yet passed;
    // an end time of 0 or below otherwise counts as ended.
    bool isCurrentEventRunning() const;
    bool isEventCompletedAndNewEventStarted() const;
    bool isEventCompletedAndNewEventNotStartedYet() const;
    // The localised "endsin" text, a blank, then the time left as getRemainingTime1.
    std::string getRemainingTime() const;
    // " 01d:01h:01m:01s" until the end (never negative).
    std::string getRemainingTime1() const;
    // Until the next event starts; empty once it has started.
    std::string getRemainingTimeForNextEventStart() const;
    // Clears the saved looks of this event, then the progress (event id -1, type -1).
    void resetProgression();
    bool operator==(const SpecialEventProgression&) const = default;
};

struct SpecialEventSetProgression {
    std::string bundleName;
    bool helpShown = false;
    bool hasUserEntered = false;
    int eventSetID = -1;  // -1: no set taken in yet
    std::vector<SpecialEventProgression> eventSetsProgression;
    bool unlockPopUpShown = false;
    bool endPopupShown = false;

    int EventSetID() const { return eventSetID; }
    const std::vector<SpecialEventProgression>& EventSetsProgression() const { return eventSetsProgression; }
    // Read and write; every write saves the player state.
    bool HelpShown() const { return helpShown; }
    void HelpShown(bool value) {
        helpShown = value;
        save();
    }
    bool EndPopupShown() const { return endPopupShown; }
    void EndPopupShown(bool value) {
        endPopupShown = value;
        save();
    }

    // The first record of that event; nullptr for an unknown id.
    SpecialEventProgression* getEventProgression(int eventId);
    bool IsSpecialEventAvibale(int eventId) const;
    // Finished plays over every event of the set, replays included.
    int TotalLevelsPlayed() const;
    // Reconciles the records with a newly taken-in set: records of events still in the set
    // keep their progress, the others are emptied and removed (their cached levels bundle
    // and its stored version deleted), new events get fresh records; then saves once.
    template <class EventSet>
    void resetProgression(const EventSet& set, int setId, const std::string& setBundleName) {
        keepOnlyEventsOf([&set](int eventId) { return set.IsSpecialEventAvibale(eventId); }, setId, setBundleName);
        for (const auto& event : set.specialEvents) {
            const auto& config = event.config;
            if (IsSpecialEventAvibale(config.eventId)) continue;
            SpecialEventProgression record;
            // A time text that is not a whole number counts as an end already passed.
            record.initProgression(config.eventId, config.EventEndTime().value_or(0), config.specialEventType,
                                   config.newHeadersAndTitles, config.levelsBundleName);
            eventSetsProgression.push_back(std::move(record));
        }
        save();
    }
    // The first half of resetProgression: takes the set's id and bundle name, keeps the
    // records of events inSet answers true for (and empty ones), empties and removes the
    // others and deletes their cached levels bundles; does not save.
    void keepOnlyEventsOf(const std::function<bool(int eventId)>& inSet, int setId, const std::string& setBundleName);
    void save() const;
    bool operator==(const SpecialEventSetProgression&) const = default;
};
