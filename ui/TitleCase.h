#pragma once
// en-US title case of a text: the first letter of every word upper-cased, the other ASCII
// letters lower-cased; other bytes (UTF-8 letters of other scripts) are kept as they are.
#include <string>

namespace ui {

// The text with each word's first letter upper-case and the rest lower-case.
std::string ToTitleCase(const std::string& text);

}  // namespace ui
