/*
 * Builds tweens whose getter and setter hold a reference to a transform, graphic or canvas group,
 * then passes them through Linked. The link is what makes those references usable: Goto and Kill
 * ask it before they reach the getter or setter, so a destroyed object is not touched.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/tween/TweenLink.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

template <class T>
ValueTween<T>& Linked(ValueTween<T>& tween, const void* target, GameObject& go, const Component* component) {
    // The target is compared by address, so Tweens::Kill(&rect) ends the moves, scalings and
    // rotations of that transform together, but not a fade, whose target is the graphic or group.
    tween.SetTarget(target).SetLink(TweenLink::For(go, component));
    return tween;
}

}  // namespace

ValueTween<Vec2>& DOMove(RectTransform& rect, Vec2 worldPosition, float duration) {
    auto& t = Tweens::To<Vec2>([&rect] { return rect.WorldPosition(); },
                               [&rect](const Vec2& v) { rect.SetWorldPosition(v); }, worldPosition, duration);
    // No component is given, so the tween lives as long as the game object itself.
    return Linked(t, &rect, rect.gameObject(), nullptr);
}

ValueTween<Vec2>& DOLocalMove(RectTransform& rect, Vec2 anchoredPosition, float duration) {
    auto& t = Tweens::To<Vec2>([&rect] { return rect.anchoredPosition; },
                               [&rect](const Vec2& v) { rect.anchoredPosition = v; }, anchoredPosition, duration);
    return Linked(t, &rect, rect.gameObject(), nullptr);
}

ValueTween<Vec2>& DOScale(RectTransform& rect, Vec2 scale, float duration) {
    auto& t = Tweens::To<Vec2>([&rect] { return rect.localScale; }, [&rect](const Vec2& v) { rect.localScale = v; },
                               scale, duration);
    return Linked(t, &rect, rect.gameObject(), nullptr);
}

ValueTween<Vec2>& DOScale(RectTransform& rect, float scale, float duration) {
    // A scale of 1.5 becomes {1.5, 1.5}.
    return DOScale(rect, Vec2{scale, scale}, duration);
}

ValueTween<float>& DORotate(RectTransform& rect, float degrees, float duration) {
    auto& t = Tweens::To<float>([&rect] { return rect.localRotation; },
                                [&rect](const float& v) { rect.localRotation = v; }, degrees, duration);
    return Linked(t, &rect, rect.gameObject(), nullptr);
}

ValueTween<float>& DOFade(Graphic& graphic, float alpha, float duration) {
    // Only the alpha is read and written, so red, green and blue can change meanwhile.
    auto& t = Tweens::To<float>([&graphic] { return graphic.color.a; },
                                [&graphic](const float& v) { graphic.color.a = v; }, alpha, duration);
    // The component is passed too, because a graphic can be removed while its object lives on,
    // which would leave the captured reference dangling.
    return Linked(t, &graphic, graphic.gameObject(), &graphic);
}

ValueTween<float>& DOFade(CanvasGroup& group, float alpha, float duration) {
    auto& t = Tweens::To<float>([&group] { return group.alpha; }, [&group](const float& v) { group.alpha = v; }, alpha,
                                duration);
    return Linked(t, &group, group.gameObject(), &group);
}

}  // namespace engine
