// Level flow events: selection, info popup, loading, start, submit, result, abandon,
// downloads, plays and days.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "analytics/AdjustEventHandler.h"
#include "analytics/EventBuilder.h"
#include "analytics/QLNFireBaseEvents.h"
#include "analytics/LevelContextFacts.h"
#include "analytics/SessionFacts.h"
#include "analytics/SpecialEventFacts.h"
#include "core/Installed.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/Log.h"

using Ev = EventBuilder;
using C = QLNFireBaseEvents;

namespace {
// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
// Without a GameDatas instance the mode is NONE, so callers need no null check of their own.
GameMode Mode() { return GameDatas::instance ? GameDatas::instance->gameMode : GameMode::NONE; }
// Each mode has its own counter: Style Diary and special events use theirs, and any other mode
// falls to the online count.
std::string LevelsPlayedText() {
    const std::string mode = C::CONTENTTYPE();
    if (mode == C::STYLE_DIARY) return std::to_string(QLNGameConstants::LevelsPlayed());
    if (mode == C::SPECIAL_EVENT) return std::to_string(Installed<SpecialEventFacts>::Get().LevelsPlayed());
    return std::to_string(QLNGameConstants::FBOnlinePlayedLevelCount());
}
}  // namespace

// The event name follows Mode(), and everything but single player and special events, NONE
// included, becomes "select_mp_level". The level is the one passed in, which need not be the
// current level.
void QLNFireBaseEvents::TriggerSelectLevel(const std::string& source, const std::string& status, int levelNo) {
    const GameMode mode = Mode();
    Ev(mode == GameMode::SinglePlayer    ? "select_sp_level"
       : mode == GameMode::SpecialEvents ? "select_se_level"
                                         : "select_mp_level")
        .S("content_name", CONTENTTYPE())
        .I("level", levelNo)
        .S("source", source)
        .Se()
        .S("status", status)
        .S("action", "tap")
        .Send();
}

// "level" holds the number of levels played in this mode, as text, rather than the current level.
// The button name joins the kind of back button with the short mode name.
void QLNFireBaseEvents::TriggerLevelSelectBack(const std::string& source, bool isButton) {
    Ev("tap_levelselect_back_button")
        .S("level", LevelsPlayedText())
        .S("button_name", (isButton ? "back_button_" : "device_back_button_") + CONTENTTYPE_Short())
        .Se()
        .S("action", "tap")
        .S("content_name", CONTENTTYPE())
        .S("source", source)
        .Send();
}

void QLNFireBaseEvents::DisplayLevelSelect() {
    Ev("display_ftue_level_select").S("content_name", CONTENTTYPE()).Se().S("action", "shown").Send();
}

void QLNFireBaseEvents::DisplayLevelInfoPopup(const std::string& action, const std::string& buttonName,
                                              const std::string& source) {
    Ev("display_level_info_popup")
        .S("content_name", CONTENTTYPE())
        .I("level", GetCurrentLevel())
        .S("level_name", LevelName())
        .Se()
        .S("level_category", getTheme())
        .S("action", action)
        .SNotEmpty("button_name", buttonName)
        .S("source", source)
        .Send();
}

void QLNFireBaseEvents::TipLevelInfo(const std::string& action, bool isFromStart) {
    Ev e("tip_level_info");
    e.S("content_name", CONTENTTYPE())
        .Se()
        .S("level_name", LevelName())
        .I("level", GetCurrentLevel())
        .S("level_category", getTheme());
    // Until the tip has been closed once, the source is "ftue". The closing event itself still
    // says "ftue", because the source is added before the flag is raised; later calls report the
    // start source or "ingame".
    if (isTipPanelShown()) {
        e.S("source",
            isFromStart ? Installed<LevelContextFacts>::Get().StartLevelEventSource() : std::string("ingame"));
    } else {
        e.S("source", "ftue");
        if (action == "close") isTipPanelShown(true);
    }
    e.S("action", action).Send();
}

void QLNFireBaseEvents::TriggerDisplayLoading(const std::string& source) {
    Ev("display_loading_screen")
        .S("action", "shown")
        .S("source", source)
        .S("level_name", LevelName())
        .Se()
        .S("content_name", CONTENTTYPE())
        .S("level_category", getTheme())
        .I("level", GetCurrentLevel())
        .Send();
}

