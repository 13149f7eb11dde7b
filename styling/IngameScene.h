#pragma once
// The "Ingame" scene: the styling screen's layout (background and model, side panel,
// lower tabs and thumbnail strip, buttons) with its components.
namespace engine {
class Scene;
}

void BuildIngameScene(engine::Scene& scene);

// Opens the styling screen on the level the profile plays next in the style diary, as its
// level list would: the level start (free space, bundles, precaching), then the level info
// popup's start at once.
void OpenStylingOnNextLevel();
// Whether the next diary level can start: its bundles are here or a content server was given.
// Without either, OpenStylingOnNextLevel opens the styling screen bare.
bool NextLevelCanStart();
