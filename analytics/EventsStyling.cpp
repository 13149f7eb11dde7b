// Styling screen events: categories, items, preview and score card, popups, restyle,
// back and pause, zoom, camera, share, and the multiplayer buy-time family.
#include <algorithm>
#include <cctype>

#include "analytics/EventBuilder.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "analytics/SessionFacts.h"
#include "core/Installed.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"

using Ev = EventBuilder;
using C = QLNFireBaseEvents;

namespace {
// Reports what the player does on the styling screen by building one event per call from the
// arguments, the level helpers and GameDatas. Most methods only read state, but a few leave
// something behind for later calls. SelectCategory resets canvasTapSource after using it, and the
// two time-up popups store their variant in multiplayer_time_up_popup, which displayAbandonPopup
// reads later. When no GameDatas instance exists, the helpers fall back to GameMode::NONE and a
// time of 0, so events can still be built.
std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char holding a non-ASCII byte can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
// Checks the instance first, so events raised before or after a level do not dereference null.
// NONE then falls into the default branch of the mode tests below.
GameMode Mode() { return GameDatas::instance ? GameDatas::instance->gameMode : GameMode::NONE; }
// A missing GameDatas is reported as 0, which cannot be told apart from a level that has just
// begun.
int TimeSpent() { return GameDatas::instance ? GameDatas::instance->timeSpent : 0; }
}  // namespace

void QLNFireBaseEvents::IngameButton(MyGame::Category category) {
    using MyGame::Category;
    // Eyes and Lips share one label and BG has its own; the remaining categories, including new
    // ones, are reported as "mycloset".
    const char* tap = category == Category::Eyes || category == Category::Lips ? "makeup"
                      : category == Category::BG                               ? "bg"
                                                                               : "mycloset";
    Ev("ingame_buttons").Head().S("tap", tap).Send();
}

// Uses canvasTapSource to tell where the tap came from. Code that opens a category from elsewhere
// has to set it before this call.
void QLNFireBaseEvents::SelectCategory(const std::string& canvasName, const std::string& action, bool locked) {
    Ev("select_category")
        .Head()
        .S("action", action)
        .S("source", canvasTapSource)
        .S("state", locked ? "Locked" : "Unlocked")
        .S("item_category", Lower(canvasName))
        .Send();
    // The source holds for one event: it is put back to "Ingame" after sending, so the next
    // ordinary tap does not inherit it. Resetting it before the event is built would lose the
    // value.
    canvasTapSource = "Ingame";
}

// The locked list is added when the mode is not SinglePlayer and the text is not empty. With no
// GameDatas the mode is NONE, which also passes the first test.
void QLNFireBaseEvents::GetCanvasState(const std::string& Unlocked, const std::string& locked) {
    Ev("get_canvas_state")
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .S("unlocked_item_category", Unlocked)
        .Se()
        .SIf(Mode() != GameMode::SinglePlayer && !locked.empty(), "locked_item_category", locked)
        .S("action", "shown")
        .Send();
}

void QLNFireBaseEvents::TapClear(const std::string& canvasName) {
    Ev("tap_clear").Head().S("action", "tap").S("item_category", Lower(canvasName)).Send();
}

// The names go out as given, without the lower-casing that SelectCategory and TapClear apply, so
// callers decide the spelling seen in reports.
void QLNFireBaseEvents::TapClosetItem(const std::string& action, const std::string& itemCategory,
                                      const std::string& itemType, const std::string& itemName) {
    Ev("tap_closet_item")
        .I("level", GetCurrentLevel())
        .S("content_name", CONTENTTYPE())
        .S("action", action)
        .S("item_category", itemCategory)
        .Se()
        .S("item_type", itemType)
        .S("item_name", itemName)
        .Send();
}

// The action text is the enum's name, so renaming a GameAction value could change what is
// reported.
void QLNFireBaseEvents::TriggerFTUECloset(GameAction action, const std::string& buttonName) {
    Ev("display_ftue_mycloset").Head().SNotEmpty("button_name", buttonName).S("action", EnumName(action)).Send();
}