void QLNFireBaseEvents::DownloadInBackground(int level, GameMode gameMode, bool isStart) {
    // Starts are reported for single-player levels up to 7 and for multiplayer level 1 only:
    // single-player level 7 is sent, level 8 is not. Special events have no limit.
    if (isStart &&
        ((gameMode == GameMode::SinglePlayer && level > 7) || (gameMode == GameMode::Multiplayer && level != 1)))
        return;
    // A completion has no level limit but waits until all bundles are there, so one finished
    // bundle among several reports nothing.
    if (!isStart && !Installed<LevelContextFacts>::Get().IsAllBundleDownloaded()) return;
    // The mode is taken from the argument and not from CONTENTTYPE(), so the event describes the
    // download even if another mode is being played. A mode outside these three sends no
    // "content_name".
    Ev e("get_asset_bundle");
    if (gameMode == GameMode::SpecialEvents) e.S("content_name", "special_events");
    else if (gameMode == GameMode::Multiplayer) e.S("content_name", "multiplayer");
    else if (gameMode == GameMode::SinglePlayer) e.S("content_name", "singleplayer");
    e.I("level", level).Se().S("action", isStart ? "background_download_start" : "background_download_complete").Send();
}

namespace {
// Shared by both long StartLevel overloads. The opening balances are read here, so the call must
// come before the level changes them. A sessionCount of -1 means not given and is left out, while
// 0 is sent.
void StartLevelEvent(const std::string& source, int level, const std::string& levelCategory, int sessionCount,
                     const std::string& levelName) {
    Ev("start_level")
        .S("content_name", C::CONTENTTYPE())
        .I("level", level)
        .Se()
        .I("opening_coin_balance", QLNPlayerState::CoinBalance())
        .I("opening_diamond_balance", QLNPlayerState::DiamondBalance())
        .S("level_category", levelCategory)
        .IIf(sessionCount != -1, "session_count", sessionCount)
        .S("level_name", levelName)
        .S("source", source)
        .Send();
}
}  // namespace

// Sends start_level_ with the short mode name, its test_ twin, then start_level, and at some play
// counts a gameplay event as well. This overload takes the category from LevelTag() and the name
// from getEventName().
void QLNFireBaseEvents::StartLevel(const std::string& /*chaptername*/, const std::string& source, int level,
                                   const std::string& /*eventname*/, int sessionCount) {
    StartLevel(level);
    StartLevelEvent(source, level, LevelTag(), sessionCount, getEventName());
    CheckForGameplayCount();
}

// Differs from the overload above in two values: the category is the caller's tagText and the
// level name comes from LevelName(). The type of the fifth argument, int or string, selects
// between them.
void QLNFireBaseEvents::StartLevel(const std::string& /*chaptername*/, const std::string& source, int level,
                                   const std::string& /*eventname*/, const std::string& tagText, int sessionCount) {
    StartLevel(level);
    StartLevelEvent(source, level, tagText, sessionCount, LevelName());
    CheckForGameplayCount();
}

void QLNFireBaseEvents::StartLevel(int level) {
    Ev e("start_level_" + CONTENTTYPE_Short());
    // The type of "level" depends on the mode. At level 3 a special event named Gala sends the
    // text "Gala_3", any other mode the int 3, so a reader of this event has to accept both.
    if (IsSpecialEventMode()) e.S("level", GetSpecialEventName() + "_" + std::to_string(level));
    else e.I("level", level);
    e.Send();
    StartLevelTest(static_cast<float>(level));
}

// Sends the level once more as a float under a test name. StartLevel(int) calls it, so each start
// yields both events.
void QLNFireBaseEvents::StartLevelTest(float level) {
    Ev e("test_start_level_" + CONTENTTYPE_Short());
    if (IsSpecialEventMode()) e.S("level", GetSpecialEventName() + "_" + AnalyticsValue::Float(level).Text());
    else e.F("level", level);
    e.Send();
}

// Sent on every start of single-player level 4; nothing here remembers an earlier one, so a replay
// reports again.
void QLNFireBaseEvents::LevelStart(bool isSinglePlayer, int level) {
    if (!isSinglePlayer || level != 4) return;
    Ev("start_level_4").Se().S("content_name", CONTENTTYPE()).Send();
    AdjustEventHandler::TrackEvent("start_level_4");
}

