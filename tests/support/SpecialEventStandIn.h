#pragma once
// A special-event manager holding a set of events whose levels data a test fills directly,
// without bundles: for tests of the code that asks the manager.
#include <memory>

#include "core/QLNGameConstants.h"
#include "events/SpecialEventHandler.h"

namespace testing_support {

// Makes the handler's set available with one selected event (id eventId) and returns that
// event's levels data, empty with levelCount levels.
inline SpecialEventLevelsData& GiveLevelsData(SpecialEventHandler& handler, int eventId = 1, int levelCount = 1) {
    if (!handler.getEventSet()) handler.SetEventSet(std::make_shared<SpecialEventSet>());
    handler.configSet.specialEventSet = 1;
    SpecialEventSet& set = *handler.getEventSet();
    int index = 0;
    while (index < static_cast<int>(set.specialEvents.size()) && set.specialEvents[index].config.eventId != eventId)
        ++index;
    if (index == static_cast<int>(set.specialEvents.size())) {
        set.specialEvents.emplace_back();
        set.specialEvents.back().config.eventId = eventId;
    }
    handler.selectedSpecialEventId = index;
    SpecialEvent& event = set.specialEvents[static_cast<std::size_t>(index)];
    if (!event.levelsData) {
        event.levelsData = std::make_shared<SpecialEventLevelsData>();
        event.levelsData->levels.resize(static_cast<std::size_t>(levelCount));
    }
    return *event.levelsData;
}

// Selects the event of that id (added when new) and gives it a progression record.
inline void SelectEventWithProgression(SpecialEventHandler& handler, int eventId) {
    GiveLevelsData(handler, eventId);
    SpecialEventSetProgression& progression = QLNGameConstants::SpecialEventSetProgression();
    if (!progression.getEventProgression(eventId)) {
        progression.eventSetsProgression.emplace_back();
        progression.eventSetsProgression.back().eventID = eventId;
    }
}

}  // namespace testing_support
