/*
 * Reads, holds and saves the special-event configurations, and reads the level entries of a
 * bundle. For the set and event configurations, InitConfig fixes the cache path and loads the last
 * saved text through LoadCache, setJson replaces the fields, and SaveData writes getJson back to
 * the same path. InitConfig must run before SaveData. Keys written by getJson must match those
 * read by setJson, or a value is lost at the next start. The field readers throw on wrong types;
 * the two configurations catch this and return false, while milestones, rewards and levels let it
 * pass to their caller.
 */
#include "events/SpecialEventConfig.h"

#include <cctype>
#include <charconv>
#include <exception>

#include <nlohmann/json.hpp>

#include "core/SavedStringFile.h"
#include "engine/Files.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr const char* kTag = "[SpecialEventConfig:] ";

// Missing and null both count as 0, while a text value throws and is handled by the caller.
int IntOr0(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? 0 : it->get<int>();
}

// Integers are accepted as well and become decimal text, so 120 and "120" read the same. Other
// types that are not text throw.
std::string TextOrEmpty(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
    return it->get<std::string>();
}

// Reads the one string a cache file holds; nothing for a missing or damaged file.
std::optional<std::string> ReadCache(const std::filesystem::path& path) {
    // The error code form of exists reports trouble as "not there" instead of throwing. The empty
    // path covers a load before InitConfig.
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return std::nullopt;
    auto bytes = engine::ReadFileBytes(path, engine::file_caps::kTable);
    if (!bytes) return std::nullopt;
    std::string error;
    auto text = SavedStringFile::Decode(*bytes, &error);
    if (!text) engine::KeepAsideBroken(path, error);  // before the next save replaces it
    return text;
}

// Loads a cache file into a configuration; one whose text does not read is kept aside.
template <class Config>
void LoadCache(Config& config, const std::filesystem::path& path) {
    // setJson returns true for empty text, so a cache holding an empty string is left in place and
    // the current field values stay.
    if (auto text = ReadCache(path); text && !config.setJson(*text))
        engine::KeepAsideBroken(path, "not a configuration");
}

void WriteCache(const std::filesystem::path& path, const std::string& text) {
    // The path is empty until InitConfig has run; the save is then logged and dropped.
    if (path.empty()) {
        engine::Log::Error(std::string(kTag) + "SaveData before InitConfig");
        return;
    }
    // Encode is the counterpart of the Decode in ReadCache, so the two have to change together.
    if (!engine::WriteFileAtomic(path, SavedStringFile::Encode(text)))
        engine::Log::Error(std::string(kTag) + "could not write " + path.string());
}

// Valid JSON with another top level, such as an array, is rejected by an exception too, so callers
// handle it just like a parse error.
Json ParseObject(const std::string& text) {
    Json doc = engine::ParseJsonBounded(text);
    if (!doc.is_object()) throw std::runtime_error("not a JSON object");
    return doc;
}

}  // namespace

