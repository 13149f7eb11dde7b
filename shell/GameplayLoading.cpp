#include "shell/GameplayLoading.h"

#include "engine/Log.h"
#include "shell/LevelLoader.h"

void GameplayLoading::LoadScene(const std::string& scene, const std::string& previousScene,
                                std::function<void()> callback) {
    lastScene = scene;
    lastPreviousScene = previousScene;
    ++loadRequests;
    engine::Log::Info("[GameplayLoading:] LoadScene " + scene + " previous: " + previousScene);
    LevelLoader::LoadLevel(scene, previousScene);
    if (callback) callback();
}
