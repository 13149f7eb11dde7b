/*
 * Precaches the bundles a chosen level needs and then opens the screen that fits the game mode.
 * DoPrecaching is a coroutine: GetCategories first fills the theme and canvas members, then the
 * routine waits for the old bundles to unload and for the new ones to load with those members as
 * arguments. The mode and ids come from the shared GameDatas. Instance creates the persistent
 * object on first use.
 */
#include "content/PreGameScript.h"

#include "content/AssetBundleAPI.h"
#include "content/PreGameSteps.h"
#include "content/SpecialEventLevels.h"
#include "core/Installed.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "ui/LevelLoader.h"

using MyGame::GameMode;

namespace {
struct CurrentLevel {
    GameMode mode = GameMode::SinglePlayer;
    int contestId = 0;
    int specialEventId = 0;
};
// Takes a snapshot of the selection. Without GameDatas the defaults stand: single player with both
// ids 0.
CurrentLevel ReadCurrentLevel() {
    CurrentLevel c;
    if (GameDatas::instance) {
        c.mode = GameDatas::instance->gameMode;
        c.contestId = GameDatas::instance->contestId;
        c.specialEventId = GameDatas::instance->SpecialEventID;
    }
    return c;
}
std::string Tag() { return PreGameScript::DEBUG_TAG; }
}  // namespace

PreGameScript* PreGameScript::Instance() {
    // Gives null when there is neither an instance nor a running application. After creation the
    // result depends on Awake having set the pointer while the component was added.
    if (instance || !engine::Application::Instance()) return instance;
    auto& go = engine::SceneManager::PersistentScene().CreateObject("PreGameScript");
    go.AddComponent<PreGameScript>();
    return instance;
}

void PreGameScript::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void PreGameScript::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PreGameScript::GetCategories() {
    const CurrentLevel c = ReadCurrentLevel();
    if (c.mode == GameMode::SpecialEvents) {
        // A contest without a subcategory of its own falls back to Casualindo.
        eventTheme =
            Installed<SpecialEventLevels>::Get().SubCategoryOf(c.contestId).value_or(MyGame::SubCategory::Casualindo);
        itemCanvasesList = Installed<SpecialEventLevels>::Get().CategoriesOf(c.contestId);
    } else {
        auto& contest = GameDataManager::EventsContest(c.mode);
        eventTheme = contest.SubCategory(c.contestId);
        itemCanvasesList = contest.Category(c.contestId);
    }
    // The member still holds the previous level's bits, so it is cleared before the new ones are
    // combined. Canvases with the bits 1 and 4, for example, give 5, and a repeated category
    // changes nothing.
    itemCanvases = MyGame::ItemCanvas::None;
    for (MyGame::Category category : itemCanvasesList)
        itemCanvases |= MyGame::GameVariables::GetCanvasByName(MyGame::GameVariables::EnumName(category));
}

engine::Routine PreGameScript::DoPrecaching() {
    Installed<PreGameSteps>::Get().StopPromotionDownloads();
    const float started = engine::Time::realtimeSinceStartup();
    GetCategories();
    // Has to come before the instance is read on the next line; the null check then covers the
    // case that no service exists.
    AssetBundleAPI::Initialise();
    AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance;
    if (!api) {
        engine::Log::Error(Tag() + "QLN_ERROR: no asset-bundle service; cannot precache");
        co_return;
    }
    // The routine resumes here only after the unload has finished, so it does not overlap with the
    // precaching below.
    co_await api->DelayedUnloadBundles();
    engine::Log::Info(Tag() + "PreGameScript --> Time BEFORE Loading " + std::to_string(started));
    // GetCategories keeps its snapshot to itself, so the mode and ids are read again here; the
    // theme and canvases come from the members it filled.
    const CurrentLevel c = ReadCurrentLevel();
    // The contest id counts from 0 and the level number passed on from 1, so contest 0 is asked
    // for as level 1.
    co_await api->PreCacheBundlesForLevel(c.contestId + 1, eventTheme, itemCanvases, c.mode);
    const float now = engine::Time::realtimeSinceStartup();
    engine::Log::Info(Tag() + "PreGameScript --> Time AFTER Loading " + std::to_string(now));
    engine::Log::Info(Tag() + "PreGameScript --> Time DELTA Loading " + std::to_string(now - started));
    engine::Log::Info(Tag() + "<color=red>======== PreGameScript DoPrecaching is complete ========</color>");

    // Captures only a pointer, which stays valid because the callers below pass string literals.
    // The popup may therefore run the callback after this coroutine has ended.
    auto infoPopupThen = [](const char* previousScene) {
        Installed<PreGameSteps>::Get().OpenLevelInfoPopup(
            [previousScene] { Installed<PreGameSteps>::Get().LoadGameplay("Ingame", previousScene); });
    };
    switch (c.mode) {
        case GameMode::SinglePlayer: infoPopupThen("OfflineEventsLists"); break;
        case GameMode::Multiplayer: LevelLoader::LoadLevelAdditive("OpponentSearch", ""); break;
        case GameMode::SpecialEvents:
            // The special event id decides between opponent search and popup, whereas the theme
            // and categories were looked up by contest id.
            if (Installed<SpecialEventLevels>::Get().IsMultiplayerGame(c.specialEventId))
                LevelLoader::LoadLevelAdditive("OpponentSearch", "");
            else infoPopupThen("specialEventsLists");
            break;
        // Other modes have their bundles precached, but no screen is opened from here.
        default: break;
    }
}
