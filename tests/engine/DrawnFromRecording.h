#pragma once
// A frame drawn from a recording of the calls, as the game draws each frame, and its pixels.
#include <functional>

#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"

namespace engine {

inline PixelImage DrawnFromRecording(Renderer& r, const std::function<void(Renderer&)>& draw) {
    r.BeginRecording(Color::Black());
    draw(r);
    r.EndRecording();
    r.DrawRecording();
    r.EndFrame();
    return r.Capture();
}

}  // namespace engine
