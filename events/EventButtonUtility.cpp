/*
 * Binds a style-diary row to a level and starts that level on a tap. initObject turns the row's
 * index into the catalogue's level ID, fills the texts, fetches the saved look and sets the badges
 * and the lock; clickedButton later works from the id, levelID, tag and header picture left there,
 * so a row must be bound before it is tapped. isActive decides both the lock and the tap. Progress
 * itself lives in QLNGameConstants, which binding a row can change.
 */
#include "events/EventButtonUtility.h"

#include <exception>

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "events/LevelRowTexts.h"
#include "events/OfflineEventsListsManager.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/ScreenKit.h"

using MyGame::GameMode;

void EventButtonUtility::initObject(int indexNum, const std::string& tagName) {
    OfflineEventsListsManager* list = OfflineEventsListsManager::instance;
    ui::Show(tapToContinueButton, false);
    ui::Show(overlay, false);
    levelID = GameDataManager::GetLevelOrder(GameMode::SinglePlayer, indexNum);  // the diary shows mode 0
    // The level count doubles as the index of the next level: with 4 levels played, indexes 0 to 3
    // are done and row 4 gets the first-run treatment.
    if (indexNum == QLNGameConstants::LevelsPlayed()) {
        if (QLNGameConstants::IsFtueGameFlowOn() && QLNGameConstants::FTUE() == 0) {
            ui::Show(overlay, true);
            QLNFireBaseEvents::DisplayLevelSelect();
            if (list) list->TutorialFunc(gameObject().Rect());
            ui::Show(tapToContinueButton, levelID == 0);
            GAHelper::LogFireBaseEvent("get_ftue_screen_flow", "source", "level_select_screen", false);
            // Moving the step off 0 and saving it keeps a later binding from repeating the
            // highlight, the tutorial and the reports.
            QLNGameConstants::FTUE(1);
            GameDataManager::SavePlayerData();
        } else if (!QLNGameConstants::IsFtueGameFlowOn() && !QLNGameConstants::IsGameFlowFtueShow()) {
            ui::Show(tapToContinueButton, levelID == 0);
            QLNFireBaseEvents::DisplayLevelSelect();
            GAHelper::LogFireBaseEvent("get_ftue_screen_flow", "source", "level_select_screen", false);
        }
    }
    id = indexNum;
    if (levelNo) levelNo->text = level_rows::LevelNumberText(indexNum);
    // Empty texts stand in when there is no list manager; being static, they outlive the reference
    // taken below.
    static const PreCachedConfig kNoTexts;
    const PreCachedConfig& texts = list ? list->PreCachedConfig() : kNoTexts;
    level_rows::SetEventTexts(txtEvent, txtDescription, "", levelID, texts, true);
    m_TagName = level_rows::ThemeText(tagName, texts);
    if (m_TagText) m_TagText->text = m_TagName;

    try {
        // Keeps a pointer to the stored record, not a copy, so the changes made below reach the
        // saved look. The row does not own it.
        m_eventInfo = &EventInfoFile::GetEventInfo(EventCategory::StyleDiary, levelID);
    } catch (const std::exception& e) {
        m_eventInfo = nullptr;
        engine::Log::Error(std::string("QLN_ERROR EventButtonUtility.initObject() no saved look: ") + e.what());
    }
    // Levels open by default count as played the first time their row is bound. With 3 default
    // levels this covers ids 0 and 1. isCracked is set in the same step, so binding the row again
    // does not raise the count twice.
    if (m_eventInfo && id < QLNGameConstants::DefaultLevelsUnlocked() - 1 && !m_eventInfo->isCracked) {
        QLNGameConstants::LevelsPlayed(QLNGameConstants::LevelsPlayed() + 1);
        m_eventInfo->isCracked = true;
        // A negative score becomes 0, which still hides the score patch because the patch needs a
        // score above 0.
        if (m_eventInfo->score < 0) m_eventInfo->score = 0;
    }
    const bool cracked = m_eventInfo && m_eventInfo->isCracked;
    const float score = m_eventInfo ? m_eventInfo->score : 0.0f;
    ui::Show(levelCompletedImage, false);
    ui::Show(scorePatch, cracked && score > 0);
    if (txtScore) txtScore->text = cracked && score > 0 ? level_rows::ScoreText(score) : "";
    // isActive reads id and m_eventInfo, so both must be set by this point.
    ui::Show(inActivePanel, !isActive() && score <= 0);
    if (mySprite) mySprite->sprite = list ? list->GetEventHeader(levelID, GameMode::SinglePlayer) : nullptr;
    if (mySprite) mySprite->gameObject().SetActive(mySprite->sprite != nullptr);
}

