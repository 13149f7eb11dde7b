#pragma once
// What the analytics catalogue asks about the special events above it: the event set, the
// special-event level being played and the event's progression. The special-event manager
// answers (events/SpecialEventContentLookups.cpp).
#include <optional>
#include <string>

class SpecialEventFacts {
public:
    virtual ~SpecialEventFacts() = default;
    // Event id of the special event at index of the manager's event set (-1: the selected
    // one); nothing without a manager or an event set, or for an index outside it.
    virtual std::optional<std::string> EventIdAt(int index) = 0;
    // Theme type of the special-event level being played; throws std::out_of_range when
    // there is none (no manager, or a level outside the level order).
    virtual std::string LevelTheme() = 0;
    // Level name of that level from the event catalogue; throws as LevelTheme does.
    virtual std::string LevelName() = 0;
    // Levels played in the current event's progression; 0 without one.
    virtual int LevelsPlayed() = 0;
    // Stars the event's mega reward needs; 0 without one.
    virtual int MegaRewardStars() = 0;
    // Whether the special-event level with this id is played against a bot; false without a manager.
    virtual bool IsMultiplayerGame(int specialEventId) = 0;
    // Number (from 1) of the milestone reward last paid on the progress bar; 0 before any.
    virtual int MilestoneRewardCount() = 0;
};
