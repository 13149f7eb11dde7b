// Context values, enumeration names and stored flags of the event catalogue.
#include "analytics/QLNFireBaseEvents.h"

#include "analytics/SessionFacts.h"
#include "analytics/SpecialEventFacts.h"
#include "core/Installed.h"

#include <exception>
#include <stdexcept>

#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/QLNUtility.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "ui/TextLocalization.h"

namespace {

// With no GameDatas instance the mode reads NONE, so the functions below can branch on the mode
// without testing the pointer first.
GameMode Mode() { return GameDatas::instance ? GameDatas::instance->gameMode : GameMode::NONE; }

std::string ModeName(GameMode mode) {
    if (mode == GameMode::SpecialEvents) return QLNFireBaseEvents::SPECIAL_EVENT;
    if (mode == GameMode::Multiplayer) return QLNFireBaseEvents::STYLE_EVENTS;
    // NONE ends here as well, so a call made with no GameDatas instance is named "singleplayer".
    return QLNFireBaseEvents::STYLE_DIARY;
}

// Runs a lookup of another layer; a failing lookup gives "" (logged).
template <typename F>
std::string Lookup(const F& lookup, const char* what) {
    // Both handlers log the label in what and then drop to the empty return, so the caller gets a
    // blank value instead of an exception.
    try {
        return lookup();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(QLNFireBaseEvents::kTag) + what + " " + e.what());
    } catch (...) {
        engine::Log::Error(std::string(QLNFireBaseEvents::kTag) + what + " failed");
    }
    return {};
}

// An index whose id is "abc" looks up the text "abc_specialevents". A negative index is passed on
// to the handler too, and if no id comes back the lookup goes on with the bare key
// "_specialevents".
std::string SpecialEventNameOf(int index) {
    std::optional<std::string> id;
    try {
        id = Installed<SpecialEventFacts>::Get().EventIdAt(index);
    } catch (...) {
        // A handler that throws counts the same as one that has no id.
        id.reset();
    }
    // An index outside the event set names no event.
    if (!id && index >= 0) return {};
    return TextLocalization::GetTextInEnglish(id.value_or("") + "_specialevents");
}

}  // namespace

std::string EnumName(GameAction v) {
    // Names are matched by position, so a new GameAction member needs its string at the same place
    // and the bound of 10 raised with it. A value outside the table gives "".
    static const char* const names[] = {"none",    "tap",      "shown",           "hide",  "video", "close",
                                        "zoom_in", "zoom_out", "change_language", "Cancel"};
    const int i = static_cast<int>(v);
    return i >= 0 && i < 10 ? names[i] : "";
}

std::string EnumName(GameScreen v) {
    static const char* const names[] = {"None",
                                        "auto",
                                        "splash",
                                        "home",
                                        "store",
                                        "ingame",
                                        "ingame_hair_panel",
                                        "levelend",
                                        "not_enough_coins_popup",
                                        "settings",
                                        "buy_these_items",
                                        "float_button",
                                        "pausescreen",
                                        "levelselect",
                                        "assets_tray",
                                        "pause_setting",
                                        "home_setting",
                                        "levelend_setting",
                                        "PreviewScreen",
                                        "specialEventsList",
                                        "specialEventsSelectUI"};
    // GameScreen begins at None = -1, so the value is shifted by one to index the table: None
    // reads slot 0, auto_ slot 1 and specialEventsSelectUI, which is 19, slot 20.
    const int i = static_cast<int>(v) + 1;
    return i >= 0 && i < 21 ? names[i] : "";
}

std::string EnumName(GameItemCategory v) {
    static const char* const names[] = {"none",
                                        "hair",
                                        "no_ads_text",
                                        "new_feature_popup",
                                        "store_reward_coins",
                                        "restore_failed_popup",
                                        "restore_success_popup",
                                        "display_language",
                                        "language_change"};
    const int i = static_cast<int>(v);
    return i >= 0 && i < 9 ? names[i] : "";
}

std::string EnumName(AdType v) {
    static const char* const names[] = {"banner", "interstitial", "interstital_video", "rewarded_video",
                                        "rv_to_Interstitial_video"};
    const int i = static_cast<int>(v);
    return i >= 0 && i < 5 ? names[i] : "";
}

