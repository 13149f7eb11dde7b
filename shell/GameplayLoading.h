#pragma once
// The gameplay loading screen as the level start uses it: asked to load a scene with the
// scene to go back to. A small stand-in until the loading screen is built: it records
// the request and loads the scene.
#include <functional>
#include <string>

class GameplayLoading {
public:
    static void LoadScene(const std::string& scene, const std::string& previousScene,
                          std::function<void()> callback = nullptr);
    static inline std::string lastScene;
    static inline std::string lastPreviousScene;
    static inline int loadRequests = 0;
};
