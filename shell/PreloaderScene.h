#pragma once
// The first scene: the data layer, the preloader's controller, its bar and a tip.
namespace engine { class Scene; }

void BuildPreloaderScene(engine::Scene& scene);
