#pragma once
// Plain value types the drawing code shares: colours, rectangles, points.
#include <algorithm>
#include <cstdint>

namespace engine {

// A colour with float channels in 0..1 (straight, not premultiplied alpha).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0..255 channels.
    static constexpr Color Rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Channel-wise product (tint times tint).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

// 0..1 float channel to 0..255, clamped and rounded.
inline std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

struct Vec2f {
    float x = 0, y = 0;
    constexpr bool operator==(const Vec2f&) const = default;
};

// An axis-aligned rectangle: x, y is the minimum corner (bottom-left in canvas
// space, top-left in pixel space), width and height are never negative in use.
struct RectF {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr bool Contains(Vec2f p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    // The overlap of two rectangles (empty, width/height 0, when they do not meet).
    static RectF Intersect(const RectF& a, const RectF& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    constexpr bool operator==(const RectF&) const = default;
};

// Integer pixel rectangle, top-left origin.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
