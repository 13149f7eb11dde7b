#include "analytics/QLNFireBaseEvents.h"

#include "analytics/GAHelper.h"

std::string QLNFireBaseEvents::ChapterName() {
    return contentTypeProvider ? contentTypeProvider() : std::string("singleplayer");
}

int QLNFireBaseEvents::GetCurrentLevel() { return currentLevelProvider ? currentLevelProvider() : 0; }

void QLNFireBaseEvents::TriggerDiskSpaceFullEvent(const std::string& action, const std::string& source) {
    const std::string event = kDiskSpaceFullEvent;
    GAHelper::LogFireBaseEvent(event, "content_name", ChapterName(), false);
    GAHelper::LogFireBaseEvent(event, "level", GetCurrentLevel(), false);
    if (isSpecialEventModeProvider && isSpecialEventModeProvider())
        GAHelper::LogFireBaseEvent(event, "spl_event_name",
                                   specialEventNameProvider ? specialEventNameProvider() : std::string(), false);
    GAHelper::LogFireBaseEvent(event, "source", source, false);
    GAHelper::LogFireBaseEvent(event, "action", action, true);
}
