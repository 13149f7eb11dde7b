/*
 * Puts bookkeeping of scene names around the engine's scene manager. LoadLevel, LoadLevelAdditive
 * and UnloadAdditive note names and pass the request on. While a LevelLoader is enabled, the
 * manager's events come back to OnSceneLoaded and OnSceneUnloaded, which run the registered
 * handlers through Raise and then update ActiveScene. The handler tables belong to no loader
 * object, so registrations outlast it, but handlers run only while a loader is subscribed.
 */
#include "ui/LevelLoader.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "core/Strings.h"

namespace {

using Handlers = std::map<int, std::function<void(const std::string&)>>;
Handlers g_loaded;
Handlers g_unloaded;
// One counter serves both tables, so no id is given out twice between them.
int g_nextHandler = 1;

// Each handler is looked up again before it runs, so one removed by an earlier handler
// is skipped; one that throws is logged and the rest still run.
void Raise(Handlers& handlers, const std::string& name, const char* what) {
    // The ids are copied first, because a handler may add or remove entries and so disturb a loop
    // over the map itself. They rise in order of registration, and a handler added during the run
    // waits for the next event.
    std::vector<int> ids;
    for (const auto& [id, fn] : handlers) ids.push_back(id);
    for (int id : ids) {
        auto it = handlers.find(id);
        if (it == handlers.end() || !it->second) continue;
        // A copy is run, so a handler that removes itself does not destroy the function it is
        // still in.
        auto fn = it->second;
        try {
            fn(name);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(LevelLoader::DEBUG_TAG) + what + " handler threw: " + e.what());
        } catch (...) {
            engine::Log::Error(std::string(LevelLoader::DEBUG_TAG) + what + " handler threw an unknown error");
        }
    }
}

}  // namespace

// The unnamed bool has no effect; loadSceneMode alone decides how the scene is opened.
void LevelLoader::LoadLevel(const std::string& currentScene, const std::string& prevScene, bool,
                            engine::LoadSceneMode loadSceneMode) {
    engine::Log::Info(std::string(DEBUG_TAG) + "LoadLevel: " + currentScene + " prevScene: " + prevScene);
    // Noted at the request, whereas ActiveScene changes only when the manager reports the scene as
    // loaded.
    CurrentScene = currentScene;
    PreviousScene = prevScene;
    engine::SceneManager::LoadScene(currentScene, loadSceneMode);
}

void LevelLoader::LoadLevelAdditive(const std::string& currentScene, const std::string& prevScene, bool async,
                                    engine::LoadSceneMode loadSceneMode) {
    engine::Log::Info(std::string(DEBUG_TAG) + "LoadLevelAdditive: " + currentScene + " prevScene: " + prevScene);
    // The no-internet scene has a slot of its own, so opening it over another additive scene
    // leaves activePanel as it was.
    if (currentScene == Strings::SCENE_NO_INTERNET) activePanel2 = prevScene;
    else activePanel = prevScene;
    LoadLevel(currentScene, prevScene, async, loadSceneMode);
}

void LevelLoader::UnloadAdditive(const std::string& scene) {
    engine::Log::Info(std::string(DEBUG_TAG) + "UnloadAdditive: " + scene + " prevScene: " + activePanel);
    // Closing a scene other than the popup keeps activePanel.
    if (scene == Strings::SCENE_POPUP) activePanel.clear();
    // Checked again when the unload applies: a scene closed twice in one frame is ignored
    // the second time, and one whose load is still queued is unloaded after it opens.
    engine::SceneManager::UnloadScene(scene, true);
}

std::string LevelLoader::GetActiveSceneName() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
}

int LevelLoader::AddOnSceneLoadedAction(std::function<void(const std::string&)> handler) {
    g_loaded.emplace(g_nextHandler, std::move(handler));
    return g_nextHandler++;
}
// An id that is unknown or already removed is ignored.
void LevelLoader::RemoveOnSceneLoadedAction(int id) { g_loaded.erase(id); }
int LevelLoader::AddOnSceneUnloadedAction(std::function<void(const std::string&)> handler) {
    g_unloaded.emplace(g_nextHandler, std::move(handler));
    return g_nextHandler++;
}
void LevelLoader::RemoveOnSceneUnloadedAction(int id) { g_unloaded.erase(id); }

// The handler counter is not set back, so an id from before the reset cannot remove a handler
// added after it.
void LevelLoader::ResetForTests() {
    activePanel.clear();
    activePanel2.clear();
    CurrentScene.clear();
    PreviousScene.clear();
    ActiveScene.clear();
    g_loaded.clear();
    g_unloaded.clear();
}

// The latest loader to wake takes the slot, even from one that is still alive.
void LevelLoader::Awake() { instance = this; }

void LevelLoader::OnEnable() {
    // Both callbacks capture this, so OnDisable has to remove them before the loader goes away.
    m_loadedSubscription = engine::SceneManager::OnSceneLoaded(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
    m_unloadedSubscription =
        engine::SceneManager::OnSceneUnloaded([this](engine::Scene& scene) { OnSceneUnloaded(scene); });
}

void LevelLoader::OnDisable() {
    engine::SceneManager::RemoveOnSceneLoaded(m_loadedSubscription);
    engine::SceneManager::RemoveOnSceneUnloaded(m_unloadedSubscription);
    m_loadedSubscription = m_unloadedSubscription = 0;
}

void LevelLoader::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LevelLoader::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    engine::Log::Info(std::string(DEBUG_TAG) + "Loaded Scene " + scene.name());
    Raise(g_loaded, scene.name(), "a scene-loaded");
    // Added after the handlers, so a scene-loaded handler does not yet find this load in
    // ActiveScene, while a scene-unloaded handler still finds the scene there.
    ActiveScene.push_back(scene.name());
}

void LevelLoader::OnSceneUnloaded(engine::Scene& scene) {
    engine::Log::Info(std::string(DEBUG_TAG) + "Unloaded Scene " + scene.name());
    Raise(g_unloaded, scene.name(), "a scene-unloaded");
    // Takes out one entry only: a name loaded twice stays listed once. A scene that was loaded
    // before the loader subscribed may not be listed, and is then passed over.
    auto it = std::find(ActiveScene.begin(), ActiveScene.end(), scene.name());
    if (it != ActiveScene.end()) ActiveScene.erase(it);
}
