#pragma once
// The layout of the additive scene "Settings": the settings panel with its buttons and
// the music switch, and the language panel over it (hidden until asked for).
namespace engine {
class Scene;
}

void BuildSettingsScene(engine::Scene& scene);
