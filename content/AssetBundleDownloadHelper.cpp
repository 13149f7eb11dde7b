/*
 * Runs the download screen: fetches the missing bundles of the pack's list_to_download one after
 * another, shows the count and waits while there is no network or too little disk space. Start
 * reads the list and calls Begin, which starts PackRoutine; that awaits DownloadBundle for each
 * missing name, and UpdateText marks the pack complete. A failed bundle cancels the pass, and the
 * internet poll starts a new one. The stop question pauses the work between bundles through
 * m_pauseDownloading. Popups are recognised by LevelLoader::activePanel, which the polls and the
 * back button both read.
 */
#include "content/AssetBundleDownloadHelper.h"

#include <algorithm>

#include "analytics/QLNFireBaseEvents.h"
#include "content/AssetBundleAPI.h"
#include "content/BundleLocations.h"
#include "content/DownloadScreenLayout.h"
#include "content/PreGameScript.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/Screens.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Web.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"

namespace {
// The popup delay is shorter than the first internet poll, so a start without network shows the
// popup before the connection is tested again.
constexpr float kNoInternetDelaySeconds = 0.5f, kInternetPollSeconds = 1.0f, kSpacePollSeconds = 2.0f;
constexpr const char* kInternetPoll = "InvokeCheckInternet";
constexpr const char* kSpacePoll = "OnCheckFreeSpaceInvoke";

std::string Tag() { return AssetBundleDownloadHelper::DEBUG_TAG; }
// Creates the service when needed. The result can still be null, for instance with no application
// running, so callers test it.
AssetBundleAPIBehaviour* Api() {
    AssetBundleAPI::Initialise();
    return AssetBundleAPIBehaviour::instance;
}
void OpenPopup(const char* panel) { LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, panel); }
void ClosePopup() { LevelLoader::UnloadAdditive(Strings::SCENE_POPUP); }
}  // namespace

void AssetBundleDownloadHelper::Awake() {
    Instance = this;
    m_presence.Set(ScreenClass::AssetBundleDownloadHelper, this, {.back = [this] { OnBackButtonHandler(); }});
}

void AssetBundleDownloadHelper::OnDestroy() {
    // A newer screen may have taken over Instance in its Awake, and its pointer must stay.
    if (Instance == this) Instance = nullptr;
    if (dload) dload->Abort();
    // The stop question may outlive the screen: its answers must not reach a screen that is gone.
    if (m_askingToStop) ForgetStopAnswers();
}

// Drops the answers and the flag together, so that OnDestroy does not clear answers that no longer
// belong to this screen.
void AssetBundleDownloadHelper::ForgetStopAnswers() {
    Installed<Screens>::Get().ForgetPopupAnswers();
    m_askingToStop = false;
}

void AssetBundleDownloadHelper::Start() {
    // Must come before Begin, which walks this list to clear the statuses.
    filesInCloud = AssetBundleAPIBehaviour::ReadAssetPackList().list_to_download;
    Begin();
}

void AssetBundleDownloadHelper::OnDisable() {
    CancelInvoke(kInternetPoll);
    CancelInvoke(kSpacePoll);
}

// Bundles that ship in the package count as well, so they are not downloaded again.
bool AssetBundleDownloadHelper::OnDisk(const std::string& name) const {
    return bundle_locations::InPersistent(name) || AssetBundleAPIBehaviour::IsBundleAvailableLocally(name);
}

bool AssetBundleDownloadHelper::PopupShows(const char* panel) { return LevelLoader::activePanel == panel; }

// ---------------------------------------------------------------- per-bundle states

void AssetBundleDownloadHelper::SetStoryPackStatus(int index, int status) {
    // Out-of-range indexes are ignored because DownloadBundle gets one past the end for a name not
    // on the list: with 3 names, index 3.
    if (index < 0 || index >= static_cast<int>(filesInCloud.size())) return;
    engine::Prefs::SetInt(filesInCloud[index] + kStatusSuffix, status);
    engine::Prefs::Save();
}

