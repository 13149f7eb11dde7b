#pragma once
// Frame time as the game sees it. Values change once per frame, at the frame's start.
namespace engine {

class Time {
public:
    // Seconds the last frame took, multiplied by the time scale.
    static float deltaTime();
    // Seconds the last frame took, ignoring the time scale.
    static float unscaledDeltaTime();
    // Scaled seconds since start-up (sum of deltaTime).
    static float time();
    // Unscaled seconds since start-up (sum of unscaledDeltaTime).
    static float unscaledTime();
    // Seconds of the real (or injected) clock since the application started, even while paused.
    static float realtimeSinceStartup();
    static float timeScale();
    // Negative values are treated as 0.
    static void SetTimeScale(float scale);
    // Frames begun since start-up (the first frame is 1).
    static long frameCount();
    static int targetFrameRate();
    // Values <= 0 mean the default of 60.
    static void SetTargetFrameRate(int fps);

    // Used by the frame loop: starts a new frame with this much unscaled time.
    static void BeginFrame(float unscaledDelta, double realtime);
    // Used by the frame loop when nothing advances (paused): keeps real time current.
    static void SetRealtime(double realtime);
    // Back to the start-up state (Application::Init and tests).
    static void Reset();
};

}  // namespace engine
