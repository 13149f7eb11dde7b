#pragma once
// The saved looks of the player state: every look (EventInfo) grouped by event category,
// in "Data/CurrentEventInfo.json" of the data folder, seeded from the built-in
// "CurrentEventInfo". A damaged file is kept aside as ".broken" and seeded again; a look
// that cannot be read is skipped with a log line, the file as it was kept aside and the
// readable looks written back.
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/EventInfo.h"

class EventInfoFile {
public:
    static constexpr const char* EVENT_INFO_FILE_NAME = "CurrentEventInfo";
    // The data folder + "Data/CurrentEventInfo.json".
    static std::filesystem::path PATH_EVENT_INFO_FILE();

    using LookList = std::deque<EventInfo>;  // references stay valid while looks are appended
    // Category name -> looks, in insertion order.
    static std::vector<std::pair<std::string, LookList>>& _EventInfos();

    // The looks of a file's text, as ParseEventInfoFile reads them; throws std::runtime_error
    // when the text is no event info file (a look that cannot be read is skipped, logged).
    static std::vector<std::pair<std::string, LookList>> ReadEventInfoText(const std::string& text);
    // Creates "Data/" and seeds the file from the built-in text when it is missing.
    static void CreateEventInfoFileIfNotExists();
    // Builds the looks from the file (seeding or reseeding it as above).
    static void ParseEventInfoFile();
    // The look of an event, created (and appended) when missing.
    static EventInfo& GetEventInfo(EventCategory category, int eventId);
    // A new empty look appended to its category's list; throws std::out_of_range when
    // the category has no list.
    static EventInfo& CreateAndInsertEventInfo(EventCategory category, int eventId, int specialEventId);
    // Removes the looks of that special event.
    static void clearSpecialEventEventInfos(int specialEventId);
    // Writes the file atomically, unless this load already wrote the same text. False (logged) on failure.
    static bool SaveEventInfos();

    // Loads on first use (every member above does this itself).
    static void EnsureLoaded();
    // Forget the looks; the next use loads the file again (tests).
    static void Unload();
};
