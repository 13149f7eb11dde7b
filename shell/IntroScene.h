#pragma once
// The "Intro" scene: title art over a themed background, the timed bar (or a
// tap-to-continue control on later visits), the exit panel and the no-internet panel.
namespace engine {
class Scene;
}

void BuildIntroScene(engine::Scene& scene);
