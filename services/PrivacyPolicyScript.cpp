/*
 * Asks for consent in an additively loaded scene, then sends the player on. Start goes through
 * AskLocationPermission, which shows the popup only while the stored consent value is 0;
 * otherwise, and after agreeing or closing, control reaches RemovePrivacyPopup. That method runs
 * its routing once per component, guarded by isAlreadyTriggered, and picks between the hub's calls
 * and ClosePopup. The static hub table is filled from outside, and the consent, FTUE and flow
 * values live in QLNGameConstants, so they must be set before the routing reads them.
 */
#include "services/PrivacyPolicyScript.h"

#include "ads/QLNAdHelper.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "economy/SpecialOfferHandler.h"
#include "core/ServiceConfigs.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/PopupTransaction.h"
#include "ui/ScreenKit.h"
#include "ui/LinkOpener.h"

namespace {

using C = QLNGameConstants;

// Layout, in reference-canvas units.
constexpr ui::Rect kPanel{70, 420, 940, 1100};
constexpr ui::Rect kTitle{60, 920, 820, 130};
constexpr ui::Rect kText{70, 420, 800, 480};
constexpr ui::Rect kPrivacyLink{60, 300, 400, 100}, kTermsLink{480, 300, 400, 100};
constexpr ui::Rect kAgree{170, 70, 600, 150};
constexpr ui::Rect kClose{830, 990, 90, 90};

}  // namespace

bool PrivacyPolicyScript::IsQLNPrivacyPopupActive() const { return qlnPrivacyPopup && qlnPrivacyPopup->ActiveSelf(); }

void PrivacyPolicyScript::Awake() {
    instance = this;
    if (privacyContentAndroid) privacyContentAndroid->SetActive(false);
    if (privacyContentIOS) privacyContentIOS->SetActive(false);
    // The back key does nothing while the popup shows.
    m_presence.Set(ScreenClass::PrivacyPolicyScript, this,
                   {.back = [] {}, .panelShowing = [this] { return IsQLNPrivacyPopupActive(); }});
}

void PrivacyPolicyScript::Start() { AskLocationPermission(); }
// The banner is switched off while this component is enabled and asked back when it is disabled.
void PrivacyPolicyScript::OnEnable() { QLNAdHelper::ToggleBanner(false); }
void PrivacyPolicyScript::OnDisable() { QLNAdHelper::ToggleBanner(true); }

void PrivacyPolicyScript::OnDestroy() {
    // Cleared only if it still points here, so the end of an older popup does not wipe out a newer
    // one that has already registered itself.
    if (instance == this) instance = nullptr;
    m_presence.Release();
}

void PrivacyPolicyScript::AskLocationPermission() {
    if (C::QLNConsentShown() != 0) {
        RemovePrivacyPopup();
        return;
    }
    if (PermissionBlackPatch) PermissionBlackPatch->SetActive(true);
    ShowPopup();
}

void PrivacyPolicyScript::ShowPopup() {
    // Checked again because ShowPopup is public and can be reached without AskLocationPermission.
    if (C::QLNConsentShown() != 0) {
        RemovePrivacyPopup();
        return;
    }
    engine::Log::Info(std::string(kTag) + kAskingLog);
    QLNFireBaseEvents::GDPR_Popup("gdpr_popup_shown", "shown");
    if (qlnPrivacyPopup) qlnPrivacyPopup->SetActive(true);
    if (privacyContentAndroid) privacyContentAndroid->SetActive(true);
    if (privacyContentIOS) privacyContentIOS->SetActive(false);
}