void QLNFireBaseEvents::Preview() {
    Ev("preview")
        .S("content_name", CONTENTTYPE())
        .S("level_name", LevelName())
        .I("level", GetCurrentLevel())
        .Se()
        .I("level", GetCurrentLevel())
        .Send();
}

// Sends one parameter per category with its score, then sums the board up as selected and
// unselected lists. For Hair 3, Lips 0 and BG 2 it reports total_asset_count 3, selected "hair,bg"
// with count 2, and unselected "lips" with count 1. The itemCount argument is ignored; the total
// is the size of the board.
void QLNFireBaseEvents::DisplayStyleScore(const std::string& action,
                                          const std::vector<std::pair<std::string, int>>& scoreBoard,
                                          const std::string& buttonTap, int /*itemCount*/) {
    Ev e("display_style_score");
    e.S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .Se()
        .S("level_name", LevelName())
        .S("level_category", LevelTag())
        .S("action", action)
        .I("total_asset_count", static_cast<int>(scoreBoard.size()));
    // The category becomes the parameter name in its original case, while the lists below use
    // lower case.
    for (const auto& [category, score] : scoreBoard) e.I(category, score);
    std::string selected, unselected;
    int selectedCount = 0, unselectedCount = 0;
    for (const auto& [category, score] : scoreBoard) {
        // A score above 0 means selected; 0 and negative scores both land in the unselected list.
        if (score > 0) {
            selected += Lower(category) + ",";
            ++selectedCount;
        } else {
            unselected += Lower(category) + ",";
            ++unselectedCount;
        }
    }
    // Each name was added with a trailing comma, which is removed here. The empty checks matter
    // because pop_back on an empty string is undefined, and a board with all categories scored
    // leaves the unselected list empty.
    if (!selected.empty()) selected.pop_back();
    if (!unselected.empty()) unselected.pop_back();
    e.S("selected", selected)
        .I("selected_count", selectedCount)
        .S("unselected", unselected)
        .I("unselected_count", unselectedCount)
        .S("button_tap", buttonTap)
        .Send();
}

void QLNFireBaseEvents::ScoreSlider(const std::string& action) {
    Ev("tap_style_scorecard_slider")
        .S("content_name", CONTENTTYPE())
        .Se()
        .S("level_name", LevelName())
        .I("level", GetCurrentLevel())
        .S("action", action)
        .Send();
}

// Both lists are passed through as ready-made text; unlike DisplayStyleScore, nothing is joined or
// lower-cased here.
void QLNFireBaseEvents::InCompleteMandatoryItem(const std::string& selectedItem, const std::string& unselectedItem) {
    Ev("display_items_mandatory_popup")
        .Head()
        .S("level_category", LevelTag())
        .S("selected", selectedItem)
        .S("unselected", unselectedItem)
        .S("action", "shown")
        .Send();
}

void QLNFireBaseEvents::DisplayToastPopup(const std::string& unselectedCanvas) {
    Ev("display_toast_popup")
        .Head()
        .S("level_name", LevelName())
        .S("level_category", LevelTag())
        .S("action", "shown")
        .S("unselected", unselectedCanvas)
        .Send();
}

void QLNFireBaseEvents::IncorrectItemPopupSeen(const std::string& assetId) {
    Ev("incorrect_item_Popup_seen").I("level", GetCurrentLevel()).Se().S("assest_id", assetId).Send();
}

// The answer is turned into "yes" or "no"; the asset id uses the same key as
// IncorrectItemPopupSeen, which lets the two events be matched.
void QLNFireBaseEvents::IncorrectItemPopupAction(bool action, const std::string& assetID) {
    Ev("incorrect_item_Popup_action")
        .S("action", action ? "yes" : "no")
        .I("level", GetCurrentLevel())
        .Se()
        .S("assest_id", assetID)
        .Send();
}

// Level details travel as event_category and event_name here, not under the level_category and
// level_name keys used by its neighbours, so queries need the other names.
void QLNFireBaseEvents::displayHijabPopup(const std::string& action, const std::string& item_category,
                                          const std::string& item_type, const std::string& item_name) {
    Ev("display_popup")
        .Head()
        .S("event_category", LevelTag())
        .S("event_name", LevelName())
        .S("popup_name", "hijab")
        .S("item_category", item_category)
        .S("item_type", item_type)
        .S("item_name", item_name)
        .S("action", action)
        .S("source", "ingame")
        .Send();
}

