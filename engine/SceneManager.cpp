/*
 * Keeps the registered scene builders and takes scenes from load to unload. Queued requests wait
 * for ApplyPending, while the Now variants act at once through the same Load and Unload. A load
 * builds the scene, wakes its objects and then tells the listeners; an unload destroys the
 * objects, tells the listeners and then frees the scene. The persistent scene is held apart from
 * the loaded ones, so a single-mode load doesn't unload it.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Messenger.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// A queued request; quiet matters only for unloads and mode only for loads.
struct PendingOp {
    bool load = true;
    bool quiet = false;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
};

struct SceneState {
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, SceneManager::Builder, std::less<>> registry;
    std::vector<std::unique_ptr<Scene>> scenes;  // load order
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    std::vector<PendingOp> pending;
    std::vector<std::pair<int, SceneManager::LoadedCallback>> loaded;
    std::vector<std::pair<int, SceneManager::UnloadedCallback>> unloaded;
    // Shared by both listener lists, so an id is never in use in both.
    int nextId = 1;
    // Starts at 1 because the persistent scene has handle 0.
    int nextHandle = 1;
};

// Never destroyed, so objects freed during exit can still unregister.
SceneState& S() {
    static SceneState* s = new SceneState();
    return *s;
}

// Listeners still get a live Scene, though already emptied and marked as not loaded. The final
// erase frees it, so the caller's pointer is dangling afterwards.
void Unload(Scene* scene) {
    auto& s = S();
    scene->DestroyAllNow();
    scene->SetLoaded(false);
    if (s.active == scene) {
        s.active = nullptr;
        for (auto& other : s.scenes)
            if (other.get() != scene) {
                s.active = other.get();
                break;
            }
    }
    // A copy, so listeners may add or remove listeners while it runs; one removed meanwhile is
    // still called this time.
    auto callbacks = s.unloaded;
    for (auto& [id, cb] : callbacks) {
        try {
            cb(*scene);
        } catch (const std::exception& e) {
            Log::Error(std::string("A scene-unloaded listener threw: ") + e.what());
        } catch (...) {
            Log::Error("A scene-unloaded listener threw an unknown error");
        }
    }
    // Searched only now, since a listener may have changed the list of scenes.
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [scene](auto& p) { return p.get() == scene; });
    if (it != s.scenes.end()) s.scenes.erase(it);
}

// Returns nullptr only for an unregistered name. If the builder throws, the error is logged and
// the partly built scene stays loaded, is woken and is announced like any other.
Scene* Load(std::string_view name, LoadSceneMode mode) {
    auto& s = S();
    auto reg = s.registry.find(name);
    if (reg == s.registry.end()) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    SceneManager::Builder builder = reg->second;  // a builder may re-register
    if (mode == LoadSceneMode::Single) {
        std::vector<Scene*> old;
        std::vector<GameObject*> roots;
        for (auto& p : s.scenes) {
            old.push_back(p.get());
            roots.insert(roots.end(), p->Roots().begin(), p->Roots().end());
        }
        // All old scenes go together: hooks in one may still reach objects of another.
        detail::DestroyNow(roots);
        // Also destroys roots that hooks created during the joint destruction. The active scene
        // moves along meanwhile: with A (active) and B loaded, unloading A makes B active, and
        // unloading B leaves none.
        for (Scene* sc : old) Unload(sc);
        Messenger::Cleanup();  // before the new scene's objects start listening
    }
    s.scenes.push_back(std::make_unique<Scene>(std::string(name), s.nextHandle++));
    // Stays valid if the vector grows during the build, as the vector holds pointers and not the
    // scenes themselves.
    Scene* scene = s.scenes.back().get();
    // Objects wake only once the whole scene is built, so Awake can find its neighbours.
    // Objects the builder moves elsewhere (kept across loads) wait for the end too.
    scene->SetBuilding(true);
    detail::BeginBuild();
    try {
        builder(*scene);
    } catch (const std::exception& e) {
        Log::Error("Building scene '" + std::string(name) + "' threw: " + e.what());
    } catch (...) {
        Log::Error("Building scene '" + std::string(name) + "' threw an unknown error");
    }
    detail::EndBuild();
    scene->SetBuilding(false);
    // An additive load takes over as active only when there is no active scene.
    if (mode == LoadSceneMode::Single || !s.active) s.active = scene;
    // The new scene wakes first, then the others, where the builder may have put objects.
    std::vector<Scene*> wake = {scene};
    for (Scene* other : SceneManager::AllScenes())
        if (other != scene) wake.push_back(other);
    for (Scene* sc : wake) {
        // Waking one object can remove other roots, so this walks a copy and skips those no longer
        // listed.
        std::vector<GameObject*> roots = sc->Roots();
        for (GameObject* g : roots)
            if (std::find(sc->Roots().begin(), sc->Roots().end(), g) != sc->Roots().end()) detail::WakeTree(g);
    }
    auto callbacks = s.loaded;
    for (auto& [id, cb] : callbacks) {
        try {
            cb(*scene, mode);
        } catch (const std::exception& e) {
            Log::Error(std::string("A scene-loaded listener threw: ") + e.what());
        } catch (...) {
            Log::Error("A scene-loaded listener threw an unknown error");
        }
    }
    return scene;
}

}  // namespace

SceneManager& SceneManager::Instance() {
    static SceneManager m;
    return m;
}

void SceneManager::Register(std::string name, Builder builder) { S().registry[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) { return S().registry.count(name) > 0; }

void SceneManager::ClearRegistry() { S().registry.clear(); }

// The name is checked here to report a mistake at once, and again in Load, because the registry
// may change before the request is applied.
void SceneManager::LoadScene(std::string name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    S().pending.push_back({true, false, std::move(name), mode});
}

Scene* SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) { return Load(name, mode); }

void SceneManager::UnloadScene(std::string name, bool quiet) {
    S().pending.push_back({false, quiet, std::move(name), LoadSceneMode::Single});
}

bool SceneManager::UnloadSceneNow(std::string_view name) {
    for (auto& p : S().scenes) {
        if (p->name() == name) {
            Unload(p.get());
            // Must return at once: Unload has erased from the vector this loop walks. With two
            // scenes of the same name, the one loaded first goes.
            return true;
        }
    }
    Log::Error("Scene '" + std::string(name) + "' couldn't be unloaded because it is not loaded");
    return false;
}

void SceneManager::ApplyPending() {
    std::vector<PendingOp> ops;
    ops.swap(S().pending);  // loads asked for while these apply wait for the next frame
    // Requests run in the order they were made. After a single-mode load of A, a queued unload of
    // B finds B already gone and logs an error unless it is quiet.
    for (auto& op : ops) {
        if (op.load) Load(op.name, op.mode);
        else if (!op.quiet || GetSceneByName(op.name)) UnloadSceneNow(op.name);
    }
}

bool SceneManager::HasPending() { return !S().pending.empty(); }

Scene* SceneManager::GetActiveScene() { return S().active; }

// Accepts only a scene in the loaded list, so null and the persistent scene give false and leave
// the active scene as it was.
bool SceneManager::SetActiveScene(Scene* scene) {
    for (auto& p : S().scenes) {
        if (p.get() == scene) {
            S().active = scene;
            return true;
        }
    }
    return false;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& p : S().scenes)
        if (p->name() == name) return p.get();
    // Loaded scenes take precedence, and a lookup doesn't create the persistent scene.
    if (S().persistent && name == kPersistentSceneName) return S().persistent.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& p : S().scenes) out.push_back(p.get());
    return out;
}

std::vector<Scene*> SceneManager::AllScenes() {
    std::vector<Scene*> out = LoadedScenes();
    if (S().persistent) out.push_back(S().persistent.get());
    return out;
}

// Created on first use, so the reference holds until Reset frees the scene.
Scene& SceneManager::PersistentScene() {
    auto& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>(kPersistentSceneName, 0);
    return *s.persistent;
}

int SceneManager::OnSceneLoaded(LoadedCallback cb) {
    int id = S().nextId++;
    S().loaded.emplace_back(id, std::move(cb));
    return id;
}

void SceneManager::RemoveOnSceneLoaded(int id) {
    auto& v = S().loaded;
    v.erase(std::remove_if(v.begin(), v.end(), [id](auto& p) { return p.first == id; }), v.end());
}

int SceneManager::OnSceneUnloaded(UnloadedCallback cb) {
    int id = S().nextId++;
    S().unloaded.emplace_back(id, std::move(cb));
    return id;
}

void SceneManager::RemoveOnSceneUnloaded(int id) {
    auto& v = S().unloaded;
    v.erase(std::remove_if(v.begin(), v.end(), [id](auto& p) { return p.first == id; }), v.end());
}

// Bypasses Unload, so it announces no unloads itself. Registered builders and both counters are
// kept, so ids and handles aren't reused afterwards.
void SceneManager::Reset() {
    auto& s = S();
    s.pending.clear();
    s.loaded.clear();
    s.unloaded.clear();
    // Every scene goes together: hooks in one may still reach objects of another.
    std::vector<GameObject*> roots;
    for (Scene* sc : AllScenes()) roots.insert(roots.end(), sc->Roots().begin(), sc->Roots().end());
    detail::DestroyNow(roots);
    while (!s.scenes.empty()) {
        Scene* sc = s.scenes.back().get();
        // Catches roots that hooks added after the list above was gathered.
        sc->DestroyAllNow();
        s.scenes.pop_back();
    }
    if (s.persistent) {
        s.persistent->DestroyAllNow();
        s.persistent.reset();
    }
    s.active = nullptr;
    detail::FlushDestroyed();
}

}  // namespace engine
