#pragma once
// The "Profile" scene: the profile screen over the screen it was opened from.
namespace engine {
class Scene;
}

void BuildProfileScene(engine::Scene& scene);
