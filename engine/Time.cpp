/*
 * Keeps the frame clocks in one file-local struct that BeginFrame advances and the getters read.
 * Totals are summed in double and narrowed to float only when read, so short frames still count
 * after a long run.
 */
#include "engine/Time.h"

namespace engine {
namespace {
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    float timeScale = 1;
    long frameCount = 0;
    int targetFrameRate = 60;
};
TimeState g_time;
}  // namespace

float Time::deltaTime() { return g_time.deltaTime; }
float Time::unscaledDeltaTime() { return g_time.unscaledDeltaTime; }
float Time::time() { return static_cast<float>(g_time.time); }
float Time::unscaledTime() { return static_cast<float>(g_time.unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(g_time.realtime); }
float Time::timeScale() { return g_time.timeScale; }
void Time::SetTimeScale(float scale) { g_time.timeScale = scale > 0 ? scale : 0; }
long Time::frameCount() { return g_time.frameCount; }
int Time::targetFrameRate() { return g_time.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { g_time.targetFrameRate = fps > 0 ? fps : 60; }

void Time::BeginFrame(float unscaledDelta, double realtime) {
    // A clock that stepped backwards counts as a frame of no length.
    if (unscaledDelta < 0) unscaledDelta = 0;
    g_time.unscaledDeltaTime = unscaledDelta;
    // At a time scale of 0.5, a 0.02 s frame adds 0.01 to time and 0.02 to unscaledTime.
    g_time.deltaTime = unscaledDelta * g_time.timeScale;
    g_time.unscaledTime += unscaledDelta;
    g_time.time += g_time.deltaTime;
    g_time.realtime = realtime;
    ++g_time.frameCount;
}

void Time::SetRealtime(double realtime) { g_time.realtime = realtime; }

void Time::Reset() {
    // The target frame rate is a setting, so it outlives the reset.
    int fps = g_time.targetFrameRate;
    g_time = TimeState{};
    g_time.targetFrameRate = fps;
}

}  // namespace engine
