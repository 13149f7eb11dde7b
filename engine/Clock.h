#pragma once
// Where the frame loop reads the time from. Injectable so tests never sleep.
#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary fixed origin; never goes backwards.
    virtual double Now() = 0;
    // Returns once Now() >= t (sleeps on a real clock, jumps on a manual one).
    virtual void WaitUntil(double t) = 0;
};

// The steady system clock.
class SystemClock : public Clock {
public:
    SystemClock();
    double Now() override;
    void WaitUntil(double t) override;

private:
    std::chrono::steady_clock::time_point m_origin;
};

// A clock that only moves when told to (tests, fixed-step runs).
class ManualClock : public Clock {
public:
    double Now() override { return m_now; }
    void WaitUntil(double t) override {
        if (t > m_now) m_now = t;
    }
    void Advance(double seconds) {
        if (seconds > 0) m_now += seconds;
    }
    void Set(double t) {
        if (t > m_now) m_now = t;
    }

private:
    double m_now = 0.0;
};

}  // namespace engine
