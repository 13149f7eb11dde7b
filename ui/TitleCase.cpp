/*
 * Walks the bytes once with a flag that whitespace sets and other bytes clear, so "don't STOP"
 * becomes "Don't Stop" and "3RD" becomes "3rd".
 */
#include "ui/TitleCase.h"

#include <cctype>

namespace ui {

std::string ToTitleCase(const std::string& text) {
    std::string out = text;
    bool start = true;
    for (char& ch : out) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isspace(c)) {
            start = true;
        } else if (c < 0x80) {
            ch = static_cast<char>(start ? std::toupper(c) : std::tolower(c));
            start = false;
        } else {
            start = false;
        }
    }
    return out;
}

}  // namespace ui
