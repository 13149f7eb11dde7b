/*
 * Moves popup headers clear of other scenes' title bars, and panels back inside a box. Each
 * TitleBarPresence is in one shared set from construction to destruction, so the raw pointers
 * there stay valid. HeaderPlace asks that set in every LateUpdate and lowers or restores its
 * object, measured from the position Start recorded; a builder must therefore place the header
 * before Start runs.
 */
#include "ui/ScreenPlaces.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace ui {
namespace {

// Higher than any title bar, so "no bar found" compares as nothing to drop below.
constexpr float kAboveEverything = 1e9f;

std::set<TitleBarPresence*>& Bars() {
    static std::set<TitleBarPresence*> bars;
    return bars;
}

}  // namespace

TitleBarPresence::TitleBarPresence() { Bars().insert(this); }

TitleBarPresence::~TitleBarPresence() { Bars().erase(this); }

float TitleBarPresence::LowestBottomOutside(const engine::GameObject& except, float x0, float x1) {
    float lowest = kAboveEverything;
    for (const TitleBarPresence* bar : Bars()) {
        const engine::GameObject* go = bar->OwnerObject();
        if (!go || !bar->IsActiveAndEnabled() || go->GetScene() == except.GetScene()) continue;
        const engine::Rect r = go->Rect().WorldRect();
        // Bars that only touch the span at an edge do not count as overlapping.
        if (r.xMax() <= x0 || r.x >= x1) continue;
        lowest = std::min(lowest, r.y);
    }
    return lowest;
}

bool TitleBarPresence::AnyShowingBeside(const engine::GameObject& go) {
    return std::any_of(Bars().begin(), Bars().end(), [&go](const TitleBarPresence* bar) {
        return bar->OwnerObject() && bar->IsActiveAndEnabled() && bar->OwnerObject()->GetScene() == go.GetScene();
    });
}

void HeaderPlace::Start() {
    m_builtAt = rectTransform().anchoredPosition;
    m_started = true;
}

void HeaderPlace::LateUpdate() {
    if (!m_started) return;
    engine::RectTransform& rt = rectTransform();
    const engine::Rect now = rt.WorldRect();
    // Canvas units per local unit; a header of zero height counts as unscaled.
    const float scale = rt.sizeDelta.y > 0 ? now.h / rt.sizeDelta.y : 1.0f;
    // The top edge where the builder put it, in canvas space.
    const float builtTop = now.yMax() + (m_builtAt.y - rt.anchoredPosition.y) * scale;
    // builtTop adds back the drop already applied, so it stays the same once the header has moved
    // and the header does not jump back and forth.
    const float bottom = TitleBarPresence::AnyShowingBeside(*OwnerObject())
                             ? builtTop
                             : TitleBarPresence::LowestBottomOutside(*OwnerObject(), now.x, now.xMax());
    // With builtTop 1900, a bar bottom at 1780 and scale 2, the drop is 60 local units.
    const float drop = bottom < builtTop ? (builtTop - bottom) / (scale > 0 ? scale : 1.0f) : 0.0f;
    const engine::Vec2 want{m_builtAt.x, m_builtAt.y - drop};
    // The tolerance keeps rounding from rewriting the position every frame.
    if (std::fabs(want.x - rt.anchoredPosition.x) > 0.01f || std::fabs(want.y - rt.anchoredPosition.y) > 0.01f)
        rt.anchoredPosition = want;
}

void KeepInside(engine::GameObject& go, const engine::GameObject& box, float margin) {
    const engine::Rect r = go.Rect().WorldRect(), b = box.Rect().WorldRect();
    auto shift = [margin](float lo, float size, float boxLo, float boxSize) {
        const float room = boxSize - 2 * margin;
        // Without room for both margins the edge tests below would contradict each other, so it is
        // centred.
        if (size >= room) return boxLo + (boxSize - size) / 2 - lo;
        if (lo < boxLo + margin) return boxLo + margin - lo;
        // In a box from 0 to 1000 with margin 20, a size of 200 at 900 shifts by -120 to 780.
        if (lo + size > boxLo + boxSize - margin) return boxLo + boxSize - margin - (lo + size);
        return 0.0f;
    };
    const engine::Vec2 by{shift(r.x, r.w, b.x, b.w), shift(r.y, r.h, b.y, b.h)};
    if (by.x != 0 || by.y != 0) go.Rect().SetWorldPosition(go.Rect().WorldPosition() + by);
}

const engine::GameObject& CanvasOf(const engine::GameObject& go) {
    const engine::GameObject* top = &go;
    while (top->Parent()) top = top->Parent();
    return *top;
}

void MarkTitleBar(engine::GameObject& bar) {
    if (!bar.GetComponent<TitleBarPresence>()) bar.AddComponent<TitleBarPresence>();
}

void KeepBelowTitleBars(engine::GameObject& header) {
    if (!header.GetComponent<HeaderPlace>()) header.AddComponent<HeaderPlace>();
}

}  // namespace ui
