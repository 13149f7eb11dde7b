#pragma once
// How well a text stands out from what is behind it: the contrast ratio of two colours by
// their relative luminance (1:1 for the same colour, 21:1 for black on white). Readable
// text keeps at least kReadableContrast against its background.
#include "engine/Math.h"

namespace ui {

inline constexpr float kReadableContrast = 4.5f;

// The relative luminance of an opaque colour (sRGB channels 0..1), 0 for black, 1 for white.
float RelativeLuminance(engine::Color c);
// The contrast ratio of text over behind; a text colour with alpha below 1 is first laid
// over behind, as it is drawn.
float ContrastRatio(engine::Color text, engine::Color behind);

}  // namespace ui
