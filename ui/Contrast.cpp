/*
 * Each sRGB channel is made linear, the three are weighted into one luminance, and ContrastRatio
 * divides the lighter luminance by the darker.
 */
#include "ui/Contrast.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

float RelativeLuminance(engine::Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(engine::Color text, engine::Color behind) {
    const float a = std::clamp(text.a, 0.0f, 1.0f);
    // At alpha 0 the mix is behind itself, so the ratio comes out as 1.
    const engine::Color shown{text.r * a + behind.r * (1 - a), text.g * a + behind.g * (1 - a),
                              text.b * a + behind.b * (1 - a), 1};
    const float l1 = RelativeLuminance(shown), l2 = RelativeLuminance(behind);
    // The larger value goes on top, so the ratio is never below 1.
    return (std::max(l1, l2) + 0.05f) / (std::min(l1, l2) + 0.05f);
}

}  // namespace ui