// The start and end events drop the action argument; other ids carry it. The event id is also
// passed to AdjustEventHandler, whatever it is.
void QLNFireBaseEvents::FTUE_Level(const std::string& eventId, int level, const std::string& eventName,
                                   const std::string& action) {
    Ev(eventId)
        .I("level", level)
        .S("level_name", eventName)
        .S("content_name", CONTENTTYPE())
        .Se()
        .SIf(eventId != "start_ftue_level" && eventId != "end_ftue_level", "action", action)
        .S("level_category", getTheme())
        .Send();
    AdjustEventHandler::TrackEvent(eventId);
}

// Reads the play counter without raising it, so whether the current play is included depends on
// when the caller counted it. The log line is written for every count, the event only for 5, 10
// and so on up to 45.
void QLNFireBaseEvents::CheckForGameplayCount() {
    const int count = QLNGameConstants::GamePlayCount();
    engine::Log::Info("Actual_gameplay_" + std::to_string(count));
    if (count >= 5 && count <= 45 && count % 5 == 0) Ev("gameplay_" + std::to_string(count)).I("count", count).Send();
}

// Reports a finished level with its result, rewards, balances and score. The result is taken by
// value because the multiplayer branch may replace it. A caller's result appears in that branch
// only; plain single-player levels send none.
void QLNFireBaseEvents::SubmitLevel(float levelTotalSeconds, std::string result, int coinsRewarded, int diamondRewarded,
                                    int totalSarsEaerned) {
    const GameDatas* gd = GameDatas::instance;
    // Without GameDatas all scores are 0 and Mode() is NONE, so the event goes out with score 0
    // and no result.
    const float bot = gd ? gd->botScore : 0.0f, mine = gd ? gd->myCurrentScore : 0.0f;
    const int timeSpent = gd ? gd->timeSpent : 0;
    const bool timeUp = Installed<SessionFacts>::Get().IsShowingTimeUpLoseScreen();
    const auto seMultiplayer = [](int id) { return Installed<SpecialEventFacts>::Get().IsMultiplayerGame(id); };
    const GameMode mode = Mode();
    Ev e("submit_level");
    if (mode == GameMode::Multiplayer ||
        (mode == GameMode::SpecialEvents && seMultiplayer(gd ? gd->SpecialEventID : 0))) {
        // A time-up or "quit" keeps the caller's text; otherwise the raw scores decide and a tie
        // is a loss. Bot 79.2 against 79.4 is a "win", although the event shows 80 and 79, since
        // the bot's score is rounded up and the player's to the nearest whole number.
        if (!timeUp && result != "quit") result = bot < mine ? "win" : "lose";
        e.S("result", result).I("time_spent", timeSpent).I("bot_score", static_cast<int>(std::ceil(bot)));
    }
    e.S("content_name", CONTENTTYPE()).I("level", GetCurrentLevel());
    if (mode == GameMode::SpecialEvents) {
        e.S("spl_event_name", GetSpecialEventName())
            .I("milestone_star_collected", totalSarsEaerned)
            .I("total_milestone_star", Installed<SpecialEventFacts>::Get().MegaRewardStars());
        if (seMultiplayer(QLNPlayerState::SelectedEventID)) {
            e.S("result", timeUp ? std::string("lose_time_up") : std::string(bot < mine ? "win" : "lose"))
                .I("time_spent", timeSpent)
                .I("bot_score", static_cast<int>(std::ceil(bot / 10.0f)));
        }
    }
    // The closing balances are read at this point, so they include the rewards of this level only
    // if those were credited before the call.
    e.S("level_category", LevelTag())
        .Se()
        .S("level_name", LevelName())
        .S("assest_id", QLNGameConstants::outfitID)
        .I("count_coins", coinsRewarded)
        .I("count_diamonds", diamondRewarded)
        .I("closing_coin_balance", QLNPlayerState::CoinBalance())
        .I("closing_diamond_balance", QLNPlayerState::DiamondBalance())
        .I("score", static_cast<int>(std::lround(mine)))
        .F("level_time", levelTotalSeconds)
        .I("closet", Installed<LevelContextFacts>::Get().ClosetItem())
        .Send();
}

