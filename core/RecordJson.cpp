/*
 * Turns the records into JSON text and streams JSON text back into them. One field list per nested
 * record expands into both its writer and its key lookup, so the two stay in step. While reading,
 * parser events reach OverlayReader, which keeps a stack of open frames and a path for messages:
 * TakeSlot finds where a value goes, the slot's ops store it or open a child frame, and Close
 * commits that frame. A value with no place is skipped whole by a depth counter.
 */
#include "core/RecordJson.h"

#include <array>

namespace record_json {

namespace {

// Length of the valid UTF-8 sequence at text[i], or 0 when the bytes there are not one.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    size_t length = 0;
    uint32_t min = 0;
    // 0xC0 and 0xC1 could start only overlong forms, and bytes above 0xF4 only code points past
    // U+10FFFF, so none of them counts as a lead byte.
    if (b0 >= 0xC2 && b0 <= 0xDF) length = 2, min = 0x80;
    else if (b0 >= 0xE0 && b0 <= 0xEF) length = 3, min = 0x800;
    else if (b0 >= 0xF0 && b0 <= 0xF4) length = 4, min = 0x10000;
    else return 0;
    if (i + length > text.size()) return 0;
    // Keeps the payload bits of the lead byte. For E2 82 AC the length is 3 and the mask 0x0F, so
    // cp starts at 2 and grows to 0x82 and then 0x20AC.
    uint32_t cp = b0 & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Catches what the lead byte lets through: overlong forms such as E0 80 80, surrogates such as
    // ED A0 80, and F4 90 80 80, which gives 0x110000.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

// The bytes PutString writes unchanged: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    // 0x7F is in the range too, as JSON demands escapes only below 0x20 and for the quote and the
    // backslash.
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

}  // namespace

void PutString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size();) {
        // A run of printable ASCII other than a quote or a backslash goes out as it stands, at
        // once (keys and most values are nothing else).
        size_t end = i;
        while (end < text.size() && kPlain[static_cast<unsigned char>(text[end])]) ++end;
        if (end > i) {
            out.append(text, i, end - i);
            i = end;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += kHex[c >> 4];
                        out += kHex[c & 0xF];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no valid sequence
            // Steps over one byte only, so what follows is looked at afresh: C3 41 becomes U+FFFD
            // and then A.
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    out += '"';
}

// Field lists of the nested records, in their stored order.
#define QLN_EVENT_ACHIEVEMENT_FIELDS(X) X(EventType) X(EventName)
#define QLN_PROGRESSION_DATA_FIELDS(X) X(itemId) X(totalVideo) X(totalVideo_RV) X(totalVideo_IRV) X(isUnlocked)
#define QLN_TABLE_DATA_FIELDS(X) X(itemType) X(itemDatas)
#define QLN_TABLE_PROGRESSION_FIELDS(X) X(tableDatas)
#define QLN_LAST_PLAYED_FIELDS(X) X(level) X(gameMode) X(specialEventName)
#define QLN_SPECIAL_EVENT_FIELDS(X)                                                                                \
    X(eventID)                                                                                                     \
    X(eventEndTime) X(levelsPlayed) X(currentStars) X(rewardsClaimed) X(hasUserEntered) X(lastLevelPlayed)         \
        X(totalLevelPlayed) X(endPopupShown) X(dressesUnlocked) X(specialEventType) X(useNewEventHeadersAndTitles) \
            X(bundleName)
#define QLN_SPECIAL_EVENT_SET_FIELDS(X) \
    X(bundleName)                       \
    X(helpShown) X(hasUserEntered) X(eventSetID) X(eventSetsProgression) X(unlockPopUpShown) X(endPopupShown)

// The member's name is the stored key, so renaming a member changes the saved format.
#define QLN_WRITE(name) PutField(out, first, #name, v.name);
#define QLN_SLOT(name) \
    if (key == #name) return Slot{&r.name, OpsFor<decltype(r.name)>(), #name};
#define QLN_NESTED_RECORD(Type, FIELDS)             \
    void Put(std::string& out, const Type& v) {     \
        bool first = true;                          \
        out += '{';                                 \
        FIELDS(QLN_WRITE)                           \
        out += '}';                                 \
    }                                               \
    Slot FieldSlot(Type& r, std::string_view key) { \
        FIELDS(QLN_SLOT)                            \
        return {};                                  \
    }

QLN_NESTED_RECORD(EventAchievement, QLN_EVENT_ACHIEVEMENT_FIELDS)
QLN_NESTED_RECORD(ProgressionData, QLN_PROGRESSION_DATA_FIELDS)
QLN_NESTED_RECORD(TableData, QLN_TABLE_DATA_FIELDS)
QLN_NESTED_RECORD(TableProgression, QLN_TABLE_PROGRESSION_FIELDS)
QLN_NESTED_RECORD(LastPlayedData, QLN_LAST_PLAYED_FIELDS)
QLN_NESTED_RECORD(SpecialEventProgression, QLN_SPECIAL_EVENT_FIELDS)
QLN_NESTED_RECORD(SpecialEventSetProgression, QLN_SPECIAL_EVENT_SET_FIELDS)

// ---- the streaming reader ----

Slot OverlayReader::TakeSlot() {
    if (m_frames.empty()) {
        if (m_rootTaken) return {};
        m_rootTaken = true;
        return m_pending;
    }
    Frame& top = *m_frames.back();
    if (top.IsArray()) {
        // The index is taken before NextElement adds the element, so the first one is [0] in
        // messages.
        m_path.push_back({nullptr, top.Count()});
        return top.NextElement();
    }
    const Slot slot = m_pending;
    m_pending = {};
    return slot;
}

void OverlayReader::Fail(const char* reason) {
    std::string where;
    for (const PathPart& part : m_path) {
        if (part.key) {
            if (!where.empty()) where += '.';
            where += part.key;
        } else {
            where += '[';
            where += std::to_string(part.index);
            where += ']';
        }
    }
    m_report.problems.push_back(where + ": " + reason);
    // One unreadable element makes ArrayFrame::Commit keep the old list. A bad field of a record
    // inside a list does not, as the record's own frame is on top then.
    if (!m_frames.empty() && m_frames.back()->IsArray()) m_frames.back()->failed = true;
}

bool OverlayReader::key(string_t& k) {
    // Inside a skipped value nothing is pushed to the path, because no ValueDone follows for its
    // parts.
    if (m_skipDepth > 0) return true;
    m_pending = m_frames.back()->Field(k);
    m_path.push_back({m_pending.name, 0});
    return true;
}

bool OverlayReader::Value(const Scalar& value) {
    if (m_skipDepth > 0) return true;
    const Slot slot = TakeSlot();
    if (slot.ops) {
        if (const char* reason = slot.ops->scalar(slot.target, value)) Fail(reason);
    }
    ValueDone();
    return true;
}

bool OverlayReader::Open(bool isObject) {
    if (m_skipDepth > 0) {
        ++m_skipDepth;
        return true;
    }
    const bool atRoot = m_frames.empty();
    const Slot slot = TakeSlot();
    std::unique_ptr<Frame> child;
    if (slot.ops) {
        const auto make = isObject ? slot.ops->object : slot.ops->array;
        if (make) child = make(slot.target);
        else Fail(isObject ? "an object where none belongs" : "a list where none belongs");
    }
    if (!child) {  // an unknown key or the wrong kind of value: skip it whole
        // Counts the opening just met, so its matching close brings the depth to 0 and drops the
        // path part. For an unknown key holding {"a":[1]} the depth runs 1, 2, 1, 0.
        m_skipDepth = 1;
        return true;
    }
    if (atRoot) m_rootWasObject = isObject;
    m_frames.push_back(std::move(child));
    return true;
}

bool OverlayReader::Close() {
    if (m_skipDepth > 0) {
        if (--m_skipDepth == 0) ValueDone();
        return true;
    }
    // A list's elements reach the record only here, so this must precede the pop that destroys
    // them.
    m_frames.back()->Commit();
    m_frames.pop_back();
    // Comes after the pop to judge by the parent: when the root closes no frame is left, and it
    // has no path part to drop.
    ValueDone();
    return true;
}

}  // namespace record_json
