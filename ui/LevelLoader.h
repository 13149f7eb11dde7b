#pragma once
// The one entry point for changing scenes. A single load replaces every open scene, an
// additive load adds one over them (popups, the store, settings, loading overlays). Loads
// and unloads take effect between frames, in the order they were asked for.
//
// The loader remembers the panel an additive popup scene is to show (one slot for "PopUp",
// one for "NoInternet", no queue), the current and previous scene of the last request, and
// the names of the open scenes; it announces each finished load and unload.
#include <functional>
#include <string>
#include <vector>

#include "engine/SceneManager.h"
#include "ui/BaseManager.h"

class LevelLoader : public BaseManager {
public:
    static constexpr const char* DEBUG_TAG = "[LevelLoader:] ";
    static inline LevelLoader* instance = nullptr;

    // The panel the next additive scene other than "NoInternet" shows, and the one
    // "NoInternet" shows.
    static inline std::string activePanel;
    static inline std::string activePanel2;
    // The scene named by the last load request, and that request's second argument.
    static inline std::string CurrentScene;
    static inline std::string PreviousScene;
    // Names of the open scenes in the order they finished loading (while the loader is enabled).
    static inline std::vector<std::string> ActiveScene;

    // Records both names and asks for the load. async is accepted for callers' sake; every
    // load takes effect at the start of the next frame.
    static void LoadLevel(const std::string& currentScene, const std::string& prevScene, bool async = false,
                          engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single);
    // Stores prevScene (the panel name, or "") in activePanel, or activePanel2 for
    // "NoInternet", then does what LoadLevel does.
    static void LoadLevelAdditive(const std::string& currentScene, const std::string& prevScene, bool async = false,
                                  engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Additive);
    // Unloads the first open scene of that name at the next frame (clearing activePanel for
    // "PopUp"); a scene that is not open is ignored.
    static void UnloadAdditive(const std::string& scene);

    // The engine's active scene: the last single-mode load, or the open scene that took its
    // place once it was unloaded; "" when none.
    static std::string GetActiveSceneName();
    static std::string ActiveSceneName() { return GetActiveSceneName(); }

    // Handlers get the scene's name after each finished load / unload; ids for removal.
    static int AddOnSceneLoadedAction(std::function<void(const std::string&)> handler);
    static void RemoveOnSceneLoadedAction(int id);
    static int AddOnSceneUnloadedAction(std::function<void(const std::string&)> handler);
    static void RemoveOnSceneUnloadedAction(int id);

    // Clears every field and handler (tests).
    static void ResetForTests();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void OnSceneUnloaded(engine::Scene& scene);
    int m_loadedSubscription = 0;
    int m_unloadedSubscription = 0;
};