namespace {
// Common start of the two applied-items events, kept in one place so their parameters stay in the
// same order. It returns the caller's builder for chaining, which is why callers hold a named Ev
// instead of a temporary. Without GameDatas the hair colour is sent as 0, so the parameter is
// present either way.
Ev& AppliedHead(Ev& e, const AppliedItemsReport& a) {
    e.Head().S("level_category", C::LevelTag());
    if (GameDatas::instance) e.I("hair_color_no", GameDatas::instance->HairColorNo);
    else e.I("hair_color_no", 0);
    return e.S("free_asset_id", a.freeIds)
        .I("free_asset_count", a.freeCount)
        .S("locked_asset_id", a.lockedIds)
        .I("locked_asset_count", a.lockedCount)
        .S("hot_asset_id", a.hotIds)
        .I("hot_asset_count", a.hotCount)
        .S("perfect_asset_id", a.perfectIds)
        .I("perfect_asset_count", a.perfectCount)
        .S("closet_asset_id", a.closetIds)
        .I("closet_asset_count", a.closetCount)
        .S("closet_asset_type", a.closetType);
}
}  // namespace

void QLNFireBaseEvents::AssetSubmitLevel() {
    const AppliedItemsReport a = Installed<LevelContextFacts>::Get().AppliedItems();
    Ev e("apply_assets");
    AppliedHead(e, a).I("total_asset_count", a.total).Send();
}

// Same start as apply_assets, then the items that can be used once. Their count is separate from
// the total, which follows as its own parameter.
void QLNFireBaseEvents::AssetSubmitOnceUsed() {
    const AppliedItemsReport a = Installed<LevelContextFacts>::Get().AppliedItems();
    Ev e("apply_assets_once_used");
    AppliedHead(e, a)
        .S("useonce_asset_id", a.useOnceIds)
        .I("total_asset_count_once_used", a.useOnceCount)
        .I("total_asset_count", a.total)
        .Send();
}

void QLNFireBaseEvents::FreeAssetSubmit() {
    const AppliedItemsReport a = Installed<LevelContextFacts>::Get().AppliedItems();
    // One locked, hot or perfect item is enough to suppress the event. Closet and use-once items
    // do not count here, and with nothing applied at all it is still sent, with a free count of 0.
    if (a.lockedCount > 0 || a.hotCount > 0 || a.perfectCount > 0) return;
    Ev("apply_free_assets")
        .Head()
        .S("level_category", LevelTag())
        .S("free_asset_id", a.freeIds)
        .I("free_asset_count", a.freeCount)
        .Send();
}

// The screen is the parameter's name and the mode its value: "home" is sent as home = mode name.
void QLNFireBaseEvents::Screen(const std::string& screen) { Ev("screen").S(screen, CONTENTTYPE()).Send(); }

void QLNFireBaseEvents::DisplayThemeEndText(const std::string& theme, const std::string& title) {
    Ev("display_theme_endtext")
        .Head()
        .S("theme_name", theme)
        .S("theme_text", title)
        .S("display_language", MyGame::GameVariables::EnumName(QLNPlayerState::CurrentLanguage()))
        .Send();
}

void QLNFireBaseEvents::LogDisplayEndScreen(const std::string& action, const std::string& buttonName) {
    // Sends end_level before the end-screen event for anything except the next button, an empty
    // button name included. Tapping next therefore does not report the end of the level again.
    if (buttonName != "next_level_button") EndLevel(GetCurrentLevel());
    Ev("display_end_screen").Head().SNotEmpty("button_name", buttonName).S("action", action).Send();
}

void QLNFireBaseEvents::EndLevel(int level) { Ev("end_level_" + CONTENTTYPE_Short()).I("level", level).Send(); }

void QLNFireBaseEvents::TriggerReplay(const std::string& source) {
    Ev("tap_replay")
        .S("content_name", CONTENTTYPE())
        .S("level_name", LevelName())
        .I("level", GetCurrentLevel())
        .Se()
        .S("level_category", getTheme())
        .S("source", source)
        .Send();
}