// The whole text must be one number that fits 64 bits. "120" gives 120 and "-5" gives -5; "", "
// 120", "+120", "120s" and an overflowing number give nothing.
std::optional<int64_t> ParseEpochText(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

// ---- milestones ----

void EventReward::setJson(const Json& object) {
    // The number is not checked against the known reward types; getJson writes it back as a
    // number.
    rewardType = static_cast<EventRewardType>(IntOr0(object, "rewardType"));
    reward = IntOr0(object, "reward");
}

OrderedJson EventReward::getJson() const {
    return OrderedJson{{"rewardType", static_cast<int>(rewardType)}, {"reward", reward}};
}

void EventMilestoneRewards::setJson(const Json& object) {
    starsRequired = IntOr0(object, "starsRequired");
    auto mega = object.find("isMegaReward");
    isMegaReward = mega != object.end() && mega->get<bool>();
    // Cleared first so that reading into a used object replaces its payouts instead of adding to
    // them.
    milestoneRewards.clear();
    auto list = object.find("milestoneRewards");
    if (list == object.end()) return;
    // get_ref throws unless the value really is an array, so a null or an object here fails the
    // read.
    for (const Json& element : list->get_ref<const Json::array_t&>()) {
        EventReward payout;
        payout.setJson(element);
        milestoneRewards.push_back(payout);
    }
}

OrderedJson EventMilestoneRewards::getJson() const {
    OrderedJson payouts = OrderedJson::array();
    for (const EventReward& payout : milestoneRewards) payouts.push_back(payout.getJson());
    return OrderedJson{{"starsRequired", starsRequired}, {"isMegaReward", isMegaReward}, {"milestoneRewards", payouts}};
}

// Returns the first payout of the type, not a sum: two payouts of one type worth 10 and 5 give 10.
// A result of 0 means either no such payout or one worth 0.
int EventMilestoneRewards::GetRewarValue(int type) const {
    for (const EventReward& payout : milestoneRewards)
        if (static_cast<int>(payout.rewardType) == type) return payout.reward;
    return 0;
}

// ---- the set configuration ----

void SpecialEventConfigSet::InitConfig() {
    // Set before LoadData, which reads from this path.
    FILE_PATH = engine::Paths::PersistentData() / FILE_NAME;
    LoadData();
}

void SpecialEventConfigSet::LoadData() { LoadCache(*this, FILE_PATH); }

// Empty text is accepted and changes nothing. Otherwise fields are assigned one after another, so
// when a wrong type gives false, the fields read before it already hold their new values.
bool SpecialEventConfigSet::setJson(const std::string& text) {
    if (text.empty()) return true;
    try {
        const Json doc = ParseObject(text);
        specialEventSet = IntOr0(doc, "specialEventSet");
        // The JSON keys differ from the member names here; getJson uses the same keys.
        eventSetBundleName = TextOrEmpty(doc, "metaBundleName");
        eventSetBundleVersion = IntOr0(doc, "metaBundleVersion");
        // Missing keys reset the other fields to 0 or "", but a missing bundleUrl keeps the
        // address already held. A null one does clear it.
        if (doc.contains("bundleUrl")) bundleUrl = TextOrEmpty(doc, "bundleUrl");
        unlocksAfterLevel = IntOr0(doc, "unlocksAfterLevel");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + "set configuration: " + e.what());
        return false;
    }
    return true;
}

void SpecialEventConfigSet::SaveData() const { WriteCache(FILE_PATH, getJson()); }

// The ordered JSON type keeps the keys in the order listed, where the plain one would sort them.
std::string SpecialEventConfigSet::getJson() const {
    return OrderedJson{{"specialEventSet", specialEventSet},
                       {"metaBundleName", eventSetBundleName},
                       {"metaBundleVersion", eventSetBundleVersion},
                       {"bundleUrl", bundleUrl},
                       {"unlocksAfterLevel", unlocksAfterLevel}}
        .dump();
}

// Saved at once so the value is there at the next start. A later setJson without this key sets it
// back to 0.
void SpecialEventConfigSet::SetUnlocksAfterLevel(int level) {
    unlocksAfterLevel = level;
    SaveData();
}

// ---- one event's configuration ----

std::optional<int64_t> SpecialEventScriptable::EventEndTime() const { return ParseEpochText(endTime); }
// Empty when the stored text is not a plain number, which includes a configuration that never
// named a next event.
std::optional<int64_t> SpecialEventScriptable::NextEventStartTime() const { return ParseEpochText(nextEventStartTime); }

void SpecialEventScriptable::InitConfig() {
    FILE_PATH = engine::Paths::PersistentData() / FILE_NAME;
    LoadData();
}

void SpecialEventScriptable::LoadData() { LoadCache(*this, FILE_PATH); }

// The catch here serves text that does not parse to an object; setFromJson handles wrong field
// types itself and returns its own result.
bool SpecialEventScriptable::setJson(const std::string& text) {
    if (text.empty()) return true;
    try {
        return setFromJson(ParseObject(text));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + "event configuration: " + e.what());
        return false;
    }
}

