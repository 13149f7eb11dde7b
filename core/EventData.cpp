/*
 * Builds contest events from table rows or JSON and answers lookups about them by event id. The
 * row constructor trims and splits the cells, then checks the names and logs what does not fit,
 * while from_json takes the values as they stand. ParseEventList reads a whole JSON list and drops
 * entries that do not convert. The EventsContestDataObject getters go through Find, so an unknown
 * id is logged and yields an empty result.
 */
#include "core/EventData.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/JsonNumbers.h"
#include "core/QLNUtility.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace {

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The whole text must be one number: "12" gives 12, while "12a", "+12", " 12" and a value too
// large for int throw. Callers therefore trim a cell first where blanks may surround the number.
int ParseInt(const std::string& text) {
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || text.empty())
        throw std::invalid_argument("not a whole number: \"" + text + "\"");
    return v;
}

// Ids count from 0 and the log counts levels from 1, so id 4 is reported as level 5.
std::string LevelText(const EventData& e) { return std::to_string(e.id + 1); }

}  // namespace

// VerifyCanvasName compares against these exactly, including case.
const std::vector<std::string>& CanvasReferenceNames() {
    static const std::vector<std::string> k = {"accessory", "bag",  "bg",   "bottom", "dress",    "eyes", "hair",
                                               "jewellery", "lips", "prop", "shoes",  "skintone", "top"};
    return k;
}

// The order matters: VerifyThemeName takes the first entry that contains the given text, so a new
// name placed earlier can change what a short form resolves to.
const std::vector<std::string>& ThemeReferenceNames() {
    static const std::vector<std::string> k = {"Festive",   "Party",           "Workglobal",   "Casualindo",
                                               "Wedding",   "Workindo",        "Casualglobal", "Holi",
                                               "WomensDay", "HoroscopePisces", "GudiPadwa",    "SpringSeason"};
    return k;
}

const std::vector<std::string>& ModelReferenceNames() {
    static const std::vector<std::string> k = {"brd_a", "brd_b", "brd_c", "bms_a", "bms_b", "fg_a", "fg_b", "mob_a"};
    return k;
}

std::string BestScore::ToString() const { return best ? nlohmann::json(*best).dump() : "[]"; }

// Cells are read by position, so the column order of the table is fixed. Fewer than 13 cells or a
// malformed number throws, and cells beyond the thirteenth are ignored. A mismatch found by
// VerifyEventData is only logged, and the event is still built.
EventData::EventData(const XmlElement& row) {
    const auto& c = row.children;
    if (c.size() < 13) throw std::invalid_argument("event row with " + std::to_string(c.size()) + " of 13 cells");
    id = ParseInt(Trim(c[0].innerText));
    client = Trim(c[1].innerText);
    name = Trim(c[2].innerText);
    description = Trim(c[3].innerText);
    styleTip = Trim(c[4].innerText);
    themebackground = Trim(c[5].innerText);
    eventPromo = Trim(c[6].innerText);
    type = Trim(c[7].innerText);
    // Canvas names and weights are parallel lists: "hair|top|shoes" with "0|60|40" gives top the
    // weight 60.
    canvas = QLNUtility::Split(c[8].innerText, '|');
    for (const auto& s : QLNUtility::Split(c[9].innerText, '|')) scores.push_back(ParseInt(s));
    // Each child element of the cell is one complete look, with its items separated by '|'.
    auto looks = [](const XmlElement& e) {
        std::vector<BestScore> out;
        for (const auto& child : e.children) out.push_back(BestScore{QLNUtility::Split(child.innerText, '|')});
        return out;
    };
    bestScoreType1 = looks(c[10]);
    bestScoreType2 = looks(c[11]);
    model = Trim(c[12].innerText);
    VerifyEventData();
}

void EventData::VerifyEventData() {
    VerifyThemeName();
    if (scores.size() != canvas.size())
        engine::Log::Error("For Level:" + LevelText(*this) + " Name:" + name + " scores count " +
                           std::to_string(scores.size()) + " differs from canvas count " +
                           std::to_string(canvas.size()));
    VerifyCanvasName();
}

