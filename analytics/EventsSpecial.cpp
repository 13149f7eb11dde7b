// Special-event events: the selection screen, the main menu's button, popups, content
// download, the level list, rewards, the unlock and its congratulation popup.
#include "analytics/EventBuilder.h"
#include "analytics/QLNFireBaseEvents.h"
#include "analytics/SpecialEventFacts.h"
#include "core/Installed.h"
#include "core/GameVariables.h"
#include "core/QLNGameConstants.h"

using Ev = EventBuilder;
using C = QLNFireBaseEvents;
using MyGame::GameVariables;

namespace {
// Describes the last played game rather than the current one, since the selection screen is not
// tied to a running level. It changes the builder it is given and returns the same reference, so
// callers can either ignore the result or keep chaining on it. The level is sent as text here.
Ev& LastPlayedHead(Ev& e) {
    const auto& last = QLNGameConstants::GetLastPlayedData();
    return e.S("content_name", GameVariables::EnumName(last.gameMode)).S("level", std::to_string(last.level));
}
// Picks the counter that belongs to the current content type: the style diary and special events
// have their own, and every other type falls back to the online level count. A new content type
// would silently report online levels until it is given a branch.
std::string LevelsPlayedText() {
    const std::string mode = C::CONTENTTYPE();
    if (mode == C::STYLE_DIARY) return std::to_string(QLNGameConstants::LevelsPlayed());
    if (mode == C::SPECIAL_EVENT) return std::to_string(Installed<SpecialEventFacts>::Get().LevelsPlayed());
    return std::to_string(QLNGameConstants::FBOnlinePlayedLevelCount());
}
}  // namespace

void QLNFireBaseEvents::DisplaySpecialEventSelectScreen(int eventCount, const std::string& status) {
    // The builder is a named local because the number of parameters depends on eventCount, so they
    // are added in a loop before the final Send.
    Ev e("display_special_event_select_screen");
    LastPlayedHead(e);
    // Keys count from 1 while the lookup counts from 0: with eventCount 2 this adds
    // spl_event_name_1 from index 0 and spl_event_name_2 from index 1. A count of zero or less
    // adds no names, but the event is still sent.
    for (int i = 1; i <= eventCount; ++i) e.S("spl_event_name_" + std::to_string(i), GetSpecialEventName(i - 1));
    e.S("status", status).S("action", "shown").S("source", DisplaySpecialEventsSource).Send();
}

// The index counts from 0 and is shifted by one for the key, matching
// DisplaySpecialEventSelectScreen: index 2 is sent as spl_event_name_3, the same key that event
// had on display. Keep both numberings in step.
void QLNFireBaseEvents::TapSpecialEventSelectScreen(int index, const std::string& status) {
    Ev e("tap_special_event");
    LastPlayedHead(e)
        .S("spl_event_name_" + std::to_string(index + 1), GetSpecialEventName(index))
        .S("status", status)
        .S("action", "tap")
        .S("source", DisplaySpecialEventsSource)
        .Send();
}

// isButton separates the on-screen button from the device's back key by prefix, followed by the
// short content type. The parentheses matter, since + binds tighter than the conditional operator.
void QLNFireBaseEvents::TriggerLevelSelectBackSelectSpecialevnt(const std::string& source, bool isButton) {
    Ev("tap_back_button_spl_events_list")
        .S("level", LevelsPlayedText())
        .S("button_name", (isButton ? "back_button_" : "device_back_button_") + CONTENTTYPE_Short())
        .Se()
        .S("action", "tap")
        .S("content_name", CONTENTTYPE())
        .S("source", source)
        .Send();
}

// All four arguments are strings, so a wrong order compiles; state comes before status, and the
// event name comes before the action.
void QLNFireBaseEvents::LogDisplaySpecialEvent(const std::string& state, const std::string& status,
                                               const std::string& specialEventName, const std::string& action) {
    Ev("display_button_special_event")
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .SeName(specialEventName)
        .S("action", action)
        .S("status", status)
        .S("state", state)
        .Send();
}

void QLNFireBaseEvents::LogSpecialEventLockPopup(GameAction action, const std::string& state, const std::string& source,
                                                 const std::string& buttonName, const std::string& specialEventName) {
    Ev("display_special_events_popup")
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .SeName(specialEventName)
        .S("source", source)
        .S("state", state)
        .SNotEmpty("button_name", buttonName)
        .S("action", EnumName(action))
        .Send();
}

// isFTUE changes only the event name; the parameters are identical, so the first-time and the
// regular how-to-play popup can be compared key by key. Add any new parameter for both.
void QLNFireBaseEvents::LogHowToPlay(bool isFTUE, GameAction action, const std::string& buttonName,
                                     const std::string& specialEventName, GameScreen source) {
    Ev(isFTUE ? "display_ftue_spl_evnt_how_to_play" : "display_spl_evnt_how_to_play")
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .SeName(specialEventName)
        .S("action", EnumName(action))
        .SNotEmpty("button_name", buttonName)
        .S("source", EnumName(source))
        .I("count_session", QLNGameConstants::SessionCount())
        .Send();
}