// The level comes from the caller, since the current level may differ from the one the button
// leads to or from. The category is the selected sub-category in lower case, where a replay sends
// getTheme().
void QLNFireBaseEvents::TriggerNext(const std::string& source, int levelNumbder) {
    Ev("tap_next_button")
        .S("content_name", CONTENTTYPE())
        .S("level_name", LevelName())
        .I("level", levelNumbder)
        .Se()
        .S("level_category", Lower(SelectedEventSubCategory()))
        .S("source", source)
        .Send();
}

// Sends two events, first the one with the mode in its name, then the detailed abandon_level. The
// a_Assets text is sent as the end reason.
void QLNFireBaseEvents::AbondenLevel(const std::string& action, const std::string& a_Assets) {
    AbandonLevel(GetCurrentLevel());
    Ev("abandon_level")
        .S("content_name", CONTENTTYPE())
        .Se()
        .S("level_name", LevelName())
        .I("level", GetCurrentLevel())
        .S("level_category", LevelTag())
        .S("end_reason", a_Assets)
        .S("action", action)
        .Send();
    // Logged before the increment, so the line shows the value the counter had when this call
    // began.
    engine::Log::Info("CallTime>" + std::to_string(call));
    ++call;
}

void QLNFireBaseEvents::AbandonLevel(int level) { Ev("abandon_level_" + CONTENTTYPE_Short()).I("level", level).Send(); }

// Sends the stored session count; it neither raises nor returns it.
void QLNFireBaseEvents::GetSessionCount() {
    Ev("get_session_count").I("session_count", QLNGameConstants::SessionCount()).Send();
}

void QLNFireBaseEvents::TriggerGetUser(const std::string& user) { Ev("get_users").S("user", user).Send(); }

void QLNFireBaseEvents::RetentionEvent(int dayCount) {
    static constexpr int kDays[] = {1, 2, 3, 7, 14, 21, 28, 45, 90};
    // Day 4 sends nothing, while day 7 tracks "day_7" and sends get_user_day_7 with that action.
    // DayTrackEventHandler raises its count by one at a time, so it steps through every day in the
    // list without skipping any.
    if (std::find(std::begin(kDays), std::end(kDays), dayCount) == std::end(kDays)) return;
    const std::string day = "day_" + std::to_string(dayCount);
    AdjustEventHandler::TrackEvent(day);
    Ev("get_user_day_" + std::to_string(dayCount)).S("action", day).Send();
}

void QLNFireBaseEvents::AssetAbandonLevel(const std::string& assets) {
    std::vector<std::string> items;
    // Splits at commas and keeps empty pieces: "a,,b" gives "a", "" and "b", and an empty text
    // gives one empty item. The last piece has no comma after it, which ends the loop.
    for (size_t start = 0;;) {
        const size_t comma = assets.find(',', start);
        items.push_back(assets.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The level context is another subsystem's: a failure there is logged, never passed on.
    const auto guarded = [](const char* what, const auto& step) {
        try {
            step();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(kTag) + "AssetAbandonLevel " + what + ": " + e.what());
        } catch (...) {
            engine::Log::Error(std::string(kTag) + "AssetAbandonLevel " + what + " failed");
        }
    };
    // Declared outside the guarded step, so the event below is still sent with a freshly made
    // report if that step throws.
    AppliedItemsReport a;
    guarded("InitModelAppliedItem", [&] {
        LevelContextFacts& context = Installed<LevelContextFacts>::Get();
        // The items must be set up first, because AppliedItems reports on what the context holds
        // at that moment.
        context.InitModelAppliedItems(items);
        a = context.AppliedItems();
    });
    Ev("abandon_apply_assets")
        .Se()
        .S("free_asset_id", a.freeIds)
        .I("free_asset_count", a.freeCount)
        .S("locked_asset_id", a.lockedIds)
        .I("locked_asset_count", a.lockedCount)
        .S("hot_asset_id", a.hotIds)
        .I("hot_asset_count", a.hotCount)
        .S("perfect_asset_id", a.perfectIds)
        .I("perfect_asset_count", a.perfectCount)
        .I("total_asset_count", a.total)
        .Send();
    // Undoes the set-up above once the event is out. It also runs after a failed set-up, as
    // guarded lets no exception through, and a failure here does not reach the caller either.
    guarded("ResetModelAppliedItem", [] { Installed<LevelContextFacts>::Get().ResetModelAppliedItem(); });
}

void QLNFireBaseEvents::StartGame() { Ev("start_game").S("action", "tap").Send(); }
