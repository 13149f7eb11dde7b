#pragma once
// What the text engine hands back: a rendered block of pixels with its placement
// in the label's box, plain size figures for layout, and (for tools and tests)
// the laid-out lines and runs. SDL-free.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct TextImage {
    int width = 0;  // pixels; 0 x 0 when there is nothing to draw
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, R G B A, straight alpha, rows top down
    float offsetX = 0.0f;       // where the image's top-left goes, relative to the box's
    float offsetY = 0.0f;       // top-left (alignment and overflow already applied)
    int lineCount = 0;
    float usedFontSize = 0.0f;  // the size drawn (differs from the style's with best fit)
    std::string finalText;      // shown text without markup, lines joined by '\n' (logical order)
};

// Preferred size of a text, as a layout group asks for it.
struct TextMetrics {
    float preferredWidth = 0.0f;   // widest line with no wrapping
    float preferredHeight = 0.0f;  // height wrapped at the style's wrapWidth
    int lineCount = 0;             // lines wrapped at the style's wrapWidth
};

// One shaped run of a laid-out line: one face, one script, one direction, one style.
struct TextRunInfo {
    std::string text;  // the run's characters in logical order (UTF-8)
    float x = 0.0f;    // left edge inside the image, pixels (add offsetX for the box)
    float width = 0.0f;
    bool rightToLeft = false;  // shaped right to left (odd embedding level)
    int level = 0;             // bidi embedding level
    std::string script;        // ISO 15924 tag given to the shaper ("Arab", "Thai", ...)
    std::string face;          // face name ("Latin", "Arabic", "Thai", "CJK-JP", ...)
    float fontSize = 0.0f;
};

struct TextLineInfo {
    std::vector<TextRunInfo> runs;  // in visual order, left to right
    float baseline = 0.0f;          // inside the image, pixels from the top
    float width = 0.0f;
    std::string text;  // the line's characters in logical order
};

struct TextLayoutInfo {
    std::vector<TextLineInfo> lines;
    float width = 0.0f;  // image size the layout needs
    float height = 0.0f;
    float usedFontSize = 0.0f;
    float offsetX = 0.0f;  // as TextImage's
    float offsetY = 0.0f;
};

}  // namespace engine
