#pragma once
// Every scene the game can load, registered by name.
namespace engine { class SceneManager; }

inline constexpr const char* kBootSceneName = "Boot";

// Registers each scene's builder with the scene manager.
void RegisterScenes(engine::SceneManager& scenes);
