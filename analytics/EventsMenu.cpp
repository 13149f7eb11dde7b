// Menus, popups, first-time flow, downloads of content, settings, language, profile,
// rating, feedback, permission and tracking-consent events.
#include "analytics/AdjustEventHandler.h"
#include "analytics/EventBuilder.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameVariables.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"

using Ev = EventBuilder;
using C = QLNFireBaseEvents;
using MyGame::GameVariables;

// The first argument is ignored, and the position depends on contentName alone. The match is exact
// and case-sensitive: "specialevent" gives 0, "multiplayer" gives MultiPlayerPos, and every other
// value, an empty string included, falls through to SinglePlayerPos. A new content name therefore
// needs its own branch here, or it is reported at the single-player position.
void QLNFireBaseEvents::SelectContent(const std::string& /*contentType*/, const std::string& source,
                                      const std::string& contentName) {
    const int position = contentName == "specialevent"  ? 0
                         : contentName == "multiplayer" ? QLNGameConstants::MultiPlayerPos
                                                        : QLNGameConstants::SinglePlayerPos;
    Ev("select_content")
        .S("content_name", getLastContentType())
        .S("item_name", CONTENTTYPE())
        .Se()
        .SNotEmpty("source", source)
        .I("position_no", position)
        .Send();
}

// Sends under the same event name as SelectContent, so both end up in one series. Here position_no
// comes straight from the caller instead of being derived from a content name, and the current
// level, state and action go along with it.
void QLNFireBaseEvents::LogSelectContent(const std::string& state, const std::string& itenName,
                                         const std::string& source, int position, const std::string& action) {
    Ev("select_content")
        .S("content_name", getLastContentType())
        .S("item_name", CONTENTTYPE())
        .Se()
        .I("level", GetCurrentLevel())
        .S("state", state)
        .S("item_name", itenName)
        .SNotEmpty("source", source)
        .S("action", action)
        .I("position_no", position)
        .Send();
}

// The flag is ignored; the event carries whatever CONTENTTYPE() returns at the moment of the call,
// so call it once the content type is the one to be reported.
void QLNFireBaseEvents::FTUE_ChapterName(bool /*isSinglePlayer*/) {
    Ev("ftue_content_name").Se().S("content_name", CONTENTTYPE()).Send();
    AdjustEventHandler::TrackEvent("ftue_content_name");
}

// The caller's eventName goes unchanged to both the event builder and Adjust, so one method serves
// any number of first-time taps. The action is fixed to "tap", and the source does not reach
// Adjust.
void QLNFireBaseEvents::FTUE_Tap(const std::string& eventName, const std::string& source) {
    Ev(eventName).SNotEmpty("source", source).Se().S("action", "tap").Send();
    AdjustEventHandler::TrackEvent(eventName);
}

// The action is fixed to "accept", so this may only be called once the player has agreed; a
// refusal sent through here would be counted as consent.
void QLNFireBaseEvents::FTUE_AdPermission() {
    Ev("ftue_ad_permission").Se().S("action", "accept").Send();
    AdjustEventHandler::TrackEvent("ftue_ad_permission");
}

// Adjust receives the name without eventType. Two calls that share an eventName, say one for
// showing the popup and one for a button, are therefore counted alike there and differ only in the
// "action" parameter here.
void QLNFireBaseEvents::GDPR_Popup(const std::string& eventName, const std::string& eventType) {
    Ev(eventName).S("action", eventType).Send();
    AdjustEventHandler::TrackEvent(eventName);
}

void QLNFireBaseEvents::Tutorial(int number, const std::string& action) {
    Ev("tutorial").I("tutorial_no", number).S("tutorial_no", "setting").S("tutorial_action", action).Send();
}

void QLNFireBaseEvents::LogWhatsNewPopup(const std::string& action, const std::string& buttonname) {
    Ev("display_whats_new_popup")
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .S("action", action)
        .S("button_name", buttonname)
        .Send();
}

// All popups reported here share one event name and the action "shown"; popup_condition is what
// tells them apart.
void QLNFireBaseEvents::DisplayCommonPopup(const std::string& popupType) {
    Ev("display_common_popup").S("action", "shown").Se().S("popup_condition", popupType).Send();
}

// The "user" value comes from comparing versions: an installed version of 3 against an application
// version of 5 gives "Updated", while 5 against 5 gives "New". The status number is passed on as
// the caller gave it.
void QLNFireBaseEvents::Display_No_Internet_Start(const std::string& source, const std::string& action, int status,
                                                  const std::string& buttonName) {
    Ev("display_no_internet")
        .S("source", source)
        .I("status", status)
        .S("user", QLNGameConstants::INSTALLED_VERSION() < QLNGameConstants::APPLICATION_VERSION() ? "Updated" : "New")
        .Se()
        .SNotEmpty("buttonName", buttonName)
        .S("action", action)
        .Send();
}

