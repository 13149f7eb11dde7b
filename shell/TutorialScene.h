#pragma once
// The "Tutorial" scene: six picture panels with a caption each, a skip button and the
// closing screen.
namespace engine {
class Scene;
}

void BuildTutorialScene(engine::Scene& scene);
