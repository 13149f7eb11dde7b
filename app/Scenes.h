#pragma once
// Every scene the game can load, registered by name.
#include <string>

namespace engine { class SceneManager; }

// Registers each scene's builder with the scene manager: the scene table (the preloader
// with the service bootstrap, and a stand-in for each screen not built yet), after
// connecting the gameplay screens to the shell's screens they call.
void RegisterScenes(engine::SceneManager& scenes);
// The scene the preloader opens once the services have started, in place of the intro
// ("" or "Preloader": the normal start). Set before the preloader loads.
void SetFirstScreen(std::string scene);
