/*
 * Brings the bundles of a level to disk one at a time, then walks on to later levels, from one
 * object that outlives scene changes. DownloadCurrentLevel takes the request, DownloadLevel looks
 * for the first incomplete level, and StartDownloadBundle replaces any running pass with a new
 * DownloadRoutine. Progress is counted from the bundles present, so a repeated pass skips what it
 * already has. Most failures end the pass and come back through a timer with growing delays; a
 * refusal, a full disk or a user's stop sets no such timer.
 */
#include "content/AssetBundleDownloader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "analytics/QLNFireBaseEvents.h"
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleLevelInfo.h"
#include "content/BundleLocations.h"
#include "content/SpecialEventLevels.h"
#include "core/Installed.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Web.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/Crc32.h"
#include "ui/LevelLoader.h"
#include "ui/Infopopup.h"

using Mode = MyGame::GameMode;

AssetBundleDownloader* AssetBundleDownloader::m_instance = nullptr;

namespace {
std::string Tag() { return AssetBundleDownloader::DEBUG_TAG; }

Mode NextMode(Mode mode) {
    switch (mode) {
        case Mode::SinglePlayer: return Mode::Multiplayer;
        case Mode::Multiplayer: return Mode::SpecialEvents;
        case Mode::SpecialEvents: return Mode::SinglePlayer;
        default: return mode;
    }
}

bool PackComplete() {
    AssetBundleAPI::Initialise();
    return AssetBundleAPIBehaviour::instance && AssetBundleAPIBehaviour::instance->IsAllBundleDownloaded();
}

// A measurement at one moment, which the routine then lowers by each stored bundle; it is negative
// when less than the reserve is free.
double BudgetMB() { return static_cast<double>(engine::FreeDiskMB()) - AssetBundleDownloader::kFreeSpaceReserveMB; }
}  // namespace

// ---------------------------------------------------------------- lifecycle

AssetBundleDownloader* AssetBundleDownloader::Instance() {
    if (m_instance || !engine::Application::Instance()) return m_instance;
    auto& go = engine::SceneManager::PersistentScene().CreateObject("AssetBundleDownloader");
    go.AddComponent<AssetBundleDownloader>();
    return m_instance;
}