int AssetBundleDownloadHelper::GetStoryPackStatus(int index) const {
    if (index < 0 || index >= static_cast<int>(filesInCloud.size())) return NOT_DOWNLOADED;
    return engine::Prefs::GetInt(filesInCloud[index] + kStatusSuffix, NOT_DOWNLOADED);
}

void AssetBundleDownloadHelper::DeleteStoryStatus(int index) {
    if (index < 0 || index >= static_cast<int>(filesInCloud.size())) return;
    engine::Prefs::DeleteKey(filesInCloud[index] + kStatusSuffix);
}

// Deletes the saved statuses, not the bundle files; PackRoutine works the statuses out again from
// disk.
void AssetBundleDownloadHelper::ClearCache() {
    for (int i = 0; i < static_cast<int>(filesInCloud.size()); ++i) DeleteStoryStatus(i);
}

// ---------------------------------------------------------------- the pack routine

void AssetBundleDownloadHelper::Begin() {
    ClearCache();
    if (QLNGameConstants::NetworkAvailable(false)) {
        QLNFireBaseEvents::OnTrousseauPopup("shown");
        m_packRoutine = StartRoutine(PackRoutine());
        return;
    }
    Invoke("ShowNoInternet", kNoInternetDelaySeconds, [] { OpenPopup(Strings::POPUP_NO_INTERNET_DOWNLOAD_CONTENT); });
    Invoke(kInternetPoll, kInternetPollSeconds, [this] { InvokeCheckInternet(); });
}

void AssetBundleDownloadHelper::InvokeCheckInternet() {
    // Arms itself again until the network is back, then starts a new pass.
    if (!QLNGameConstants::NetworkAvailable(false)) {
        Invoke(kInternetPoll, kInternetPollSeconds, [this] { InvokeCheckInternet(); });
        return;
    }
    // The popup may still be waiting to open, and it would then appear over a running download.
    CancelInvoke("ShowNoInternet");
    m_packRoutine = StartRoutine(PackRoutine());
    // Lets the next failed bundle open the popup and start the poll again.
    m_internetCheckCalled = false;
    if (PopupShows(Strings::POPUP_NO_INTERNET_DOWNLOAD_CONTENT)) ClosePopup();
}

engine::Routine AssetBundleDownloadHelper::PackRoutine() {
    // Compares against the size of the whole pack, even when some bundles are already present.
    if (engine::FreeDiskMB() < TOTAL_BUNDLE_SIZE_HARDCODED) {
        // While the popup is not open, this call just cancels a leftover space poll; the new poll
        // is armed after the popup opens.
        OnCheckFreeSpaceInvoke();
        OpenPopup(Strings::POPUP_NOT_ENOUGH_SPACE);
        Invoke(kSpacePoll, kSpacePollSeconds, [this] { OnCheckFreeSpaceInvoke(); });
        co_return;
    }
    // Cancel left this set when the previous pass failed, and the loop below would stop after its
    // first bundle.
    m_cancelled = false;
    CurrentIndex = 0;
    for (int i = 0; i < static_cast<int>(filesInCloud.size()); ++i) {
        const bool present = OnDisk(filesInCloud[i]);
        // Here IS_LOADED_IN_MEMORY means present on disk, which the download loop skips. With 5
        // names and 2 present, the count starts at 2/5.
        SetStoryPackStatus(i, present ? IS_LOADED_IN_MEMORY : NOT_DOWNLOADED);
        if (present) ++CurrentIndex;
    }
    totalDownload = static_cast<int>(filesInCloud.size());
    // At least 1, so an empty list does not give the slider a zero range.
    if (progressBar) progressBar->maxValue = static_cast<float>(std::max(totalDownload, 1));
    UpdateText();
    // The loop suspends while bundles download, and a copy keeps its names fixed meanwhile.
    const std::vector<std::string> names = filesInCloud;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        if (GetStoryPackStatus(i) == IS_LOADED_IN_MEMORY) continue;
        // The pause takes effect between bundles; a request already running goes on to its end.
        if (m_pauseDownloading) co_await engine::WaitWhile([this] { return m_pauseDownloading; });
        co_await DownloadBundle(names[i]);
        if (m_cancelled) co_return;  // a failed request ends this pass; the internet poll starts the next
    }
    // Counts the files again instead of relying on CurrentIndex. A shortfall starts a fresh pass
    // through Begin, and this one ends.
    const int present =
        static_cast<int>(std::count_if(names.begin(), names.end(), [this](const std::string& n) { return OnDisk(n); }));
    if (present < totalDownload) {
        engine::Log::Error(Tag() + kIncompleteError);
        Begin();
        co_return;
    }
    QLNFireBaseEvents::OnTrousseauPopup("downloaded");
}

