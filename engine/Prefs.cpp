/*
 * Holds typed entries in one process-wide map and mirrors them to a JSON file. Load remembers the
 * path and passes the text to LoadFromText, which accepts the whole text or leaves the store
 * empty. Setters and deletes change only the map and the dirty flag; the disk is written when Save
 * finds that flag set. There is no locking, so use from several threads needs outside serialising.
 */
#include "engine/Prefs.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <map>
#include <variant>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {
using Value = std::variant<int, float, std::string>;
struct Store {
    // Empty until Load names a file or the first Save with changes falls back to the default one.
    std::filesystem::path file;
    std::map<std::string, Value> values;
    bool dirty = false;
};
Store& S() {
    static Store s;
    return s;
}
// Stored form: {"key": {"t": "i"|"f"|"s", "v": value}} so types survive a restart.
nlohmann::json ToJson(const std::map<std::string, Value>& values) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [k, v] : values) {
        // The JSON library holds a float as a double, which is exact, so StoredFloat narrows it
        // back to the same value.
        if (auto* i = std::get_if<int>(&v)) out[k] = {{"t", "i"}, {"v", *i}};
        else if (auto* f = std::get_if<float>(&v)) out[k] = {{"t", "f"}, {"v", *f}};
        else out[k] = {{"t", "s"}, {"v", std::get<std::string>(v)}};
    }
    return out;
}
// An entry's number; one that is not a number or does not fit the type makes the file
// unreadable, as a value of the wrong kind does (never a conversion with undefined results).
int StoredInt(const nlohmann::json& v) {
    using L = std::numeric_limits<int>;
    // Unsigned is tested first because is_number_integer is also true for unsigned values, and a
    // huge one read as int64_t would wrap. 3000000000 is refused, being above 2147483647. For
    // fractions the bounds are one wider, since the cut happens afterwards: 2147483647.5 passes
    // and becomes 2147483647.
    bool fits = false;
    if (v.is_number_unsigned()) fits = v.get<uint64_t>() <= static_cast<uint64_t>(L::max());
    else if (v.is_number_integer()) fits = v.get<int64_t>() >= L::min() && v.get<int64_t>() <= L::max();
    else if (v.is_number_float())  // a fraction is cut off, as it always was
        fits = v.get<double>() > static_cast<double>(L::min()) - 1.0 &&
               v.get<double>() < static_cast<double>(L::max()) + 1.0;
    if (!fits) throw std::runtime_error("a stored int is not a number that fits");
    return v.get<int>();
}

float StoredFloat(const nlohmann::json& v) {
    if (v.is_number()) {
        const double d = v.get<double>();
        // The range is checked before the cast, because narrowing a double beyond float's range is
        // undefined. 1e39 is refused, as float ends near 3.4e38.
        if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))
            return static_cast<float>(d);
    }
    throw std::runtime_error("a stored float is not a finite number that fits");
}

}  // namespace

void Prefs::Load(const std::filesystem::path& file) {
    Store& s = S();
    s.file = file;
    s.values.clear();
    s.dirty = false;
    auto bytes = ReadFileBytes(file, file_caps::kPrefs);  // a larger one is kept aside unread
    // Nothing was read: the store stays empty but keeps the path, so a later Save writes there.
    if (!bytes) return;
    std::string error;
    if (!LoadFromText(*bytes, &error)) KeepAsideBroken(file, error);
}

bool Prefs::LoadFromText(std::string_view text, std::string* error) {
    Store& s = S();
    s.values.clear();
    // Loaded entries are not a change, so a Save straight after loading writes nothing, even when
    // the load failed.
    s.dirty = false;
    try {
        auto doc = nlohmann::json::parse(text);
        if (!doc.is_object()) throw std::runtime_error("not an object");
        for (auto& [k, entry] : doc.items()) {
            // at() throws on a missing member or an entry that is not an object, which rejects the
            // whole text. An unknown tag matches no branch below and only that entry is skipped.
            const std::string t = entry.at("t").get<std::string>();
            const auto& v = entry.at("v");
            if (t == "i") s.values[k] = StoredInt(v);
            else if (t == "f") s.values[k] = StoredFloat(v);
            else if (t == "s") s.values[k] = v.get<std::string>();
        }
    } catch (const std::exception& e) {
        // Entries read before the bad one are dropped too, so a half-loaded store is not left
        // behind.
        s.values.clear();
        if (error) *error = e.what();
        return false;
    }
    return true;
}

void Prefs::LoadDefault() { Load(Paths::PersistentData() / "prefs.json"); }

int Prefs::GetInt(const std::string& key, int defaultValue) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return defaultValue;
    // No conversion between types: after SetFloat with 2.0f the variant holds a float, get_if
    // gives null and the default is returned.
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return defaultValue;
    if (auto* str = std::get_if<std::string>(&it->second)) return *str;
    return defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    // Replaces the entry whatever type it held, so the last setter decides which getter finds it.
    // Storing an equal value still marks the store dirty.
    S().values[key] = value;
    S().dirty = true;
}
void Prefs::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {  // the file could not read it back
        Log::Error("[Prefs:] refused to store a value that is not a finite number for '" + key + "'");
        return;
    }
    S().values[key] = value;
    S().dirty = true;
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    S().values[key] = value;
    S().dirty = true;
}
bool Prefs::HasKey(const std::string& key) { return S().values.count(key) > 0; }
void Prefs::DeleteKey(const std::string& key) {
    // Removing a key that is not there leaves the store unchanged and causes no write.
    if (S().values.erase(key)) S().dirty = true;
}
void Prefs::DeleteAll() {
    S().values.clear();
    S().dirty = true;
}

bool Prefs::Save() {
    Store& s = S();
    if (!s.dirty) return true;
    if (s.file.empty()) s.file = Paths::PersistentData() / "prefs.json";
    // The replace handler matters: by default dump throws on text that is not UTF-8, and one such
    // string would stop the whole save.
    if (!WriteFileAtomic(s.file, ToJson(s.values).dump(1, ' ', false, nlohmann::json::error_handler_t::replace)))
        return false;
    // Cleared only after a successful write, so a failed save is tried again on the next call.
    s.dirty = false;
    return true;
}

const std::filesystem::path& Prefs::FilePath() { return S().file; }

}  // namespace engine