// The time spent is read at the moment of the call, so this has to run before the level timer is
// reset.
void QLNFireBaseEvents::Restyle(const std::string& assests) {
    Ev("restyle_se")
        .I("level", GetCurrentLevel())
        .Se()
        .S("assest_id", assests)
        .I("time_spent", TimeSpent())
        .S("level_name", LevelName())
        .Send();
}

void QLNFireBaseEvents::InitalRestyleMP(const std::string& assests) {
    Ev("tap_restyle_ingame_mp")
        .S("content_name", "multiplayer")
        .I("level", GetCurrentLevel())
        .Se()
        .S("assest_id", assests)
        .I("time_spent", TimeSpent())
        .S("action", "tap")
        .S("level_name", LevelName())
        .Send();
}

// The assets are sent as item_name here, while Restyle and the multiplayer variant use assest_id.
// The content name is fixed, so the caller must choose the method that fits the mode.
void QLNFireBaseEvents::InitalRestyleSP(const std::string& assests) {
    Ev("tap_restyle_ingame_sp")
        .S("content_name", "singleplayer")
        .I("level", GetCurrentLevel())
        .Se()
        .S("item_name", assests)
        .I("time_spent", TimeSpent())
        .S("level_name", LevelName())
        .Send();
}

void QLNFireBaseEvents::TriggerBackPopup(const std::string& action) {
    Ev("display_back_button_popup")
        .Head()
        .S("level_category", LevelTag())
        .S("level_name", LevelName())
        .S("action", action)
        .S("source", "ingame")
        .Send();
}

// Covers two ways into the popup, told apart by SessionFacts::IsPaused(). The pause flag must
// therefore still be set when a player quits from the pause screen.
void QLNFireBaseEvents::displayAbandonPopup(const std::string& action, const std::string& buttonName,
                                            const std::string& buttonTap) {
    Ev e("display_abandon_level_popup");
    // A "shown" event has no button behind it, so button_name is tied to the other actions.
    e.Head()
        .S("level_category", LevelTag())
        .S("level_name", LevelName())
        .SIf(action != "shown", "button_name", buttonName);
    // When paused, the caller's buttonTap is used. Otherwise the quit came from the time-up popup:
    // buttonTap is ignored, the tap is fixed to "timeup_quit", and the popup variant is the one
    // last stored by BuyTimePopup or TimeUpPopup.
    if (Installed<SessionFacts>::Get().IsPaused()) e.S("source", "pause").S("button_tap", buttonTap);
    else
        e.S("source", "timeup_popup")
            .S("button_tap", "timeup_quit")
            .S("popup", QLNGameConstants::multiplayer_time_up_popup);
    e.S("action", action).Send();
}

// Follows the same rule as displayAbandonPopup: button_tap is tied to actions other than "shown".
// The product id is passed for all actions.
void QLNFireBaseEvents::pauseEvents(const std::string& action, const std::string& button_tap,
                                    const std::string& producd_id) {
    Ev("display_pause_popup")
        .Head()
        .S("action", action)
        .S("level_category", getTheme())
        .S("level_name", LevelName())
        .SIf(action != "shown", "button_tap", button_tap)
        .S("producd_id", producd_id)
        .Send();
}

void QLNFireBaseEvents::LogZoomFeatureAccess(GameAction action) {
    Ev e("tap_zoom_button");
    e.Head();
    // Only zooming in or out gets an action and is sent; with another action the event holds just
    // its Head() part and goes to Queue().
    if (action == GameAction::zoom_out || action == GameAction::zoom_in) e.S("action", EnumName(action)).Send();
    else e.Queue();
}

void QLNFireBaseEvents::TapCameraButton() {
    const GameMode mode = Mode();
    // The mode decides the event name, not a parameter. SpecialEvents and Multiplayer have their
    // own names; SinglePlayer, NONE and other modes share "tap_camera_sd".
    Ev(mode == GameMode::SpecialEvents ? "tap_camera_special_event"
       : mode == GameMode::Multiplayer ? "tap_camera_se"
                                       : "tap_camera_sd")
        .S("contentName", CONTENTTYPE())
        .Se()
        .I("level", GetCurrentLevel())
        .S("action", "tap")
        .Send();
}