// The name is taken by value so that the coroutine owns it across its waits.
engine::Routine AssetBundleDownloadHelper::DownloadBundle(std::string name) {
    const auto at = std::find(filesInCloud.begin(), filesInCloud.end(), name);
    currentBundleIndex = static_cast<int>(at - filesInCloud.begin());
    // A request left over from an earlier attempt at this bundle is dropped before a new one
    // replaces it.
    if (GetStoryPackStatus(currentBundleIndex) == IS_DOWNLOADING && dload) {
        dload->Abort();
        dload.reset();
    }
    SetStoryPackStatus(currentBundleIndex, IS_DOWNLOADING);
    const std::string url = bundle_locations::Url(name);
    std::string error;
    // An empty address means the name was refused; no request is sent, and the bundle fails like
    // any other.
    if (url.empty()) {
        error = "bundle name refused";
    } else {
        dload = engine::WebRequest::Get(url);
        ++requestsSent;
        co_await engine::WaitForRequest(dload);
        if (!dload->Succeeded()) error = dload->Error().empty() ? "request failed" : dload->Error();
    }
    if (error.empty()) {
        // IS_DOWNLOADED marks that the body has arrived. IS_LOADED_IN_MEMORY follows once it has
        // been stored.
        SetStoryPackStatus(currentBundleIndex, IS_DOWNLOADED);
        auto* api = Api();
        const std::shared_ptr<engine::WebRequest> response = dload;  // kept through the wait below
        // StoreDownloaded takes the CRC from this list, so the fetch has to finish first. It ends
        // at once when the list is already held.
        engine::Routine crcList = AssetBundleAPIBehaviour::FetchServerCrcList();
        co_await crcList;
        if (AssetBundleAPIBehaviour::StoreDownloaded(name, response->Body(), Tag())) {
            SetStoryPackStatus(currentBundleIndex, IS_LOADED_IN_MEMORY);
            if (api) api->SetPackStatus(name, api->IS_DOWNLOADED);
            ++CurrentIndex;
            UpdateText();
            dload.reset();
            co_return;
        }
        error = "the body was refused";
    }
    // Failed requests, refused names and refused bodies all end here and are retried through the
    // internet poll.
    engine::Log::Error(Tag() + "<BUNDLE PROGRESS> LoadBundleFromCache download error for " +
                       std::to_string(currentBundleIndex) + " : " + error);
    Cancel();
    // The flag allows one popup and one poll per failure, until InvokeCheckInternet clears it.
    if (!m_internetCheckCalled) {
        m_internetCheckCalled = true;
        Invoke(kInternetPoll, kInternetPollSeconds, [this] { InvokeCheckInternet(); });
        OpenPopup(Strings::POPUP_NO_INTERNET_DOWNLOAD_CONTENT);
    }
}

