/*
 * Flattens a JSON object into a map from key to text and reads numbers back out of that text on
 * demand. A quoted "5" and a bare 5 therefore read the same through Int. The numeric reads ignore
 * surrounding blanks and a leading plus, then require the whole remaining text to be the number.
 */
#include "content/RemoteConfigValues.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/JsonLimits.h"

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

bool RemoteConfigValues::Parse(const std::string& documentText, std::string& error) {
    if (documentText.size() > kMaxDocumentBytes) {
        error = "document too long (" + std::to_string(documentText.size()) + " bytes)";
        return false;
    }
    auto doc = engine::ParseJsonBounded(documentText, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "document is not a JSON object";
        return false;
    }
    // Filled apart from m_values, which is replaced only once every entry is converted.
    std::map<std::string, std::string> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string()) values[it.key()] = v.get<std::string>();
        else if (v.is_null()) values[it.key()] = "";
        else values[it.key()] = v.dump();
    }
    m_values = std::move(values);
    return true;
}

bool RemoteConfigValues::Has(const std::string& key) const { return m_values.count(key) != 0; }

std::optional<std::string> RemoteConfigValues::Text(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

std::optional<int> RemoteConfigValues::Int(const std::string& key) const {
    auto text = Text(key);
    if (!text) return std::nullopt;
    std::string_view s = Trim(*text);
    // std::from_chars does not accept a leading plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character that does not fit, so "12abc" and "12.0" are refused
    // by the end test.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    // Parsing in 64 bits lets 3000000000 be read and refused here instead of being cut down.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> RemoteConfigValues::Double(const std::string& key) const {
    auto text = Text(key);
    if (!text) return std::nullopt;
    std::string_view s = Trim(*text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // "1e3" gives 1000; from_chars also accepts "inf" and "nan", which isfinite turns away.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}
