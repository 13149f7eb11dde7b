#pragma once
// JSON form of the saved records, as the engine's data objects had it: stored fields as
// keys in declaration order, nested records as objects, enumerations as numbers, floats
// as their shortest decimal text. Reading overwrites only the keys present; a value of the
// wrong type is reported and leaves its field unchanged. Numbers are locale-independent,
// and text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes, so a
// written file always reads back.
// Heavy header (nlohmann/json): include it from .cpp files only.
#include <charconv>
#include <deque>
#include <memory>
#include <string_view>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameDataScriptObj.h"
#include "core/LastPlayedData.h"
#include "core/PlayerStateScriptObj.h"
#include "core/TableProgression.h"
#include "core/SpecialEventProgression.h"

namespace record_json {

using Json = nlohmann::json;

// Problems met while reading, as "path: reason" lines ("levelsStarted[1]: not a number").
struct ReadReport {
    std::vector<std::string> problems;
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
void Put(std::string& out, E v) {
    Put(out, static_cast<int>(v));
}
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

// ---- reading: the JSON text is streamed straight into the record ----

struct Scalar {
    enum class Kind { Null, Bool, Int, UInt, Float, String } kind = Kind::Null;
    bool b = false;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0.0;
    std::string* s = nullptr;
};

// Scalar conversions: nullptr when out was set, else the reason (out unchanged).
template <class Int>
const char* ConvertInteger(const Scalar& v, Int& out) {
    using L = std::numeric_limits<Int>;
    switch (v.kind) {
        case Scalar::Kind::UInt:
            if (v.u > static_cast<uint64_t>(L::max())) return "number out of range";
            out = static_cast<Int>(v.u);
            return nullptr;
        case Scalar::Kind::Int:
            if (v.i < L::min() || v.i > L::max()) return "number out of range";
            out = static_cast<Int>(v.i);
            return nullptr;
        case Scalar::Kind::Float:
            // L::max() rounds up to 2^(bits-1) as a double, so the top bound is exclusive.
            if (std::trunc(v.d) != v.d || v.d < static_cast<double>(L::min()) || v.d >= -static_cast<double>(L::min()))
                return "not a whole number";
            out = static_cast<Int>(v.d);
            return nullptr;
        default: return "not a number";
    }
}
inline const char* Convert(const Scalar& v, int& out) { return ConvertInteger(v, out); }
inline const char* Convert(const Scalar& v, int64_t& out) { return ConvertInteger(v, out); }
inline const char* Convert(const Scalar& v, bool& out) {
    if (v.kind != Scalar::Kind::Bool) return "not a truth value";
    out = v.b;
    return nullptr;
}
inline const char* Convert(const Scalar& v, float& out) {
    double d = 0.0;
    switch (v.kind) {
        case Scalar::Kind::Float: d = v.d; break;
        case Scalar::Kind::Int: d = static_cast<double>(v.i); break;
        case Scalar::Kind::UInt: d = static_cast<double>(v.u); break;
        default: return "not a number";
    }
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return "number out of range";
    out = static_cast<float>(d);
    return nullptr;
}
inline const char* Convert(const Scalar& v, std::string& out) {
    if (v.kind == Scalar::Kind::Null) {  // a string never set
        out.clear();
        return nullptr;
    }
    if (v.kind != Scalar::Kind::String) return "not a text";
    out = std::move(*v.s);
    return nullptr;
}
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
const char* Convert(const Scalar& v, E& out) {
    int value = 0;
    if (const char* reason = ConvertInteger(v, value)) return reason;
    out = static_cast<E>(value);
    return nullptr;
}

class Frame;
// How a value of one type is read: a scalar, or an object / list opening a frame.
struct SlotOps {
    const char* (*scalar)(void* target, const Scalar& value);
    std::unique_ptr<Frame> (*object)(void* target);  // null: an object is the wrong kind here
    std::unique_ptr<Frame> (*array)(void* target);   // null: a list is the wrong kind here
};
// Where the next value goes; ops null: nowhere (an unknown key, skipped).
struct Slot {
    void* target = nullptr;
    const SlotOps* ops = nullptr;
    const char* name = nullptr;
};

class Frame {
public:
    virtual ~Frame() = default;
    virtual bool IsArray() const = 0;
    virtual Slot Field(std::string_view) { return {}; }
    virtual Slot NextElement() { return {}; }
    virtual size_t Count() const { return 0; }
    virtual void Commit() {}
    bool failed = false;  // a list element did not read: the list keeps its old value
};

// The records read field by field; FieldSlot gives the slot of a key (none when unknown).
template <class T>
struct IsRecord : std::false_type {};
#define QLN_RECORD_TYPE(Type)                  \
    template <>                                \
    struct IsRecord<Type> : std::true_type {}; \
    Slot FieldSlot(Type& record, std::string_view key);
QLN_RECORD_TYPE(EventAchievement)
QLN_RECORD_TYPE(ProgressionData)
QLN_RECORD_TYPE(TableData)
QLN_RECORD_TYPE(TableProgression)
QLN_RECORD_TYPE(LastPlayedData)
QLN_RECORD_TYPE(SpecialEventProgression)
QLN_RECORD_TYPE(SpecialEventSetProgression)
QLN_RECORD_TYPE(PlayerStateScriptObj)
QLN_RECORD_TYPE(GameDataScriptObj)
#undef QLN_RECORD_TYPE

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
const SlotOps* OpsFor();

template <class T>
class RecordFrame final : public Frame {
public:
    explicit RecordFrame(T* target) : m_target(target) {}
    bool IsArray() const override { return false; }
    Slot Field(std::string_view key) override { return FieldSlot(*m_target, key); }

private:
    T* m_target;
};

template <class T>
class ArrayFrame final : public Frame {
public:
    explicit ArrayFrame(std::vector<T>* target) : m_target(target) {}
    bool IsArray() const override { return true; }
    Slot NextElement() override {
        m_items.emplace_back();
        return {&m_items.back(), OpsFor<T>(), nullptr};
    }
    size_t Count() const override { return m_items.size(); }
    void Commit() override {
        if (!failed) m_target->assign(std::make_move_iterator(m_items.begin()), std::make_move_iterator(m_items.end()));
    }

private:
    std::vector<T>* m_target;
    std::deque<T> m_items;  // stable element addresses (and real bools)
};

template <class T>
const SlotOps* OpsFor() {
    if constexpr (IsRecord<T>::value) {
        static const SlotOps ops{
            [](void*, const Scalar&) -> const char* { return "not an object"; },
            [](void* t) -> std::unique_ptr<Frame> { return std::make_unique<RecordFrame<T>>(static_cast<T*>(t)); },
            nullptr};
        return &ops;
    } else if constexpr (IsVector<T>::value) {
        using Element = typename T::value_type;
        static const SlotOps ops{[](void* t, const Scalar& v) -> const char* {
                                     if (v.kind != Scalar::Kind::Null) return "not a list";
                                     static_cast<T*>(t)->clear();
                                     return nullptr;
                                 },
                                 nullptr,
                                 [](void* t) -> std::unique_ptr<Frame> {
                                     return std::make_unique<ArrayFrame<Element>>(static_cast<T*>(t));
                                 }};
        return &ops;
    } else {
        static const SlotOps ops{[](void* t, const Scalar& v) { return Convert(v, *static_cast<T*>(t)); }, nullptr,
                                 nullptr};
        return &ops;
    }
}

// Streams one JSON text into the slot given (the record at the root).
class OverlayReader final : public nlohmann::json_sax<Json> {
public:
    OverlayReader(Slot root, ReadReport& report) : m_pending(root), m_report(report) {}
    bool null() override { return Value(Scalar{}); }
    bool boolean(bool v) override {
        Scalar s;
        s.kind = Scalar::Kind::Bool;
        s.b = v;
        return Value(s);
    }
    bool number_integer(number_integer_t v) override {
        Scalar s;
        s.kind = Scalar::Kind::Int;
        s.i = v;
        return Value(s);
    }
    bool number_unsigned(number_unsigned_t v) override {
        Scalar s;
        s.kind = Scalar::Kind::UInt;
        s.u = v;
        return Value(s);
    }
    bool number_float(number_float_t v, const string_t&) override {
        Scalar s;
        s.kind = Scalar::Kind::Float;
        s.d = v;
        return Value(s);
    }
    bool string(string_t& v) override {
        Scalar s;
        s.kind = Scalar::Kind::String;
        s.s = &v;
        return Value(s);
    }
    bool binary(binary_t&) override { return Value(Scalar{}); }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t& k) override;
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        m_error = e.what();
        return false;
    }
    bool RootWasObject() const { return m_rootWasObject; }
    const std::string& Error() const { return m_error; }

private:
    struct PathPart {
        const char* key;
        size_t index;
    };
    Slot TakeSlot();
    void ValueDone() {
        if (!m_frames.empty()) m_path.pop_back();
    }
    void Fail(const char* reason);
    bool Value(const Scalar& value);
    bool Open(bool isObject);
    bool Close();

    std::vector<std::unique_ptr<Frame>> m_frames;
    std::vector<PathPart> m_path;
    Slot m_pending;
    bool m_rootTaken = false;
    bool m_rootWasObject = false;
    int m_skipDepth = 0;
    ReadReport& m_report;
    std::string m_error;
};

// Overlays record with the keys of text; false (record unchanged, reason in *error) when
// text is not one JSON object.
template <class T>
bool OverlayFromJson(std::string_view text, T& record, ReadReport& report, std::string* error) {
    T copy = record;
    OverlayReader reader(Slot{&copy, OpsFor<T>(), nullptr}, report);
    const bool parsed = Json::sax_parse(text.data(), text.data() + text.size(), &reader);
    if (!parsed || !reader.RootWasObject()) {
        if (error) *error = !parsed ? "not valid JSON (" + reader.Error() + ")" : std::string("not a JSON object");
        report.problems.clear();
        return false;
    }
    record = std::move(copy);
    return true;
}

}  // namespace record_json
