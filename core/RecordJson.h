#pragma once
// JSON form of the saved records, as the engine's data objects had it: stored fields as
// keys in declaration order, nested records as objects, enumerations as numbers, floats
// as their shortest decimal text. Reading overwrites only the keys present; a value of the
// wrong type is reported and leaves its field unchanged. Numbers are locale-independent.
// Heavy header (nlohmann/json): include it from .cpp files only.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LastPlayedData.h"
#include "core/PlayerStateScriptObj.h"
#include "core/TableProgression.h"
#include "events/SpecialEventProgression.h"

namespace record_json {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

// Problems met while reading, as "path: reason" lines.
struct ReadReport {
    std::vector<std::string> problems;
    void Add(const std::string& path, const char* reason) { problems.push_back(path + ": " + reason); }
};

// A float as the JSON number of its shortest decimal text (0.117f is written 0.117).
inline double FloatForJson(float value) {
    if (!std::isfinite(value)) return 0.0;
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    double out = 0.0;
    std::from_chars(buf, res.ptr, out);
    return out;
}

// ---- writing ----
inline OrderedJson ToJson(int v) { return v; }
inline OrderedJson ToJson(int64_t v) { return v; }
inline OrderedJson ToJson(bool v) { return v; }
inline OrderedJson ToJson(float v) { return FloatForJson(v); }
inline OrderedJson ToJson(const std::string& v) { return v; }
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
OrderedJson ToJson(E v) { return static_cast<std::underlying_type_t<E>>(v); }
OrderedJson ToJson(const EventAchievement& v);
OrderedJson ToJson(const ProgressionData& v);
OrderedJson ToJson(const TableData& v);
OrderedJson ToJson(const TableProgression& v);
OrderedJson ToJson(const LastPlayedData& v);
OrderedJson ToJson(const SpecialEventProgression& v);
OrderedJson ToJson(const SpecialEventSetProgression& v);
inline OrderedJson ToJson(const std::vector<bool>& v) {
    OrderedJson out = OrderedJson::array();
    for (bool b : v) out.push_back(b);
    return out;
}
template <class T>
OrderedJson ToJson(const std::vector<T>& v) {
    OrderedJson out = OrderedJson::array();
    for (const T& item : v) out.push_back(ToJson(item));
    return out;
}

// ---- reading (true: out replaced; false: out unchanged, reason in report) ----
template <class Int>
bool ReadInteger(const Json& j, Int& out, const std::string& path, ReadReport& report) {
    if (j.is_number_integer()) {
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<Int>::max()))
                return report.Add(path, "number out of range"), false;
            out = static_cast<Int>(u);
            return true;
        }
        const auto s = j.get<int64_t>();
        if (s < std::numeric_limits<Int>::min() || s > std::numeric_limits<Int>::max())
            return report.Add(path, "number out of range"), false;
        out = static_cast<Int>(s);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (std::trunc(d) != d || d < static_cast<double>(std::numeric_limits<Int>::min()) ||
            d > static_cast<double>(std::numeric_limits<Int>::max()))
            return report.Add(path, "not a whole number"), false;
        out = static_cast<Int>(d);
        return true;
    }
    report.Add(path, "not a number");
    return false;
}
inline bool Read(const Json& j, int& out, const std::string& path, ReadReport& r) { return ReadInteger(j, out, path, r); }
inline bool Read(const Json& j, int64_t& out, const std::string& path, ReadReport& r) { return ReadInteger(j, out, path, r); }
inline bool Read(const Json& j, bool& out, const std::string& path, ReadReport& r) {
    if (!j.is_boolean()) return r.Add(path, "not a truth value"), false;
    out = j.get<bool>();
    return true;
}
inline bool Read(const Json& j, float& out, const std::string& path, ReadReport& r) {
    if (!j.is_number()) return r.Add(path, "not a number"), false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return r.Add(path, "number out of range"), false;
    out = static_cast<float>(d);
    return true;
}
inline bool Read(const Json& j, std::string& out, const std::string& path, ReadReport& r) {
    if (j.is_null()) { out.clear(); return true; }  // a string never set
    if (!j.is_string()) return r.Add(path, "not a text"), false;
    out = j.get<std::string>();
    return true;
}
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
bool Read(const Json& j, E& out, const std::string& path, ReadReport& r) {
    std::underlying_type_t<E> value{};
    if (!ReadInteger(j, value, path, r)) return false;
    out = static_cast<E>(value);
    return true;
}
bool Read(const Json& j, EventAchievement& out, const std::string& path, ReadReport& r);
bool Read(const Json& j, ProgressionData& out, const std::string& path, ReadReport& r);
bool Read(const Json& j, TableData& out, const std::string& path, ReadReport& r);
bool Read(const Json& j, TableProgression& out, const std::string& path, ReadReport& r);
bool Read(const Json& j, LastPlayedData& out, const std::string& path, ReadReport& r);
bool Read(const Json& j, SpecialEventProgression& out, const std::string& path, ReadReport& r);
bool Read(const Json& j, SpecialEventSetProgression& out, const std::string& path, ReadReport& r);
inline bool Read(const Json& j, std::vector<bool>& out, const std::string& path, ReadReport& r) {
    if (j.is_null()) { out.clear(); return true; }
    if (!j.is_array()) return r.Add(path, "not a list"), false;
    std::vector<bool> items;
    for (size_t i = 0; i < j.size(); ++i) {
        bool b = false;
        if (!Read(j[i], b, path + "[" + std::to_string(i) + "]", r)) return false;
        items.push_back(b);
    }
    out = std::move(items);
    return true;
}
template <class T>
bool Read(const Json& j, std::vector<T>& out, const std::string& path, ReadReport& r) {
    if (j.is_null()) { out.clear(); return true; }
    if (!j.is_array()) return r.Add(path, "not a list"), false;
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i)
        if (!Read(j[i], items[i], path + "[" + std::to_string(i) + "]", r)) return false;
    out = std::move(items);
    return true;
}

// Overwrites field from object[key] when the key is present and its value reads.
template <class T>
void ReadKey(const Json& object, const char* key, T& field, const std::string& path, ReadReport& r) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    T value = field;
    if (Read(*it, value, path.empty() ? std::string(key) : path + "." + key, r)) field = std::move(value);
}

}  // namespace record_json
