/*
 * Carries out the requests made through four interfaces by passing them to the screens' static
 * instances and static members. A function that needs an instance tests it first, so a request for
 * an absent screen does nothing or answers false or empty. InstallScreens registers one object for
 * each interface.
 */
#include "shell/ShellScreens.h"

#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "economy/PromotionsManager.h"
#include "economy/SpecialOfferHandler.h"
#include "ui/PopupQueue.h"
#include "core/Strings.h"
#include "economy/IngameVideo.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "profile/ProfilePage.h"
#include "promo/PromoCaching.h"
#include "promo/PromotionSlot.h"
#include "scoring/CompareScreen.h"
#include "shell/MainMenuScript.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/NoInternetAlert.h"
#include "shell/PopUp.h"
#include "shell/SoundManager.h"
#include "styling/AdPanelUIHandler.h"
#include "styling/InGameScript.h"
#include "ui/LevelLoader.h"
#include "ui/TextLocalize.h"

// --- scenes and panels ---

void ShellScreens::OpenAdditive(const std::string& scene, const std::string& panel) {
    LevelLoader::LoadLevelAdditive(scene, panel);
}

std::string ShellScreens::ActivePanel() { return LevelLoader::activePanel; }

void ShellScreens::OpenPopupWithAnswers(const std::string& panel, std::function<void()> onYes,
                                        std::function<void()> onNo) {
    // The answers are stored before the popup is loaded, so they are in place when it opens. There
    // is one static pair, so a second call replaces the answers of the first.
    PopUp::OnClickYesEvent = std::move(onYes);
    PopUp::OnClickNoEvent = std::move(onNo);
    LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, panel);
}

void ShellScreens::ForgetPopupAnswers() {
    // Also frees whatever the two callbacks had captured.
    PopUp::OnClickYesEvent = nullptr;
    PopUp::OnClickNoEvent = nullptr;
}

// --- the hub ---

bool ShellScreens::HubUpdatePanelActive() {
    return MainMenuScript::instance && MainMenuScript::instance->IsUpdatePanelActive();
}

bool ShellScreens::HubWhatsNewPanelShowing() {
    const auto* panel = MainMenuScript::instance ? MainMenuScript::instance->WhatsNewPanel() : nullptr;
    // ActiveInHierarchy is false as well when a parent of the panel is hidden.
    return panel && panel->ActiveInHierarchy();
}

bool ShellScreens::HubOfferStillToCome() {
    using C = QLNGameConstants;
    if (!MainMenuScript::instance || PromotionsManager::ShowUpsellPopUp) return false;
    // A queued popup counts at once, before the other conditions: in the first session it gives
    // true, while without one the next check gives false.
    if (PopupQueue::IsQueued(PopupQueue::kAutoOfferPopup)) return true;
    // It only comes from the second start on, online, with offers for the hub.
    if (C::SessionCount() < 2 || C::isStoreLoaded || !C::NetworkAvailable(false)) return false;
    // Once the upsell pictures are loaded, the offer no longer counts as still to come.
    return SpecialOfferHandler::CanShowSpecialOfferInMain() && !PromoCaching::upsellLoaded;
}

void ShellScreens::ShowHubUpsellPopup() {
    if (MainMenuScript::instance) MainMenuScript::instance->handleUpsellPopup();
}

void ShellScreens::ShowHubWhatsNewPopup() {
    if (MainMenuScript::instance) MainMenuScript::instance->ShowWhatsNewPopup();
}

// A static flag, so it can be set while no hub exists.
void ShellScreens::DailyRewardCheckCalled(bool called) { MainMenuScript::checkDailyRewardCalled = called; }

// --- the other screens ---

void ShellScreens::CloseNoInternetAlert() {
    // Goes through the alert's own No handler, so the same steps run as for a press on that
    // button.
    if (NoInternetAlert::Instance) NoInternetAlert::Instance->OnNoButton();
}

void ShellScreens::ForgetAdRetrySource() { NoInternetAlert::adsEventIngameScource.clear(); }

void ShellScreens::MarkSearchingAdsRetry() {
    if (InGameScript::instance) InGameScript::instance->MarkSearchingAdsRetry();
}

void ShellScreens::PauseCompareTimer(bool paused) {
    if (CompareScreen::instance) CompareScreen::instance->PauseTimer(paused);
}

void ShellScreens::UnpaidVideoClosed() {
    if (IngameVideo::instance) IngameVideo::instance->resetOneTimeUse();
}

void ShellScreens::ShowOtherPromotion() {
    if (AlsoPlayManager::instance) AlsoPlayManager::instance->ShowOtherPromotion(AlsoPlayManager::ALSOPLAY_PROMOTION);
}

bool ShellScreens::UpsellPicturesCached() { return PromoCaching::upsellLoaded; }

std::optional<std::string> ShellScreens::ProfilePagePicture() {
    // Without a profile page the answer is an empty optional; spelling out its type lets both
    // branches of the conditional agree.
    return ProfilePage::instance ? ProfilePage::instance->screenShot : std::optional<std::string>{};
}

void ShellScreens::SetHubInput(bool on) {
    // The hub can exist without its _rayCaster, so both pointers are tested.
    if (MainMenuScript::instance && MainMenuScript::instance->_rayCaster)
        MainMenuScript::instance->_rayCaster->blocksRaycasts = on;
}

void ShellScreens::HideHubOfferButton() {
    if (MainMenuScript::instance) MainMenuScript::instance->SetActiveUpsellImage(false);
}

void ShellScreens::SetProfilePageButtons(bool on) {
    if (ProfilePage::instance) ProfilePage::instance->SetActiveButtonScreenShot(on);
}

// --- the ad break, the sound, the ads' texts ---

bool ShellAdBreakPanel::Running() { return AdPanelUIHandler::AdIntimateButtonAnimating; }

void ShellAdBreakPanel::Reset() {
    // Running reads a static flag and needs no instance, but the reset does.
    if (AdPanelUIHandler::Instance) AdPanelUIHandler::Instance->ResetAdBadge();
}

bool ShellAdBreakPanel::Exists() { return AdPanelUIHandler::Instance != nullptr; }

void ShellGameSound::ToggleSoundLocal(bool turnOn) { SoundManager::ToggleSoundLocal(turnOn); }

void LocalisedAdSimulatorTexts::Localise(engine::Label& label, const std::string& key) {
    // The key goes to a TextLocalize component on the label's object; no text is set here.
    label.gameObject().AddComponent<TextLocalize>(key);
}

namespace {
// Install takes addresses, so the four objects have static storage and stay valid while the
// program runs.
ShellScreens g_screens;
ShellAdBreakPanel g_adBreakPanel;
ShellGameSound g_gameSound;
LocalisedAdSimulatorTexts g_adTexts;
}  // namespace

void InstallScreens() {
    Installed<Screens>::Install(&g_screens);
    Installed<AdBreakPanel>::Install(&g_adBreakPanel);
    Installed<GameSound>::Install(&g_gameSound);
    // The ad texts are registered through the platform class's own Install, not through Installed.
    platform::AdSimulatorTexts::Install(&g_adTexts);
}