void AssetBundleDownloader::Awake() {
    if (m_instance && m_instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    m_instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    QLN::GameManager::Instance().LevelBundleInfo();  // the level bundle lists, loaded once
}

void AssetBundleDownloader::OnDestroy() {
    if (m_instance == this) m_instance = nullptr;
    if (m_downloadRequest) m_downloadRequest->Abort();
}

bool AssetBundleDownloader::IsDownloading() { return m_instance && m_instance->IsRoutineRunning(); }

// Both are needed: the handle still runs while DownloadRoutine finishes its last steps, but the
// flag is already down and the downloader counts as idle.
bool AssetBundleDownloader::IsRoutineRunning() const { return m_routineRunning && m_downloadBundle.IsRunning(); }

void AssetBundleDownloader::StopRoutine() {
    // DownloadRoutine reaches this about itself through CancelDownload and carries on with its
    // retry, so a stop has to let the running code get to its next suspension or return.
    if (m_downloadBundle.IsRunning()) engine::Component::StopRoutine(m_downloadBundle);
    m_routineRunning = false;
}

// ---------------------------------------------------------------- lists and presence

bool AssetBundleDownloader::IsBundleIsAvailble(const std::string& bundleName) {
    return bundle_locations::InPersistent(bundleName);
}

std::vector<std::string> AssetBundleDownloader::GetBundleListToDownload(int level, Mode mode) {
    // Levels count from 1 and the order lookup from 0: level 7 looks up index 6, and an order of
    // 11 reads record 12. A negative order or a missing record gives an empty list.
    const int order = GameDataManager::GetLevelOrder(mode, level - 1);
    engine::Log::Info(Tag() + "GameDataManager.GetLevelOrder(gameMode, level - 1):" + std::to_string(order));
    std::vector<std::string> out;
    if (order < 0) return out;
    const auto* record = AssetBundleLevelInfo::GetLevelInfoData(order + 1, mode);
    if (!record) return out;
    for (const auto& name : record->assetBundleList) {
        // A refused name is left out of the list, so it is neither requested nor counted, and the
        // level can complete without it.
        if (bundle_locations::IsValidName(name)) out.push_back(name);
        else engine::Log::Error(Tag() + "QLN_ERROR: bundle name refused: \"" + name + "\"");
    }
    return out;
}

int AssetBundleDownloader::CurrentDownloaded() const {
    return static_cast<int>(std::count_if(m_filesToDownload.begin(), m_filesToDownload.end(), IsBundleIsAvailble));
}

void AssetBundleDownloader::RaiseProgress() {
    if (DownloadProgressEvent.HasListeners()) DownloadProgressEvent.Raise(CurrentDownloaded(), TotalDownload());
}

void AssetBundleDownloader::UpdateDownloadedLevel(int level, Mode mode) {
    std::vector<int>* list = mode == Mode::SpecialEvents  ? &m_specialEventLevelDownloaded
                             : mode == Mode::Multiplayer  ? &m_mutiplayerLevelDownloaded
                             : mode == Mode::SinglePlayer ? &m_singleplayerLevelDownloaded
                                                          : nullptr;
    if (list && std::find(list->begin(), list->end(), level) == list->end()) list->push_back(level);
}

bool AssetBundleDownloader::IsLevelDownloaded(int level, Mode mode) const {
    const auto& list = mode == Mode::SpecialEvents ? m_specialEventLevelDownloaded
                       : mode == Mode::Multiplayer ? m_mutiplayerLevelDownloaded
                                                   : m_singleplayerLevelDownloaded;
    return std::find(list.begin(), list.end(), level) != list.end();
}

void AssetBundleDownloader::SetBundleStatus(DownloadStatus status) {
    if (m_currentDownloadBundle.empty()) return;
    engine::Prefs::SetInt(kStatusKey, static_cast<int>(status));
}

void AssetBundleDownloader::ClearCache() { engine::Prefs::DeleteKey(kStatusKey); }

// ---------------------------------------------------------------- starting

void AssetBundleDownloader::DownloadCurrentLevel(int level, Mode mode) {
    // With the pack complete, the last level stands in for the one asked for: its files are all
    // present, so this one event reports a full count and a waiting screen can finish.
    if (PackComplete()) {
        m_currentLevel = QLNGameConstants::GetMaxLevel(mode);
        gameMode = mode;
        m_filesToDownload = GetBundleListToDownload(m_currentLevel, mode);
        RaiseProgress();
        return;
    }
    // A user's stop also blocks background requests; the download screen clears the flag before it
    // calls.
    if (engine::Prefs::GetInt(USER_CANCELED_DOWNLOAD, 0) == 1) return;
    m_systemMemoryAvailable = BudgetMB();
    if (level <= QLNGameConstants::GetMaxLevel(mode)) DownloadLevel(level, mode);
}

void AssetBundleDownloader::DownloadNextLevel() {
    const int contestId = GameDatas::instance ? GameDatas::instance->contestId : 0;
    const Mode mode = GameDatas::instance ? GameDatas::instance->gameMode : Mode::SinglePlayer;
    const int next = contestId + 2;
    if (mode == Mode::SpecialEvents && next >= QLNGameConstants::SPECIAL_EVENT_MAX_LEVEL) return;
    if (!IsRoutineRunning() || mode != gameMode) DownloadCurrentLevel(next, mode);
    else RaiseProgress();
}

void AssetBundleDownloader::DownloadLevel(int level, Mode mode) {
    // Walks forward over complete levels; after the last level of a mode it tries each of
    // the other modes once, so a pack bundle that no level needs cannot loop for ever.
    int modesTried = 0;
    for (;;) {
        if (mode == Mode::SpecialEvents && !Installed<SpecialEventLevels>::Get().HasLevelsData()) return;
        // This test comes before the list is rebuilt. A user's stop sets the level to 0, so asking
        // again afterwards does not match here and builds the list anew.
        if (level == m_currentLevel && mode == gameMode) {
            // The level already being fetched: resume it if its routine was stopped.
            if (!IsRoutineRunning() && CurrentDownloaded() < TotalDownload()) StartDownloadBundle();
            RaiseProgress();
            return;
        }
        // The budget shrinks as bundles are stored, so a low value is measured again in case space
        // was freed since.
        if (m_systemMemoryAvailable < 45) m_systemMemoryAvailable = BudgetMB();
        m_currentLevel = level;
        gameMode = mode;
        m_filesToDownload = GetBundleListToDownload(level, mode);
        const int maxLevel = QLNGameConstants::GetMaxLevel(mode);
        if (m_currentLevel > maxLevel) return;
        if (CurrentDownloaded() < TotalDownload()) {
            ClearCache();
            StartDownloadBundle();
            return;
        }
        if (m_currentLevel >= maxLevel) {
            UpdateDownloadedLevel(m_currentLevel, mode);
            // Starting in single player, the counter is 1 on the way to multiplayer, 2 on the way
            // to special events, and 3 ends the walk before single player is entered a second
            // time.
            if (PackComplete() || ++modesTried >= 3) return;
            const Mode next = NextMode(mode);
            if (next == mode) return;
            int first = 0;
            for (int l = 1; l <= QLNGameConstants::GetMaxLevel(next); ++l)
                if (!IsLevelDownloaded(l, next)) {
                    first = l;
                    break;
                }
            if (first == 0) return;
            level = first;
            mode = next;
            continue;
        }
        UpdateDownloadedLevel(m_currentLevel, mode);
        level = m_currentLevel + 1;
    }
}

void AssetBundleDownloader::StartDownloadBundle() {
    if (!QLNGameConstants::NetworkAvailable(false)) {
        InvokeCheckInternet();
        return;
    }
    // The old routine and its request are ended before a new pass begins. This raises a cancel
    // even on a first start; the start event comes after it, so listeners end up in the started
    // state.
    StopRoutine();
    CancelDownload(false);
    DownloadStartedEvent.Raise();
    m_routineRunning = true;
    m_downloadBundle = StartRoutine(DownloadRoutine());
    if (!m_downloadBundle.IsRunning()) m_routineRunning = false;
}

void AssetBundleDownloader::InvokeCheckInternet() {
    if (QLNGameConstants::NetworkAvailable(false)) {
        StartDownloadBundle();
        return;
    }
    // The wait for a network and the wait before a retry use the same timer name, so a user's stop
    // removes either with one CancelInvoke.
    Invoke("InvokeCheckInternet", 1.0f, [this] { InvokeCheckInternet(); });
}

void AssetBundleDownloader::ContinueAfterSomeTime(float seconds) {
    Invoke("InvokeCheckInternet", seconds, [this] { InvokeCheckInternet(); });
}

bool AssetBundleDownloader::IsRefusal(long httpStatus) {
    // A 403 or 404 is not expected to change by asking again, while 408 (request timeout) and 429
    // (too many requests) may, so those are retried, as is a 503.
    return httpStatus >= 400 && httpStatus < 500 && httpStatus != 408 && httpStatus != 429;
}

void AssetBundleDownloader::RetryAfterFailure() {
    ++m_failures;
    if (m_failures >= kFailuresBeforeTimeout && !m_timeoutPanelShown) {
        m_timeoutPanelShown = true;
        LevelLoader::LoadLevelAdditive("PopUp", kTimeoutPanel);
    }
    // The wait doubles with each failure in a row: the first uses kFirstRetrySeconds, the fourth
    // eight times that, up to kMaxRetrySeconds.
    const float delay =
        std::min(kMaxRetrySeconds, kFirstRetrySeconds * std::pow(2.0f, static_cast<float>(m_failures - 1)));
    m_lastRetryDelay = delay;
    ContinueAfterSomeTime(delay);
}

// ---------------------------------------------------------------- the download routine

engine::Routine AssetBundleDownloader::DownloadRoutine() {
    if (engine::Prefs::GetInt(kFirstEventKey, 0) == 0) {
        engine::Prefs::SetInt(kFirstEventKey, 1);
        QLNFireBaseEvents::DownloadInBackground(m_currentLevel, gameMode, true);
    }
    engine::Routine crcList = AssetBundleAPIBehaviour::FetchServerCrcList();
    co_await crcList;
    if (!AssetBundleAPIBehaviour::serverCrcs) {
        // Nothing can be checked without the list: this pass ends and the next asks again.
        CancelDownload(false);
        RetryAfterFailure();
        co_return;
    }
    // A copy, because DownloadCurrentLevel can replace the member while this routine is suspended,
    // which would leave the loop on freed strings.
    const std::vector<std::string> names = m_filesToDownload;
    for (const auto& name : names) {
        if (IsBundleIsAvailble(name)) {
            m_currentDownloadBundle = name;
            SetBundleStatus(DownloadStatus::IsInMemory);
            continue;
        }
        m_currentDownloadBundle = name;
        SetBundleStatus(DownloadStatus::NotDownloaded);
        if (PauseDownloading) co_await engine::WaitWhile([this] { return PauseDownloading; });
        const std::string url = bundle_locations::Url(name);
        m_downloadRequest = engine::WebRequest::Get(url);
        // From here Update watches the request. Timer and byte mark start from zero for each
        // bundle, or the previous one's idle time would count against this one.
        m_downloadStarted = true;
        m_timeOutTimer = 0;
        m_downloadProgess = 0;
        co_await engine::WaitForRequest(m_downloadRequest);
        // Taken out of the member so that CancelDownload below finds no request to abort or
        // release; the status is still read after it.
        auto request = std::move(m_downloadRequest);
        m_downloadStarted = false;
        m_timeOutTimer = 0;
        m_downloadProgess = 0;
        if (!request->Succeeded()) {
            engine::Log::Info("BundleURL>>" + url);
            engine::Log::Error(Tag() + "QLN_ERROR: Downloading Error: " + name + " :: " + request->Error() + url);
            CancelDownload(false);
            if (IsRefusal(request->Status())) {
                m_failures = 0;
                DownloadRefusedEvent.Raise(name);
                co_return;
            }
            RetryAfterFailure();
            co_return;
        }
        const std::string& body = request->Body();
        if (body.empty()) {
            engine::Log::Error(Tag() + "QLN_ERROR: FILE SIZE ZERO URL" + url);
            CancelDownload(false);
            RetryAfterFailure();
            co_return;
        }
        const double sizeMB = static_cast<double>(body.size()) / 1000000.0;
        // Half as much again must be available: 12,000,000 bytes are 12 MB and need a budget above
        // 18.
        if (!(m_systemMemoryAvailable > sizeMB * 1.5)) {
            engine::Log::Error(Tag() +
                               "QLN_ERROR: MEMEORY IS FULL AVAILABLE: " + std::to_string(m_systemMemoryAvailable) +
                               " (fileSize * 1.5f): " + std::to_string(sizeMB * 1.5));
            // The event goes out before the cancel: with its space panel open, the screen does not
            // answer the cancel with the no-internet panel.
            DeviceMemoryFullEvent.Raise();
            CancelDownload(false);
            co_return;
        }
        if (!SaveInMemory(name, body)) {
            CancelDownload(false);
            // The disk is measured afresh here, since the budget is only an estimate by now. With
            // room left, the save failed for another reason and the bundle is fetched again after
            // a delay.
            if (engine::FreeDiskMB() <= kFreeSpaceReserveMB) {
                DeviceMemoryFullEvent.Raise();
                co_return;
            }
            RetryAfterFailure();
            co_return;
        }
        m_failures = 0;
        m_timeoutPanelShown = false;
        m_systemMemoryAvailable -= sizeMB;
        RaiseProgress();
        // Cleared so that a later CancelDownload does not mark the stored bundle as not
        // downloaded.
        m_currentDownloadBundle.clear();
    }
    m_routineRunning = false;
    m_downloadStarted = false;
    // Presence decides, not the end of the loop: the list may have changed during the pass, and a
    // gap starts another one.
    if (CurrentDownloaded() < TotalDownload()) {
        StartDownloadBundle();
        co_return;
    }
    ClearCache();
    QLNFireBaseEvents::DownloadInBackground(m_currentLevel, gameMode, false);
    if (m_currentLevel < QLNGameConstants::GetMaxLevel(gameMode)) DownloadLevel(m_currentLevel + 1, gameMode);
    co_await engine::NextFrame();
}

bool AssetBundleDownloader::SaveInMemory(const std::string& bundleName, const std::string& bytes) {
    if (!AssetBundleAPIBehaviour::StoreDownloaded(bundleName, bytes, Tag())) return false;
    SetBundleStatus(DownloadStatus::IsInMemory);
    return true;
}

void AssetBundleDownloader::CancelDownload(bool byUser) {
    // Only a user's stop forgets the level and the retry timer; a failed pass keeps level and
    // list, so the retry goes on where it ended.
    if (byUser) {
        engine::Prefs::SetInt(USER_CANCELED_DOWNLOAD, 1);
        m_currentLevel = 0;
        gameMode = Mode::SinglePlayer;
        CancelInvoke("InvokeCheckInternet");
    }
    DownloadCancelledEvent.Raise();
    if (m_downloadRequest) {
        m_downloadRequest->Abort();
        m_downloadRequest.reset();
    }
    m_downloadStarted = false;
    m_timeOutTimer = 0;
    m_downloadProgess = 0;
    SetBundleStatus(DownloadStatus::NotDownloaded);
    StopRoutine();
}

// ---------------------------------------------------------------- stall watchdog

void AssetBundleDownloader::Update() {
    if (!m_downloadStarted || PauseDownloading || !m_downloadRequest) return;
    const float progress = static_cast<float>(m_downloadRequest->DownloadedBytes());
    // Equal byte counts from frame to frame let the timer grow past kStallSeconds, while a changed
    // count resets it. A lost network counts as a stall without any wait.
    const bool stalled =
        (m_timeOutTimer > kStallSeconds && progress == m_downloadProgess) || !QLNGameConstants::NetworkAvailable(false);
    if (stalled) {
        if (m_IsDownloadNotAviableCalled) return;
        m_timeOutTimer = 0;
        // Only the routine is stopped; the request stays until the popup is closed and
        // CancelDownload aborts it. The flag set below keeps later frames from opening a second
        // popup.
        StopRoutine();
        QLNFireBaseEvents::TriggerAssetBundleIssue("shown");
        engine::Log::Info("Calling Info popup outside");
        Infopopup::CreateInfoPopup("whoops_text", "better_internet", "coolbutton",
                                   [this] { OnClickCloseAssetbundleIssuePopup(); });
        m_IsDownloadNotAviableCalled = true;
        return;
    }
    if (progress != m_downloadProgess) {
        m_downloadProgess = progress;
        m_timeOutTimer = 0;
    }
    // Unscaled time, so a stall is still noticed while the game's time scale is zero.
    m_timeOutTimer += engine::Time::unscaledDeltaTime();
}

void AssetBundleDownloader::OnClickCloseAssetbundleIssuePopup() {
    QLNFireBaseEvents::TriggerAssetBundleIssue("close");
    m_IsDownloadNotAviableCalled = false;
    // Closing the popup counts as a user's stop, so background downloading stays off until the
    // download screen asks again.
    CancelDownload(true);
    LevelLoader::UnloadAdditive("AssetDownloader");
}
