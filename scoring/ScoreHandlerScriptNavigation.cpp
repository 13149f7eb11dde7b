// The result screen's ways on: the next level, a replay, the level list, the hub and the
// back key, and the loading cover while the chosen level is prepared.
#include "scoring/ScoreHandlerScript.h"

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "engine/GameObject.h"
#include "events/LevelInfoPopup.h"
#include "events/OfflineEventsListsManager.h"
#include "events/OnlineEventsListsManager.h"
#include "scoring/ScoreHandlerScriptCommon.h"
#include "ui/LevelLoader.h"

using namespace result_screen;

// Turns taps on the result screen into the next scene by moving the level state in GameDatas and
// then starting a level or opening a list. For a single-player or multiplayer level,
// NextStyleDiary or NextMultiplayer advances contestId, looks up the event id and raises the
// loading cover; StartChosenLevel runs only if they return true. A replay starts the same way but
// keeps the index. The ways back to a list set the game mode and flags before OpenLevelList, and
// HandleBackButton picks the list scene from that mode. DoUpdate requests the gameplay scene once
// the assets are ready, and SceneLoaded takes the cover away.
bool ScoreHandlerScript::GraceBlocked(int levelIndex) {
    // False lets the play go on. An index below GracePlay passes with or without a network, a
    // later one only while online: with GracePlay at 10 and no network, index 9 passes, while
    // index 10 opens the grace panel and returns true. Callers must stop on true.
    if (levelIndex < QLNPlayerState::GracePlay() || C::NetworkAvailable(false)) return false;
    LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, kGracePlayPanel);
    return true;
}

void ScoreHandlerScript::StartChosenLevel() {
    // A startLevel callback, when set, replaces the game manager's start altogether. Nothing is
    // chosen or advanced here, so the level state must be complete before the call.
    if (startLevel) {
        startLevel();
        return;
    }
    QLN::GameManager::Instance().StartLevel(nullptr);
}

void ScoreHandlerScript::OnClickNextButton() {
    GameDatas* d = Data();
    if (!d) return;
    QLNFireBaseEvents::LogDisplayEndScreen("tap", "next_level_button");
    // A full disk is only reported; the tap still goes on to the next level.
    if (!d->DiskSpaceAvailable()) QLNFireBaseEvents::TriggerDiskSpaceFullEvent("shown", "result_screen");
    auto& gm = QLN::GameManager::Instance();
    switch (Mode()) {
        // A special event advances no index here: online the tap leads back to the event list,
        // offline this case loads no scene.
        case GameMode::SpecialEvents:
            if (C::NetworkAvailable(false)) {
                C::LEVELSTARTSOURCE = gm.startLevelEventSource = "se_levelend_next";
                onClickSpecialEvent();
            } else {
                C::NetworkAvailable(true);
            }
            return;
        case GameMode::Multiplayer:
            if (!NextMultiplayer(false)) return;
            break;
        case GameMode::SinglePlayer:
            // Tests the index after the current one, since that is the level about to be chosen.
            // The test comes before NextStyleDiary so that a blocked tap leaves contestId and
            // IsNextTapped as they were.
            if (GraceBlocked(d->contestId + 1)) return;
            if (!NextStyleDiary(false)) return;
            break;
        default: return;
    }
    StartChosenLevel();
}

// Returns true only when a next level is chosen and the network is there; on false the caller must
// not start a level. Data() must not be null, which both callers check first.
bool ScoreHandlerScript::NextMultiplayer(bool alwaysAdvance) {
    GameDatas* d = Data();
    auto& gm = QLN::GameManager::Instance();
    // Indexes start at 0: with 50 levels, index 49 is the last one and leads to the list instead
    // of to an index 50.
    if (d->contestId >= C::GetMaxLevel(GameMode::Multiplayer) - 1) {
        OpenLevelList();
        return false;
    }
    // The level index and the level number move together, once per screen (or at each call
    // when the index has just been set from the completed count).
    if (alwaysAdvance || !IsNextTapped) {
        // Index 7 with EventCount "7" becomes 8 and "8". An EventCount that is not a number parses
        // as 0 and so becomes "1".
        ++d->contestId;
        d->EventCount = std::to_string(ParsedEventCount() + 1);
    }
    // Raised before the network check below. A tap that fails there has already moved the index
    // from 7 to 8, so the next tap must find this flag set and stay on 8 rather than skip to 9.
    if (!alwaysAdvance) IsNextTapped = true;
    d->MultiPlayerEventID = GameDataManager::GetLevelOrder(GameMode::Multiplayer, d->contestId);
    QLNPlayerState::SelectedEventID = d->MultiPlayerEventID;
    gm.InitBotBestScores(d->MultiPlayerEventID);
    // Must come before clickedOnStyleEvent is set below, because it lowers that flag too.
    ClearNavigationFlags();
    gm.fromIngame = true;
    d->gameMode = GameMode::Multiplayer;
    C::clickedOnStyleEvent = true;
    QLNFireBaseEvents::TriggerSelectLevel("levelend_next", "unlocked", ParsedEventCount() + 1);
    QLNFireBaseEvents::TriggerNext("levelend", d->contestId);
    // The play count and the loading cover come after this check, so a tap without a network
    // neither counts as a play nor leaves the cover up.
    if (!C::NetworkAvailable(true)) return false;
    C::LEVELSTARTSOURCE = "mp_levelend_next";
    C::GamePlayCount(C::GamePlayCount() + 1);
    ShowLoadingPatch();
    return true;
}

