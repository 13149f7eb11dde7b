/*
 * Drives a level's download from the player's side while AssetBundleDownloader does the fetching.
 * The screen subscribes to the downloader's static events when enabled, asks for the level in
 * Start, and then reacts: progress moves the bar, other events open or close a panel. Buttons and
 * the back key act on the downloader through its pause flag and CancelDownload. Without a network,
 * named timers poll until the request can be made. Subscriptions must be in place before the
 * request, because a complete pack raises its progress inside that call.
 */
#include "content/AssetBundleDownloadHelperV2.h"

#include "analytics/QLNFireBaseEvents.h"
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleDownloader.h"
#include "content/DownloadScreenLayout.h"
#include "content/PreGameScript.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/ui/Slider.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/ScreenKit.h"

namespace {
constexpr const char* kSceneName = Strings::SCENE_ASSET_DOWNLOADER;
constexpr float kNoInternetFirstSeconds = 0.5f, kNoInternetRepeatSeconds = 10.0f, kPollSeconds = 2.0f,
                kPollAfterOkSeconds = 5.0f;

std::string Tag() { return AssetBundleDownloadHelperV2::DEBUG_TAG; }
AssetBundleDownloader* Downloader() { return AssetBundleDownloader::Instance(); }
void SetPause(bool paused) {
    if (auto* d = Downloader()) d->PauseDownloading = paused;
}
}  // namespace

void AssetBundleDownloadHelperV2::Awake() {
    Instance = this;
    m_presence.Set(ScreenClass::AssetBundleDownloadHelperV2, this, {.back = [this] { OnBackButtonHandler(); }});
}

void AssetBundleDownloadHelperV2::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AssetBundleDownloadHelperV2::Start() {
    QLNFireBaseEvents::OnTrousseauPopup("shown");
    BeginDownload();
}

void AssetBundleDownloadHelperV2::OnEnable() {
    m_listeners[0] = AssetBundleDownloader::DownloadProgressEvent.Add(
        [this](int current, int total) { DownloadProgressCallback(current, total); });
    m_listeners[1] = AssetBundleDownloader::DeviceMemoryFullEvent.Add([this] {
        if (spaceCheckPanel) spaceCheckPanel->SetActive(true);
    });
    // A cancel is also raised by each fresh start and each failed pass, so it says nothing by
    // itself; only a missing network turns it into a panel.
    m_listeners[2] = AssetBundleDownloader::DownloadCancelledEvent.Add([this] {
        if (!QLNGameConstants::NetworkAvailable(false)) ShowNoInternetContentDownload();
    });
    // A pass starts only with a network, so the no-internet panel is out of date by now. The
    // level's list is already set, so the counter can show before the first bundle arrives.
    m_listeners[3] = AssetBundleDownloader::DownloadStartedEvent.Add([this] {
        if (Showing(noInternetPanel)) ScaleCloseEffect(noInternetPanel);
        ShowCounts();
    });
    m_listeners[4] =
        AssetBundleDownloader::DownloadRefusedEvent.Add([this](const std::string&) { ShowDownloadFailed(); });
}

void AssetBundleDownloadHelperV2::OnDisable() {
    AssetBundleDownloader::DownloadProgressEvent.Remove(m_listeners[0]);
    AssetBundleDownloader::DeviceMemoryFullEvent.Remove(m_listeners[1]);
    AssetBundleDownloader::DownloadCancelledEvent.Remove(m_listeners[2]);
    AssetBundleDownloader::DownloadStartedEvent.Remove(m_listeners[3]);
    AssetBundleDownloader::DownloadRefusedEvent.Remove(m_listeners[4]);
    CancelInvoke();
    // Reads m_instance so that closing the screen does not create a downloader. The pause is
    // lifted because a pass can outlive the screen and would otherwise wait with nobody left to
    // release it.
    if (AssetBundleDownloader::m_instance) AssetBundleDownloader::m_instance->PauseDownloading = false;
    m_downloadComplete = false;
}

// Offline, two timers run side by side: one shows the panel, the other polls and calls back here
// once there is a network.
void AssetBundleDownloadHelperV2::BeginDownload() {
    if (!QLNGameConstants::NetworkAvailable(false)) {
        InvokeRepeating("ShowNoInternet", kNoInternetFirstSeconds, kNoInternetRepeatSeconds,
                        [this] { ShowNoInternetContentDownload(); });
        Invoke("CheckInternet", kPollSeconds, [this] { CheckInternet(); });
        return;
    }
    // DownloadCurrentLevel returns early while this flag is 1, so an earlier stop has to be
    // cleared before the call.
    engine::Prefs::SetInt(AssetBundleDownloader::USER_CANCELED_DOWNLOAD, 0);
    // contestId counts from 0 and levels from 1: contestId 4 asks for level 5. Without GameDatas
    // it is level 1 of single player.
    const int contestId = GameDatas::instance ? GameDatas::instance->contestId : 0;
    const auto mode = GameDatas::instance ? GameDatas::instance->gameMode : MyGame::GameMode::SinglePlayer;
    if (auto* d = Downloader()) d->DownloadCurrentLevel(contestId + 1, mode);
}

