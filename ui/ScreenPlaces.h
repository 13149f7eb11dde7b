#pragma once
// Where the shared pieces of a screen go when screens and popups are drawn together.
// A screen's title bar (back button, title, shop icon along the top) is marked with a
// TitleBarPresence; a currency header built for a popup scene carries a HeaderPlace and keeps
// just below every title bar of the scenes under it that is showing, so it never covers the
// controls of the screen below. With no such bar, or in a scene with a title bar of its own (a
// full screen such as the store, which covers the one below), it stays where its builder put it.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace ui {

// Marks a screen's title bar along the top while it is active in the hierarchy.
class TitleBarPresence : public engine::Behaviour {
public:
    TitleBarPresence();
    ~TitleBarPresence() override;
    TitleBarPresence(const TitleBarPresence&) = delete;
    TitleBarPresence& operator=(const TitleBarPresence&) = delete;
    // The lowest bottom edge (canvas space) of the title bars showing outside scene `except`
    // that overlap the horizontal span [x0, x1]; none: a value above the canvas.
    static float LowestBottomOutside(const engine::GameObject& except, float x0, float x1);
    // Whether a title bar of go's own scene is showing (a full screen of its own, laid out with it).
    static bool AnyShowingBeside(const engine::GameObject& go);
};

// Keeps its object below the title bars of the other scenes (checked after every frame's updates).
class HeaderPlace : public engine::Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Vec2 m_builtAt{0, 0};  // the anchored position its builder gave it
    bool m_started = false;
};

// Moves go (keeping its size) so that its rect lies inside box's rect, margin in from each
// edge: a bubble or panel placed beside a control near the screen's edge stays whole on screen.
// One larger than the box is centred on it.
void KeepInside(engine::GameObject& go, const engine::GameObject& box, float margin = 0);
// The top-most object above go (its scene's canvas), or go itself.
const engine::GameObject& CanvasOf(const engine::GameObject& go);

// Marks bar as a screen's title bar.
void MarkTitleBar(engine::GameObject& bar);
// Keeps header below the title bars of the screens under it.
void KeepBelowTitleBars(engine::GameObject& header);

}  // namespace ui