// Expands a shortened theme to its full reference name. "Casual" becomes "Casualindo", which
// stands before "Casualglobal" in the list. Without a match the type stays as it was and is
// logged.
void EventData::VerifyThemeName() {
    for (const auto& theme : ThemeReferenceNames()) {
        if (theme.find(type) != std::string::npos) {
            type = theme;
            return;
        }
    }
    engine::Log::Error("For Level:" + LevelText(*this) + " Name:" + name + " check theme " + type + " name.");
}

// Works like the theme check: "fg" becomes "fg_a", the first name containing it.
void EventData::VerifyModelName() {
    for (const auto& m : ModelReferenceNames()) {
        if (m.find(model) != std::string::npos) {
            model = m;
            return;
        }
    }
    engine::Log::Error("For Level:" + LevelText(*this) + " Name:" + name + " check model " + model + " name.");
}

void EventData::VerifyCanvasName() {
    const auto& ref = CanvasReferenceNames();
    for (const auto& c : canvas)
        if (std::find(ref.begin(), ref.end(), c) == ref.end())
            engine::Log::Error("For Level:" + LevelText(*this) + " Name:" + name + " check Canvas " + c + " name.");
}

// Checks that the weights add up to 100 and that hair and skintone carry none. The canvas list
// drives the loop, so a missing weight counts as 0 and surplus weights are not added. With canvas
// "hair|top|shoes", scores 0, 60, 40 pass, while 0, 60 add up to 60 and are logged.
void EventData::VerifyScore() const {
    int sum = 0;
    for (size_t i = 0; i < canvas.size(); ++i) {
        const int w = i < scores.size() ? scores[i] : 0;
        sum += w;
        if ((canvas[i] == "hair" || canvas[i] == "skintone") && w != 0)
            engine::Log::Error("For Level:" + LevelText(*this) + " Name:" + name + " canvas " + canvas[i] +
                               " must have weight 0.");
    }
    if (sum != 100)
        engine::Log::Error("For Level:" + LevelText(*this) + " Name:" + name + " weights add up to " +
                           std::to_string(sum) + ", not 100.");
}

// A list that is not set is written as an empty array, so after reading back it is set but empty.
// A look without items is written as null and comes back without items.
void to_json(nlohmann::json& j, const EventData& e) {
    auto looks = [](const std::optional<std::vector<BestScore>>& list) {
        nlohmann::json arr = nlohmann::json::array();
        if (list)
            for (const auto& b : *list) arr.push_back({{"best", b.best ? nlohmann::json(*b.best) : nlohmann::json()}});
        return arr;
    };
    j = nlohmann::json{{"id", e.id},
                       {"client", e.client},
                       {"name", e.name},
                       {"description", e.description},
                       {"styleTip", e.styleTip},
                       {"themebackground", e.themebackground},
                       {"eventPromo", e.eventPromo},
                       {"type", e.type},
                       {"model", e.model},
                       {"canvas", e.canvas},
                       {"scores", e.scores},
                       {"bestScoreType1", looks(e.bestScoreType1)},
                       {"bestScoreType2", looks(e.bestScoreType2)}};
}

// Overlays the event: a key that is absent leaves the member's present value. A null text or look
// list is skipped as well, but a null "canvas" throws, which makes ParseEventList drop the entry.
void from_json(const nlohmann::json& j, EventData& e) {
    auto str = [&](const char* key, std::string& out) {
        if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<std::string>();
    };
    if (auto it = j.find("id"); it != j.end()) e.id = json_numbers::ToInt(*it);
    str("client", e.client);
    str("name", e.name);
    str("description", e.description);
    str("styleTip", e.styleTip);
    str("themebackground", e.themebackground);
    str("eventPromo", e.eventPromo);
    str("type", e.type);
    str("model", e.model);
    if (auto it = j.find("canvas"); it != j.end()) e.canvas = it->get<std::vector<std::string>>();
    if (auto it = j.find("scores"); it != j.end()) e.scores = json_numbers::ToIntList(*it);
    auto looks = [&](const char* key, std::optional<std::vector<BestScore>>& out) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return;
        // Collected apart and moved over only when complete, so an exception halfway leaves the
        // member untouched.
        std::vector<BestScore> list;
        for (const auto& b : *it) {
            BestScore s;
            if (auto best = b.find("best"); best != b.end() && !best->is_null())
                s.best = best->get<std::vector<std::string>>();
            list.push_back(std::move(s));
        }
        out = std::move(list);
    };
    looks("bestScoreType1", e.bestScoreType1);
    looks("bestScoreType2", e.bestScoreType2);
}

