#pragma once
// The layout of the additive scene "NoInternet": a dimmer and one panel per notice, all
// hidden until NoInternetAlert shows the one asked for.
namespace engine {
class Scene;
}

void BuildNoInternetScene(engine::Scene& scene);
