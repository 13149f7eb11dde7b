#pragma once
// The level download screen of the "AssetDownloader" scene: asks the level downloader for
// the level the player starts, mirrors its progress (bar and "current/total"), and shows
// its own no-internet, stop-downloading, not-enough-space and download-failed panels. When the level is
// complete it marks the pack downloaded and starts the level's precaching.
#include <string>

#include "engine/Component.h"
#include "ui/ScreenPresence.h"

namespace engine {
class GameObject;
class Label;
class Slider;
}  // namespace engine

class AssetBundleDownloadHelperV2 : public engine::Component {
public:
    static constexpr const char* DEBUG_TAG = "[AssetBundleDownloadHelperV2:] ";
    static inline AssetBundleDownloadHelperV2* Instance = nullptr;

    engine::GameObject* noInternetPanel = nullptr;
    engine::GameObject* downloadCancelPanel = nullptr;
    engine::GameObject* spaceCheckPanel = nullptr;
    // Shown when the server refuses a bundle of the level or does not have it.
    engine::GameObject* downloadFailedPanel = nullptr;
    engine::Slider* progressBar = nullptr;
    engine::Label* percentageText = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnClickCancelDownload();
    void OnClickCancelDownloadYesButton();
    void OnClickCancelDownloadNoButton();
    void OnClickNoInternetOkayButton();
    void OnClickNoSpaceOkayButton();
    void OnClickDownloadFailedOkayButton();
    // The back key: true when the screen took it.
    bool OnBackButtonHandler();

    void DownloadProgressCallback(int current, int total);
    bool IsDownloadComplete() const { return m_downloadComplete; }

private:
    void BeginDownload();
    void CheckInternet();
    void ShowNoInternetContentDownload();
    static bool Showing(const engine::GameObject* panel);
    void ScaleCloseEffect(engine::GameObject* panel);

    bool m_downloadComplete = false;
    void ShowDownloadFailed();
    void ShowCounts();

    int m_listeners[5] = {0, 0, 0, 0, 0};
    ScreenPresence::Registration m_presence;
};

// Builds the "AssetDownloader" scene: the level download screen over a dimmer.
namespace engine {
class Scene;
}
void BuildAssetDownloaderScene(engine::Scene& scene);