// The list is created by the first event added, so a collection that received none stays without a
// list rather than holding an empty one.
void EventDataCollection::AddList(const EventData& e) {
    if (!eventDataList) eventDataList.emplace();
    eventDataList->push_back(e);
}

// Searches in list order, so with duplicate ids the first one wins. The pointer refers into
// m_eventDataList and must not be kept across a change to that list.
const EventData* EventsContestDataObject::Find(int eventId) const {
    for (const auto& e : m_eventDataList)
        if (e.id == eventId) return &e;
    engine::Log::Error("[EventsContestDataObject:] No event with id " + std::to_string(eventId));
    return nullptr;
}

std::string EventsContestDataObject::EventName(int eventId) const {
    const EventData* e = Find(eventId);
    return e ? e->name : std::string();
}
std::string EventsContestDataObject::EventDescription(int eventId) const {
    const EventData* e = Find(eventId);
    return e ? e->description : std::string();
}
std::string EventsContestDataObject::StyleTip(int eventId) const {
    const EventData* e = Find(eventId);
    return e ? e->styleTip : std::string();
}
std::string EventsContestDataObject::EventType(int eventId) const {
    const EventData* e = Find(eventId);
    return e ? e->type : std::string();
}
std::string EventsContestDataObject::ModelId(int eventId) const {
    const EventData* e = Find(eventId);
    return e ? e->model : std::string();
}
// For an unknown id the lookup by name receives an empty text.
MyGame::SubCategory EventsContestDataObject::SubCategory(int eventId) const {
    return MyGame::GameVariables::GetSubCategoryByName(EventType(eventId));
}
MyGame::CharacterPose EventsContestDataObject::CharacterPose(int eventId) const {
    return MyGame::GameVariables::GetCharacterPoseByModelName(ModelId(eventId));
}
std::vector<int> EventsContestDataObject::Score(int eventId) const {
    const EventData* e = Find(eventId);
    return e ? e->scores : std::vector<int>();
}
std::vector<std::string> EventsContestDataObject::Canvas(int eventId) const {
    const EventData* e = Find(eventId);
    return e ? e->canvas : std::vector<std::string>();
}
std::vector<MyGame::Category> EventsContestDataObject::Category(int eventId) const {
    return Category(eventId, nullptr);
}
// Keeps the canvas order and any repeats, and a null except filters nothing. Once something is
// left out, positions no longer match those of Score: leaving out the first of three canvases puts
// the second weight beside the first category returned.
std::vector<MyGame::Category> EventsContestDataObject::Category(int eventId,
                                                                const std::vector<MyGame::Category>* except) const {
    std::vector<MyGame::Category> out;
    for (const auto& c : Canvas(eventId)) {
        const MyGame::Category cat = MyGame::GameVariables::GetCategoryByName(c);
        if (except && std::find(except->begin(), except->end(), cat) != except->end()) continue;
        out.push_back(cat);
    }
    return out;
}
// Type 1 selects the first list and any other number the second. A look without items becomes an
// empty entry, so positions match the stored list.
std::vector<std::vector<std::string>> EventsContestDataObject::BestScoreList(int eventId, int type) const {
    std::vector<std::vector<std::string>> out;
    const EventData* e = Find(eventId);
    if (!e) return out;
    const auto& list = type == 1 ? e->bestScoreType1 : e->bestScoreType2;
    if (!list) return out;
    for (const auto& b : *list) out.push_back(b.best.value_or(std::vector<std::string>{}));
    return out;
}

// Returns an empty list when the key is absent or null. Entries are converted one by one, so a
// single bad event does not cost the others.
std::vector<EventData> ParseEventList(const std::string& text, const char* key) {
    const auto root = engine::ParseJsonBounded(text);
    std::vector<EventData> list;
    auto it = root.find(key);
    if (it == root.end() || it->is_null()) return list;
    int index = 0;
    for (const auto& e : *it) {
        try {
            list.push_back(e.get<EventData>());
        } catch (const nlohmann::json::exception& ex) {
            engine::Log::Error(std::string("[EventsContestDataObject:] Skipping event ") + std::to_string(index) +
                               ": " + ex.what());
        }
        // Counts skipped entries too, so the number in the log is the position in the source list.
        ++index;
    }
    return list;
}
