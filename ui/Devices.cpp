/*
 * Answers from cached statics: the first question reads the metrics and stores the result, and
 * later ones do not look at the display again until Reset.
 */
#include "ui/Devices.h"

#include <cmath>
#include <optional>

#include "engine/Display.h"

namespace {
constexpr double kTallScreenRatio = 1.9;
constexpr double kPhoneDiagonalInches = 6.5;
// Empty means undecided, which is not the same as a stored false.
std::optional<bool> g_isIPhoneX;
}  // namespace

engine::DisplayMetrics Devices::Metrics() {
    if (engine::Display* display = engine::Display::Instance()) return display->Metrics();
    return {};
}

bool Devices::IsIPhoneX() {
    if (!g_isIPhoneX) {
        const engine::DisplayMetrics m = Metrics();
        // A width of 0 gives the ratio 0, so such a display counts as not tall and nothing is
        // divided by zero.
        const float ratio = m.widthPx > 0 ? static_cast<float>(m.heightPx) / static_cast<float>(m.widthPx) : 0.0f;
        g_isIPhoneX = static_cast<double>(ratio) >= kTallScreenRatio;
    }
    return *g_isIPhoneX;
}

void Devices::IsIPhoneX(bool value) { g_isIPhoneX = value; }

bool Devices::IsPhone() {
    if (screenWidth < 1.0f || screenHeight < 1.0f) {
        const engine::DisplayMetrics m = Metrics();
        const float dpi = m.dpi >= 1.0f ? m.dpi : engine::kDefaultDpi;
        // Each side is measured only while below 1, so a size set beforehand is kept.
        if (screenWidth < 1.0f) screenWidth = static_cast<float>(m.widthPx) / dpi;
        if (screenHeight < 1.0f) screenHeight = static_cast<float>(m.heightPx) / dpi;
    }
    if (devSize < 1.0) {
        // For example, 1080 x 1920 at 480 dpi is 2.25 x 4 inches, a diagonal of about 4.59, so a
        // phone.
        devSize = std::sqrt(static_cast<double>(screenWidth) * screenWidth +
                            static_cast<double>(screenHeight) * screenHeight);
    }
    return devSize <= kPhoneDiagonalInches;
}

void Devices::Reset() {
    g_isIPhoneX.reset();
    screenWidth = 0.0f;
    screenHeight = 0.0f;
    devSize = 0.0;
}
