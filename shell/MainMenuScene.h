#pragma once
// The "MainMenu" scene: the hub's layout (mode buttons, special-event tile, currency header,
// navigation bar, floating upsell button) and its greeting popups, wired to MainMenuScript.
#include <memory>
#include <string>

namespace engine {
class Scene;
class Sprite;
}

void BuildMainMenuScene(engine::Scene& scene);
// A picture of the game's art by its path under the art folder ("banners/event_Party");
// null (logged) when missing.
std::shared_ptr<engine::Sprite> ArtSprite(const std::string& path);
