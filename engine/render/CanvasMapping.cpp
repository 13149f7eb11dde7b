/*
 * Scale and viewport are worked out once, in the constructor, and both conversion directions then
 * read only those stored values.
 */
#include "engine/render/CanvasMapping.h"

#include <algorithm>

namespace engine {

CanvasMapping::CanvasMapping(int pixelWidth, int pixelHeight, float canvasWidth, float canvasHeight)
    : m_pixelWidth(std::max(1, pixelWidth)),
      m_pixelHeight(std::max(1, pixelHeight)),
      m_canvasWidth(canvasWidth > 0 ? canvasWidth : kCanvasWidth),
      m_canvasHeight(canvasHeight > 0 ? canvasHeight : kCanvasHeight) {
    m_scale = std::min(m_pixelWidth / m_canvasWidth, m_pixelHeight / m_canvasHeight);
    float w = m_canvasWidth * m_scale, h = m_canvasHeight * m_scale;
    // A 1080 x 2340 target with a 1080 x 1920 canvas gives scale 1 and a viewport at y 210,
    // leaving equal bars above and below.
    m_viewport = {(m_pixelWidth - w) * 0.5f, (m_pixelHeight - h) * 0.5f, w, h};
}

Vec2 CanvasMapping::ToPixels(Vec2 c) const {
    return {m_viewport.x + c.x * m_scale, m_viewport.y + (m_canvasHeight - c.y) * m_scale};
}

Rect CanvasMapping::ToPixels(const Rect& c) const {
    // After the flip the canvas's yMax edge has the smaller pixel y.
    Vec2 topLeft = ToPixels(Vec2{c.x, c.yMax()});
    return {topLeft.x, topLeft.y, c.w * m_scale, c.h * m_scale};
}

Vec2 CanvasMapping::ToCanvas(Vec2 p) const {
    return {(p.x - m_viewport.x) / m_scale, m_canvasHeight - (p.y - m_viewport.y) / m_scale};
}

}  // namespace engine
