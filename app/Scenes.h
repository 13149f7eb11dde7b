#pragma once
// Every scene the game can load, registered by name.
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

// The builder of each scene, by scene name.
using SceneBuilder = void (*)(engine::Scene&);
using SceneBuilders = std::map<std::string_view, SceneBuilder>;

// Registers each scene's builder with the scene manager: the scene table (the preloader
// with the service bootstrap, and every screen), after installing the services the
// screens ask through.
void RegisterScenes(engine::SceneManager& scenes);
// Registers the builder of every name of names. A name without a builder is a mistake of
// the table: logged, and std::logic_error (naming the scene) is thrown before any is registered.
void RegisterSceneTable(engine::SceneManager& scenes, std::span<const char* const> names,
                        const SceneBuilders& builders);
// The scene a player sees under a popup scene of the table; nullptr for a full screen.
const char* PopupSceneOver(std::string_view scene);
// Asks for the loads that put the player on that scene of the table, through the scene
// loader: what lies below a popup scene first, then the scene itself.
void OpenAsPlayer(std::string_view scene);
// The scene the preloader opens once the services have started, in place of the intro
// ("" or "Preloader": the normal start). Set before the preloader loads.
void SetFirstScreen(std::string scene);
