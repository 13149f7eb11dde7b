#pragma once
// The "specialEventsLists" scene: the shared level-list frame with the star header, the
// how-to-play button, play next and the level rows, wired to SpecialEventsListManager.
namespace engine {
class Scene;
}

// Builds the selected event's level list in scene.
void BuildSpecialEventsListsScene(engine::Scene& scene);
