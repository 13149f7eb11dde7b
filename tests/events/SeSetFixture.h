/*
 * Brings up a live SpecialEventHandler fed from the sample remote config, and gives tests the
 * means to put an event into a wanted state before its screen opens. SetUp first resets the state
 * that outlives a test, namely prefs, static flags and the set progression, then creates the
 * handler and steps frames until the set is available. A test shapes the progress next, and only
 * then opens the event-set screen or a level list, which read that shared progress. Events are
 * addressed by their index in the set, not by ids such as 101.
 */
#pragma once
// The special-event screens over the level lists' services, with the shipped sample set
// se_set_1 taken in from the package (event 101: six levels replaying diary and style-event
// levels, super prize at 60 stars; event 102: four levels of its own, super prize at 40).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "core/PrefsWrapper.h"
#include "core/QLNServicesConstants.h"
#include "events/SpecialEventHandler.h"
#include "core/SpecialEventProgression.h"
#include "events/SpecialEventScreens.h"
#include "events/SpecialEventSet.h"
#include "events/ListsFixture.h"

class SeSetFixture : public ListsFixture {
protected:
    void SetUp() override {
        ListsFixture::SetUp();
        engine::Prefs::DeleteAll();
        engine::Paths::SetBundles({});  // the build's packaged bundles
        SpecialEventHandler::isLoadedConfigration = false;
        QLNGameConstants::SpecialEventSetProgression() = {};
        QLNServicesConstants::SPECIAL_EVENT_MAX_LEVEL = 10;
        SpecialEventsListManager::showFtue = false;
        Scenes({Strings::SCENE_NO_INTERNET});
        // The base fixture has already listed this scene name, so the real builder has to be
        // registered after the base SetUp.
        engine::SceneManager::Register(Strings::SCENE_SPECIAL_EVENTS, BuildSpecialEventsScene);
        engine::SceneManager::Register(Strings::SCENE_SPECIAL_EVENTS_LISTS, BuildSpecialEventsListsScene);
        // The handler lives in the persistent scene, so it survives the scene loads of a test;
        // TearDown therefore has to destroy it explicitly.
        auto& go = engine::SceneManager::PersistentScene().CreateObject("SpecialEventHandler");
        handler = &go.AddComponent<SpecialEventHandler>();
        harness.Step();
        ASSERT_EQ(SpecialEventHandler::instance, handler);
        // Three steps up from this header, past events and tests, lead to the project root and its
        // assets folder.
        const auto assets = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
        const auto remote =
            nlohmann::json::parse(engine::ReadFileBytes(assets / "server" / "remote_config.json").value_or("{}"));
        // The value under the key is itself a JSON text inside a string. If the file could not be
        // read, the fallback "{}" has no such key and get throws, so the test fails here.
        handler->initSpecialEvent(remote[SpecialEventHandler::REMOTE_KEY].get<std::string>());
        ASSERT_TRUE(StepUntil([&] { return handler->isSpecialEventAvailable(); }));
        ASSERT_EQ(handler->getEventSet()->specialEvents.size(), 2u);
        // A player who has seen the how-to-play popup already.
        QLNGameConstants::SpecialEventSetProgression().helpShown = true;
        SpecialEventsListManager::showFtue = false;
        ReturningPlayer();
        GameDatas::instance->gameMode = GameMode::SpecialEvents;
    }
    void TearDown() override {
        // The step lets the destruction take effect while the base fixture's services are still
        // up.
        engine::GameObject::Destroy(&handler->gameObject());
        harness.Step();
        SpecialEventHandler::isLoadedConfigration = false;
        ListsFixture::TearDown();
        engine::Prefs::DeleteAll();
    }
    // The condition is asked before each step and once more at the end, so success on the last
    // allowed frame still counts. It is evaluated repeatedly and should have no side effects.
    bool StepUntil(const std::function<bool()>& done, int frames = 200) {
        for (int i = 0; i < frames && !done(); ++i) harness.Step();
        return done();
    }
    SpecialEventProgression& Progress(int eventIndex) { return *handler->getEventProgression(eventIndex); }
    // Selects an event and loads its levels (as entering it does) without opening its list.
    void LoadLevels(int eventIndex) {
        handler->selectedSpecialEventId = eventIndex;
        handler->EnterEvent(false);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(StepUntil([&] { return handler->LevelsData() != nullptr; }));
    }
    // The player has played `played` levels of the event, best stars per level as given.
    void Played(int eventIndex, int played, std::vector<float> stars, int lastPlayed = -1) {
        SpecialEventProgression& p = Progress(eventIndex);
        p.hasUserEntered = true;
        p.levelsPlayed = played;
        // A negative lastPlayed means the same as played: Played(0, 3, stars) sets both to 3,
        // while a fourth argument of 1 stands for a player who last replayed an earlier level.
        p.lastLevelPlayed = lastPlayed < 0 ? played : lastPlayed;
        p.currentStars = std::move(stars);
    }
    // Marks the prize as claimed in the progression directly, whatever stars the player has.
    void ClaimSuperPrize(int eventIndex) { Progress(eventIndex).claimReward(handler->getMegaRewardIndex(eventIndex)); }

    SpecialEventsListUIHandler& OpenSet() {
        LevelLoader::LoadLevel(Strings::SCENE_SPECIAL_EVENTS, Strings::SCENE_MAIN_MENU);
        harness.Step(2);
        EXPECT_NE(SpecialEventsListUIHandler::instance, nullptr);
        return *SpecialEventsListUIHandler::instance;
    }
    SpecialEventsListManager& OpenList(int eventIndex) {
        // The selection has to precede the load, because the list shows the levels of the selected
        // event.
        handler->selectedSpecialEventId = eventIndex;
        LevelLoader::LoadLevel(Strings::SCENE_SPECIAL_EVENTS_LISTS, Strings::SCENE_SPECIAL_EVENTS);
        harness.Step(2);
        EXPECT_NE(SpecialEventsListManager::instance, nullptr);
        // The levels arrive over several frames. The instance is checked on each pass because it
        // may be null while scenes change, and the step after the wait gives the rows a frame to
        // be bound.
        StepUntil([] {
            return SpecialEventsListManager::instance && !SpecialEventsListManager::instance->WaitingForLevels();
        });
        harness.Step();
        return *SpecialEventsListManager::instance;
    }
    static SpecialEventLevelUtility* SeRow(int i) {
        auto* row = Row(*SpecialEventsListManager::instance, i);
        return row ? row->GetComponent<SpecialEventLevelUtility>() : nullptr;
    }
    static bool IsLoaded(const std::string& scene) {
        const auto names = Loaded();
        return std::find(names.begin(), names.end(), scene) != names.end();
    }
    static bool Shown(engine::GameObject* go) { return go && go->ActiveSelf(); }
    // The last analytics event of that name; nullptr when none was sent.
    const AnalyticsEvent* Last(const std::string& name) const {
        // Searching from the back finds the newest match first. The pointer leads into the sink's
        // own list, so use it before more events are sent.
        for (auto it = sink.events.rbegin(); it != sink.events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    // Owned by its game object in the persistent scene, not by the fixture; usable from SetUp
    // until TearDown destroys that object.
    SpecialEventHandler* handler = nullptr;
};