bool EventButtonUtility::isActive() const {
    // With 4 levels played and 2 open by default, ids 0 to 4 are open; id 5 opens only through a
    // saved score above 0.
    if (QLNGameConstants::LevelsPlayed() >= id || id < QLNGameConstants::DefaultLevelsUnlocked()) return true;
    return m_eventInfo && m_eventInfo->score > 0;
}

void EventButtonUtility::clickedButton() {
    OfflineEventsListsManager* list = OfflineEventsListsManager::instance;
    try {
        // Taken once before anything changes, so the report at the end tells the state the player
        // tapped on.
        const bool open = isActive();
        if (open) {
            const std::string shownName = txtEvent ? txtEvent->text : "";
            // Storing 1 makes the first-tap reports go out once rather than on every tap.
            if (QLNGameConstants::FTUETapLevel() != 1) {
                QLNFireBaseEvents::FTUE_Level("ftue_tap_level", id + 1, shownName, "tap");
                QLNGameConstants::FTUETapLevel(1);
                QLNFireBaseEvents::SelectContent("unlocked", "ftue", QLNFireBaseEvents::STYLE_DIARY);
            }
            // Grace plays count from 1 and id from 0: with 3 grace plays, ids 0 to 2 start without
            // the network being checked. Later levels need a connection, else the grace-play popup
            // opens.
            if (id + 1 <= QLNPlayerState::GracePlay() || QLNGameConstants::NetworkAvailable(false)) {
                GAHelper::LogFireBaseEvent("screen", "start_screen", QLNFireBaseEvents::STYLE_DIARY, true);
                const std::string source =
                    id < QLNGameConstants::LevelsPlayed() ? "level_select_replay" : "level_select";
                QLNGameConstants::LEVELSTARTSOURCE = source;
                QLN::GameManager::Instance().startLevelEventSource = source;
                QLNGameConstants::GamePlayCount(QLNGameConstants::GamePlayCount() + 1);
                // The level's mode, ids and tag, and the selected event below, are all stored
                // before StartLevel is called.
                if (GameDatas::instance) {
                    GameDatas::instance->gameMode = GameMode::SinglePlayer;  // a diary level is a single-player level
                    GameDatas::instance->contestId = id;
                    GameDatas::instance->SinglePlayerEventID = levelID;
                    GameDatas::instance->_tagText = m_TagName;
                }
                QLNPlayerState::SelectedEventID = GameDataManager::GetLevelOrder(GameMode::SinglePlayer, id);
                if (list) list->mainEventHeaderSprite = mySprite ? mySprite->sprite : nullptr;
                if (list) list->ShowLoadingPatch(true);
                QLN::GameManager::Instance().StartLevel([](bool) {});
            } else {
                LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_GRACEPLAY);
            }
        } else if (list) {
            list->DisplayOopsPanel();
        }
        QLNFireBaseEvents::TriggerSelectLevel("level_select", open ? "unlocked" : "locked", levelID + 1);
        GAHelper::LogFireBaseEvent("select_sp_level", "content_name", QLNFireBaseEvents::STYLE_DIARY, false);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("QLN_ERROR EventButtonUtility.clickedButton() Exception: ") + e.what());
    }
}

void EventButtonUtility::onClickShowUnlockNotice() {
    if (OfflineEventsListsManager::instance) OfflineEventsListsManager::instance->DisplayOopsPanel();
}
