#pragma once
// The shell's answers to what the layers below ask of the screens (core/Screens.h), of the
// styling screen's ad break (ads/AdBreakPanel.h), of the game's sound (ads/GameSound.h) and
// of the ad simulator's texts (platform/AdSimulatorScene.h). One object of each lives for
// the run; InstallScreens installs them (shell/InstallServices.cpp). Tests that watch one
// call derive from the class and install the copy for their scope (Installed<I>::Scoped).
#include "ads/AdBreakPanel.h"
#include "ads/GameSound.h"
#include "core/Screens.h"
#include "platform/AdSimulatorScene.h"

class ShellScreens : public Screens {
public:
    void OpenAdditive(const std::string& scene, const std::string& panel) override;
    std::string ActivePanel() override;
    void OpenPopupWithAnswers(const std::string& panel, std::function<void()> onYes,
                              std::function<void()> onNo) override;
    void ForgetPopupAnswers() override;

    bool HubUpdatePanelActive() override;
    bool HubOfferStillToCome() override;
    bool HubWhatsNewPanelShowing() override;
    void ShowHubUpsellPopup() override;
    void ShowHubWhatsNewPopup() override;
    void DailyRewardCheckCalled(bool called) override;

    void CloseNoInternetAlert() override;
    void ForgetAdRetrySource() override;
    void MarkSearchingAdsRetry() override;
    void PauseCompareTimer(bool paused) override;
    void UnpaidVideoClosed() override;
    void ShowOtherPromotion() override;
    bool UpsellPicturesCached() override;
    std::optional<std::string> ProfilePagePicture() override;
    void SetProfilePageButtons(bool on) override;
    void SetHubInput(bool on) override;
    void HideHubOfferButton() override;
};

class ShellAdBreakPanel : public AdBreakPanel {
public:
    bool Running() override;
    void Reset() override;
    bool Exists() override;
};

class ShellGameSound : public GameSound {
public:
    void ToggleSoundLocal(bool turnOn) override;
};

// The ads' marks localised like every other label (ui/TextLocalize).
class LocalisedAdSimulatorTexts : public platform::AdSimulatorTexts {
public:
    void Localise(engine::Label& label, const std::string& key) override;
};

// Installs the four implementations above (idempotent).
void InstallScreens();
