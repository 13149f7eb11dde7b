/*
 * Counts seconds from the clock's construction and waits by sleeping for the time left.
 */
#include "engine/Clock.h"

#include <thread>

namespace engine {

SystemClock::SystemClock() : m_origin(std::chrono::steady_clock::now()) {}

double SystemClock::Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_origin).count(); }

void SystemClock::WaitUntil(double t) {
    double left = t - Now();
    // A time already past returns at once.
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

}  // namespace engine