void AssetBundleDownloadHelperV2::CheckInternet() {
    if (!QLNGameConstants::NetworkAvailable(false)) {
        Invoke("CheckInternet", kPollSeconds, [this] { CheckInternet(); });
        return;
    }
    CancelInvoke("CheckInternet");
    CancelInvoke("ShowNoInternet");
    // The stop question is closed below without an answer, so the pause it set has to be lifted
    // too, or the routine would go on waiting.
    SetPause(false);
    BeginDownload();
    ScaleCloseEffect(noInternetPanel);
    ScaleCloseEffect(downloadCancelPanel);
}

// Completion is read from the counts: 3 of 8 only moves the bar, 8 of 8 goes on to finish, and so
// does an empty list at 0 of 0.
void AssetBundleDownloadHelperV2::DownloadProgressCallback(int current, int total) {
    if (m_downloadComplete) return;
    engine::Log::Info(Tag() + std::to_string(current) + "/" + std::to_string(total));
    if (progressBar) {
        if (progressBar->maxValue != static_cast<float>(total)) progressBar->maxValue = static_cast<float>(total);
        progressBar->SetValue(static_cast<float>(current), true);
    }
    if (percentageText) percentageText->text = std::to_string(current) + "/" + std::to_string(total);
    if (current < total) return;
    // Set first, so that a later progress event cannot start the precaching or send the analytics
    // event twice.
    m_downloadComplete = true;
    AssetBundleAPI::Initialise();
    if (auto* api = AssetBundleAPIBehaviour::instance) api->SetPackStatus(api->IS_DOWNLOADED);
    // The routine is started on PreGameScript, not on this component, because this screen is
    // unloaded a few lines below.
    if (PreGameScript* pre = PreGameScript::Instance()) pre->StartRoutine(pre->DoPrecaching());
    QLNFireBaseEvents::OnTrousseauPopup("downloaded");
    // The level's bundles are all here: the finished screen goes (the precache leads on to the
    // level's popup), so it never stays over the list behind it.
    LevelLoader::UnloadAdditive(kSceneName);
}

// The counter from the start of a download: the level's bundles already here, of all it needs.
void AssetBundleDownloadHelperV2::ShowCounts() {
    const AssetBundleDownloader* d = AssetBundleDownloader::m_instance;
    if (m_downloadComplete || !d || d->TotalDownload() == 0) return;
    const int current = d->CurrentDownloaded(), total = d->TotalDownload();
    if (progressBar) {
        progressBar->maxValue = static_cast<float>(total);
        progressBar->SetValue(static_cast<float>(current), true);
    }
    if (percentageText) percentageText->text = std::to_string(current) + "/" + std::to_string(total);
}

// The timers are dropped because a successful poll would ask for the refused level again. The
// other panels are hidden so that one message remains.
void AssetBundleDownloadHelperV2::ShowDownloadFailed() {
    if (m_downloadComplete) return;
    engine::Log::Info(Tag() + "ShowDownloadFailed");
    CancelInvoke("ShowNoInternet");
    CancelInvoke("CheckInternet");
    for (engine::GameObject* panel : {noInternetPanel, downloadCancelPanel, spaceCheckPanel})
        if (Showing(panel)) panel->SetActive(false);
    if (downloadFailedPanel) downloadFailedPanel->SetActive(true);
}

// The repeating timer calls this too, so a panel closed with Ok returns while the network is away.
// The stop question and the two failure messages take precedence and stay uncovered.
void AssetBundleDownloadHelperV2::ShowNoInternetContentDownload() {
    engine::Log::Info(Tag() + "ShowNoInternetContentDownload");
    if (Showing(downloadCancelPanel) || Showing(spaceCheckPanel) || Showing(downloadFailedPanel)) return;
    if (noInternetPanel) noInternetPanel->SetActive(true);
}

bool AssetBundleDownloadHelperV2::Showing(const engine::GameObject* panel) { return panel && panel->ActiveSelf(); }

void AssetBundleDownloadHelperV2::ScaleCloseEffect(engine::GameObject* panel) {
    if (!panel) return;
    engine::Log::Info(Tag() + "ScaleCloseEffect " + panel->name);
    panel->SetActive(false);
}

void AssetBundleDownloadHelperV2::OnClickCancelDownload() {
    QLNFireBaseEvents::OnTrousseauPopupWithButtonName("tap", "close");
    if (m_downloadComplete) {  // nothing left to stop
        LevelLoader::UnloadAdditive(kSceneName);
        return;
    }
    // The routine tests the pause only between bundles, so a transfer in progress goes on behind
    // the question; if it is the last one, the progress callback completes the level and unloads
    // the screen.
    SetPause(true);
    if (downloadCancelPanel) downloadCancelPanel->SetActive(true);
}