std::string EnumName(AdStatus v) {
    static const char* const names[] = {"AdLoadFailed", "AdShowSucceeded", "AdShowFailed", "AdClicked",
                                        "AdOpened",     "AdClosed",        "AdReady"};
    const int i = static_cast<int>(v);
    return i >= 0 && i < 7 ? names[i] : "";
}

std::string QLNFireBaseEvents::unlockTypeEvents() { return engine::Prefs::GetString(kUnlockTypeEventsKey, ""); }
void QLNFireBaseEvents::unlockTypeEvents(const std::string& value) {
    engine::Prefs::SetString(kUnlockTypeEventsKey, value);
}
// Only a stored 1 counts as shown; an absent key or another number reads as false.
bool QLNFireBaseEvents::isTipPanelShown() { return engine::Prefs::GetInt(kTipPanelShownKey, 0) == 1; }
void QLNFireBaseEvents::isTipPanelShown(bool value) { engine::Prefs::SetInt(kTipPanelShownKey, value ? 1 : 0); }

std::string QLNFireBaseEvents::CONTENTTYPE() { return ModeName(Mode()); }

// Splits the modes the same way as ModeName, so NONE gives "sp".
std::string QLNFireBaseEvents::CONTENTTYPE_Short() {
    const GameMode mode = Mode();
    return mode == GameMode::SpecialEvents ? "se" : mode == GameMode::Multiplayer ? "mp" : "sp";
}

// Names the mode of the last played level, which can differ from CONTENTTYPE, as that one follows
// the mode set now.
std::string QLNFireBaseEvents::getLastContentType() { return ModeName(QLNGameConstants::GetLastPlayedData().gameMode); }

std::string QLNFireBaseEvents::ChapterEventName(GameMode mode) { return ModeName(mode); }

int QLNFireBaseEvents::MultiplayerLevel() {
    // An EventCount of "4" gives level 5, and no GameDatas instance gives level 1.
    return (GameDatas::instance ? QLNUtility::TryParseToInt(GameDatas::instance->EventCount) : 0) + 1;
}

// contestId counts from 0 while reported levels count from 1, so contestId 0 is level 1.
int QLNFireBaseEvents::SinglePlayerLevel() { return (GameDatas::instance ? GameDatas::instance->contestId : 0) + 1; }

int QLNFireBaseEvents::GetCurrentLevel() {
    // Special events and NONE take the contestId path too; EventCount matters for multiplayer
    // alone.
    return Mode() == GameMode::Multiplayer ? MultiplayerLevel() : SinglePlayerLevel();
}

bool QLNFireBaseEvents::IsSpecialEventMode() { return Mode() == GameMode::SpecialEvents; }

std::string QLNFireBaseEvents::GetSpecialEventName() { return SpecialEventNameOf(-1); }

std::string QLNFireBaseEvents::GetSpecialEventName(int index) {
    return index < 0 ? std::string() : SpecialEventNameOf(index);
}

std::string QLNFireBaseEvents::LevelName() {
    return GameDatas::instance ? GameDatas::instance->eventName : std::string();
}

std::string QLNFireBaseEvents::LevelTag() {
    return GameDatas::instance ? GameDatas::instance->_tagText : std::string();
}

namespace {
// The current level's event in its mode's catalogue; nothing when the position is outside
// the level order (the lookup writes its own error line).
std::optional<int> CurrentCatalogueEvent(GameMode& mode) {
    if (Mode() == GameMode::SpecialEvents) return std::nullopt;  // answered by SpecialEventFacts
    // Every mode but multiplayer that gets this far, NONE included, uses the single-player
    // catalogue. The mode is set before the order is tested, so a caller may read it whenever a
    // value comes back.
    mode = Mode() == GameMode::Multiplayer ? GameMode::Multiplayer : GameMode::SinglePlayer;
    const int order = GameDataManager::GetLevelOrder(mode, GameDatas::instance ? GameDatas::instance->contestId : 0);
    if (order < 0) return std::nullopt;
    return order;
}
}  // namespace

