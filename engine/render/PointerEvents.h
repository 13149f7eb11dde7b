#pragma once
// SDL mouse and touch events turned into pointer samples in canvas space.
union SDL_Event;

#include <optional>

#include "engine/render/Geometry.h"

namespace engine {

class Renderer;

struct PointerSample {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    Vec2 canvas;           // canvas units, origin bottom-left, y up
    int pointerId = 0;     // 0 for the mouse, 1 + finger index for touches
    bool pressed = false;  // a button or finger is down (after this sample)
};

// The sample for a mouse button/motion or finger event, or nullopt for anything else
// (other buttons than the left one, mouse events SDL made up from touches).
std::optional<PointerSample> TranslatePointerEvent(const SDL_Event& event, const Renderer& renderer);

struct WheelSample {
    Vec2 canvas;  // where the pointer is, canvas units
    Vec2 steps;   // notches (fractions from touchpads): x to the right, y away from the player
};
// The sample for a mouse wheel event, or nullopt for anything else.
std::optional<WheelSample> TranslateWheelEvent(const SDL_Event& event, const Renderer& renderer);

}  // namespace engine
