#pragma once
// Phone or tablet, tall screen or not, from the display's metrics (the headless
// target's come from --screen WxH and --dpi N). Measured on first use and kept.
#include "engine/render/DisplayMetrics.h"

class Devices {
public:
    // Screen height / width of 1.9 or more (the quotient in single precision, so
    // 1200 x 2280 is just below); decided on first use unless set.
    static bool IsIPhoneX();
    static void IsIPhoneX(bool value);
    // A screen diagonal of 6.5 inches or less.
    static bool IsPhone();

    // The metrics of the live display, or the headless defaults when there is none.
    static engine::DisplayMetrics Metrics();
    // Forgets every measurement (a new display, tests).
    static void Reset();

    // Inches; below 1 means not yet measured.
    static inline float screenWidth = 0.0f;
    static inline float screenHeight = 0.0f;
    static inline double devSize = 0.0;
};