// Takes an object that is already parsed, so one event can be read out of a larger document
// without turning it back into text.
bool SpecialEventScriptable::setFromJson(const Json& doc) {
    try {
        eventId = IntOr0(doc, "eventId");
        metaBundleName = TextOrEmpty(doc, "metaBundleName");
        endTime = TextOrEmpty(doc, "endTime");
        metaBundleVersion = IntOr0(doc, "metaBundleVersion");
        levelsBundleName = TextOrEmpty(doc, "levelsBundleName");
        levelsBundleVersion = IntOr0(doc, "levelsBundleVersion");
        unlocksAfterLevel = IntOr0(doc, "unlocksAfterLevel");
        nextEventStartTime = TextOrEmpty(doc, "nextEventStartTime");
        specialEventType = static_cast<SPECIAL_EVENT_TYPE>(IntOr0(doc, "specialEventType"));
        auto headers = doc.find("newHeadersAndTitles");
        newHeadersAndTitles = headers != doc.end() && headers->get<bool>();
        // Both lists are emptied before their keys are looked up, so a configuration without them
        // ends with empty lists and not with the previous event's.
        milestoneRewards.clear();
        if (auto list = doc.find("milestoneRewards"); list != doc.end()) {
            for (const Json& element : list->get_ref<const Json::array_t&>()) {
                EventMilestoneRewards milestone;
                milestone.setJson(element);
                milestoneRewards.push_back(std::move(milestone));
            }
        }
        // The order of the array is kept: [1, 1.5] gives 1 at index 0 and 1.5 at index 1.
        coinMultiplier.clear();
        if (auto list = doc.find("coin_multiplier_per_level"); list != doc.end())
            for (const Json& value : list->get_ref<const Json::array_t&>())
                coinMultiplier.push_back(value.get<float>());
        // As in the set configuration, a missing address keeps the one already held.
        if (doc.contains("bundleUrl")) bundleUrl = TextOrEmpty(doc, "bundleUrl");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + "event configuration: " + e.what());
        return false;
    }
    return true;
}

void SpecialEventScriptable::SaveData() const { WriteCache(FILE_PATH, getJson()); }

// Enumerations are written as numbers because setFromJson reads them with IntOr0. The coin
// multipliers go under "coin_multiplier_per_level", the key it looks for.
std::string SpecialEventScriptable::getJson() const {
    OrderedJson milestones = OrderedJson::array();
    for (const EventMilestoneRewards& milestone : milestoneRewards) milestones.push_back(milestone.getJson());
    return OrderedJson{{"eventId", eventId},
                       {"metaBundleName", metaBundleName},
                       {"endTime", endTime},
                       {"metaBundleVersion", metaBundleVersion},
                       {"levelsBundleName", levelsBundleName},
                       {"levelsBundleVersion", levelsBundleVersion},
                       {"unlocksAfterLevel", unlocksAfterLevel},
                       {"nextEventStartTime", nextEventStartTime},
                       {"specialEventType", static_cast<int>(specialEventType)},
                       {"newHeadersAndTitles", newHeadersAndTitles},
                       {"milestoneRewards", milestones},
                       {"coin_multiplier_per_level", coinMultiplier},
                       {"bundleUrl", bundleUrl}}
        .dump();
}

// Writes the whole configuration, not just this value, so other unsaved changes in the fields are
// stored too.
void SpecialEventScriptable::SetUnlocksAfterLevel(int level) {
    unlocksAfterLevel = level;
    SaveData();
}

// ---- one level ----

void SpecialEventLevel::setJson(const Json& object) {
    // Filters from an earlier read are dropped, so the list holds what this object names.
    outfitsRequired.clear();
    const std::string mode = TextOrEmpty(object, "Mode");
    engine::Log::Info(std::string(kTag) + "level mode " + mode);
    // Only exactly "MP" means multiplayer; "mp", another text or a missing mode gives
    // single-player.
    level_Type = mode == "MP" ? Level_Type::Multiplayer : Level_Type::Single_player;
    // A missing key leaves actualLevel as it was. There is no catch in this method, so a null or a
    // text goes up to the caller.
    if (auto actual = object.find("ActualLevel"); actual != object.end()) actualLevel = actual->get<int>();
    // Looks for one key per category value from 0 to 15. The key is the enumerator's name in lower
    // case, or the number as text, such as "7", when it has no name. Keys in the bundle must be
    // lower case to be found, and a new category above 15 needs a higher limit here.
    for (int value = 0; value <= 15; ++value) {
        const auto category = static_cast<MyGame::Category>(value);
        std::string key = MyGame::GameVariables::EnumName(category);
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (key.empty()) key = std::to_string(value);
        auto it = object.find(key);
        // A category the level does not mention gets no filter, and getOutfitFilterForCateogory
        // then returns nullptr for it.
        if (it == object.end()) continue;
        OutfitFilter filter;
        filter.setJson(category, *it);
        outfitsRequired.push_back(std::move(filter));
    }
}

// The pointer leads into outfitsRequired, so it must not be kept past the next setJson or the life
// of this level.
const OutfitFilter* SpecialEventLevel::getOutfitFilterForCateogory(MyGame::Category category) const {
    for (const OutfitFilter& filter : outfitsRequired)
        if (filter.category == category) return &filter;
    return nullptr;
}
