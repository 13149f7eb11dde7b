/*
 * Runs the settings popup: the tap handlers, the state of the sign-in buttons and the way out. A
 * button's handler first reports its tap through SendOpenSetting, then checks the connection where
 * it needs one, and only then acts, so a tap made offline is reported as well. OnEnable and
 * OnDisable bracket the sign-in listener, and Awake and OnDestroy bracket the shared instance and
 * the back-key registration. Close ends with the scene unloaded; sign-in and sign-out unload it
 * themselves.
 */
#include "shell/Settings.h"

#include <initializer_list>
#include <string_view>

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "services/GooglePlus.h"
#include "core/ServiceConfigs.h"
#include "core/DefaultValues.h"
#include "ui/LevelLoader.h"
#include "shell/SoundScript.h"
#include "core/Strings.h"
#include "shell/LanguageSelectionPanel.h"
#include "ui/PopupTransaction.h"
#include "ui/LinkOpener.h"

namespace {

constexpr const char* kSettingsWalkthrough = "display_ftue_setting";
constexpr const char* kSettingsSource = "settings";

// One parameter of "open_setting": a context value by name, or a fixed "name=value".
// "spl_event_name" is added only in the special-event mode.
void SendOpenSetting(std::initializer_list<std::string_view> params) {
    const char* event = Settings::kEvent;
    // Counts down so that the last flag goes with the final parameter. For the four entries sent
    // by SignOut it becomes 3, 2, 1 and 0, and only action=sign_out is marked last.
    size_t left = params.size();
    for (std::string_view p : params) {
        const bool last = --left == 0;
        if (p == "level") {
            GAHelper::LogFireBaseEvent(event, "level", QLNFireBaseEvents::GetCurrentLevel(), last);
        } else if (p == "source") {
            GAHelper::LogFireBaseEvent(event, "source", QLNGameConstants::SettingSource, last);
        } else if (p == "content_name") {
            GAHelper::LogFireBaseEvent(event, "content_name", QLNFireBaseEvents::CONTENTTYPE(), last);
        } else if (p == "spl_event_name") {
            // Outside the special-event mode nothing is sent for this entry, and its last flag
            // would be lost with it, so spl_event_name must not end a list.
            if (QLNFireBaseEvents::IsSpecialEventMode())
                GAHelper::LogFireBaseEvent(event, "spl_event_name", QLNFireBaseEvents::GetSpecialEventName(), last);
        } else {
            // In button_name=music_on the sign is at index 11, which gives the name button_name
            // and the value music_on. An entry without the sign would be sent whole as both name
            // and value.
            const size_t eq = p.find('=');
            GAHelper::LogFireBaseEvent(event, std::string(p.substr(0, eq)), std::string(p.substr(eq + 1)), last);
        }
    }
}

}  // namespace

void Settings::Awake() {
    instance = this;
    // The back callback captures this, so OnDestroy must release the registration.
    m_presence.Set(ScreenClass::Settings, this, {.back = [this] { OnBackButtonHandler(); }});
}

void Settings::OnDestroy() {
    // A newer popup may already have taken instance; the old one must not clear its pointer.
    if (instance == this) instance = nullptr;
    m_presence.Release();
}

void Settings::Start() {
    if (m_languageSelectionPanel) m_languageSelectionPanel->gameObject().SetActive(false);
    // Clears the mark that onClickStartTutorial sets, so a fresh opening starts without it.
    GameDatas::isSetting = false;
    UpdateButtons();
    if (playServicesButton && androidPlayServicesSprite) playServicesButton->sprite = androidPlayServicesSprite;
    // Reports the first opening once: the stored 1 turns this off for later openings.
    if (QLNGameConstants::FTUESettings() != 1) {
        QLNFireBaseEvents::FTUE_Tap(kSettingsWalkthrough, kSettingsSource);
        QLNGameConstants::FTUESettings(1);
    }
}

void Settings::OnEnable() {
    // The sign-in state may have changed while no listener was attached, so the buttons are
    // brought up to date before listening again.
    UpdateButtons();
    m_signInListener = GooglePlus::AddOnSignInSuccess([this] { UpdateButtons(); });
}

void Settings::OnDisable() { GooglePlus::RemoveOnSignInSuccess(m_signInListener); }

void Settings::UpdateButtons() {
    for (engine::GameObject* hidden : {googleCloudText, icloudText, btnRateUs})
        if (hidden) hidden->SetActive(false);
    const bool signedIn = GooglePlus::IsSignedIn();
    // The two buttons share one row of the layout, so exactly one of them may show.
    if (btnSignOut) btnSignOut->SetActive(signedIn);
    if (btnSignIn) btnSignIn->SetActive(!signedIn);
}

bool Settings::Online() { return QLNGameConstants::NetworkAvailable(true); }

