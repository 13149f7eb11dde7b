#pragma once
// The two loading scenes: "GameplayLoading" (full screen, tip and bar) and the "Loading"
// overlay (spinner, title and tip over the screen below).
namespace engine {
class Scene;
}

void BuildGameplayLoadingScene(engine::Scene& scene);
void BuildLoadingScene(engine::Scene& scene);
