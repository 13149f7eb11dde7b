#pragma once
// The background level downloader: fetches the bundles of the level about to be played,
// then of the levels after it, one level at a time, into the data folder's bundles/
// subfolder. A body is kept only when it opens as a bundle, every entry reads back with its
// own checksum and it matches the content server's CRC list; it is written to a temporary file and renamed, and nothing
// is written at 20 MB free or less. Failed requests are retried with a growing delay and, after repeated failures, the
// "DownloadTimeout" panel is shown. One instance on an object that survives scene changes. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/BundleLocations.h"
#include "core/GameEvent.h"
#include "core/GameVariables.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class WebRequest;
}

class AssetBundleDownloader : public engine::Component {
public:
    static constexpr const char* DEBUG_TAG = "[AssetBundleDownloader:] ";
    static constexpr const char* USER_CANCELED_DOWNLOAD = "user_cancelled_downloading";
    static constexpr const char* kFirstEventKey = "GetAssetBundleFirstEventCalled";
    static constexpr const char* kStatusKey = "_BG_STATUS";
    static constexpr const char* kTimeoutPanel = "DownloadTimeout";
    static constexpr float kStallSeconds = 20.0f;
    static constexpr float kFirstRetrySeconds = 0.5f;
    static constexpr float kMaxRetrySeconds = 30.0f;
    // Failed requests in a row after which the player is told the download is not working.
    static constexpr int kFailuresBeforeTimeout = 5;
    static constexpr int kFreeSpaceReserveMB = bundle_locations::kFreeSpaceReserveMB;

    enum class DownloadStatus { NotDownloaded = 0, IsDownloading = 1, IsDownloaded = 2, IsInMemory = 3 };

    static inline GameEvent<int, int> DownloadProgressEvent;
    static inline GameEvent<> DeviceMemoryFullEvent;
    static inline GameEvent<> DownloadCancelledEvent;
    static inline GameEvent<> DownloadStartedEvent;
    // A bundle the server refused or does not have (the bundle's name): asking again will not
    // help, so it is not retried and the timeout panel does not follow.
    static inline GameEvent<std::string> DownloadRefusedEvent;
    // True for an HTTP status saying the file is refused or missing for good (4xx, but for a
    // request timeout or too many requests, which a later try may pass).
    static bool IsRefusal(long httpStatus);

    // The instance; created on an object that survives scene changes when there is none
    // (nullptr without a running application).
    static AssetBundleDownloader* Instance();
    static AssetBundleDownloader* m_instance;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Starts (or, for the level already being fetched, resumes) the download of a play
    // position (1-based) of a mode.
    void DownloadCurrentLevel(int level, MyGame::GameMode gameMode);
    // Fetches the level after the one being played.
    void DownloadNextLevel();
    void CancelDownload(bool byUser);
    void OnClickCloseAssetbundleIssuePopup();

    static bool IsBundleIsAvailble(const std::string& bundleName);
    // The valid bundle names of a play position (a name that is not allowed is logged and left out).
    static std::vector<std::string> GetBundleListToDownload(int level, MyGame::GameMode gameMode);
    static bool IsDownloading();

    int LevelDownloading() const { return m_currentLevel; }
    int CurrentDownloaded() const;
    int CurrentDownloading() const { return CurrentDownloaded(); }
    int TotalDownload() const { return static_cast<int>(m_filesToDownload.size()); }
    MyGame::GameMode GameMode() const { return gameMode; }

    bool PauseDownloading = false;
    // Free-space budget for downloads, in megabytes.
    double m_systemMemoryAvailable = 0;
    // Failed requests since the last success (for the back-off and the timeout panel).
    int ConsecutiveFailures() const { return m_failures; }
    bool IsStallPopupShowing() const { return m_IsDownloadNotAviableCalled; }
    // A bundle request has been sent and has not completed.
    bool IsRequestInFlight() const { return m_downloadStarted; }
    // The wait before the retry after the last failure, in seconds.
    float LastRetryDelay() const { return m_lastRetryDelay; }

private:
    void DownloadLevel(int level, MyGame::GameMode mode);
    void StartDownloadBundle();
    void InvokeCheckInternet();
    void ContinueAfterSomeTime(float seconds);
    void RetryAfterFailure();
    engine::Routine DownloadRoutine();
    // Checks and stores a body; false (logged) when it is refused.
    bool SaveInMemory(const std::string& bundleName, const std::string& bytes);
    void ClearCache();
    void UpdateDownloadedLevel(int level, MyGame::GameMode mode);
    bool IsLevelDownloaded(int level, MyGame::GameMode mode) const;
    void SetBundleStatus(DownloadStatus status);
    void RaiseProgress();
    bool IsRoutineRunning() const;
    void StopRoutine();

    std::vector<std::string> m_filesToDownload;
    std::vector<int> m_singleplayerLevelDownloaded, m_mutiplayerLevelDownloaded, m_specialEventLevelDownloaded;
    engine::RoutineHandle m_downloadBundle;
    bool m_routineRunning = false;
    std::string m_currentDownloadBundle;
    int m_currentLevel = 0;
    MyGame::GameMode gameMode = MyGame::GameMode::SinglePlayer;
    std::shared_ptr<engine::WebRequest> m_downloadRequest;
    float m_timeOutTimer = 0;
    float m_downloadProgess = 0;
    bool m_IsDownloadNotAviableCalled = false;
    bool m_downloadStarted = false;
    int m_failures = 0;
    float m_lastRetryDelay = 0;
    bool m_timeoutPanelShown = false;
};
