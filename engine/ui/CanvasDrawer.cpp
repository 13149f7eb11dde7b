/*
 * Turns object trees into renderer calls. Both entry points settle layout first, because the rects
 * read afterwards depend on it, then gather a back-to-front list for DrawObjects. That pass works
 * out alpha, clip and cache root anew for each object by walking up its parents, and it ends with
 * no group open and no clip set.
 */
#include "engine/ui/CanvasDrawer.h"

#include <algorithm>
#include <vector>

#include "engine/DrawOrder.h"
#include "engine/GameObject.h"
#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
// The clip the masks above go leave, false if none.
bool ClipFor(const GameObject* go, Rect& out) {
    bool any = false;
    // The walk starts at the parent, so a mask does not clip graphics on its own object.
    for (const GameObject* g = go->Parent(); g; g = g->Parent()) {
        for (auto& c : g->Components()) {
            if (!c->IsActiveAndEnabled() || !c->ClipsChildren()) continue;
            Rect r = g->Rect().WorldRect();
            // Nested masks narrow each other: x spans 0..100 and 50..200 leave 50..100.
            out = any ? IntersectRects(out, r) : r;
            any = true;
            break;
        }
    }
    return any;
}

// The object whose DrawCache holds go's drawing (go itself or the nearest above), or null.
const GameObject* CacheRootOf(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->Parent())
        for (auto& c : g->Components())
            if (dynamic_cast<const DrawCache*>(c.get()) && c->IsActiveAndEnabled()) return g;
    return nullptr;
}

void DrawObjects(Renderer& renderer, const std::vector<GameObject*>& order) {
    const GameObject* group = nullptr;
    for (GameObject* go : order) {
        bool hasGraphic = false;
        for (auto& c : go->Components())
            if (dynamic_cast<Graphic*>(c.get()) && c->IsActiveAndEnabled()) hasGraphic = true;
        if (!hasGraphic) continue;
        float alpha = CanvasGroup::AlphaAt(go);
        // Objects skipped here or by the tests around it leave the open group as it is, so they
        // never split a run.
        if (alpha <= 0.0f) continue;
        Rect clip;
        bool clipped = ClipFor(go, clip);
        // Nothing of it can show: outside its masks or off the canvas (scrolled-away rows).
        Rect bounds = go->Rect().WorldRect();
        const CanvasMapping& m = renderer.Mapping();
        if (!bounds.Overlaps(clipped ? clip : Rect{0, 0, m.CanvasWidth(), m.CanvasHeight()})) continue;
        const GameObject* root = CacheRootOf(go);
        // A group is a run of consecutive drawn objects with one cache root. The old group closes
        // before the clip changes. Roots r, r, null give BeginGroup(r), two draws, EndGroup, one
        // draw. If sorting puts other objects in between, the same root is opened again.
        if (root != group && group) renderer.EndGroup();
        renderer.SetClip(clipped ? &clip : nullptr);
        if (root != group && root) renderer.BeginGroup(root);  // under the clip just set
        group = root;
        for (auto& c : go->Components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && c->IsActiveAndEnabled()) g->Draw(renderer, alpha);
    }
    if (group) renderer.EndGroup();
    renderer.SetClip(nullptr);
}

// Parents come before their children, so at equal sorting order a child draws over its parent.
void Collect(GameObject* go, std::vector<GameObject*>& out) {
    if (!go->ActiveInHierarchy()) return;
    out.push_back(go);
    for (GameObject* ch : go->Children()) Collect(ch, out);
}
}  // namespace

void DrawAllScenes(Renderer& renderer) {
    UpdateAllLayouts();
    std::vector<GameObject*> order;
    CollectDrawOrder(order);
    DrawObjects(renderer, order);
}

void DrawSubtree(Renderer& renderer, GameObject& root) {
    // Only layout from root down is run, yet alpha and clip still come from the ancestors above
    // root too.
    UpdateLayout(root);
    std::vector<GameObject*> order;
    Collect(&root, order);
    // Same order as the whole-scene pass: stable by effective sorting order.
    std::stable_sort(order.begin(), order.end(),
                     [](GameObject* a, GameObject* b) { return EffectiveSortingOrder(a) < EffectiveSortingOrder(b); });
    DrawObjects(renderer, order);
}

}  // namespace engine
