#pragma once
// Named analytics events of the game, sent through GAHelper.
#include <functional>
#include <string>

class QLNFireBaseEvents {
public:
    static constexpr const char* kDiskSpaceFullEvent = "display_storage_full_popup";

    // "display_storage_full_popup" with "content_name", "level", "spl_event_name" (special
    // events only), "source" and, sent last, "action".
    static void TriggerDiskSpaceFullEvent(const std::string& action, const std::string& source);

    // The content type and level events are tagged with, and whether the game is in
    // special-event mode; the data root sets these providers (defaults: "singleplayer", 0, no).
    static inline std::function<std::string()> contentTypeProvider;
    static inline std::function<int()> currentLevelProvider;
    static inline std::function<bool()> isSpecialEventModeProvider;
    static inline std::function<std::string()> specialEventNameProvider;
    static std::string ChapterName();
    static int GetCurrentLevel();
};
