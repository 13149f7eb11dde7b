#pragma once
// The first scene's controller: runs the service bootstrap, sets the frame rate and the
// file cache, counts the session and the days of play, reports start-up analytics,
// starts the title music, then fills its bar from the managers' start-up messages and
// leaves for the intro 1 s after the bar is full. If the managers stay silent it goes
// on without them (offline) after kResponseTimeoutSeconds.
#include <chrono>
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

class PreloaderScript : public engine::Component {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static constexpr const char* kTag = "[PreloaderScript:] ";
    static constexpr int kFileCacheMB = 85;
    static constexpr int kLowMemoryMB = 1280;  // at or below: the lower frame rate
    static constexpr int kLowMemoryFrameRate = 45;
    static constexpr int kFrameRate = 60;
    static constexpr float kIntroDelaySeconds = 1.0f;
    static constexpr float kResponseTimeoutSeconds = 10.0f;
    static constexpr const char* kGracePlayShownKey = "GRACEPLAY_SHOWN";
    static constexpr const char* kIapClickedKey = "IAP_clicked";
    static constexpr const char* kUpdateProgressLog = "UpdateProgressBar:::::::::::::";
    static constexpr const char* kProgressLog = "HELP     UpdateProgress:::";
    static constexpr const char* kHelloLog = "HELLO ";

    static inline PreloaderScript* instance = nullptr;
    engine::Slider* progressBar = nullptr;  // 0 to 100
    engine::GameObject* crashReporterObject = nullptr;
    // Where this preloader leaves for once its bar is full, given by its scene's builder.
    struct Exit {
        // Seconds between a full bar and leaving (0 when a screen was asked for by name).
        float introDelaySeconds = kIntroDelaySeconds;
        // Where leaving goes instead of the intro (a screen asked for by name); empty: the intro.
        std::function<void()> leaveTo;
    };
    Exit whenFull;

    // The frame rate for a machine with this much memory.
    static int FrameRateForMemory(int memoryMB);
    // Adds percent to the bar (it stops at 100); when full on the preloader, leaves for
    // the intro after 1 s. Nothing without a live preloader.
    static void UpdateProgress(float percent);
    // The bar's value (0 without a live preloader).
    static float Progress();
    // Only logs the response.
    void UpdateProgressBar(const std::string& response);
    // Leaves for the intro (first-time stage moved on).
    void LoadIntro();
    // A first-time stage of 1 or 2 becomes 3.
    static void SetFTUE();
    // The native alert's handler: quits.
    void alertButtonClickedEvent(const std::string& buttonName);
    // The day-of-play count against the stored start of the last day played.
    static void CountPlayDays(TimePoint now);
    // The session count, start-up analytics, day count, update handling and music.
    static void RunStartSteps(TimePoint now);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void GoOnWithoutAnswers();
    bool m_leaving = false;
};
