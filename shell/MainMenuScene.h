#pragma once
// The "MainMenu" scene: the hub's layout (mode buttons, special-event tile, currency header,
// navigation bar, floating upsell button) and its greeting popups, wired to MainMenuScript.
namespace engine {
class Scene;
}

void BuildMainMenuScene(engine::Scene& scene);
