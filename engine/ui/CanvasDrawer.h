#pragma once
// Draws every loaded scene's graphics, back to front in draw order, each with the
// alpha of the canvas groups above it and clipped by the rect masks above it.
namespace engine {

class Renderer;
class GameObject;

// Runs layout, then draws all scenes (the persistent one last, sorting orders applied).
void DrawAllScenes(Renderer& renderer);
// The same for one object and its subtree only (off-screen pictures of one object).
void DrawSubtree(Renderer& renderer, GameObject& root);

}  // namespace engine