void QLNFireBaseEvents::TriggerDiskSpaceFullEvent(const std::string& action, const std::string& source) {
    Ev(kDiskSpaceFullEvent).Head().S("source", source).S("action", action).Send();
}

void QLNFireBaseEvents::OnTrousseauPopup(const std::string& action) {
    Ev("trousseau_popup").Head().S("action", action).Send();
    AdjustEventHandler::TrackEvent("trousseau_popup");
}

// Same event name as OnTrousseauPopup, with the button added. Both methods also notify Adjust, so
// calling the two for a single tap would count it twice there.
void QLNFireBaseEvents::OnTrousseauPopupWithButtonName(const std::string& action, const std::string& btn_name) {
    Ev("trousseau_popup").Head().S("button_name", btn_name).S("action", action).Send();
    AdjustEventHandler::TrackEvent("trousseau_popup");
}

// The source is fixed to "ingame", so a bundle problem raised from another place would be reported
// as if it came from play.
void QLNFireBaseEvents::TriggerAssetBundleIssue(const std::string& action) {
    Ev("display_assetbundle_issue")
        .S("content_name", CONTENTTYPE())
        .Se()
        .I("level", GetCurrentLevel())
        .S("action", action)
        .S("source", "ingame")
        .Send();
}

// The source is not an argument: it is read from the shared QLNGameConstants::SettingSource, so
// that value has to be set before this call or the event carries the previous one.
void QLNFireBaseEvents::TriggerOpenSettingsEvent(const std::string& action) {
    Ev("open_setting")
        .S("source", QLNGameConstants::SettingSource)
        .S("content_name", CONTENTTYPE())
        .S("level_name", LevelName())
        .I("level", GetCurrentLevel())
        .Se()
        .S("level_category", getTheme())
        .S("action", action)
        .Send();
}

void QLNFireBaseEvents::DisplayLanguage(const std::string& action) {
    Ev("display_language").S("source", "settings").Se().S("action", action).Send();
}

// Both languages have the same type, so swapping them compiles: the selected one comes first and
// is sent as change_language, the current one second and sent as default_language. They are turned
// into text by different functions, GetLanguageName and EnumName, so compare the two values with
// care. An action of "none" is the caller's way to send no action.
void QLNFireBaseEvents::DisplayLanguage(MyGame::Languages languageSelected, MyGame::Languages currentLanguage,
                                        const std::string& action) {
    Ev("display_language")
        .S("source", "settings")
        .Head()
        .S("default_language", GameVariables::EnumName(currentLanguage))
        .SIf(action != "none", "action", action)
        .S("change_language", GameVariables::GetLanguageName(languageSelected))
        .Send();
}

// The level comes from MultiplayerLevel(), not from GetCurrentLevel() as in most menu events, so
// profile levels should not be compared directly with those.
void QLNFireBaseEvents::openProfile(const std::string& source, const std::string& action) {
    Ev("open_profile")
        .S("content_name", CONTENTTYPE())
        .Se()
        .I("level", MultiplayerLevel())
        .S("action", action)
        .S("source", source)
        .Send();
}

void QLNFireBaseEvents::TapProfile(const std::string& source) {
    Ev("tap_profile").S("content_name", CONTENTTYPE()).Se().I("level", MultiplayerLevel()).S("action", source).Send();
}

// The game mode becomes part of the event name: single player gives profile_tap_mylooks_sp,
// multiplayer gives profile_tap_mylooks_mp, and any other mode leaves the name without a suffix. A
// new mode thus lands in the plain event until it gets its own branch.
void QLNFireBaseEvents::ProfileTapMylooks(GameMode gameMode, GameAction action) {
    const char* suffix = gameMode == GameMode::SinglePlayer ? "_sp" : gameMode == GameMode::Multiplayer ? "_mp" : "";
    // The std::string is needed because a literal and a const char* cannot be joined with +.
    Ev(std::string("profile_tap_mylooks") + suffix)
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .S("action", EnumName(action))
        .Send();
}

// The placement becomes part of the event name, so each distinct value creates a separate event:
// "home" gives display_insta_followus_popup_home, and an empty placement gives the name without
// the trailing underscore.
void QLNFireBaseEvents::DisplayInsta(const std::string& source, const std::string& placement) {
    Ev(placement.empty() ? std::string("display_insta_followus_popup") : "display_insta_followus_popup_" + placement)
        .Head()
        .S("level_category", getTheme())
        .S("action", "tap")
        .S("source", source)
        .Send();
}

