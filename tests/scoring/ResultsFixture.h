#pragma once
// A headless game for the bot match and the level's end: the settings fixture's booted data
// root and shell, plus the real "OpponentSearch", "CompareScreen" and "ScoreScene" scenes.
// Starting a level only counts (the level start itself belongs to the level context).
#include "shell/SettingsFixture.h"

#include "core/GameDataManager.h"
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
    void Load(const char* scene) {
        LevelLoader::LoadLevel(scene, Strings::SCENE_MAIN_MENU);
        harness.Step(2);
    }
    int levelStarts = 0;
};