void QLNFireBaseEvents::LogSpecialEventContentDownload(GameAction action, const std::string& contentState,
                                                       const std::string& bundleId,
                                                       const std::string& specialEventName) {
    Ev("get_spl_event_content_downloading")
        .SeName(specialEventName)
        .S("action", EnumName(action))
        .S("bundle_id", bundleId)
        .S("content_download", contentState)
        .I("count_session", QLNGameConstants::SessionCount())
        .Send();
}

// The total comes before the collected stars in the signature, and both are floats, so a swap
// would go unnoticed: for 12 of 30 stars pass 30 first, then 12. The source is the shared
// DisplaySpecialEventsSource, also used by the selection screen events.
void QLNFireBaseEvents::LogSpecialEventLevelSelect(GameAction action, const std::string& buttonName, float totalStar,
                                                   float collectedStar, const std::string& specialEventName) {
    Ev("display_levelselect_spl_event")
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .SeName(specialEventName)
        .S("action", EnumName(action))
        .SNotEmpty("button_name", buttonName)
        .S("source", DisplaySpecialEventsSource)
        .F("milestone_star_collected", collectedStar)
        .F("total_milestone_star", totalStar)
        .I("count_session", QLNGameConstants::SessionCount())
        .Send();
}

void QLNFireBaseEvents::LogDisplaySpecialEventReward(GameAction action, const std::string& buttonName, int coins,
                                                     int diamonds) {
    Ev e("display_spl_event_bonus_reward");
    e.Head().S("action", EnumName(action)).SNotEmpty("button_name", buttonName);
    // The case with both currencies must be tested first, or the coins branch would catch it and
    // lose the diamonds. 50 coins and 0 diamonds give "coins" with count_coins 50; 50 and 5 give
    // "coins_diamonds" with both counts. When neither is positive, no currency parameter is added.
    if (coins > 0 && diamonds > 0)
        e.S("currency_type", "coins_diamonds").I("count_coins", coins).I("count_diamonds", diamonds);
    else if (coins > 0) e.S("currency_type", "coins").I("count_coins", coins);
    else if (diamonds > 0) e.S("currency_type", "diamonds").I("count_diamonds", diamonds);
    // Stands outside the branches so that the event goes out even for a reward without currency.
    e.I("milestone_reward_no", Installed<SpecialEventFacts>::Get().MilestoneRewardCount()).Send();
}

void QLNFireBaseEvents::DisplaySuperPrizePopup(GameScreen source, const std::string& buttonName, GameAction action) {
    Ev("display_super_prize_popup")
        .S("source", EnumName(source))
        .S("content_name", CONTENTTYPE())
        .Se()
        .I("level", GetCurrentLevel())
        .SNotEmpty("button_name", buttonName)
        .S("action", EnumName(action))
        .Send();
}

// Unlike most popup events here, the action is a plain string instead of a GameAction, so the
// caller is responsible for its spelling.
void QLNFireBaseEvents::LogDisplayCongratulationPopup(const std::string& action, const std::string& itemType,
                                                      const std::string& itemName, const std::string& source,
                                                      const std::string& buttonName,
                                                      const std::string& specialEventName) {
    Ev("display_congratulation_popup")
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .S("item_type", itemType)
        .S("item_name", itemName)
        .S("source", source)
        .SNotEmpty("button_name", buttonName)
        .SeName(specialEventName)
        .S("action", action)
        .Send();
}

// The first three arguments are ignored: source, item type and category are fixed below, so
// passing other values has no effect. isOffline only selects the action,
// "background_unlock_by_sp_levels" or "levels". The single-player and multiplayer level totals are
// read at the time of the call.
void QLNFireBaseEvents::SpecialEventUnlock(const std::string& /*source*/, const std::string& /*itemType*/,
                                           const std::string& /*itemCategory*/, const std::string& spentType,
                                           int counts, const std::string& currencyType, bool isOffline) {
    Ev("unlock_item")
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .S("spl_event_name", GetSpecialEventName())
        .S("item_name", "special_event")
        .S("type", "special_event")
        .S("item_type", "special_event_level")
        .S("item_category", "none")
        .S("action", isOffline ? "background_unlock_by_sp_levels" : "levels")
        .S("currency_type", currencyType)
        .I("item_cost", counts)
        .S("spent_type", spentType)
        .I("total_level_count_sp", QLNGameConstants::LevelsPlayed())
        .I("total_level_count_mp", QLNGameConstants::MultiPlayerLevelsPlayed())
        .S("source", "levelend")
        .Send();
}

// Uses only the size of the list. The names are looked up by position through GetSpecialEventName,
// so the list should have the same order and length as the data behind that lookup.
void QLNFireBaseEvents::DisplaySpecialEventSelectScreen(const std::vector<SpecialEventRecord>& list,
                                                        const std::string& status) {
    DisplaySpecialEventSelectScreen(static_cast<int>(list.size()), status);
}
