#pragma once
// Helpers the drawing code adds to the engine's value types (engine/Math.h).
#include <algorithm>
#include <cstdint>

#include "engine/Math.h"

namespace engine {

// 0..1 float channel to 0..255, clamped and rounded.
inline std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// A colour from 0..255 channels.
constexpr Color ColorRgba8(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
// Channel-wise product (a tint applied over another).
constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// The same colour with its alpha multiplied by alpha.
constexpr Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// The overlap of two rectangles (zero size, never negative, when they do not meet).
inline Rect IntersectRects(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
constexpr bool IsEmpty(const Rect& r) { return r.w <= 0 || r.h <= 0; }

// Integer pixel rectangle, top-left origin.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
