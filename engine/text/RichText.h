#pragma once
// Rich-text markup: <b>, <size=N> / <size=N%>, <color=#RRGGBB[AA]> / <color=name>,
// <font=Name> (values may be quoted). Tags nest; a tag that is unknown, has a bad
// value, or is not closed in order stays in the text as typed. Never throws.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextStyle.h"

namespace engine::text {

struct RichSpan {
    float sizeScale = 1.0f;  // drawn size = base size * sizeScale
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool bold = false;
    std::string font;  // "" = the style's face
};

struct RichText {
    std::u32string text;           // shown characters, markup removed
    std::vector<uint32_t> spanOf;  // span index per character of text
    std::vector<RichSpan> spans;   // spans[0] is the style's own
};

// Splits markup from text; with markup false the whole input is text.
RichText ParseRichText(std::string_view utf8, const TextStyle& style, bool markup);

// A colour from "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a known name; false if neither.
bool ParseRichColor(std::string_view value, Color& out);

}  // namespace engine::text
