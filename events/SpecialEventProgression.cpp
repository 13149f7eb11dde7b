/*
 * Puts an event's saved record back to its unused state.
 */
#include "events/SpecialEventProgression.h"

#include "core/ItemTableAccess.h"
#include "core/QLNPlayerState.h"

void SpecialEventProgression::resetProgression() {
    // Has to run before eventID becomes -1, because the old id picks the looks to clear.
    if (ItemTableAccess* tables = QLNPlayerState::ItemTables()) tables->clearSpecialEventEventInfos(eventID);
    eventID = -1;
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
