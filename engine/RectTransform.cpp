/*
 * Turns anchors, pivot, offset, size, scale and rotation into a local rectangle and a matrix to
 * canvas space, computed only when asked for. Changing a field sends no notice; instead the
 * reading methods go through Update, which refreshes the parents first and recomputes when the
 * fields, the parent or its version differ from those last used. Roots are placed on the whole
 * canvas or fitted into a shared root area. Mirroring reflects the horizontal values during the
 * calculation and leaves the stored fields as they were written.
 */
#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {
namespace {
// One counter for all transforms, so each recalculation gets a new number and children can tell
// that their parent changed.
uint64_t g_nextVersion = 1;
// The roots' area: its version changes with it (0 stands for "the whole canvas" of a root
// that fills the whole screen).
Rect g_rootArea{0, 0, kCanvasWidth, kCanvasHeight};
uint64_t g_rootAreaVersion = 1;

bool g_mirrored = false;

bool IsWholeCanvas(const Rect& r) { return r.x == 0 && r.y == 0 && r.w == kCanvasWidth && r.h == kCanvasHeight; }
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

// The result applies in first and this matrix second. If this one scales by 2 and in moves by 3,
// tx becomes 2 * 3 = 6.
RectTransform::Affine RectTransform::Affine::Then(const Affine& in) const {
    Affine r;
    r.a = a * in.a + b * in.c;
    r.b = a * in.b + b * in.d;
    r.c = c * in.a + d * in.c;
    r.d = c * in.b + d * in.d;
    r.tx = a * in.tx + b * in.ty + tx;
    r.ty = c * in.tx + d * in.ty + ty;
    return r;
}

RectTransform::Affine RectTransform::Affine::Inverse() const {
    float det = a * d - b * c;
    Affine r;
    if (std::fabs(det) < 1e-12f) {  // a zero scale: collapse everything onto the origin
        r.a = r.b = r.c = r.d = 0;
        r.tx = r.ty = 0;
        return r;
    }
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The translation is undone after the inverse scale and rotation. For scale 2 and tx 10, a is
    // 0.5 and tx is -5, so 14 maps back to 2.
    r.tx = -(r.a * tx + r.b * ty);
    r.ty = -(r.c * tx + r.d * ty);
    return r;
}

void RectTransform::SetRootArea(Rect area) {
    // An empty area falls back to the whole canvas, which keeps RootScale above zero;
    // SetWorldPosition divides by it.
    if (area.w <= 0 || area.h <= 0) area = {0, 0, kCanvasWidth, kCanvasHeight};
    if (area.x == g_rootArea.x && area.y == g_rootArea.y && area.w == g_rootArea.w && area.h == g_rootArea.h) return;
    g_rootArea = area;
    ++g_rootAreaVersion;
}

Rect RectTransform::RootArea() { return g_rootArea; }

// The smaller ratio, so the whole canvas fits without distortion: half the width at full height
// gives 0.5.
float RectTransform::RootScale() { return std::min(g_rootArea.w / kCanvasWidth, g_rootArea.h / kCanvasHeight); }

void RectTransform::SetMirrored(bool on) {
    if (g_mirrored == on) return;
    g_mirrored = on;
    ++g_rootAreaVersion;
}

bool RectTransform::Mirrored() { return g_mirrored; }

bool RectTransform::IsMirrored() const {
    Update();
    return m_inputs.mirrored;
}

RectTransform::Inputs RectTransform::Snapshot(const RectTransform* parent) const {
    Inputs in{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, localScale, localRotation};
    // Inherited from the parent's cached inputs, so the parent must have been updated before this
    // is called; Update sees to that.
    in.keepsDirection = (m_owner && m_owner->keepsDirection) || (parent && parent->m_inputs.keepsDirection);
    in.mirrored = g_mirrored && !in.keepsDirection;
    return in;
}

void RectTransform::Update() const {
    const GameObject* parentObj = m_owner ? m_owner->Parent() : nullptr;
    const RectTransform* parent = parentObj ? &parentObj->Rect() : nullptr;
    if (parent) parent->Update();
    const bool wholeCanvas = !parent && (!m_owner || m_owner->fillsWholeScreen || IsWholeCanvas(g_rootArea));
    // 0 cannot clash with the area version, which starts at 1 and only grows. Roots on the whole
    // canvas therefore ignore changes of the area.
    uint64_t parentVersion = parent ? parent->m_version : wholeCanvas ? 0 : g_rootAreaVersion;
    const Inputs fields = Snapshot(parent);
    if (m_valid && parent == m_parentSeen && parentVersion == m_parentVersion && fields == m_inputs) return;
    // Placed as in a mirror: the same rules on the reflected horizontal fields.
    Inputs now = fields;
    // Reads from fields, not now, because the first assignment already overwrites anchorMin.x. The
    // anchors swap roles to keep their order: 0 to 0.25 becomes 0.75 to 1, and an offset of 20
    // becomes -20.
    if (now.mirrored) {
        now.anchorMin.x = 1 - fields.anchorMax.x;
        now.anchorMax.x = 1 - fields.anchorMin.x;
        now.pivot.x = 1 - fields.pivot.x;
        now.anchoredPosition.x = -fields.anchoredPosition.x;
        now.localRotation = -fields.localRotation;
    }

    Vec2 parentSize = parent ? parent->m_localRect.Size() : Vec2{kCanvasWidth, kCanvasHeight};
    Vec2 aMin = Vec2::Scale(now.anchorMin, parentSize);
    Vec2 aMax = Vec2::Scale(now.anchorMax, parentSize);
    // Example along x: parent 200 wide, anchors 0 and 1, sizeDelta -20, pivot 0.5. The size is 200
    // - 20 = 180, the reference point 100, and the left edge 100 - 0.5 * 180 = 10.
    Vec2 size = (aMax - aMin) + now.sizeDelta;
    Vec2 ref = {aMin.x + (aMax.x - aMin.x) * now.pivot.x, aMin.y + (aMax.y - aMin.y) * now.pivot.y};
    Vec2 pivotPos = ref + now.anchoredPosition;
    m_localRect = {pivotPos.x - now.pivot.x * size.x, pivotPos.y - now.pivot.y * size.y, size.x, size.y};

    // local (pivot at origin) -> parent space: translate(pivotPos) * rotate * scale
    float rad = now.localRotation * kDegToRad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine local;
    // Scale acts first, along the object's own axes, and rotation after it.
    local.a = cs * now.localScale.x;
    local.b = -sn * now.localScale.y;
    local.c = sn * now.localScale.x;
    local.d = cs * now.localScale.y;
    local.tx = pivotPos.x;
    local.ty = pivotPos.y;
    if (parent) {
        // parent space (bottom-left origin) -> parent's local space (pivot origin) -> canvas
        Affine toParentLocal;
        // The parent's matrix was built with its reflected pivot, so the same one is needed here.
        // A parent 200 wide with pivot 0.5 gives tx = -100.
        const float parentPivotX = parent->m_inputs.mirrored ? 1 - parent->pivot.x : parent->pivot.x;
        toParentLocal.tx = -parentPivotX * parentSize.x;
        toParentLocal.ty = -parent->pivot.y * parentSize.y;
        m_toWorld = parent->m_toWorld.Then(toParentLocal).Then(local);
        // Scale and rotation are carried along as a plain product and sum, not read back from the
        // matrix.
        m_worldScale = Vec2::Scale(parent->m_worldScale, now.localScale);
        m_worldRotation = parent->m_worldRotation + now.localRotation;
    } else if (wholeCanvas) {
        m_toWorld = local;
        m_worldScale = now.localScale;
        m_worldRotation = now.localRotation;
    } else {
        // Laid out on the whole canvas, then fitted into the roots' area.
        const float s = RootScale();
        Affine fit;
        fit.a = fit.d = s;
        // Centres the fitted canvas: if it takes 800 of an area 1000 wide, 100 stays free on each
        // side.
        fit.tx = g_rootArea.x + (g_rootArea.w - kCanvasWidth * s) * 0.5f;
        fit.ty = g_rootArea.y + (g_rootArea.h - kCanvasHeight * s) * 0.5f;
        m_toWorld = fit.Then(local);
        m_worldScale = now.localScale * s;
        m_worldRotation = now.localRotation;
    }
    // The unreflected fields are kept, because the next call compares them with a fresh snapshot;
    // storing now would defeat the cache for mirrored objects.
    m_inputs = fields;
    m_parentSeen = parent;
    m_parentVersion = parentVersion;
    m_version = g_nextVersion++;
    m_valid = true;
}

Rect RectTransform::LocalRect() const {
    Update();
    return m_localRect;
}

Rect RectTransform::PivotRect() const {
    Update();
    Vec2 s = m_localRect.Size();
    const float px = m_inputs.mirrored ? 1 - pivot.x : pivot.x;
    return {-px * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::Size() const {
    Update();
    return m_localRect.Size();
}

void RectTransform::SetSize(Vec2 size) {
    const GameObject* parentObj = m_owner ? m_owner->Parent() : nullptr;
    Vec2 parentSize = parentObj ? parentObj->Rect().Size() : Vec2{kCanvasWidth, kCanvasHeight};
    // Solves Update's size formula for sizeDelta: 180 wanted in a parent 200 wide with anchors 0
    // and 1 gives -20. With stretched anchors the size still follows later changes of the parent.
    sizeDelta = size - Vec2::Scale(anchorMax - anchorMin, parentSize);
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::WorldCorners(Vec2 out[4]) const {
    // PivotRect runs Update, so m_toWorld is current below. Corners go from bottom-left through
    // top-left and top-right to bottom-right, as seen before rotation; out needs room for four.
    Rect r = PivotRect();
    out[0] = m_toWorld.Apply({r.x, r.y});
    out[1] = m_toWorld.Apply({r.x, r.yMax()});
    out[2] = m_toWorld.Apply({r.xMax(), r.yMax()});
    out[3] = m_toWorld.Apply({r.xMax(), r.y});
}

// The upright box around the corners; for a rotated object it is larger than the object, about
// 1.41 wide for a unit square turned by 45 degrees.
Rect RectTransform::WorldRect() const {
    Vec2 c[4];
    WorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::WorldPosition() const {
    Update();
    return {m_toWorld.tx, m_toWorld.ty};
}

void RectTransform::SetWorldPosition(Vec2 p) {
    Vec2 now = WorldPosition();
    if (now == p) return;
    // Move the pivot in parent space by the canvas offset mapped back through the parents.
    const GameObject* parentObj = m_owner ? m_owner->Parent() : nullptr;
    // A mirrored object's position runs the other way along x.
    auto move = [this](Vec2 by) {
        if (m_inputs.mirrored) by.x = -by.x;
        anchoredPosition += by;
    };
    if (!parentObj) {
        const bool fitted = m_owner && !m_owner->fillsWholeScreen && !IsWholeCanvas(g_rootArea);
        // A fitted root's matrix contains RootScale, so the offset is divided by it: at scale 0.5,
        // a move of 10 on the canvas needs 20 in the field.
        move(fitted ? (p - now) / RootScale() : p - now);
        return;
    }
    const RectTransform& pr = parentObj->Rect();
    // Subtracting two mapped points cancels the parent's translation and leaves only its scale and
    // rotation. Under a parent scaled by 2, a move of 10 becomes 5.
    Vec2 a = pr.WorldToLocal(now), b = pr.WorldToLocal(p);
    move(b - a);
}

Vec2 RectTransform::WorldScale() const {
    Update();
    return m_worldScale;
}

float RectTransform::WorldRotation() const {
    Update();
    return m_worldRotation;
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const {
    Update();
    return m_toWorld.Inverse().Apply(world);
}

Vec2 RectTransform::LocalToWorld(Vec2 local) const {
    Update();
    return m_toWorld.Apply(local);
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    Update();
    float det = m_toWorld.a * m_toWorld.d - m_toWorld.b * m_toWorld.c;
    // With a zero scale Inverse maps every point to the origin, which lies inside the rectangle
    // for a pivot within 0..1, so every point would count as a hit.
    if (std::fabs(det) < 1e-12f) return false;
    return PivotRect().Contains(WorldToLocal(world));
}

}  // namespace engine