void PrivacyPolicyScript::AcceptQLNPrivayPolicy() {
    GAHelper::LogFireBaseEvent("tap_agree", "action", "agree", true);
    // A player who has already played levels skips the first-time route: with FTUE at 10 and one
    // flow flag on, the test in RemovePrivacyPopup for FTUE below 2 or no flag fails, and routing
    // goes on to the offer check or a plain close.
    if (C::LevelsPlayed() > 0) {
        C::FTUE(10);
        C::IsFtueGameFlowOn(false);
        C::IsGameFlowFtueShow(true);
    }
    QLNFireBaseEvents::GDPR_Popup("gdpr_popup_accept", "accept");
    if (C::FTUE_AD_PERMISSION() != 1) {
        QLNFireBaseEvents::FTUE_AdPermission();
        C::FTUE_AD_PERMISSION(1);
    }
    C::MopubGDPRPopupShown(true);
    // Any value but 0 counts as consent in the checks above. It is 1 first and becomes 2 below
    // when online, both ahead of the saves, so that they run with the final value.
    C::QLNConsentShown(1);
    // The ad network is told at once when online; offline the ad wrapper does it later.
    if (C::NetworkAvailable(false)) C::QLNConsentShown(2);
    GameDataManager::SavePlayerData();
    GameDataManager::SaveGameData();
    if (QLNAdHelper::instance) QLNAdHelper::instance->InitializeIronSource();
    RemovePrivacyPopup();
}

// Hiding the popup first leaves its child panel inactive in the hierarchy, so if the routing
// reaches ClosePopup, that unloads the scene at once instead of playing the closing transition.
void PrivacyPolicyScript::closePrivacyPopup() {
    // Not agreeing is not consent: the value stays 0, no ads start, and the popup comes
    // back at the next start. The player goes on as after agreeing.
    if (qlnPrivacyPopup) qlnPrivacyPopup->SetActive(false);
    engine::Log::Info(std::string(kTag) + "closed without consent");
    RemovePrivacyPopup();
}

void PrivacyPolicyScript::RequestPermission() {
    // After the routing the popup is closing: hiding it would stop that and keep the scene.
    if (isAlreadyTriggered) return;
    if (qlnPrivacyPopup) qlnPrivacyPopup->SetActive(false);
    ShowNativePermissionPopup();
}

void PrivacyPolicyScript::ShowNativePermissionPopup() {
    // The desktop has no location permission to ask for: it counts as asked.
    if (C::FTUE_NATIVE_PERMISSION_SHOWN() != 1) {
        GAHelper::LogFireBaseEvent("ftue_location_permission_popup", "action", "shown", true);
        C::FTUE_NATIVE_PERMISSION_SHOWN(1);
    }
    RemovePrivacyPopup();
}

// The first match decides: no hub, close only; update-scenario popup due, upsell call and close;
// FTUE below 2 or both flow flags off, openLevel; special offer available, upsell call and close;
// otherwise close only.
void PrivacyPolicyScript::RemovePrivacyPopup() {
    if (isAlreadyTriggered) return;
    // Set before any hub call, so a call that leads back here returns at once.
    isAlreadyTriggered = true;
    if (PermissionBlackPatch) PermissionBlackPatch->SetActive(false);
    if (!hub.HubUp()) {
        ClosePopup();
        return;
    }
    // Called through a copy: a hub that goes during a call empties `hub` meanwhile.
    const HubCalls live = hub;
    const bool flowFlags = C::IsFtueGameFlowOn() || C::IsGameFlowFtueShow();
    if (C::showUpdateScenarioPopup()) {
        live.handleUpsellPopup();
        ClosePopup();
    } else if (C::FTUE() < 2 || !flowFlags) {
        // With both flags off FTUE becomes 10, even from 0 or 1; with a flag on, a player at 1
        // keeps 1 and still gets openLevel.
        if (!flowFlags) C::FTUE(10);
        live.openLevel(false);
        LevelLoader::UnloadAdditive(Strings::SCENE_CONSENT);
    } else if (SpecialOfferHandler::CanShowSpecialOfferInMain()) {
        live.handleUpsellPopup();
        ClosePopup();
    } else {
        ClosePopup();
    }
}

void PrivacyPolicyScript::ClosePopup() {
    auto* transition = privacyContentAndroid ? privacyContentAndroid->GetComponent<PopupTransaction>() : nullptr;
    // A transition still opening would ignore the request: then the scene goes at once.
    if (!transition || !privacyContentAndroid->ActiveInHierarchy() || transition->m_isScaling) {
        LevelLoader::UnloadAdditive(Strings::SCENE_CONSENT);
        return;
    }
    // The scene stays loaded until the transition calls back. The callback captures nothing, so it
    // does not rely on this component still existing.
    transition->DisablePanel([](bool) {
        engine::Log::Info("RemovePrivacyPopup......" + std::to_string(C::FTUE()));
        LevelLoader::UnloadAdditive(Strings::SCENE_CONSENT);
    });
}