// The single-player counterpart of NextMultiplayer: it keeps no level number text and asks for no
// network, so only the end of the level list makes it return false. Offline limits are left to
// GraceBlocked, which the callers run first.
bool ScoreHandlerScript::NextStyleDiary(bool alwaysAdvance) {
    GameDatas* d = Data();
    if (d->contestId >= C::GetMaxLevel(GameMode::SinglePlayer) - 1) {
        OpenLevelList();
        return false;
    }
    if (alwaysAdvance || !IsNextTapped) ++d->contestId;
    if (!alwaysAdvance) IsNextTapped = true;
    // Looked up from the index as it stands now, so this has to follow the increment; the selected
    // id and the single-player id must agree.
    QLNPlayerState::SelectedEventID = d->SinglePlayerEventID =
        GameDataManager::GetLevelOrder(GameMode::SinglePlayer, d->contestId);
    QLNFireBaseEvents::TriggerSelectLevel("levelend_next", "unlocked", d->contestId + 1);
    QLN::GameManager::Instance().startLevelEventSource = "sp_levelend_next";
    ShowLoadingPatch();
    QLNFireBaseEvents::TriggerNext("levelend", d->contestId);
    C::GamePlayCount(C::GamePlayCount() + 1);
    return true;
}

void ScoreHandlerScript::LoadStyleDiaryNextLevel() {
    GameDatas* d = Data();
    if (!d) return;
    // The popup scene is unloaded first, as GraceBlocked may load the same scene again with its
    // own panel.
    LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
    d->gameMode = GameMode::SinglePlayer;
    // The completed count minus one is the index of the last completed level, and
    // NextStyleDiary(true) then adds one. With 12 completed the index goes to 11 and then 12, the
    // thirteenth level; with none completed it goes to -1 and then 0, the first level.
    d->contestId = C::LevelsPlayed() - 1;
    if (GraceBlocked(d->contestId + 1)) return;
    if (!NextStyleDiary(true)) return;
    StartChosenLevel();
}

void ScoreHandlerScript::LoadMPNextLevel() {
    GameDatas* d = Data();
    if (!d) return;
    LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
    d->gameMode = GameMode::Multiplayer;
    // With no level completed the index is -1 and the level number text "-1", which parses back to
    // -1, so the step in NextMultiplayer brings both to 0.
    d->contestId = C::MultiPlayerLevelsPlayed() - 1;
    // The level number follows the index it is set from (this screen may end another mode's level).
    d->EventCount = std::to_string(d->contestId);
    if (GraceBlocked(d->contestId + 1)) return;
    // Set from the completed count just now, the index always moves on to the next level.
    if (!NextMultiplayer(true)) return;
    StartChosenLevel();
}

void ScoreHandlerScript::ShowLoadingPatch() {
    if (ui.loadingPatch) ui.loadingPatch->SetActive(true);
}

void ScoreHandlerScript::DoUpdate() {
    // Meant to be called repeatedly: it returns until the loading popup is showing and the assets
    // are downloaded. Without a loading popup the gameplay scene is not requested from here.
    if (m_gameplayRequested || !ui.loadingPopup || !ui.loadingPopup->ActiveInHierarchy() ||
        !QLNPlayerState::AssetsDownloaded())
        return;
    m_gameplayRequested = true;  // once: the load replaces this screen
    LevelLoader::LoadLevel(Strings::SCENE_IN_GAME, Strings::SCENE_OFFLINE_EVENTS_LISTS);
}