void Settings::MusicEvent(bool soundOn) {
    // The two reports list level and source in opposite order, and SendOpenSetting sends them as
    // listed.
    if (soundOn)
        SendOpenSetting({"level", "source", "content_name", "spl_event_name", "button_name=music_on", "action=tap"});
    else SendOpenSetting({"source", "level", "content_name", "spl_event_name", "button_name=music_off", "action=tap"});
}

void Settings::OnClickLanguageSelectionButton() {
    SendOpenSetting({"level", "action=tap", "spl_event_name", "source", "content_name", "button_name=change_language"});
    if (m_languageSelectionPanel) m_languageSelectionPanel->ShowPanel();
}

void Settings::SignIn() {
    SendOpenSetting({"level", "source", "action=tap", "spl_event_name", "content_name", "button_name=sign_in"});
    // The connection is checked first, so an offline tap brings up the notice even when the player
    // is already signed in.
    if (!Online() || GooglePlus::IsSignedIn()) return;
    GooglePlus::SignIn();
    // The popup goes as soon as the call returns, without a look at the outcome.
    LevelLoader::UnloadAdditive(Strings::SCENE_SETTINGS);
}

void Settings::SignOut() {
    SendOpenSetting({"source", "content_name", "spl_event_name", "action=sign_out"});
    if (!Online() || !GooglePlus::IsSignedIn()) return;
    GooglePlus::SignOut();
    LevelLoader::UnloadAdditive(Strings::SCENE_SETTINGS);
}

void Settings::openPrivacy() {
    SendOpenSetting({"level", "source", "content_name", "action=tap", "spl_event_name", "button_name=privacy_policy"});
    if (!Online()) return;
    const auto& config = QLNGameConstants::PRIVACY_CONFIG;
    // The configuration and its address are both optional; with either missing the tap is only
    // reported.
    if (config && config->PrivacyPolicyURL) ui::OpenLink(*config->PrivacyPolicyURL);
}

void Settings::onClickStartTutorial() {
    SendOpenSetting({"level", "source", "content_name", "action=tap", "spl_event_name", "button_name=tutorial"});
    // Set before the load, so the flag is already up when the tutorial scene starts.
    GameDatas::isSetting = true;
    startTutorial();
}

void Settings::startTutorial() {
    LevelLoader::LoadLevelAdditive(Strings::SCENE_TUTORIAL, "");
    QLNPlayerState::IsFirstRun(false);
}

void Settings::showAchievements() {
    SendOpenSetting({"level", "source", "content_name", "action=tap", "spl_event_name", "button_name=achievement"});
    GooglePlus::AchievementDashboard();
}

void Settings::openFeedBack() {
    SendOpenSetting({"level", "source", "content_name", "action=tap", "spl_event_name", "button_name=feedback"});
    QLNFireBaseEvents::FeedBack(kSettingsSource, "shown");
    QLNFireBaseEvents::FeedbackAction("shown", QLNGameConstants::FeedbackSource);
    if (!Online()) return;
    LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_FEEDBACK);
}

void Settings::onMoreGamesClick() {
    SendOpenSetting({"level", "source", "content_name", "action=tap", "spl_event_name", "button_name=play_more_games"});
    if (!Online()) return;
    const auto& values = QLNGameConstants::DEFAULT_VALUES;
    if (values && values->MoreGameUrl) ui::OpenLink(*values->MoreGameUrl);
}

void Settings::onRateUsClick() {
    SendOpenSetting({"level", "source", "content_name", "spl_event_name", "button_name=rate_us"});
    if (!Online()) return;
    const auto& config = QLNGameConstants::RATE_US_CONFIG;
    if (config && config->Android) ui::OpenLink(*config->Android);
}

void Settings::Close() {
    SendOpenSetting({"level", "source", "content_name", "button_name=tap", "spl_event_name", "action=close"});
    // Only while the game is paused does the music button's script hear of the close.
    if (QLNGameConstants::isPaused) {
        if (engine::GameObject* button = engine::GameObject::FindByName(SoundScript::kMusicButtonName))
            if (auto* script = button->GetComponent<SoundScript>()) script->onSettingsClose();
    }
    // A close during the opening animation would be dropped by the transition: close at once.
    if (m_popupTransaction && !m_popupTransaction->m_isScaling) {
        // The scene is unloaded from the callback, so the panel is not removed before the
        // transition reports back.
        m_popupTransaction->DisablePanel([](bool) { LevelLoader::UnloadAdditive(Strings::SCENE_SETTINGS); });
    } else {
        LevelLoader::UnloadAdditive(Strings::SCENE_SETTINGS);
    }
}

void Settings::OnBackButtonHandler() {
    if (m_languageSelectionPanel && m_languageSelectionPanel->IsShowing())
        m_languageSelectionPanel->OnBackButtonPressed();
    else Close();
}
