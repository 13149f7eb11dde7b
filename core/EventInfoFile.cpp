/*
 * Keeps the saved looks in memory, grouped by category name, and moves them to and from a JSON
 * file. The first use loads them through EnsureLoaded; ParseEventInfoFile reads the file and falls
 * back to the built-in text when that fails. Lookups return references into the stored lists, so a
 * change made through one is seen by later lookups but reaches the disk only with the next
 * SaveEventInfos. Loading itself saves when looks were skipped or the lists were seeded again.
 */
#include "core/EventInfoFile.h"

#include <array>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/QLNPlayerState.h"
#include "core/Resources.h"
#include "core/Installed.h"
#include "core/SpecialEventQueries.h"
#include "engine/Files.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kTag = QLNPlayerState::kTag;
// A text lacking one of these lists is refused as a whole; SpecialEvents is optional.
constexpr std::array<EventCategory, 3> kRequired = {EventCategory::StyleDiary, EventCategory::OnlineContest,
                                                    EventCategory::BotLook};

std::vector<std::pair<std::string, EventInfoFile::LookList>> g_infos;
bool g_loaded = false;
std::string g_written;   // the text this load last wrote: an unchanged save writes nothing
// Reset by each ParseText call, so it has to be read straight after the parse it belongs to.
int g_skippedLooks = 0;  // looks of the last text read that could not be read

EventInfoFile::LookList* FindList(const std::string& name) {
    for (auto& [key, list] : g_infos)
        if (key == name) return &list;
    return nullptr;
}

// One bad look costs only itself: the EventInfo constructor throws, nothing is appended, and the
// loop goes on. The index also counts skipped looks, so the logged number is the position in the
// file.
EventInfoFile::LookList ReadLooks(const json& array, const std::string& name) {
    EventInfoFile::LookList list;
    int index = 0;
    for (const auto& element : array) {
        try {
            list.emplace_back(element);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(kTag) + "Skipping saved look " + std::to_string(index) + " of " + name +
                               ": " + e.what());
            ++g_skippedLooks;
        }
        ++index;
    }
    return list;
}

// The looks of a file's text; throws std::runtime_error when the text cannot be read.
std::vector<std::pair<std::string, EventInfoFile::LookList>> ParseText(const std::string& text) {
    g_skippedLooks = 0;
    if (text.empty()) throw std::runtime_error("Broken Event Info File.");
    const json root = engine::ParseJsonBounded<json>(text, false);
    if (!root.is_object()) throw std::runtime_error("Broken Event Info File. (not a JSON object)");
    std::vector<std::pair<std::string, EventInfoFile::LookList>> infos;
    for (EventCategory c : kRequired) {
        const std::string name = EventCategoryName(c);
        auto it = root.find(name);
        if (it == root.end() || !it->is_array())
            throw std::runtime_error("Broken Event Info File. (no " + name + " list)");
        infos.emplace_back(name, ReadLooks(*it, name));
    }
    const std::string special = EventCategoryName(EventCategory::SpecialEvents);
    // Absence is accepted silently and a wrong kind only logged, so the three required lists still
    // load.
    if (auto it = root.find(special); it != root.end()) {
        if (it->is_array()) infos.emplace_back(special, ReadLooks(*it, special));
        else engine::Log::Error(std::string(kTag) + "Ignoring " + special + ": not a list");
    }
    return infos;
}

// A missing resource gives empty text, which ParseText refuses, so the caller ends up with three
// empty lists.
std::string BuiltInText() { return LoadTextResource(EventInfoFile::EVENT_INFO_FILE_NAME).value_or(std::string()); }

}  // namespace

// Leaves the loaded looks untouched, though it does reset the count of skipped looks.
std::vector<std::pair<std::string, EventInfoFile::LookList>> EventInfoFile::ReadEventInfoText(const std::string& text) {
    return ParseText(text);
}

std::filesystem::path EventInfoFile::PATH_EVENT_INFO_FILE() {
    return engine::Paths::PersistentData() / (std::string("Data/") + EVENT_INFO_FILE_NAME + ".json");
}

// Hands out the live lists, not a copy.
std::vector<std::pair<std::string, EventInfoFile::LookList>>& EventInfoFile::_EventInfos() {
    EnsureLoaded();
    return g_infos;
}

void EventInfoFile::CreateEventInfoFileIfNotExists() {
    const auto path = PATH_EVENT_INFO_FILE();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return;
    engine::Log::Info(std::string("<color=red> ") + kTag + " Event Info file doesn't exist. Creating now </color>");
    // The folder has to exist before the file can be written into it.
    std::filesystem::create_directories(path.parent_path(), ec);
    engine::WriteFileAtomic(path, BuiltInText());
}

