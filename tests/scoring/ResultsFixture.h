#pragma once
// A headless game for the bot match and the level's end: the settings fixture's booted data
// root and shell, plus the real "OpponentSearch", "CompareScreen" and "ScoreScene" scenes.
// Starting a level only counts (the level start itself belongs to the level context).
#include "shell/SettingsFixture.h"

#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/Table.h"
#include "events/SpecialEventHandler.h"
#include "support/SpecialEventStandIn.h"
#include "core/GameManager.h"
#include "engine/Time.h"
#include "engine/Random.h"
#include "scoring/CompareScreen.h"
#include "scoring/ResultScenes.h"
#include "scoring/ScoreHandlerScript.h"
#include "scoring/SearchOpponent.h"
#include "services/GooglePlus.h"
#include "shell/InstallServices.h"

class ResultsFixture : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        RegisterResultScenes();
        levelStarts = 0;
        ScoreHandlerScript::startLevel = [this] { ++levelStarts; };
        QLNGameConstants::RewardDoubleSequenceCount = 0;
        engine::Random::InitState(7);
        GameDataManager::Unload();  // the content tables as shipped (a test may have changed them)
    }
    void TearDown() override {
        ScoreHandlerScript::startLevel = nullptr;
        CompareScreen::now = nullptr;
        SettingsFixture::TearDown();
    }
    static void RegisterResultScenes() {
        InstallServices();  // as the game's start does
        engine::SceneManager::Register(Strings::SCENE_SCORE_SCENE, BuildScoreScene);
        engine::SceneManager::Register(Strings::SCENE_COMPARE_SCREEN, BuildCompareScreenScene);
        engine::SceneManager::Register(Strings::SCENE_OPPONENT_SEARCH, BuildOpponentSearchScene);
        for (const char* s :
             {Strings::SCENE_OFFLINE_EVENTS_LISTS, Strings::SCENE_ONLINE_EVENTS_LISTS, Strings::SCENE_ASSET_PURCHASE})
            engine::SceneManager::Register(s, [](engine::Scene& sc) { sc.CreateObject("Canvas"); });
    }
    // A submitted look of the mode: the data root as the submission leaves it.
    void Submit(MyGame::GameMode mode, int contestId, float score, float bot = 0) {
        GameDatas* d = GameDatas::instance;
        d->gameMode = mode;
        d->contestId = contestId;
        d->EventCount = std::to_string(contestId);
        d->myCurrentScore = score;
        d->botScore = bot;
        if (mode == MyGame::GameMode::Multiplayer) {
            d->MultiPlayerEventID = GameDataManager::GetLevelOrder(mode, contestId);
            QLN::GameManager::Instance().InitBotBestScores(d->MultiPlayerEventID);
        }
    }
    // A special event (id 5, its own levels and catalogue) whose second level is played
    // against the bot: a festive level (theme "Holi") for the model brd_b, with the two looks
    // stored where the submission and the bot loader leave them. Returns the level's record.
    EventData SpecialEventMatch(float score = 8, float bot = 6) {
        if (!SpecialEventHandler::instance)
            engine::SceneManager::PersistentScene()
                .CreateObject("SpecialEventHandler")
                .AddComponent<SpecialEventHandler>();
        SpecialEventHandler& handler = *SpecialEventHandler::instance;
        SpecialEventLevelsData& data = testing_support::GiveLevelsData(handler, 5, 3);
        handler.getEventSet()
            ->specialEvents[static_cast<std::size_t>(handler.selectedSpecialEventId)]
            .config.specialEventType = SPECIAL_EVENT_TYPE::NEW_SPECIAL_EVENT_LEVELS;
        for (int i = 0; i < 3; ++i) {
            data.levels[static_cast<std::size_t>(i)].id = i;
            data.levels[static_cast<std::size_t>(i)].level_Type =
                i == 1 ? Level_Type::Multiplayer : Level_Type::Single_player;
        }
        // The event's own level 1: the first style-events level's categories and best looks.
        const auto& mp = GameDataManager::EventsContest(MyGame::GameMode::Multiplayer);
        const EventData* sample = mp.Find(GameDataManager::GetLevelOrder(MyGame::GameMode::Multiplayer, 0));
        std::vector<EventData> own(3, sample ? *sample : EventData{});
        for (int i = 0; i < 3; ++i) own[static_cast<std::size_t>(i)].id = i;
        own[1].type = "Holi";
        own[1].model = "brd_b";
        data.m_specialEventsContest.InitOutfitInfo(own);
        auto& progression = QLNGameConstants::SpecialEventSetProgression();
        if (!progression.getEventProgression(5)) {
            progression.eventSetsProgression.emplace_back();
            progression.eventSetsProgression.back().initProgression(5, -1, SPECIAL_EVENT_TYPE::NEW_SPECIAL_EVENT_LEVELS,
                                                                    false, "se_event5_levels");
            progression.eventSetsProgression.back().initStars(3);
        }
        GameDatas* d = GameDatas::instance;
        d->gameMode = MyGame::GameMode::SpecialEvents;
        d->contestId = d->SpecialEventID = d->MultiPlayerEventID = 1;
        d->EventCount = "1";
        d->myCurrentScore = score;
        d->botScore = bot;
        QLNPlayerState::SelectedEventID = 1;
        const auto looks = data.m_specialEventsContest.BestScoreList(1, 1);
        EventInfo& mine = EventInfoFile::GetEventInfo(EventCategory::SpecialEvents, 1);
        EventInfo theirs;
        theirs.setBackToDefault();
        if (!looks.empty()) {
            for (const std::string& id : looks.back()) mine.setValues(Table(id));
            for (const std::string& id : looks.front()) theirs.setValues(Table(id));
        }
        QLN::GameManager::Instance().currentOpponentEvent = theirs;
        QLN::GameManager::Instance().opponentName = "StyleQueen21";  // as the opponent search left it
        return own[1];
    }
    void Load(const char* scene) {
        LevelLoader::LoadLevel(scene, Strings::SCENE_MAIN_MENU);
        harness.Step(2);
    }
    int levelStarts = 0;
};
