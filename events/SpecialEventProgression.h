#pragma once
// Progress records of special events, stored inside "PlayerState.bin" (field order fixed:
// it is the key order of the saved JSON).
#include <cstdint>
#include <string>
#include <vector>

// Kind of special event; the events subsystem names its values. Stored as a number.
enum class SPECIAL_EVENT_TYPE : int { NONE = -1 };

struct SpecialEventProgression {
    int eventID = 0;
    int64_t eventEndTime = 0;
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

    // Clears the saved looks of this event, then the progress (event id -1, type -1).
    void resetProgression();
    bool operator==(const SpecialEventProgression&) const = default;
};

struct SpecialEventSetProgression {
    std::string bundleName;
    bool helpShown = false;
    bool hasUserEntered = false;
    int eventSetID = 0;
    std::vector<SpecialEventProgression> eventSetsProgression;
    bool unlockPopUpShown = false;
    bool endPopupShown = false;
    bool operator==(const SpecialEventSetProgression&) const = default;
};