void AssetBundleDownloadHelperV2::OnClickCancelDownloadYesButton() {
    // Cancelling comes before the panel is closed: the cancel event reaches this screen's own
    // listener, and offline the open question keeps the no-internet panel from appearing. The
    // pause stays set until OnDisable.
    if (auto* d = Downloader()) d->CancelDownload(true);
    ScaleCloseEffect(downloadCancelPanel);
    LevelLoader::UnloadAdditive(kSceneName);
    QLNFireBaseEvents::OnTrousseauPopup("yes");
}

void AssetBundleDownloadHelperV2::OnClickCancelDownloadNoButton() {
    SetPause(false);
    ScaleCloseEffect(downloadCancelPanel);
    QLNFireBaseEvents::OnTrousseauPopup("no");
}

void AssetBundleDownloadHelperV2::OnClickNoInternetOkayButton() {
    SetPause(false);
    ScaleCloseEffect(noInternetPanel);
    // The repeating panel timer is left running. When the check finds a network, BeginDownload
    // resumes the level or, if it is still being fetched, just repeats its progress.
    Invoke("CheckInternet", kPollAfterOkSeconds, [this] { CheckInternet(); });
}

void AssetBundleDownloadHelperV2::OnClickNoSpaceOkayButton() { LevelLoader::UnloadAdditive(kSceneName); }

void AssetBundleDownloadHelperV2::OnClickDownloadFailedOkayButton() { LevelLoader::UnloadAdditive(kSceneName); }

bool AssetBundleDownloadHelperV2::OnBackButtonHandler() {
    // Back gives the mildest answer to the open panel: Ok for a message, No for the stop question.
    // With no panel open it acts as the close button.
    if (Showing(downloadFailedPanel)) OnClickDownloadFailedOkayButton();
    else if (Showing(noInternetPanel)) OnClickNoInternetOkayButton();
    else if (Showing(spaceCheckPanel)) OnClickNoSpaceOkayButton();
    else if (Showing(downloadCancelPanel)) OnClickCancelDownloadNoButton();
    else OnClickCancelDownload();
    return true;
}

// ---------------------------------------------------------------- the scene

void BuildAssetDownloaderScene(engine::Scene& scene) {
    // layout of the message panels, in reference-canvas units
    constexpr ui::Rect kMessage{60, 250, 780, 200}, kOk{300, 60, 300, 120}, kYes{90, 60, 300, 120},
        kNo{510, 60, 300, 120};

    const DownloadScreenLayout layout = BuildDownloadScreenLayout(scene);
    auto& panel = *layout.panel;
    auto& screen = panel.AddComponent<AssetBundleDownloadHelperV2>();
    layout.close->onClick.AddListener([&screen] { screen.OnClickCancelDownload(); });
    screen.progressBar = layout.progressBar;
    screen.percentageText = layout.percentageText;

    // Each message fills the whole panel and starts hidden; the screen's handlers switch it on.
    auto message = [&](const char* name, const char* key) -> engine::GameObject& {
        const engine::Vec2 size = panel.Rect().Size();
        auto& p = ui::SlicedPanel(panel, name, {0, 0, size.x, size.y}, "panel_rounded");
        ui::Label(p, "Message", kMessage, key, {.size = 52});
        p.SetActive(false);
        return p;
    };
    auto& noInternet = message("NoInternetPanel", "nointernetpopuptext");
    ui::TextButton(noInternet, "Ok", kOk, "okaybutton").onClick.AddListener([&screen] {
        screen.OnClickNoInternetOkayButton();
    });
    auto& cancel = message("CancelPanel", "download_stop_question");
    ui::TextButton(cancel, "Yes", kYes, "yes_text").onClick.AddListener([&screen] {
        screen.OnClickCancelDownloadYesButton();
    });
    ui::TextButton(cancel, "No", kNo, "no_text", "button_green").onClick.AddListener([&screen] {
        screen.OnClickCancelDownloadNoButton();
    });
    auto& space = message("SpaceCheckPanel", "download_no_space");
    ui::TextButton(space, "Ok", kOk, "okaybutton").onClick.AddListener([&screen] {
        screen.OnClickNoSpaceOkayButton();
    });
    screen.noInternetPanel = &noInternet;
    screen.downloadCancelPanel = &cancel;
    auto& failed = message("DownloadFailedPanel", "download_failed");
    ui::TextButton(failed, "Ok", kOk, "okaybutton").onClick.AddListener([&screen] {
        screen.OnClickDownloadFailedOkayButton();
    });
    screen.spaceCheckPanel = &space;
    screen.downloadFailedPanel = &failed;
}
