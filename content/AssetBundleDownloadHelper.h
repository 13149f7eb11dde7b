#pragma once
// The pack download screen: fetches every bundle of the content pack list that is not on
// disk yet, one after another, showing "done/total"; its messages (no internet, not
// enough space, the stop question) are panels of the popup scene. When every bundle is
// present it marks the pack downloaded and starts the level's precaching. A body is kept
// only when it opens as a bundle and matches the shipped CRC list, and nothing is written
// at 20 MB free or less.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "ui/ScreenPresence.h"

namespace engine {
class Label;
class Scene;
class Slider;
class WebRequest;
}  // namespace engine

class AssetBundleDownloadHelper : public engine::Component {
public:
    static constexpr const char* DEBUG_TAG = "[AssetBundleDownloadHelper:] ";
    static constexpr int TOTAL_BUNDLE_SIZE_HARDCODED = 55;  // free megabytes needed to start
    static constexpr const char* kStatusSuffix = "_status";
    static constexpr const char* kIncompleteError =
        "<BUNDLE PROGRESS> DOWNLOAD WAS NOT COMPLETED PROPERLY DOWNLOADING AGAIN....";

    static inline AssetBundleDownloadHelper* Instance = nullptr;
    static inline std::vector<std::string> filesInCloud;

    const int NOT_DOWNLOADED = 0, IS_DOWNLOADING = 1, IS_DOWNLOADED = 2, IS_LOADED_IN_MEMORY = 3;

    engine::Slider* progressBar = nullptr;
    engine::Label* percentageText = nullptr;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The close button: asks whether to stop.
    void OnClickCloseButton();
    // The back key: asks to stop, or closes the popup panel the screen opened.
    void OnBackButtonHandler();
    // Forgets the per-bundle states of the list.
    void ClearCache();
    void InvokeCheckInternet();
    void SetStoryPackStatus(int index, int status);
    int GetStoryPackStatus(int index) const;
    void DeleteStoryStatus(int index);

    int CurrentIndex = 0;
    int totalDownload = 0;
    int currentBundleIndex = 0;
    bool m_pauseDownloading = false;
    bool m_internetCheckCalled = false;
    // Bundle requests sent since the screen started (tests and logs).
    int requestsSent = 0;

private:
    void Begin();
    engine::Routine PackRoutine();
    engine::Routine DownloadBundle(std::string name);
    void UpdateText();
    void Cancel();
    void OnCheckFreeSpaceInvoke();
    void ShowStopDownloading();
    void ForgetStopAnswers();
    bool OnDisk(const std::string& name) const;
    static bool PopupShows(const char* panel);

    std::shared_ptr<engine::WebRequest> dload;
    bool m_cancelled = false;
    bool m_askingToStop = false;  // the popup's yes / no answers are this screen's
    engine::RoutineHandle m_packRoutine;
    ScreenPresence::Registration m_presence;
};

// Builds the pack download screen (the same look as the level download screen).
void BuildAssetPackDownloaderScene(engine::Scene& scene);
