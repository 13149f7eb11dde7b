#pragma once
// JSON form of the saved records, as the engine's data objects had it: stored fields as
// keys in declaration order, nested records as objects, enumerations as numbers, floats
// as their shortest decimal text. Reading overwrites only the keys present; a value of the
// wrong type is reported and leaves its field unchanged. Numbers are locale-independent,
// and text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes, so a
// written file always reads back.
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

using Json = nlohmann::json;

// Where a value sits in the record ("levelsStarted[3]"), built only when a problem is met.
struct Where {
    const Where* parent = nullptr;
    const char* key = nullptr;  // null: an index
    size_t index = 0;
    std::string Text() const;
};

// Problems met while reading, as "path: reason" lines.
struct ReadReport {
    std::vector<std::string> problems;
    void Add(const Where& where, const char* reason) { problems.push_back(where.Text() + ": " + reason); }
};

// ---- writing (appends JSON text to out) ----
void PutString(std::string& out, std::string_view text);
inline void Put(std::string& out, int v) {
    char buf[16];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
inline void Put(std::string& out, int64_t v) {
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
inline void Put(std::string& out, bool v) { out += v ? "true" : "false"; }
inline void Put(std::string& out, float v) {
    if (!std::isfinite(v)) v = 0.0f;
    char buf[32];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
inline void Put(std::string& out, const std::string& v) { PutString(out, v); }
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
void Put(std::string& out, E v) { Put(out, static_cast<int>(v)); }
void Put(std::string& out, const EventAchievement& v);
void Put(std::string& out, const ProgressionData& v);
void Put(std::string& out, const TableData& v);
void Put(std::string& out, const TableProgression& v);
void Put(std::string& out, const LastPlayedData& v);
void Put(std::string& out, const SpecialEventProgression& v);
void Put(std::string& out, const SpecialEventSetProgression& v);
inline void Put(std::string& out, const std::vector<bool>& v) {
    out += '[';
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        Put(out, static_cast<bool>(v[i]));
    }
    out += ']';
}
template <class T>
void Put(std::string& out, const std::vector<T>& v) {
    out += '[';
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        Put(out, v[i]);
    }
    out += ']';
}
// Writes "key":value, with a comma before every key but the first of an object.
template <class T>
void PutField(std::string& out, bool& first, const char* key, const T& value) {
    if (!first) out += ',';
    first = false;
    PutString(out, key);
    out += ':';
    Put(out, value);
}

// ---- reading (true: out replaced; false: out unchanged, reason in report) ----
template <class Int>
bool ReadInteger(const Json& j, Int& out, const Where& where, ReadReport& report) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<Int>::max()))
            return report.Add(where, "number out of range"), false;
        out = static_cast<Int>(u);
        return true;
    }
    if (j.is_number_integer()) {
        const auto s = j.get<int64_t>();
        if (s < std::numeric_limits<Int>::min() || s > std::numeric_limits<Int>::max())
            return report.Add(where, "number out of range"), false;
        out = static_cast<Int>(s);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (std::trunc(d) != d || d < static_cast<double>(std::numeric_limits<Int>::min()) ||
            d > static_cast<double>(std::numeric_limits<Int>::max()))
            return report.Add(where, "not a whole number"), false;
        out = static_cast<Int>(d);
        return true;
    }
    report.Add(where, "not a number");
    return false;
}
inline bool Read(const Json& j, int& out, const Where& w, ReadReport& r) { return ReadInteger(j, out, w, r); }
inline bool Read(const Json& j, int64_t& out, const Where& w, ReadReport& r) { return ReadInteger(j, out, w, r); }
inline bool Read(const Json& j, bool& out, const Where& w, ReadReport& r) {
    if (!j.is_boolean()) return r.Add(w, "not a truth value"), false;
    out = j.get<bool>();
    return true;
}
inline bool Read(const Json& j, float& out, const Where& w, ReadReport& r) {
    if (!j.is_number()) return r.Add(w, "not a number"), false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return r.Add(w, "number out of range"), false;
    out = static_cast<float>(d);
    return true;
}
inline bool Read(const Json& j, std::string& out, const Where& w, ReadReport& r) {
    if (j.is_null()) {  // a string never set
        out.clear();
        return true;
    }
    if (!j.is_string()) return r.Add(w, "not a text"), false;
    out = j.get_ref<const std::string&>();
    return true;
}
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
bool Read(const Json& j, E& out, const Where& w, ReadReport& r) {
    int value = 0;
    if (!ReadInteger(j, value, w, r)) return false;
    out = static_cast<E>(value);
    return true;
}
bool Read(const Json& j, EventAchievement& out, const Where& w, ReadReport& r);
bool Read(const Json& j, ProgressionData& out, const Where& w, ReadReport& r);
bool Read(const Json& j, TableData& out, const Where& w, ReadReport& r);
bool Read(const Json& j, TableProgression& out, const Where& w, ReadReport& r);
bool Read(const Json& j, LastPlayedData& out, const Where& w, ReadReport& r);
bool Read(const Json& j, SpecialEventProgression& out, const Where& w, ReadReport& r);
bool Read(const Json& j, SpecialEventSetProgression& out, const Where& w, ReadReport& r);
inline bool Read(const Json& j, std::vector<bool>& out, const Where& w, ReadReport& r) {
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!j.is_array()) return r.Add(w, "not a list"), false;
    std::vector<bool> items;
    items.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        bool b = false;
        if (!Read(j[i], b, Where{&w, nullptr, i}, r)) return false;
        items.push_back(b);
    }
    out = std::move(items);
    return true;
}
template <class T>
bool Read(const Json& j, std::vector<T>& out, const Where& w, ReadReport& r) {
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!j.is_array()) return r.Add(w, "not a list"), false;
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i)
        if (!Read(j[i], items[i], Where{&w, nullptr, i}, r)) return false;
    out = std::move(items);
    return true;
}

// Overwrites field from object[key] when the key is present and its value reads.
template <class T>
void ReadKey(const Json& object, const char* key, T& field, const Where* parent, ReadReport& r) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    T value = field;
    if (Read(*it, value, Where{parent, key, 0}, r)) field = std::move(value);
}

}  // namespace record_json
