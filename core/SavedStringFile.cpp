/*
 * Writes one text as a small binary record stream and reads it back. Encode emits header, string
 * record and end marker in a fixed order, and Decode walks the same order through a bounds-checked
 * Reader, stopping at the first mismatch with a reason. The two must change together, or streams
 * already written stop decoding.
 */
#include "core/SavedStringFile.h"

#include <cstdint>

namespace SavedStringFile {
namespace {

constexpr uint8_t kHeaderRecord = 0x00;
constexpr uint8_t kObjectStringRecord = 0x06;
constexpr uint8_t kMessageEndRecord = 0x0B;
constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;
constexpr int32_t kStringObjectId = 1;
// Five groups of 7 bits give 35 bits, enough for any length up to INT32_MAX.
constexpr size_t kMaxLengthBytes = 5;

void PutInt32(std::string& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// A cursor over bytes it does not own, so the viewed buffer must outlive it. m_pos never passes
// the end, which keeps the size-minus-position checks from wrapping around. A failed read returns
// false and leaves the position where it was.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    bool Byte(uint8_t& out) {
        if (m_pos >= m_bytes.size()) return false;
        out = static_cast<uint8_t>(m_bytes[m_pos++]);
        return true;
    }
    bool Int32(int32_t& out) {
        if (m_bytes.size() - m_pos < 4) return false;
        uint32_t bits = 0;
        // The inner cast to uint8_t stops a negative char from sign-extending into the higher
        // bytes.
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<uint8_t>(m_bytes[m_pos++])) << (8 * i);
        out = static_cast<int32_t>(bits);
        return true;
    }
    bool Take(size_t count, std::string& out) {
        if (m_bytes.size() - m_pos < count) return false;
        out.assign(m_bytes.substr(m_pos, count));
        m_pos += count;
        return true;
    }

private:
    std::string_view m_bytes;
    size_t m_pos = 0;
};

std::optional<std::string> Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return std::nullopt;
}

}  // namespace

std::string Encode(std::string_view text) {
    std::string out;
    // 28 is the largest overhead: 17 header bytes, 5 for the record type and id, up to 5 for the
    // length and 1 end marker.
    out.reserve(text.size() + 28);
    out.push_back(static_cast<char>(kHeaderRecord));
    PutInt32(out, kRootId);
    PutInt32(out, kHeaderId);
    PutInt32(out, kMajorVersion);
    PutInt32(out, kMinorVersion);
    out.push_back(static_cast<char>(kObjectStringRecord));
    PutInt32(out, kStringObjectId);
    uint64_t length = text.size();
    // Low 7 bits go first, and the high bit marks that more follow: 300 is written as 0xAC 0x02. A
    // do-while is needed so that length 0 still writes one byte.
    do {
        uint8_t group = length & 0x7F;
        length >>= 7;
        if (length != 0) group |= 0x80;
        out.push_back(static_cast<char>(group));
    } while (length != 0);
    out.append(text);
    out.push_back(static_cast<char>(kMessageEndRecord));
    return out;
}

std::optional<std::string> Decode(std::string_view bytes, std::string* error) {
    Reader in(bytes);
    uint8_t type = 0;
    int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!in.Byte(type) || type != kHeaderRecord) return Fail(error, "no stream header");
    if (!in.Int32(rootId) || !in.Int32(headerId) || !in.Int32(major) || !in.Int32(minor))
        return Fail(error, "stream header cut short");
    if (major != kMajorVersion || minor != kMinorVersion) return Fail(error, "unknown stream version");
    if (!in.Byte(type)) return Fail(error, "stream ends before its root object");
    if (type != kObjectStringRecord) return Fail(error, "root object is not a string");
    int32_t objectId = 0;
    if (!in.Int32(objectId)) return Fail(error, "string record cut short");
    // The string has to be the object the header names as root, so the ids are compared with each
    // other and not with a constant.
    if (objectId != rootId) return Fail(error, "root object is not a string");
    uint64_t length = 0;
    for (size_t i = 0;; ++i) {
        uint8_t group = 0;
        if (i == kMaxLengthBytes || !in.Byte(group)) return Fail(error, "bad string length");
        length |= static_cast<uint64_t>(group & 0x7F) << (7 * i);
        if ((group & 0x80) == 0) break;
    }
    // Checked before the narrowing to size_t and before any text is copied.
    if (length > static_cast<uint64_t>(INT32_MAX)) return Fail(error, "bad string length");
    std::string text;
    if (!in.Take(static_cast<size_t>(length), text)) return Fail(error, "string cut short");
    if (!in.Byte(type) || type != kMessageEndRecord) return Fail(error, "no message end record");
    return text;
}

}  // namespace SavedStringFile