void AssetBundleDownloadHelper::UpdateText() {
    // Keeps the display within the total: a count of 6 out of 5 shows 5/5.
    CurrentIndex = std::min(CurrentIndex, totalDownload);
    if (percentageText) percentageText->text = std::to_string(CurrentIndex) + "/" + std::to_string(totalDownload);
    if (progressBar) progressBar->SetValue(static_cast<float>(CurrentIndex), true);
    auto* api = Api();
    // The rest runs once the pack is complete. The saved pack status keeps later calls from
    // starting the precaching again, and an empty list counts as complete at 0/0.
    if (CurrentIndex < totalDownload || !api || api->GetPackStatus() == api->IS_DOWNLOADED) return;
    // The question whether to stop has no point once everything is there.
    if (PopupShows(Strings::POPUP_CANCEL_DOWNLOAD)) ClosePopup();
    api->SetPackStatus(api->IS_DOWNLOADED);
    if (PreGameScript* pre = PreGameScript::Instance()) pre->StartRoutine(pre->DoPrecaching());
}

// Ends the running pass and returns the current bundle to NOT_DOWNLOADED. m_cancelled tells
// PackRoutine to stop should it still resume.
void AssetBundleDownloadHelper::Cancel() {
    if (dload) {
        dload->Abort();
        dload.reset();
    }
    SetStoryPackStatus(currentBundleIndex, NOT_DOWNLOADED);
    m_cancelled = true;
    StopAllRoutines();
}

void AssetBundleDownloadHelper::OnCheckFreeSpaceInvoke() {
    // The poll lives as long as its popup: once the player closes that, checking stops.
    if (!PopupShows(Strings::POPUP_NOT_ENOUGH_SPACE)) {
        CancelInvoke(kSpacePoll);
        return;
    }
    if (engine::FreeDiskMB() < TOTAL_BUNDLE_SIZE_HARDCODED) {
        Invoke(kSpacePoll, kSpacePollSeconds, [this] { OnCheckFreeSpaceInvoke(); });
        return;
    }
    CancelInvoke(kSpacePoll);
    ClosePopup();
    Begin();
}

// ---------------------------------------------------------------- stopping

void AssetBundleDownloadHelper::OnClickCloseButton() { OnBackButtonHandler(); }

void AssetBundleDownloadHelper::OnBackButtonHandler() {
    const std::string& panel = LevelLoader::activePanel;
    // With no popup open, back asks whether to stop. With one of this screen's three popups open,
    // it closes that one; other panels are left alone.
    if (panel.empty()) {
        ShowStopDownloading();
        return;
    }
    if (panel == Strings::POPUP_NO_INTERNET_DOWNLOAD_CONTENT || panel == Strings::POPUP_CANCEL_DOWNLOAD ||
        panel == Strings::POPUP_NOT_ENOUGH_SPACE) {
        // Going back from the stop question counts as a no: its answers are dropped and the
        // download resumes.
        if (m_askingToStop) ForgetStopAnswers();
        m_pauseDownloading = false;
        ClosePopup();
    }
}

void AssetBundleDownloadHelper::ShowStopDownloading() {
    m_askingToStop = true;
    // Set before the question opens, so no further bundle starts while the player decides.
    m_pauseDownloading = true;
    Installed<Screens>::Get().OpenPopupWithAnswers(
        Strings::POPUP_CANCEL_DOWNLOAD,
        [this] {
            // Answer yes. The answers are forgotten before the scene is unloaded, so OnDestroy
            // finds nothing left to forget.
            ForgetStopAnswers();
            ClosePopup();
            Cancel();
            LevelLoader::UnloadAdditive(Strings::SCENE_ASSET_DOWNLOADER);
        },
        [this] {
            // Answer no: PackRoutine's wait ends and the next bundle can start.
            m_pauseDownloading = false;
            ForgetStopAnswers();
            ClosePopup();
        });
}

// ---------------------------------------------------------------- the scene

void BuildAssetPackDownloaderScene(engine::Scene& scene) {
    const DownloadScreenLayout layout = BuildDownloadScreenLayout(scene);
    auto& screen = layout.panel->AddComponent<AssetBundleDownloadHelper>();
    layout.close->onClick.AddListener([&screen] { screen.OnClickCloseButton(); });
    // PackRoutine and UpdateText test both widgets for null, so the download also runs without
    // them.
    screen.progressBar = layout.progressBar;
    screen.percentageText = layout.percentageText;
}