// Successful lookups return from inside the try. A position outside the level order and an
// exception both drop to the one error line at the end and the empty result.
std::string QLNFireBaseEvents::getTheme() {
    try {
        if (IsSpecialEventMode()) {
            return Installed<SpecialEventFacts>::Get().LevelTheme();
        }
        GameMode mode;
        if (auto order = CurrentCatalogueEvent(mode)) return GameDataManager::EventsContest(mode).EventType(*order);
    } catch (...) {
    }
    engine::Log::Error("getTheme " + MyGame::GameVariables::EnumName(Mode()) + " " +
                       std::to_string(GameDatas::instance ? GameDatas::instance->contestId : 0));
    return {};
}

std::string QLNFireBaseEvents::getEventName() {
    if (IsSpecialEventMode())
        return Lookup([] { return Installed<SpecialEventFacts>::Get().LevelName(); }, "getEventName");
    GameMode mode;
    if (auto order = CurrentCatalogueEvent(mode)) return GameDataManager::EventsContest(mode).EventName(*order);
    // A position outside the level order ends here, without the extra error line that getTheme
    // writes.
    return {};
}

// SelectedEventID goes to the catalogue as it is, without the GetLevelOrder step of the other
// lookups. Any mode other than multiplayer, special events included, reads the single-player
// catalogue.
std::string QLNFireBaseEvents::SelectedEventSubCategory() {
    const GameMode mode = Mode() == GameMode::Multiplayer ? GameMode::Multiplayer : GameMode::SinglePlayer;
    return MyGame::GameVariables::EnumName(
        GameDataManager::EventsContest(mode).SubCategory(QLNPlayerState::SelectedEventID));
}

std::string QLNFireBaseEvents::GetSceneForAnalytics() {
    SessionFacts& session = Installed<SessionFacts>::Get();
    // The order of the list is the priority when several screens are open: with "store" and "home"
    // both open the answer is "store".
    for (const char* screen : {"store", "gift_box", "home", "ingame", "levelend"})
        if (session.IsScreenOpen(screen)) return screen;
    return "None";
}

namespace {
// The last played level's event in its mode's catalogue; nothing for a special event
// (its levels live with the special-event handler) or a position outside the level order.
std::optional<int> LastPlayedCatalogueEvent(GameMode& mode) {
    const LastPlayedData& last = QLNGameConstants::GetLastPlayedData();
    // NONE is turned away here, whereas the current-level lookup treats it as single player. The
    // early return leaves mode unset, so callers read it only when a value comes back.
    if (last.gameMode != GameMode::SinglePlayer && last.gameMode != GameMode::Multiplayer) return std::nullopt;
    mode = last.gameMode;
    // The last played level counts from 1 and the level order from 0, so level 5 asks for position
    // 4.
    const int order = GameDataManager::GetLevelOrder(mode, last.level - 1);
    if (order < 0) return std::nullopt;
    return order;
}
}  // namespace

std::string QLNFireBaseEvents::LastEventName() {
    // The current level wins. With no GameDatas instance LevelName is empty, and the last played
    // level answers instead.
    if (!LevelName().empty()) return LevelName();
    GameMode mode;
    if (auto order = LastPlayedCatalogueEvent(mode)) return GameDataManager::EventsContest(mode).EventName(*order);
    return {};
}

std::string QLNFireBaseEvents::LastEventType() {
    // The tag is tested apart from the name, so the type can come from the last played level while
    // LastEventName still answers from the current one.
    if (!LevelTag().empty()) return LevelTag();
    GameMode mode;
    if (auto order = LastPlayedCatalogueEvent(mode)) return GameDataManager::EventsContest(mode).EventType(*order);
    return {};
}

void QLNFireBaseEvents::ResetForTests() {
    AD_PLACEMENT.clear();
    AD_SOURCE.clear();
    AD_FOR.clear();
    CurrentRewardID.clear();
    InterestatialId.clear();
    int_ButtonName.clear();
    timer.clear();
    // canvasTapSource and DisplaySpecialEventsSource start with text, so they are assigned here
    // rather than cleared. The flags stored in Prefs are left as they are.
    canvasTapSource = "Ingame";
    SourceOpenProfile.clear();
    DisplaySpecialEventsSource = "Home";
    call = 0;
}
