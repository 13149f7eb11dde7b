#pragma once
// One event (a themed styling brief) and the catalogue objects that hold them.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/GameVariables.h"

// One sample look: the item ids worn.
struct BestScore {
    std::optional<std::vector<std::string>> best;
    // The JSON text of best, "[]" when absent.
    std::string ToString() const;
};

// An element of an authoring sheet row (name, trimmed-or-not inner text, children).
struct XmlElement {
    std::string name;
    std::string innerText;
    std::vector<XmlElement> children;
};

class EventData {
public:
    EventData() = default;
    // Builds an event from an authoring sheet row (children read by position), then
    // verifies it; throws std::invalid_argument for too few children or a bad number.
    explicit EventData(const XmlElement& row);

    // Logs theme, canvas and count problems; corrects the theme name to its reference form.
    void VerifyEventData();
    void VerifyThemeName();
    void VerifyModelName();
    void VerifyCanvasName();
    // Logs hair/skintone weights other than 0 and weights not adding up to 100.
    void VerifyScore() const;

    int id = 0;
    std::string client;
    std::string name;
    std::string description;
    std::string styleTip;
    std::string themebackground;
    std::string eventPromo;
    std::string type;
    std::string model;
    std::vector<std::string> canvas;
    std::vector<int> scores;
    std::optional<std::vector<BestScore>> bestScoreType1;
    std::optional<std::vector<BestScore>> bestScoreType2;
};

// The reference lists events are checked against.
const std::vector<std::string>& CanvasReferenceNames();
const std::vector<std::string>& ThemeReferenceNames();
const std::vector<std::string>& ModelReferenceNames();

void to_json(nlohmann::json& j, const EventData& e);
// Reads the engine's JSON form; absent keys keep their defaults. Throws on wrong kinds.
void from_json(const nlohmann::json& j, EventData& e);

struct EventDataCollection {
    std::optional<std::vector<EventData>> eventDataList;
    void AddList(const EventData& e);
};

// A catalogue: the single-player or the multiplayer list of events.
class EventsContestDataObject {
public:
    std::vector<EventData>& eventData() { return m_eventDataList; }
    const std::vector<EventData>& eventData() const { return m_eventDataList; }
    void InitOutfitInfo(std::vector<EventData> list) { m_eventDataList = std::move(list); }
    bool CheckEventDataList() const { return !m_eventDataList.empty(); }

    // The first event with that id; nullptr (with an error line) when the id is unknown.
    const EventData* Find(int eventId) const;
    // Lookups by event id; an unknown id gives empty text / empty lists / the defaults.
    std::string EventName(int eventId) const;
    std::string EventDescription(int eventId) const;
    std::string StyleTip(int eventId) const;
    std::string EventType(int eventId) const;
    std::string ModelId(int eventId) const;
    MyGame::SubCategory SubCategory(int eventId) const;
    MyGame::CharacterPose CharacterPose(int eventId) const;
    std::vector<int> Score(int eventId) const;
    std::vector<std::string> Canvas(int eventId) const;
    std::vector<MyGame::Category> Category(int eventId) const;
    std::vector<MyGame::Category> Category(int eventId, const std::vector<MyGame::Category>* except) const;
    // Type 1: the opponent looks; any other type: the sample top looks.
    std::vector<std::vector<std::string>> BestScoreList(int eventId, int type) const;

    std::vector<EventData> m_eventDataList;
};

// Reads {"m_eventDataList":[...]} (the data object) or {"eventDataList":[...]} (the text form).
// An event with values of the wrong kind is skipped with a log line; throws
// nlohmann::json::exception on a text that is no JSON.
std::vector<EventData> ParseEventList(const std::string& text, const char* key);