// The action picks the event name as well as the parameter: "shown" and "tap" each have their own
// event.
void QLNFireBaseEvents::DisplayCustomRateUsPopup(const std::string& action, const std::string& button_name, int count,
                                                 const std::string& source) {
    const bool shown = action == "shown", tap = action == "tap";
    // Any other action, such as "close" or "Tap" with a capital, is dropped silently. This also
    // lets the name choice below treat everything that is not "shown" as a tap.
    if (!shown && !tap) return;
    Ev(shown ? "display_custom_rateus_popup" : "tap_custom_rateus_popup")
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .S("action", action)
        .Se()
        .SIf(tap, "button_name", button_name)
        .S("source", source)
        .I("count", count)
        .Send();
}

// Reports the popup's state under "popup", true as "shown" and false as "close". RateUsAction uses
// the same event name but puts its value under "action", so the key tells the two kinds of report
// apart.
void QLNFireBaseEvents::DisplayRateUs(bool action) {
    Ev("display_rateus")
        .S("content_name", CONTENTTYPE())
        .Se()
        .I("level", MultiplayerLevel())
        .S("popup", action ? "shown" : "close")
        .Send();
}

void QLNFireBaseEvents::RateUsAction(const std::string& actionType) {
    Ev("display_rateus")
        .S("content_name", CONTENTTYPE())
        .Se()
        .I("level", MultiplayerLevel())
        .S("action", actionType)
        .Send();
}

// The full report, with the three ratings and the review text; FeedbackAction sends the same event
// name without them. The ratings are adjacent ints in the order graphics, language levels, outfit,
// so a swapped pair compiles unnoticed.
void QLNFireBaseEvents::DisplayFeedback(const std::string& sourceType, const std::string& action, int rate_the_graphics,
                                        int rate_language_levels, int rate_the_outfit, const std::string& user_review) {
    // An empty value means the feedback has not been modified and is sent as type "new"; otherwise
    // the stored text itself becomes the type.
    const std::string modified = QLNGameConstants::FeedbackModified();
    Ev("display_feedback")
        .Head()
        .S("level_name", LevelName())
        .S("level_category", LevelTag())
        .S("action", action)
        .I("rate_the_graphics", rate_the_graphics)
        .I("rate_language_levels", rate_language_levels)
        .I("rate_the_outfit", rate_the_outfit)
        .S("user_review", user_review)
        .S("type", modified.empty() ? std::string("new") : modified)
        .S("user_language", GameVariables::EnumName(QLNPlayerState::CurrentLanguage()))
        .S("source", sourceType)
        .Send();
}

void QLNFireBaseEvents::FeedbackAction(const std::string& actionType, const std::string& sourceType) {
    Ev("display_feedback")
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .S("level_name", LevelName())
        .Se()
        .S("level_category", getTheme())
        .S("source", sourceType)
        .S("action", actionType)
        .Send();
}

void QLNFireBaseEvents::TriggerCameraPermission(const std::string& action) {
    Ev("display_picture_permissions")
        .S("content_name", CONTENTTYPE())
        .Se()
        .I("level", GetCurrentLevel())
        .S("action", action)
        .Send();
}

// The session count is supplied by the caller here, while LogAttDeny reads it from
// QLNGameConstants itself.
void QLNFireBaseEvents::LogAttPopupDisplay(const std::string& action, const std::string& buttonName, int sessionCount,
                                           const std::string& source) {
    Ev("display_att_popup_custom")
        .S("action", action)
        .SNotEmpty("button_name", buttonName)
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .Se()
        .I("session_count", sessionCount)
        .S("level_name", LevelName())
        .S("level_category", getTheme())
        .S("source", source)
        .Send();
}

// Takes the same arguments as LogAttPopupDisplay, but buttonName is sent as "status" rather than
// "button_name", so queries across both consent popups must look at different keys.
void QLNFireBaseEvents::LogAttPopupNative(const std::string& action, const std::string& buttonName, int sessionCount,
                                          const std::string& source) {
    Ev("display_att_popup_native")
        .S("action", action)
        .SNotEmpty("status", buttonName)
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .Se()
        .S("level_name", LevelName())
        .S("level_category", getTheme())
        .I("session_count", sessionCount)
        .S("source", source)
        .Send();
}

// The status is fixed to "deny", so call this only for a refusal. The session number is sent as
// "session", not "session_count" as in the two popup events.
void QLNFireBaseEvents::LogAttDeny(const std::string& source) {
    Ev("get_device_settings_att")
        .S("source", source)
        .I("session", QLNGameConstants::SessionCount())
        .S("status", "deny")
        .Send();
}
