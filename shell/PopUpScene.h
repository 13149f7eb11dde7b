#pragma once
// The popup scene's layout: every panel of the popup, hidden, under one canvas that
// carries the PopUp component.
namespace engine {
class Scene;
}

void BuildPopUpScene(engine::Scene& scene);
