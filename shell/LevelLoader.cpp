/*
 * Records scene and panel names in static fields, then passes the request to the engine's
 * SceneManager. Additive loads go through LoadLevel too, so they also overwrite currentScene and
 * prevScene.
 */
#include "shell/LevelLoader.h"

#include "engine/Log.h"

void LevelLoader::LoadLevel(const std::string& current, const std::string& previous, bool,
                            engine::LoadSceneMode mode) {
    engine::Log::Info("[LevelLoader:] LoadLevel: " + current + " prevScene: " + previous);
    currentScene = current;
    prevScene = previous;
    engine::SceneManager::LoadScene(current, mode);
}

void LevelLoader::LoadLevelAdditive(const std::string& scene, const std::string& previous, bool async,
                                    engine::LoadSceneMode mode) {
    engine::Log::Info("[LevelLoader:] LoadLevelAdditive: " + scene + " prevScene: " + previous);
    // A separate slot keeps the no-internet scene from overwriting the name of a popup panel
    // already open.
    if (scene == "NoInternet")
        activePanel2 = previous;
    else
        activePanel = previous;
    LoadLevel(scene, previous, async, mode);
}

void LevelLoader::UnloadAdditive(const std::string& scene) {
    engine::Log::Info("[LevelLoader:] UnloadAdditive: " + scene + " prevScene: " + activePanel);
    if (scene == "PopUp") activePanel.clear();
    // A scene that isn't loaded is skipped.
    if (engine::SceneManager::GetSceneByName(scene)) engine::SceneManager::UnloadScene(scene);
}
