#pragma once
// Chaining setters for one component of a position, an angle or a colour. They work on
// any type with the public members named below (the engine's rect transform, transform
// and graphic).
class ExtensionsUtility {
public:
    template <class Rect>
    static Rect& AnchoredPositionX(Rect& rect, float x) {
        rect.anchoredPosition.x = x;
        return rect;
    }
    template <class Rect>
    static Rect& AnchoredPositionY(Rect& rect, float y) {
        rect.anchoredPosition.y = y;
        return rect;
    }
    template <class Transform>
    static Transform& LocalPositionX(Transform& t, float x) {
        t.localPosition.x = x;
        return t;
    }
    template <class Transform>
    static Transform& LocalEulerAnglesX(Transform& t, float x) {
        t.localEulerAngles.x = x;
        return t;
    }
    template <class Graphic>
    static Graphic& ChangeColorAlpha(Graphic& g, float alpha) {
        g.color.a = alpha;
        return g;
    }
};
