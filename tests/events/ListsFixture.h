#pragma once
// The two level lists over the popup fixture's services: a fresh profile in a fresh data
// folder, English texts, an online network (tests switch it off), plenty of free storage
// unless a test says otherwise, and the list scenes registered by their names.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/GameObject.h"
#include "engine/ui/ScrollView.h"
#include "events/EventButtonUtility.h"
#include "events/EventListScenes.h"
#include "events/LevelInfoPopup.h"
#include "events/OfflineEventsListsManager.h"
#include "events/OnlineEventsListsManager.h"
#include "events/StyleEventUtility.h"
#include "shell/PopUpFixture.h"
#include "shell/GameplayLoading.h"

class ListsFixture : public PopUpFixture {
protected:
    void SetUp() override {
        PopUpFixture::SetUp();
        EventInfoFile::Unload();
        GameDataManager::Init();
        OfflineEventsListsManager::FirstTimeOpening = true;
        OnlineEventsListsManager::FirstTimeOpening = true;
        OnlineEventsListsManager::screenNumber = 1;
        LevelInfoPopup::isReplayed = false;
        QLN::GameManager::OnLevelAssetsReady = nullptr;
        engine::SetFreeDiskMBForTests(500);
        engine::SceneManager::Register(Strings::SCENE_OFFLINE_EVENTS_LISTS, BuildOfflineEventsListsScene);
        engine::SceneManager::Register(Strings::SCENE_ONLINE_EVENTS_LISTS, BuildOnlineEventsListsScene);
        Scenes({Strings::SCENE_IN_GAME, Strings::SCENE_SPECIAL_EVENTS});
    }
    void TearDown() override {
        QLN::GameManager::OnLevelAssetsReady = nullptr;
        engine::SetFreeDiskMBForTests(std::nullopt);
        PopUpFixture::TearDown();
        EventInfoFile::Unload();
    }
    // Opens a list scene as the hub does and lets it settle for a frame.
    void OpenList(const char* scene) {
        LevelLoader::LoadLevel(scene, Strings::SCENE_MAIN_MENU);
        harness.Step(2);
    }
    // The hub puts the game into single-player mode before it opens the diary.
    OfflineEventsListsManager& Diary() {
        GameDatas::instance->gameMode = GameMode::SinglePlayer;
        OpenList(Strings::SCENE_OFFLINE_EVENTS_LISTS);
        EXPECT_NE(OfflineEventsListsManager::instance, nullptr);
        return *OfflineEventsListsManager::instance;
    }
    OnlineEventsListsManager& Events() {
        OpenList(Strings::SCENE_ONLINE_EVENTS_LISTS);
        EXPECT_NE(OnlineEventsListsManager::instance, nullptr);
        return *OnlineEventsListsManager::instance;
    }
    // The bound row of level index i (pool slot i mod 15 renamed to i).
    template <class List>
    static engine::GameObject* Row(List& list, int i) {
        engine::GameObject* row = list.PrefabPool[static_cast<size_t>(i % OEventsListsManager::kPoolSize)];
        return row && row->name == std::to_string(i) ? row : nullptr;
    }
    static EventButtonUtility* DiaryRow(int i) {
        auto* row = Row(*OfflineEventsListsManager::instance, i);
        return row ? row->GetComponent<EventButtonUtility>() : nullptr;
    }
    static StyleEventUtility* EventsRow(int i) {
        auto* row = Row(*OnlineEventsListsManager::instance, i);
        return row ? row->GetComponent<StyleEventUtility>() : nullptr;
    }
    static bool Locked(engine::GameObject* row) {
        engine::GameObject* lock = row ? row->Find("Locked") : nullptr;
        return lock && lock->ActiveSelf();
    }
    // A returning player (not a first visit of either list, first-run flow done).
    static void ReturningPlayer() {
        QLNPlayerState::IsFirstStyleDiary(false);
        QLNPlayerState::IsFirstStyleEvent(false);
    }
};
