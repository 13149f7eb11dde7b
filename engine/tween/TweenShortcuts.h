#pragma once
// Ready-made tweens of transforms and widgets. Each has its object as target (for
// Tweens::Kill(target)) and dies silently with its object or component.
#include "engine/Math.h"
#include "engine/tween/Tweens.h"

namespace engine {

class RectTransform;
class Graphic;
class CanvasGroup;

// Moves the pivot to a canvas-space point (the transform is the target).
ValueTween<Vec2>& DOMove(RectTransform& rect, Vec2 worldPosition, float duration);
// Moves anchoredPosition to a point (parent space, relative to the anchors).
ValueTween<Vec2>& DOLocalMove(RectTransform& rect, Vec2 anchoredPosition, float duration);
// Scales localScale to a scale (or the same on both axes).
ValueTween<Vec2>& DOScale(RectTransform& rect, Vec2 scale, float duration);
ValueTween<Vec2>& DOScale(RectTransform& rect, float scale, float duration);
// Turns localRotation to an angle (degrees, counter-clockwise; no wrapping: 0 to 370 turns 370).
ValueTween<float>& DORotate(RectTransform& rect, float degrees, float duration);
// Fades a graphic's colour alpha (an Image, a Label, ...) to alpha, 0..1 (the graphic is the target).
ValueTween<float>& DOFade(Graphic& graphic, float alpha, float duration);
// Fades a canvas group's alpha to alpha, 0..1 (the group is the target).
ValueTween<float>& DOFade(CanvasGroup& group, float alpha, float duration);

}  // namespace engine
