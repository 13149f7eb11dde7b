#pragma once
// The first scene: the data layer, the preloader's controller, its bar and a tip.
#include "shell/PreloaderScript.h"

namespace engine {
class Scene;
}

// exit: where the preloader leaves for once its bar is full (by default the intro, 1 s later).
void BuildPreloaderScene(engine::Scene& scene, PreloaderScript::Exit exit = {});