void QLNFireBaseEvents::ShareEvent(const std::string& source) {
    // Multiplayer alone gets "share_se"; SpecialEvents falls under "share_sd" here, although
    // TapCameraButton gives it a separate name.
    Ev(Mode() == GameMode::Multiplayer ? "share_se" : "share_sd").S("tap", "tap").S("source", source).Send();
}

// The overload for buttons without a category: it sends the same event and key as the Category
// version, with the text chosen by the caller.
void QLNFireBaseEvents::IngameButton(const std::string& tapType) {
    Ev("ingame_buttons").Head().S("tap", tapType).Send();
}

// The caller supplies the event name, so several timer alerts can share this parameter set.
void QLNFireBaseEvents::timerAlert(const std::string& eventName, const std::string& action) {
    Ev(eventName)
        .S("content_name", STYLE_EVENTS)
        .I("level", GetCurrentLevel())
        .Se()
        .S("level_name", LevelName())
        .S("level_category", LevelTag())
        .S("action", action)
        .Send();
}

void QLNFireBaseEvents::BuyTimePopup() {
    // Stored before the event is built because the "popup" parameter below reads it back, and kept
    // afterwards so displayAbandonPopup can name the popup the player left from.
    QLNGameConstants::multiplayer_time_up_popup = "with_coins_and_videos";
    Ev("display_multiplayer_time_up_popup")
        .S("content_name", STYLE_EVENTS)
        .S("level_name", LevelName())
        .Se()
        .S("action", "shown")
        .S("popup", QLNGameConstants::multiplayer_time_up_popup)
        .S("level_category", getTheme())
        .I("level", MultiplayerLevel())
        .Send();
}

void QLNFireBaseEvents::TimeUpPopup() {
    // Overwrites the variant left by BuyTimePopup, so the most recently shown popup is the one
    // reported on quitting.
    QLNGameConstants::multiplayer_time_up_popup = "without_coins_and_videos";
    Ev("time_up_shown")
        .S("content_name", STYLE_EVENTS)
        .S("action", "shown")
        .S("popup", QLNGameConstants::multiplayer_time_up_popup)
        .S("level_name", LevelName())
        .S("level_category", getTheme())
        .I("level", MultiplayerLevel())
        .Send();
}

// Reports one purchase of extra time as two events, a dedicated one and a general unlock_item,
// with the same cost and coin origin.
void QLNFireBaseEvents::BuyTime() {
    const int cost = QLNGameConstants::AdditionalMultiplayerTimeCost();
    // The cost is compared with the bought-coin balance at this moment, so calling before or after
    // the coins are deducted can change the answer. It is worked out once to keep both events in
    // agreement.
    const std::string coinsSource = GAHelper::SpendFitsBought(cost, QLNPlayerState::BoughtCoin()) ? "bought" : "earned";
    Ev("buy_time_bought")
        .S("level_name", LevelName())
        .I("coins_spent", cost)
        .S("coins_source", coinsSource)
        .I("level", GetCurrentLevel())
        .Send();
    // Mind the keys: in this event count_coins holds the amount and coins_spent the "bought" or
    // "earned" label, while in buy_time_bought coins_spent is the amount and coins_source the
    // label.
    Ev("unlock_item")
        .Head()
        .S("level_category", LevelTag())
        .S("source", "ingame")
        .S("type", "count_time")
        .S("item_type", "time")
        .S("item_name", "buy_time")
        .I("count_coins", cost)
        .S("coins_spent", coinsSource)
        .Send();
}

// The attempt and the unlock differ in event name alone, so the caller reports both by calling
// twice with isUnlockAttempt true and then false.
void QLNFireBaseEvents::BuyTimeViaVideo(int videoCount, bool isUnlockAttempt) {
    Ev(isUnlockAttempt ? "unlock_item_attempt" : "unlock_item")
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .S("source", "ingame")
        .Se()
        .S("type", "unlock_buy_time_video")
        .S("item_type", "time")
        .S("item_name", "buy_time")
        .S("action", "video")
        .I("count_video", videoCount)
        .Send();
}