void ScoreHandlerScript::SceneLoaded(const std::string& sceneName) {
    // The cover waits for the next screen: once the downloader, the opponent search or the level's
    // brief is up, it goes, or it would lie over that screen and take its taps.
    const bool nextScreenUp = sceneName == Strings::SCENE_ASSET_DOWNLOADER ||
                              sceneName == Strings::SCENE_OPPONENT_SEARCH || sceneName == Strings::SCENE_LEVEL_INFO;
    if (nextScreenUp && ui.loadingPatch) ui.loadingPatch->SetActive(false);
}

void ScoreHandlerScript::onClickReplay() {
    GameDatas* d = Data();
    if (!d) return;
    QLNFireBaseEvents::TriggerReplay("levelend");
    if (!d->DiskSpaceAvailable()) QLNFireBaseEvents::TriggerDiskSpaceFullEvent("shown", "resultscreen");
    auto& gm = QLN::GameManager::Instance();
    switch (Mode()) {
        case GameMode::SpecialEvents:
            C::LEVELSTARTSOURCE = gm.startLevelEventSource = "levelend_replay";
            if (AgainstBot()) gm.InitBotBestScores(d->SpecialEventID);
            // A replay keeps its index, so the check takes contestId itself, not the + 1 used for
            // a next level.
            if (GraceBlocked(d->contestId)) return;
            break;
        case GameMode::Multiplayer:
            QLNFireBaseEvents::TriggerSelectLevel("levelend_replay", "unlocked", ParsedEventCount() + 1);
            C::LEVELSTARTSOURCE = "levelend_replay";
            gm.InitBotBestScores(d->MultiPlayerEventID);
            if (!C::NetworkAvailable(true)) return;
            break;
        case GameMode::SinglePlayer:
            if (GraceBlocked(d->contestId)) return;
            gm.startLevelEventSource = "levelend_replay";
            QLNFireBaseEvents::TriggerSelectLevel("levelend_replay", "unlocked", d->contestId + 1);
            break;
        default: return;
    }
    // Reached only when no case above returned, so a replay stopped by the grace or network check
    // adds no play and shows no cover.
    IsReplayTapped = true;
    C::GamePlayCount(C::GamePlayCount() + 1);
    ShowLoadingPatch();
    // The replayed level's brief or opponent search skips its prompts once.
    if (Mode() != GameMode::SpecialEvents) LevelInfoPopup::isReplayed = true;
    StartChosenLevel();
}

// Leaves the special-event flags alone, while ClearListFlags lowers those but not doOpenWinner and
// doOpenVoting. Callers raise their own flag after this call, or it would be lost.
void ScoreHandlerScript::ClearNavigationFlags() {
    auto& gm = QLN::GameManager::Instance();
    gm.doOpenWinner = gm.doOpenVoting = gm.doOpenStyleEvent = gm.doOpenStyleDiary = false;
    C::clickedOnStyleEvent = C::clickedOnStyleDiary = false;
}

void ScoreHandlerScript::ClearListFlags() {
    auto& gm = QLN::GameManager::Instance();
    C::clickedOnSpecialEvent = C::clickedOnStyleEvent = C::clickedOnStyleDiary = false;
    gm.doOpenSpecialEvents = gm.doEnterSpecialEvent = gm.doOpenStyleEvent = gm.doOpenStyleDiary = false;
}

// The "home_level" event of a way back from this screen: its parameters in order, the
// last one sending it.
void ScoreHandlerScript::ReportHomeLevel(const std::string& action) {
    constexpr const char* kEvent = "home_level";
    const GameMode mode = Mode();
    // Both counters start at 0 and are reported from 1: contestId 11 is sent as 12, and so is
    // EventCount "11". Without a data root both are sent as 1.
    const int contestLevel = (Data() ? Data()->contestId : 0) + 1;
    const int eventLevel = ParsedEventCount() + 1;
    auto text = [&](const char* name, const std::string& value) {
        GAHelper::LogFireBaseEvent(kEvent, name, value, false);
    };
    auto number = [&](const char* name, int value) { GAHelper::LogFireBaseEvent(kEvent, name, value, false); };
    const bool special = mode == GameMode::SpecialEvents;
    if (action == "home") {
        number("level", mode == GameMode::Multiplayer ? eventLevel : contestLevel);
        if (special) text("spl_event_name", QLNFireBaseEvents::GetSpecialEventName());
        text("chapter_name", QLNFireBaseEvents::ChapterEventName(mode));
        number("level", eventLevel);
        text("select", "home");
        text("content_name", QLNFireBaseEvents::CONTENTTYPE());
        text("source", "level_end");
    } else {
        text("content_name", QLNFireBaseEvents::ChapterName());
        number("level", eventLevel);
        text("select", "select_level");
        text("source", "level_end");
        // "style_diary" reports the level from contestId; another action, such as "style_event",
        // reports the one from EventCount.
        if (action == "style_diary") {
            if (special) text("spl_event_name", QLNFireBaseEvents::GetSpecialEventName());
            number("level", contestLevel);
        } else {
            number("level", eventLevel);
        }
    }
    GAHelper::LogFireBaseEvent(kEvent, "level_name", QLNFireBaseEvents::LevelName(), true);
}

