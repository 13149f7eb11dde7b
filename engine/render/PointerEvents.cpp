/*
 * Turns single SDL events into canvas-space samples without keeping state between calls, dropping
 * the mouse events SDL makes up from touches so that one touch is not reported twice.
 */
#include "engine/render/PointerEvents.h"

#include <SDL.h>

#include "engine/render/Renderer.h"

namespace engine {

std::optional<PointerSample> TranslatePointerEvent(const SDL_Event& e, const Renderer& renderer) {
    PointerSample s;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            s.kind = e.type == SDL_MOUSEBUTTONDOWN ? PointerSample::Kind::Down : PointerSample::Kind::Up;
            s.pressed = e.type == SDL_MOUSEBUTTONDOWN;
            // Mouse positions come in window units, so WindowToCanvas first scales them to output
            // pixels, which differ on a high-DPI window.
            s.canvas = renderer.WindowToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            return s;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            s.kind = PointerSample::Kind::Move;
            // A motion event names no button; the held-button mask tells a drag from a hover.
            s.pressed = (e.motion.state & SDL_BUTTON_LMASK) != 0;
            s.canvas = renderer.WindowToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            return s;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            s.kind = e.type == SDL_FINGERDOWN ? PointerSample::Kind::Down
                     : e.type == SDL_FINGERUP ? PointerSample::Kind::Up
                                              : PointerSample::Kind::Move;
            s.pressed = e.type != SDL_FINGERUP;
            // The low 16 bits plus 1 give 1..65536, clear of the mouse's 0: fingerId 0x10002
            // becomes 3.
            s.pointerId = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
            // Finger positions are 0..1 of the window; the mapping works in output pixels.
            Vec2 px{e.tfinger.x * renderer.OutputWidth(), e.tfinger.y * renderer.OutputHeight()};
            // Already output pixels (0.5 across 2160 is 1080), so WindowToCanvas is bypassed: it
            // would apply the window-to-output scale a second time.
            s.canvas = renderer.Mapping().ToCanvas(px);
            return s;
        }
        default: return std::nullopt;
    }
}

std::optional<WheelSample> TranslateWheelEvent(const SDL_Event& e, const Renderer& renderer) {
    if (e.type != SDL_MOUSEWHEEL || e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    // The values as the desktop gives them: a "natural scrolling" setting stays in force.
    WheelSample s;
    // The precise fields keep a touchpad's fractions of a notch, which the integer x and y lose.
    s.steps = {e.wheel.preciseX, e.wheel.preciseY};
    s.canvas = renderer.WindowToCanvas({static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)});
    return s;
}

}  // namespace engine
