#pragma once
// How the data layer opens a scene over the current one. The scene loader (ui/LevelLoader)
// fills these in at start-up (shell/CoreHooks.cpp); empty, nothing opens.
#include <functional>
#include <string>

struct SceneLoading {
    // Opens scene additively; panel names the panel it shows ("" for none).
    std::function<void(const std::string& scene, const std::string& panel)> loadLevelAdditive;
    // The panel of the last additive scene opened ("" when none is open).
    std::function<std::string()> activePanel;

    static SceneLoading hooks;  // defined below the class

    // The calls through the hooks.
    static void LoadLevelAdditive(const std::string& scene, const std::string& panel) {
        if (hooks.loadLevelAdditive) hooks.loadLevelAdditive(scene, panel);
    }
    static std::string ActivePanel() { return hooks.activePanel ? hooks.activePanel() : std::string(); }
};

inline SceneLoading SceneLoading::hooks;