void ScoreHandlerScript::onClickStyleDiary() {
    // Reported before the mode changes, because ReportHomeLevel reads Mode() and must see the mode
    // that was played.
    ReportHomeLevel("style_diary");
    if (Data()) Data()->gameMode = GameMode::SinglePlayer;
    ClearNavigationFlags();
    C::clickedOnStyleDiary = true;
    QLN::GameManager::Instance().fromIngame = true;
    OpenLevelList();
}

void ScoreHandlerScript::onClickStyleEvent() {
    ReportHomeLevel("style_event");
    ClearNavigationFlags();
    QLN::GameManager::Instance().fromIngame = true;
    if (Data()) Data()->gameMode = GameMode::Multiplayer;
    C::clickedOnStyleEvent = true;
    OpenLevelList();
}

void ScoreHandlerScript::onClickSpecialEvent() {
    auto& gm = QLN::GameManager::Instance();
    C::LEVELSTARTSOURCE = "se_levelend";
    if (Data()) Data()->gameMode = GameMode::SpecialEvents;
    C::clickedOnStyleEvent = C::clickedOnStyleDiary = false;
    gm.doOpenStyleEvent = gm.doOpenSpecialEvents = false;
    C::clickedOnSpecialEvent = true;
    gm.fromIngame = true;
    OpenLevelList();
}

// Unlike the other two Load...NextLevel methods, this picks no level and only leads to the
// special-event list.
void ScoreHandlerScript::LoadSpecialEventNextLevel() { onClickSpecialEvent(); }

void ScoreHandlerScript::OpenLevelList() {
    // HandleBackButton does nothing while this flag is set, so it is lowered before the back press
    // is made.
    isAnimationPlaying = false;
    onBackPressed();
}

void ScoreHandlerScript::OnClickLevelSelectionButton() {
    C::LEVELSTARTSOURCE = QLN::GameManager::Instance().startLevelEventSource = "level_select";
    switch (Mode()) {
        case GameMode::SinglePlayer: onClickStyleDiary(); break;
        case GameMode::Multiplayer: onClickStyleEvent(); break;
        case GameMode::SpecialEvents: onClickSpecialEvent(); break;
        default: break;
    }
}

void ScoreHandlerScript::onClickHome() {
    // The mode checks and the report come first, since the mode is set to SinglePlayer below
    // whatever was played.
    if (Mode() == GameMode::SinglePlayer) OfflineEventsListsManager::FirstTimeOpening = true;
    if (Mode() == GameMode::Multiplayer) OnlineEventsListsManager::FirstTimeOpening = true;
    ReportHomeLevel("home");
    ClearListFlags();
    if (Data()) Data()->gameMode = GameMode::SinglePlayer;
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_SCORE_SCENE);
}

void ScoreHandlerScript::HandleBackButton() {
    if (isAnimationPlaying) return;
    // An open rating popup takes the back press: it goes to the popup's own handler, and no scene
    // is loaded here.
    if (ui.internalAppRater && ui.internalAppRater->ActiveInHierarchy()) {
        OnClickLaterOrCloseRateUs(3);
        return;
    }
    auto& gm = QLN::GameManager::Instance();
    // Lowered together first, so that the flag raised in the case below is the only list flag left
    // set. With mode NONE they stay lowered and no scene is loaded.
    ClearListFlags();
    switch (Mode()) {
        case GameMode::SinglePlayer:
            gm.doOpenStyleDiary = true;
            LevelLoader::LoadLevel(Strings::SCENE_OFFLINE_EVENTS_LISTS, Strings::SCENE_MAIN_MENU);
            break;
        case GameMode::Multiplayer:
            gm.doOpenStyleEvent = true;
            LevelLoader::LoadLevel(Strings::SCENE_ONLINE_EVENTS_LISTS, Strings::SCENE_MAIN_MENU);
            break;
        case GameMode::SpecialEvents:
            gm.doOpenSpecialEvents = true;
            LevelLoader::LoadLevel(Strings::SCENE_SPECIAL_EVENTS_LISTS, Strings::SCENE_MAIN_MENU);
            break;
        default: break;
    }
}
