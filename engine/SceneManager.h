#pragma once
// Scenes by name: a registry of builders, Single and Additive loads applied between
// frames, unloads, the active scene, and load / unload notifications.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

inline constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedCallback = std::function<void(Scene&, LoadSceneMode)>;
    using UnloadedCallback = std::function<void(Scene&)>;

    static SceneManager& Instance();

    // Registers (or replaces) the builder for a scene name.
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    // Forgets every builder (tests).
    static void ClearRegistry();

    // Queues a load, applied at the start of the next frame. An unknown name logs an
    // error and changes nothing. Single unloads every loaded scene (objects kept with
    // DontDestroyOnLoad survive), drops the messenger's listeners that are not permanent
    // and makes the new one active.
    static void LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once (first scene, tests); nullptr if the name is unknown. Not for use inside
    // a component's hooks or handlers (it frees objects whose code may still be running).
    static Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Queues an unload of the first loaded scene with this name (applied with the loads).
    // quiet: a scene that is not loaded by then is skipped without an error line.
    static void UnloadScene(std::string name, bool quiet = false);
    // Unloads at once; false (error logged) if no such scene is loaded. Same caution.
    static bool UnloadSceneNow(std::string_view name);
    // Applies queued loads and unloads in the order they were asked for (the frame loop).
    static void ApplyPending();
    static bool HasPending();

    // The active scene (new root objects made without a scene go there), or nullptr.
    static Scene* GetActiveScene();
    // False if scene is not loaded (or is the persistent scene).
    static bool SetActiveScene(Scene* scene);
    // The first loaded scene with this name (the persistent scene too), or nullptr.
    static Scene* GetSceneByName(std::string_view name);
    // Loaded scenes in load order, without the persistent scene.
    static std::vector<Scene*> LoadedScenes();
    // Loaded scenes in load order, then the persistent scene if it exists.
    static std::vector<Scene*> AllScenes();
    // The scene that keeps DontDestroyOnLoad objects (created on first use).
    static Scene& PersistentScene();

    // Called after a scene is built and awake; returns an id for removal.
    static int OnSceneLoaded(LoadedCallback cb);
    static void RemoveOnSceneLoaded(int id);
    // Called after a scene's objects are destroyed, before it is forgotten.
    static int OnSceneUnloaded(UnloadedCallback cb);
    static void RemoveOnSceneUnloaded(int id);

    // Destroys every scene (the persistent one too), drops queues and subscriptions.
    static void Reset();
};

}  // namespace engine
