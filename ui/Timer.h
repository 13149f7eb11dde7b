#pragma once
// An awaitable delay for routines: co_await Timer::WaitForMilliseconds(500);
#include "engine/Routine.h"

class Timer {
public:
    // Completes once that many milliseconds of real time have passed (at least one frame;
    // a negative count waits one frame).
    static engine::detail::WaitAwaiter WaitForMilliseconds(int milliseconds);
};
