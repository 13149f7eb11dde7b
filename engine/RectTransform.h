#pragma once
// Every object's place on the 1080 x 1920 portrait canvas (origin bottom-left, y up).
//
// Spaces used below:
//  - parent space: the parent's rect with its bottom-left corner at (0, 0), in the parent's
//    own units (before its scale); for a root object this is canvas space.
//  - local space: this object's own units with its pivot at (0, 0) (before its scale).
// The fields are plain values; results are cached and recomputed when a field here or in
// any parent changes.
#include <cstdint>

#include "engine/Math.h"

namespace engine {

class GameObject;

inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

class RectTransform {
public:
    explicit RectTransform(GameObject* owner) : m_owner(owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    Vec2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent's rect
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};             // 0..1 of this rect
    Vec2 anchoredPosition{0.0f, 0.0f};  // pivot relative to the anchors' reference point
    Vec2 sizeDelta{100.0f, 100.0f};     // size minus the anchors' span
    Vec2 localScale{1.0f, 1.0f};
    float localRotation = 0.0f;  // degrees, counter-clockwise, about the pivot

    // The rect in parent space (ignores this object's scale and rotation).
    Rect LocalRect() const;
    // The rect in local space (pivot at the origin): {-pivot*size, size}.
    Rect PivotRect() const;
    // The rect's actual size in its own units.
    Vec2 Size() const;
    // Sets sizeDelta so that Size() becomes size under the current anchors.
    void SetSize(Vec2 size);
    // Anchors both corners to one point of the parent (point anchors).
    void SetAnchor(Vec2 anchor) {
        anchorMin = anchor;
        anchorMax = anchor;
    }
    // Stretches over the whole parent rect, inset by nothing.
    void StretchToParent();

    // Axis-aligned bounds in canvas space, with every parent's scale and rotation applied.
    Rect WorldRect() const;
    // The four corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(Vec2 out[4]) const;
    // The pivot point in canvas space.
    Vec2 WorldPosition() const;
    // Moves the object so that its pivot lands on p (canvas space).
    void SetWorldPosition(Vec2 p);
    Vec2 WorldScale() const;
    // Degrees, sum of this and every parent's rotation.
    float WorldRotation() const;
    // Canvas space to local space (pivot at the origin, own units).
    Vec2 WorldToLocal(Vec2 world) const;
    // Local space (pivot at the origin, own units) to canvas space.
    Vec2 LocalToWorld(Vec2 local) const;
    // True if a canvas-space point lies inside the (possibly rotated) rect.
    bool ContainsWorldPoint(Vec2 world) const;

    // Where the roots of the scenes are laid out, in canvas space: the whole canvas unless
    // a strip of it is kept for something else (the ad banner). A root is laid out on the
    // whole 1080 x 1920 canvas as always and then scaled uniformly to fit the area, centred
    // in it, so drawing and hit testing both follow; a root whose object fills the whole
    // screen (GameObject::fillsWholeScreen) stays on the whole canvas.
    static void SetRootArea(Rect area);
    static Rect RootArea();
    // The scale and offset a root is placed with in the root area.
    static float RootScale();

    // Right-to-left layout: while on, every object is placed in its parent as in a mirror
    // (its horizontal anchors, pivot, position and turn reflected about the parent's centre
    // line), so rows, icons beside their texts and bars run from the right; what objects
    // draw (texts, pictures) is not flipped, and the fields above keep their left-to-right
    // values. An object with GameObject::keepsDirection, and everything below it, is laid out
    // left to right as always.
    static void SetMirrored(bool on);
    static bool Mirrored();
    // Whether this object is placed mirrored now.
    bool IsMirrored() const;

    // Forces recomputation (normally detected by itself).
    void MarkDirty() { m_valid = false; }
    GameObject& gameObject() const { return *m_owner; }

private:
    struct Affine {  // x' = a*x + b*y + tx ; y' = c*x + d*y + ty
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
        Affine Then(const Affine& inner) const;  // this * inner
        Affine Inverse() const;
    };
    struct Inputs {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, localScale;
        float localRotation = 0;
        bool mirrored = false;
        bool keepsDirection = false;
        bool operator==(const Inputs&) const = default;
    };
    void Update() const;  // recomputes the cache if anything changed
    Inputs Snapshot(const RectTransform* parent) const;

    GameObject* m_owner;
    mutable bool m_valid = false;
    mutable Inputs m_inputs{};
    mutable const RectTransform* m_parentSeen = nullptr;
    mutable uint64_t m_parentVersion = 0;
    mutable uint64_t m_version = 0;
    mutable Rect m_localRect{};
    mutable Affine m_toWorld{};  // local space -> canvas space
    mutable Vec2 m_worldScale{1, 1};
    mutable float m_worldRotation = 0;
};

}  // namespace engine
