/*
 * Binds one list row to a multiplayer level and answers taps on it. initObject has to run first:
 * it turns the row index into a level id and finds the saved record that isActive judges.
 * clickedButton then either starts the level, shows the grace-play popup or shows the locked
 * notice, passing its choice on through shared game state.
 */
#include "events/StyleEventUtility.h"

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
#include "events/OnlineEventsListsManager.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/ScreenKit.h"

using MyGame::GameMode;

void StyleEventUtility::initObject(int indexNum, const std::string& a_TagName) {
    OnlineEventsListsManager* list = OnlineEventsListsManager::instance;
    try {
        id = indexNum;
        if (levelNo) levelNo->text = level_rows::LevelNumberText(indexNum);
        levelID = GameDataManager::GetLevelOrder(GameMode::Multiplayer, id);
        static const PreCachedConfig kNoTexts;
        const PreCachedConfig& texts = list ? list->PreCachedConfig() : kNoTexts;
        level_rows::SetEventTexts(txtEvent, txtDescription, "mp_", levelID, texts, false);
        m_TagName = level_rows::ThemeText(a_TagName, texts);
        if (m_TagText) m_TagText->text = m_TagName;
        m_eventInfo = &EventInfoFile::GetEventInfo(EventCategory::OnlineContest, levelID);
        // With a default of 3, ids 0 and 1 pass this test and are marked complete with score 0,
        // while id 2 stays open to play. Testing isCracked keeps a completed level from raising
        // the played count again.
        if (id < QLNGameConstants::Default_MP_LevelsUnlocked() - 1 && !m_eventInfo->isCracked) {
            QLNGameConstants::MultiPlayerLevelsPlayed(QLNGameConstants::MultiPlayerLevelsPlayed() + 1);
            m_eventInfo->levelComplete(0);
        }
        const bool scored = m_eventInfo->isCracked && m_eventInfo->score > 0;
        ui::Show(scorePatch, false);
        ui::Show(levelCompletedImage, scored);
        if (txtScore) txtScore->text = scored ? level_rows::ScoreText(m_eventInfo->score) : "";
        // Has to follow the possible rise of the played count above, because isActive reads that
        // count.
        ui::Show(inActivePanel, !isActive() && m_eventInfo->score <= 0);
        if (mySprite) {
            mySprite->sprite = list ? list->GetEventHeader(levelID, GameMode::Multiplayer) : nullptr;
            mySprite->gameObject().SetActive(mySprite->sprite != nullptr);
        }
    } catch (const std::exception& e) {
        // A failure leaves the row partly filled. If no record was ever bound, isActive stays
        // false and a tap counts as locked.
        engine::Log::Error(std::string("Exception") + e.what());
    }
}

bool StyleEventUtility::isActive() const {
    if (!m_eventInfo) return false;
    // With 3 levels played, ids 0 to 3 are open, id 3 being the next one to play. A score above 0
    // keeps a level open whatever the counts say.
    return QLNGameConstants::MultiPlayerLevelsPlayed() >= id || id < QLNGameConstants::Default_MP_LevelsUnlocked() ||
           m_eventInfo->score > 0;
}

void StyleEventUtility::clickedButton() {
    OnlineEventsListsManager* list = OnlineEventsListsManager::instance;
    const bool open = isActive();
    if (open) {
        const std::string shownName = txtEvent ? txtEvent->text : "";
        if (QLNGameConstants::FTUETapLevel() != 1) {
            QLNFireBaseEvents::FTUE_Level("ftue_tap_level", id + 1, shownName, "tap");
            QLNGameConstants::FTUETapLevel(1);
        }
        // Compares the one-based level number: with a grace of 3, ids 0 to 2 pass without the
        // network being asked.
        if (id + 1 <= QLNPlayerState::GracePlay() || QLNGameConstants::NetworkAvailable(false)) {
            // With 3 levels played, id 2 is a replay and id 3 a first play.
            const std::string source =
                id < QLNGameConstants::MultiPlayerLevelsPlayed() ? "level_select_replay" : "level_select";
            QLNGameConstants::LEVELSTARTSOURCE = source;
            QLN::GameManager::Instance().startLevelEventSource = source;
            GAHelper::LogFireBaseEvent("screen", "start_screen", QLNFireBaseEvents::STYLE_EVENTS, true);
            if (QLNGameConstants::FTUEStartLevel() != 1)
                QLNFireBaseEvents::FTUE_Level("ftue_start_level", id + 1, shownName, "tap");
            QLNGameConstants::GamePlayCount(QLNGameConstants::GamePlayCount() + 1);
            if (GameDatas::instance) {
                // contestId and EventCount carry the row index, while MultiPlayerEventID carries
                // the level id mapped from it; don't swap them.
                GameDatas::instance->contestId = id;
                GameDatas::instance->EventCount = std::to_string(id);
                GameDatas::instance->MultiPlayerEventID = levelID;
            }
            QLNPlayerState::SelectedEventID = levelID;
            QLNGameConstants::LAST_PLAYED_LEVEL(id + 1);
            OEventsListsManager::mainEventHeaderSprite = mySprite ? mySprite->sprite : nullptr;
            // The bot opponent's look is drawn before the level starts.
            QLN::GameManager::Instance().InitBotBestScores(levelID);
            QLNGameConstants::LEVELSTARTSOURCE = "level_select";
            if (GameDatas::instance) GameDatas::instance->_tagText = m_TagName;
            // Asked for grace levels too, and after the selection above has been stored.
            if (QLNGameConstants::NetworkAvailable(true)) {
                if (list) list->ShowLoadingPatch(true);
                QLN::GameManager::Instance().StartLevel([](bool) {});
            }
        } else {
            LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_GRACEPLAY);
        }
    } else if (list) {
        list->DisplayOopsPanel();
    }
    // Sent for every tap, open or locked, with the state read before the level was started.
    QLNFireBaseEvents::TriggerSelectLevel("level_select", open ? "unlocked" : "locked", levelID + 1);
}