void PrivacyPolicyScript::continueButtonSetTrue() {
    constexpr const char* kEvent = "display_welcome_popup";
    GAHelper::LogFireBaseEvent(kEvent, "action", "continue", false);
    GAHelper::LogFireBaseEvent(kEvent, "currency_type", "coins_diamonds", false);
    GAHelper::LogFireBaseEvent(kEvent, "count_coins", 2000, false);
    GAHelper::LogFireBaseEvent(kEvent, "count_diamonds", 2, true);
    UpdateScenarioContinuePressed = true;
    RemovePrivacyPopup();
}

// The tap is reported before the online check, so offline taps are counted too. Offline, the
// no-internet popup takes the place of the link; online, an absent configuration or URL ends the
// call without opening anything.
void PrivacyPolicyScript::OpenLink(const char* event, bool privacy) {
    GAHelper::LogFireBaseEvent(event, "action", "tap", true);
    if (!C::NetworkAvailable(false)) {
        LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_PANEL);
        return;
    }
    const auto& config = C::PRIVACY_CONFIG;
    if (!config) return;
    const auto& url = privacy ? config->PrivacyPolicyURL : config->TermsOfServiceURL;
    if (url) ui::OpenLink(*url);
}

void PrivacyPolicyScript::openPrivayPolicyURL() { OpenLink("tap_privacy_policy", true); }
void PrivacyPolicyScript::openTermsOfServiceURL() { OpenLink("tap_terms_of_service", false); }

void PrivacyPolicyScript::loadMainMenu() {
    auto& gm = QLN::GameManager::Instance();
    gm.fromIngame = gm.doOpenWinner = gm.doOpenVoting = gm.doOpenStyleEvent = gm.doOpenStyleDiary = false;
    GameDatas::isSetting = false;
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO);
}

void BuildConsentPopupScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.sortingOrder = ui::kPopupSceneOrder;
    engine::GameObject& backdrop = ui::Dimmer(canvas, "PermissionBlackPatch").gameObject();
    engine::GameObject& popup = ui::Fill(canvas, "PrivacyPopup");
    engine::GameObject& panel = ui::SlicedPanel(popup, "ContentAndroid", kPanel, "panel_rounded");
    ui::PivotAtCentre(panel);
    panel.AddComponent<PopupTransaction>();
    ui::Label(panel, "Title", kTitle, "consent_title", {72, ui::colors::kRose});
    ui::Label(panel, "Text", kText, "consent_text", {44});
    auto& privacy = ui::TextButton(panel, "PrivacyPolicyButton", kPrivacyLink, "consent_privacy", "button_blue");
    auto& terms = ui::TextButton(panel, "TermsButton", kTermsLink, "consent_terms", "button_blue");
    auto& agree = ui::TextButton(panel, "AgreeButton", kAgree, "consent_agree", "button_green");
    auto& close = ui::IconButton(panel, "Close", kClose, "icon_close");
    engine::GameObject& ios = ui::Fill(popup, "ContentIOS");

    auto& script = canvas.AddComponent<PrivacyPolicyScript>();
    script.qlnPrivacyPopup = &popup;
    script.privacyContentAndroid = &panel;
    script.privacyContentIOS = &ios;
    script.PermissionBlackPatch = &backdrop;
    // The listeners hold a bare pointer: the script sits on the canvas that also carries the
    // buttons, so they belong to the same object tree.
    PrivacyPolicyScript* s = &script;
    agree.onClick.AddListener([s] { s->AcceptQLNPrivayPolicy(); });
    close.onClick.AddListener([s] { s->closePrivacyPopup(); });
    privacy.onClick.AddListener([s] { s->openPrivayPolicyURL(); });
    terms.onClick.AddListener([s] { s->openTermsOfServiceURL(); });
    // Both start hidden: AskLocationPermission shows the backdrop and ShowPopup the popup, so
    // neither is switched on when consent is already stored.
    popup.SetActive(false);
    backdrop.SetActive(false);
}
