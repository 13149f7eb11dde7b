#pragma once
// The activated remote values: one JSON object of key / value pairs, each value kept
// as its text (strings as they are, numbers and booleans as written, objects and
// arrays as compact JSON). Typed reads follow the service client's rules.
#include <cstddef>
#include <map>
#include <optional>
#include <string>

class RemoteConfigValues {
public:
    // Largest document accepted (bytes); a longer one is refused as malformed.
    static constexpr std::size_t kMaxDocumentBytes = 1 << 20;
    // Replaces the values by the document's; false (values unchanged) when it is not a
    // JSON object or too long.
    bool Parse(const std::string& documentText, std::string& error);
    bool Has(const std::string& key) const;
    // The value's text; nullopt for a key the document lacks.
    std::optional<std::string> Text(const std::string& key) const;
    // A whole number that fits 32 bits; nullopt when absent or not a whole number.
    std::optional<int> Int(const std::string& key) const;
    // A finite number; nullopt when absent or not a number.
    std::optional<double> Double(const std::string& key) const;
    std::size_t Count() const { return m_values.size(); }
    void Clear() { m_values.clear(); }

private:
    std::map<std::string, std::string> m_values;
};
