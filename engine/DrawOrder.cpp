/*
 * Flattens the scenes' active objects into one back-to-front list: a depth-first walk gives each
 * object its effective sorting order, then a stable sort by that order keeps walk order among
 * equals.
 */
#include "engine/DrawOrder.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace engine {
namespace {

struct Item {
    GameObject* go;
    int order;
};

void Walk(GameObject* go, int inherited, std::vector<Item>& items) {
    if (!go->ActiveInHierarchy()) return;
    // Zero means inherit: under a parent of order 5, a child with 0 gets 5 and a child with -1
    // keeps -1.
    int order = go->sortingOrder != 0 ? go->sortingOrder : inherited;
    items.push_back({go, order});
    for (GameObject* ch : go->Children()) Walk(ch, order, items);
}

}  // namespace

int EffectiveSortingOrder(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->Parent())
        if (g->sortingOrder != 0) return g->sortingOrder;
    return 0;
}

void CollectDrawOrder(std::vector<GameObject*>& out) {
    out.clear();
    std::vector<Item> items;
    for (Scene* s : SceneManager::AllScenes())
        for (GameObject* root : s->Roots()) Walk(root, 0, items);
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    out.reserve(items.size());
    for (auto& i : items) out.push_back(i.go);
}

}  // namespace engine
