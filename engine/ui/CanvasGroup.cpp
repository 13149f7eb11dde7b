/*
 * Sums up the canvas groups on an object and its ancestors. The three queries share one upward
 * walk that folds each enabled group into a running value; nothing is cached, so a changed field
 * counts at the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

namespace {
template <class F>
void ForEachGroup(const GameObject* go, F f) {
    for (const GameObject* g = go; g; g = g->Parent())
        for (auto& c : g->Components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
                if (group->IsEnabled()) f(*group);
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject* go) {
    float a = 1.0f;
    // Clamped per group, so an alpha of 2 cannot undo a 0.5 elsewhere.
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
