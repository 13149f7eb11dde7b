#pragma once
// The scene-loading interface every screen uses. Loads take effect between frames.
#include <functional>
#include <string>

#include "engine/SceneManager.h"

class LevelLoader {
public:
    // Panel shown by the additive "PopUp" scene, and by "NoInternet".
    static inline std::string activePanel;
    static inline std::string activePanel2;
    static inline std::string currentScene;
    static inline std::string prevScene;
    // Records both names and loads currentScene (single replaces all, additive adds).
    static void LoadLevel(const std::string& current, const std::string& previous, bool async = false,
                          engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    // Remembers previous (the panel name) in activePanel, or activePanel2 for
    // "NoInternet", then loads the scene on top of the current one.
    static void LoadLevelAdditive(const std::string& scene, const std::string& previous, bool async = false,
                                  engine::LoadSceneMode mode = engine::LoadSceneMode::Additive);
    // Unloads an additive scene (clearing activePanel for "PopUp"); errors are swallowed.
    static void UnloadAdditive(const std::string& scene);
};
