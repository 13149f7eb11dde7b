/*
 * Parses and prints numbers with from_chars and to_chars, which ignore the locale. Both parsers
 * trim the text, take the sign off themselves, since from_chars does not accept a leading "+", and
 * then require the rest to be consumed to its last character.
 */
#include "core/CLocaleNumbers.h"

#include <charconv>
#include <cmath>

namespace c_locale {
namespace {

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Splits a leading sign off; false for a text that is only a sign.
bool TakeSign(std::string_view& text, bool& negative) {
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return !text.empty();
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!TakeSign(text, negative)) return std::nullopt;
    // from_chars would take a minus of its own, so without this test "--5" would read as 5.
    if (text.front() < '0' || text.front() > '9') return std::nullopt;
    // The wider type lets "-2147483648" through: 2147483648 is parsed, negated and then found in
    // range, while the same digits without the minus are refused.
    long long value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!TakeSign(text, negative)) return std::nullopt;
    const char first = text.front();
    if (!((first >= '0' && first <= '9') || first == '.')) return std::nullopt;  // no "inf"/"nan"
    float value = 0.0f;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::string FormatFloat(float value) {
    // The shortest form of a float is far below 32 characters, so the conversion cannot run out of
    // room.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace c_locale
