#pragma once
// Number text read and written in the C locale, whatever the user's locale: stored files,
// preferences and remote values all go through these.
#include <optional>
#include <string>
#include <string_view>

namespace c_locale {

// A decimal integer: optional surrounding white space, optional sign, digits only.
// nullopt when the text is anything else or out of the 32-bit range.
std::optional<int> ParseInt(std::string_view text);
// A decimal number: optional surrounding white space, optional sign, digits with an optional
// "." part and exponent; no group separators. nullopt otherwise or when not finite.
std::optional<float> ParseFloat(std::string_view text);
// Shortest text that reads back as the same float ("0.117", "-2", "1e+20").
std::string FormatFloat(float value);

}  // namespace c_locale
