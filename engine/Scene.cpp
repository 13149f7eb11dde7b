/*
 * Keeps a scene's ordered list of root objects and ends their lives. A new object is made, adopted
 * and only then activated; adopting and detaching keep the list and the root's own scene setting
 * in step. Teardown loops over a separate list, because hooks can change the real one.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Lifecycle.h"

namespace engine {

GameObject* FindPathInList(const std::vector<GameObject*>& list, std::string_view path, bool activeOnly);

Scene::Scene(std::string name, int handle) : m_name(std::move(name)), m_handle(handle) {}

Scene::~Scene() {
    std::vector<GameObject*> roots;
    roots.swap(m_roots);
    for (GameObject* g : roots) {
        g->SetSceneOfRoot(nullptr);
        delete g;
    }
}

GameObject& Scene::CreateObject(std::string objectName) {
    GameObject* raw = GameObject::Make(std::move(objectName), this).release();
    AdoptRoot(raw);
    raw->RefreshActiveInHierarchy(false);
    return *raw;
}

GameObject* Scene::Find(std::string_view path) const { return FindPathInList(m_roots, path, false); }

void Scene::DetachRoot(GameObject* go) {
    auto it = std::find(m_roots.begin(), m_roots.end(), go);
    if (it != m_roots.end()) m_roots.erase(it);
    go->SetSceneOfRoot(nullptr);
}

// A negative index or one past the end appends: with 3 roots, 1 inserts before the second and 4
// appends.
void Scene::AdoptRoot(GameObject* go, int index) {
    go->SetSceneOfRoot(this);
    if (index < 0 || index > static_cast<int>(m_roots.size())) m_roots.push_back(go);
    else m_roots.insert(m_roots.begin() + index, go);
}

void Scene::DestroyAllNow() {
    // Hooks may create new roots while others are destroyed; repeat until empty.
    for (int rounds = 0; rounds < 100 && !m_roots.empty(); ++rounds) {
        std::vector<GameObject*> roots = m_roots;
        for (GameObject* g : roots) {
            // Destroying an earlier root may have removed g too, so its address is looked up
            // before it is used.
            if (std::find(m_roots.begin(), m_roots.end(), g) == m_roots.end()) continue;
            detail::DestroyNow(g);
        }
    }
}

}  // namespace engine