void EventInfoFile::ParseEventInfoFile() {
    // Set before any work because SaveEventInfos, called further down, runs EnsureLoaded; with the
    // flag still false it would start this load again.
    g_loaded = true;
    // Forgetting the last text makes the first save after a load write the file.
    g_written.clear();
    CreateEventInfoFileIfNotExists();
    const auto path = PATH_EVENT_INFO_FILE();
    const std::optional<std::string> bytes = engine::ReadFileBytes(path, engine::file_caps::kTable);
    if (!bytes) {
        // No file even after seeding (an unwritable data folder): the built-in looks, nothing to keep aside.
        engine::Log::Info(std::string(kTag) + "no " + path.string() + "; using the built-in looks");
    } else {
        try {
            // Assigned only once the whole text has parsed; a throw leaves g_infos as it was and
            // leads to the reseeding below.
            g_infos = ParseText(*bytes);
            if (g_skippedLooks > 0) {
                // The readable looks are written back at once; the file as it was is kept aside.
                engine::KeepAsideBroken(path, std::to_string(g_skippedLooks) + " saved look(s) could not be read");
                SaveEventInfos();
            }
            return;
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(kTag) + e.what());
            engine::KeepAsideBroken(path, e.what());
        }
    }
    // Seed again from the built-in looks; a damaged built-in text leaves three empty lists.
    const std::string seed = BuiltInText();
    try {
        g_infos = ParseText(seed);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + "Built-in " + EVENT_INFO_FILE_NAME + ": " + e.what());
        g_infos.clear();
        for (EventCategory c : kRequired) g_infos.emplace_back(EventCategoryName(c), LookList{});
    }
    SaveEventInfos();
}

// Searches the category's list and appends a new look when nothing matches. The new look is not
// saved here.
EventInfo& EventInfoFile::GetEventInfo(EventCategory category, int eventId) {
    EnsureLoaded();
    int current = -1;
    current = Installed<SpecialEventQueries>::Get().CurrentEventProgressionID().value_or(-1);
    const std::string name = EventCategoryName(category);
    LookList* list = FindList(name);
    if (!list) {
        engine::Log::Error("EventInfo Doesn't Contains " + name);
        g_infos.emplace_back(name, LookList{});
        // Taken after the append, because growing the outer vector can move the lists.
        list = &g_infos.back().second;
    }
    const bool special = category == EventCategory::SpecialEvents;
    const int specialId = special ? current : -1;
    // Special events match on both ids: a look for event 5 stored under special event 2 is not
    // returned while 3 is current, and a new one is created. Other categories ignore the special
    // id.
    for (auto& look : *list)
        if (look.eventID == eventId && (!special || look.specialEventId == specialId)) return look;
    return CreateAndInsertEventInfo(category, eventId, specialId);
}

// Does not look for an existing entry; GetEventInfo does that before calling.
EventInfo& EventInfoFile::CreateAndInsertEventInfo(EventCategory category, int eventId, int specialEventId) {
    EnsureLoaded();
    LookList* list = FindList(EventCategoryName(category));
    if (!list) throw std::out_of_range("The type " + EventCategoryName(category) + " is not defined for EventInfo");
    EventInfo look;
    look.type = category;
    look.eventID = eventId;
    look.specialEventId = specialEventId;
    list->push_back(look);
    return list->back();
}

void EventInfoFile::clearSpecialEventEventInfos(int specialEventId) {
    EnsureLoaded();
    const std::string name = EventCategoryName(EventCategory::SpecialEvents);
    LookList* list = FindList(name);
    if (!list) {
        // An empty list is added so that the next save contains the category.
        g_infos.emplace_back(name, LookList{});
        return;
    }
    // Unlike appending, erasing can invalidate references to looks that remain, so none should be
    // held across this call.
    std::erase_if(*list, [&](const EventInfo& look) { return look.specialEventId == specialEventId; });
}

bool EventInfoFile::SaveEventInfos() {
    EnsureLoaded();
    engine::Log::Info(std::string("<color=red>") + kTag + "SaveEventInfos</color>");
    json root = json::object();
    for (const auto& [name, list] : g_infos) {
        json array = json::array();
        for (const auto& look : list) array.push_back(look.Serialise());
        root[name] = std::move(array);
    }
    std::string text = root.dump();
    // Works because lists and keys keep their order, so unchanged looks dump to identical text.
    if (text == g_written) return true;
    if (!engine::WriteFileAtomic(PATH_EVENT_INFO_FILE(), text)) return false;
    // Remembered only after a successful write; a failed save is therefore tried again next time.
    g_written = std::move(text);
    return true;
}

void EventInfoFile::EnsureLoaded() {
    if (!g_loaded) ParseEventInfoFile();
}

// Changes not yet saved are lost, and references obtained earlier become invalid.
void EventInfoFile::Unload() {
    g_infos.clear();
    g_written.clear();
    g_loaded = false;
}
