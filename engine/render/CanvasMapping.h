#pragma once
// Maps the 1080 x 1920 reference canvas (origin bottom-left, y up) onto a pixel
// target (origin top-left, y down): scaled to fit, centred, with letterbox bars.
#include "engine/RectTransform.h"
#include "engine/render/Geometry.h"

namespace engine {

class CanvasMapping {
public:
    CanvasMapping() = default;
    // A target of pixelWidth x pixelHeight showing a canvas of canvasWidth x canvasHeight.
    CanvasMapping(int pixelWidth, int pixelHeight, float canvasWidth = kCanvasWidth,
                  float canvasHeight = kCanvasHeight);

    // Pixels per canvas unit (the same on both axes).
    float Scale() const { return m_scale; }
    // The part of the target the canvas covers; the rest is letterbox.
    Rect Viewport() const { return m_viewport; }
    int PixelWidth() const { return m_pixelWidth; }
    int PixelHeight() const { return m_pixelHeight; }
    float CanvasWidth() const { return m_canvasWidth; }
    float CanvasHeight() const { return m_canvasHeight; }

    // Canvas point to target pixel (y flipped).
    Vec2 ToPixels(Vec2 canvas) const;
    // Canvas rectangle to a target pixel rectangle (top-left origin).
    Rect ToPixels(const Rect& canvas) const;
    // Target pixel (e.g. a mouse position) to canvas; points in the bars fall outside 0..size.
    Vec2 ToCanvas(Vec2 pixels) const;

private:
    int m_pixelWidth = static_cast<int>(kCanvasWidth);
    int m_pixelHeight = static_cast<int>(kCanvasHeight);
    float m_canvasWidth = kCanvasWidth;
    float m_canvasHeight = kCanvasHeight;
    float m_scale = 1.0f;
    Rect m_viewport{0, 0, kCanvasWidth, kCanvasHeight};
};

}  // namespace engine
