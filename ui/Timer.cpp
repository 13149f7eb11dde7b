/*
 * Turns milliseconds into a real-time engine wait: 500 becomes 0.5 s, -20 becomes 0.
 */
#include "ui/Timer.h"

#include <algorithm>

engine::detail::WaitAwaiter Timer::WaitForMilliseconds(int milliseconds) {
    return engine::WaitSecondsRealtime(static_cast<float>(std::max(0, milliseconds)) / 1000.0f);
}
