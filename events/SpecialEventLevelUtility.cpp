/*
 * Fills one row of a special event's level list and starts the level behind it when tapped. What a
 * row shows and whether it opens both follow from comparing its index with LevelsPlayedOfEvent.
 * initObject has to run first, because the tap uses the id, theme text and header sprite it
 * stored. A tap passes its checks, writes the chosen level into the shared game state and only
 * then calls StartLevel.
 */
#include "events/SpecialEventLevelUtility.h"

#include <cmath>
#include <exception>

#include "core/EventInfoFile.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "events/LevelRowTexts.h"
#include "events/SpecialEventHandler.h"
#include "core/SpecialEventProgression.h"
#include "events/SpecialEventScreenData.h"
#include "events/SpecialEventsListManager.h"
#include "ui/LevelLoader.h"

using MyGame::GameMode;
using namespace special_event_screen;

namespace {

using C = QLNGameConstants;

}  // namespace

void SpecialEventLevelUtility::initObject(int index, const std::string& tag) {
    SpecialEventsListManager* list = SpecialEventsListManager::instance;
    SpecialEventHandler* h = Handler();
    id = levelID = index;
    if (levelNo) levelNo->text = level_rows::LevelNumberText(index);
    if (txtEvent) txtEvent->text.clear();
    if (txtDescription) txtDescription->text.clear();
    if (h && txtEvent && txtDescription) h->HandleEventsData(index, *txtEvent, *txtDescription);
    Show(m_tapToStyle, index == 0);

    static const PreCachedConfig kNoTexts;
    m_TagName = level_rows::ThemeText(tag, list ? list->PreCachedConfig() : kNoTexts);
    if (m_TagText) m_TagText->text = m_TagName;

    const int played = LevelsPlayedOfEvent();
    try {
        m_eventInfo = &EventInfoFile::GetEventInfo(EventCategory::SpecialEvents, index);
    } catch (const std::exception& e) {
        m_eventInfo = nullptr;
        engine::Log::Error(std::string("QLN_ERROR SpecialEventLevelUtility.initObject() no saved look: ") + e.what());
    }
    // A level below the played count whose saved look isn't marked cracked is completed here,
    // before the score patch is decided.
    if (m_eventInfo && index < played && !m_eventInfo->isCracked) m_eventInfo->levelComplete(0);
    // With 3 levels played, rows 0 to 2 are replays, row 3 shows letsPlay and row 4 gets the
    // inactive panel.
    Show(letsPlay, index == played);
    const bool scored = m_eventInfo && m_eventInfo->isCracked && m_eventInfo->score > 0;
    Show(scorePatch, scored);
    // Scores are rounded up: 3.2 shows as 4.
    if (txtScore) txtScore->text = scored ? std::to_string(static_cast<int>(std::ceil(m_eventInfo->score))) : "";
    Show(levelCompletedImage, false);
    Show(inActivePanel, !isActive());
    if (mySprite) {
        mySprite->sprite = list ? list->GetEventHeader(index, GameMode::SpecialEvents) : nullptr;
        mySprite->gameObject().SetActive(mySprite->sprite != nullptr);
    }
}

// The second test keeps the first row open whatever the played count says.
bool SpecialEventLevelUtility::isActive() const { return id <= LevelsPlayedOfEvent() || id <= 0; }

engine::RectTransform* SpecialEventLevelUtility::getScorePatchRectTransform() const {
    return scorePatch ? &scorePatch->Rect() : nullptr;
}

void SpecialEventLevelUtility::clickedButton() {
    SpecialEventsListManager* list = SpecialEventsListManager::instance;
    try {
        if (!isActive()) {
            if (list) list->DisplayOopsPanel();
            return;
        }
        // Offline play needs a GracePlay value that covers this level's 1-based number: id 4 needs
        // at least 5, otherwise the grace-play popup opens instead.
        if (QLNPlayerState::GracePlay() < id + 1 && !C::NetworkAvailable(false)) {
            LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_GRACEPLAY);
            return;
        }
        const int played = LevelsPlayedOfEvent();
        const std::string source = id < played ? "level_select_replay" : "level_select";
        C::LEVELSTARTSOURCE = source;
        QLN::GameManager::Instance().startLevelEventSource = source;
        C::GamePlayCount(C::GamePlayCount() + 1);
        if (GameDatas::instance) {
            GameDatas::instance->contestId = id;
            GameDatas::instance->EventCount = std::to_string(id);
            GameDatas::instance->SpecialEventID = levelID;
        }
        // Must precede the multiplayer check below, which reads the selected level back from the
        // player state.
        QLNPlayerState::SelectedEventID = levelID;
        SpecialEventHandler* h = Handler();
        if (h && h->isMultiplayerGame(QLNPlayerState::SelectedEventID))
            QLN::GameManager::Instance().InitBotBestScores(levelID);
        // Once every level has been played, the progression is told which one is being replayed,
        // counted from 1.
        if (played >= MaxLevel())
            if (SpecialEventProgression* p = CurrentProgression()) p->LastLevelsPlayed(id + 1);
        if (GameDatas::instance) GameDatas::instance->_tagText = m_TagName;
        OEventsListsManager::mainEventHeaderSprite = mySprite ? mySprite->sprite : nullptr;
        if (!C::NetworkAvailable(true)) return;
        if (list) list->ShowLoadingPatch(true);
        QLN::GameManager::Instance().StartLevel([](bool) {});
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kErrorPrefix) + e.what());
    }
}
