#pragma once
// The "SpecialEvents" scene: the event-set screen's header bar with its back button and the
// scrolling cards, wired to SpecialEventsListUIHandler.
namespace engine {
class Scene;
}

// Builds the event-set screen in scene.
void BuildSpecialEventsScene(engine::Scene& scene);
