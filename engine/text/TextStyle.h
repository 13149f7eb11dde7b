#pragma once
// How a piece of text is drawn: size, colour, box, alignment, wrapping, best fit,
// line spacing, rich-text markup and the face to use. Plain data, SDL-free.
#include <string>

#include "engine/Math.h"

namespace engine {

struct TextStyle {
    enum Align {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    float fontSize = 32.0f;  // em size in canvas pixels
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Align alignment = UpperLeft;
    float wrapWidth = 0.0f;     // wrap lines at this width in pixels; 0 = one line per paragraph
    float boxWidth = 0.0f;      // box width for alignment and best fit; 0 = wrapWidth (or the widest line)
    float boxHeight = 0.0f;     // box height for best fit and vertical alignment
    bool bestFit = false;       // largest size in [bestFitMin, bestFitMax] that fits the box
    bool fitWidthOnly = false;  // best fit minds the box width only: a one-line title whose
                                // script has a taller line box than Latin (Arabic) keeps its size
    int bestFitMin = 10;
    int bestFitMax = 40;
    float lineSpacing = 1.0f;  // multiple of the line height; negative stacks lines upwards
    bool richText = true;      // <size>, <color>, <font>, <b> markup
    bool bold = false;
    std::string fontName;  // "" = by language; a named face ("Hindi", "Thai",
                           // "Arabic", "Latin", ...) or a font file name or path
    std::string language;  // BCP-47 ("th", "zh-Hant") or a language name ("Thai")
};

}  // namespace engine
