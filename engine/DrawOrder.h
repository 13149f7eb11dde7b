#pragma once
// The order objects are drawn in (back to front), shared by drawing and hit testing:
// scenes in load order (the persistent scene last), then hierarchy order (a parent before
// its children, earlier siblings first), stably re-sorted by each object's effective
// sortingOrder (its own, or the nearest parent's non-zero one, else 0).
#include <vector>

namespace engine {

class GameObject;

// Fills out with every object active in the hierarchy, back to front.
void CollectDrawOrder(std::vector<GameObject*>& out);
// The sortingOrder that applies to go (its own or the nearest parent's non-zero value).
int EffectiveSortingOrder(const GameObject* go);

}  // namespace engine
