/*
 * Builds, rearranges, searches and tears down the object tree. A parent holds raw pointers to its
 * children and deletes them, while components are owned through unique_ptr. A tree's scene is
 * stored on its root, so GetScene climbs to find it, and a move has to change the old list, the
 * new list and that pointer together. Each object caches whether it is active in the hierarchy;
 * SetActive, SetParent and DontDestroyOnLoad refresh that cache after their change, and the
 * refresh wakes or sleeps components down the subtree.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace engine {
namespace {

// Splits "a/b/c" at the first slash.
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view path) {
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// Matches one path segment per level and recurses with the rest. Leading slashes are dropped at
// each level, so "/a//b" finds the same object as "a/b"; an empty path finds nothing.
GameObject* FindPathIn(const std::vector<GameObject*>& list, std::string_view path, bool activeOnly) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    auto [head, rest] = SplitFirst(path);
    // Several siblings may share a name: try each in order.
    for (GameObject* g : list) {
        if (g->IsDestroyed() || g->name != head) continue;
        if (activeOnly && !g->ActiveInHierarchy()) continue;
        if (rest.empty()) return g;
        if (GameObject* found = FindPathIn(g->Children(), rest, activeOnly)) return found;
    }
    return nullptr;
}

// Depth-first: an object's whole subtree is searched before its next sibling, so a deep match
// under the first sibling beats the second sibling itself. A skipped object hides its subtree too.
GameObject* FindNameDeep(const std::vector<GameObject*>& list, std::string_view name, bool activeOnly) {
    for (GameObject* g : list) {
        if (g->IsDestroyed()) continue;
        if (activeOnly && !g->ActiveInHierarchy()) continue;
        if (g->name == name) return g;
        if (GameObject* found = FindNameDeep(g->Children(), name, activeOnly)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), m_scene(scene) {}

std::unique_ptr<GameObject> GameObject::Make(std::string n, Scene* scene) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(n), scene));
}

GameObject::~GameObject() {
    // Set first, so code run by the teardown of children and components already sees IsDestroyed()
    // as true. Children go before this object's own components.
    m_destroyed = true;
    for (GameObject* ch : m_children) {
        ch->m_parent = nullptr;
        delete ch;
    }
    m_children.clear();
    m_components.clear();
    detail::ForgetObject(this);
}

bool GameObject::IsDestroyed() const { return m_destroyed; }

Scene* GameObject::GetScene() const {
    const GameObject* g = this;
    while (g->m_parent) g = g->m_parent;
    return g->m_scene;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->Attach(this);
    // Stored before waking, so a wake hook that looks through the object's components can find the
    // new one.
    m_components.push_back(std::move(c));
    detail::WakeComponent(raw);
}

void GameObject::DetachComponentForDestroy(Component* c) {
    auto it = std::find_if(m_components.begin(), m_components.end(), [c](auto& p) { return p.get() == c; });
    if (it != m_components.end()) m_components.erase(it);
}

GameObject& GameObject::CreateChild(std::string childName) {
    auto child = Make(std::move(childName), nullptr);
    GameObject* raw = child.release();
    AdoptChild(raw);
    raw->RefreshActiveInHierarchy(false);
    return *raw;
}

void GameObject::DetachChild(GameObject* child) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) m_children.erase(it);
    child->m_parent = nullptr;
}

void GameObject::AdoptChild(GameObject* child, int index) {
    child->m_parent = this;
    child->m_scene = nullptr;
    if (index < 0 || index > static_cast<int>(m_children.size())) m_children.push_back(child);
    else m_children.insert(m_children.begin() + index, child);
}

// Recomputes the cached flag from the parent's cached flag, or for a root from whether its scene
// is loaded, so a parent must be refreshed before its children. With notify false the subtree's
// flags change without hooks.
void GameObject::RefreshActiveInHierarchy(bool notify) {
    bool parentActive;
    if (m_parent) parentActive = m_parent->m_activeInHierarchy;
    else parentActive = m_scene && m_scene->isLoaded();
    bool now = m_activeSelf && parentActive;
    // Unchanged here means unchanged below, so the subtree is skipped: switching on an object
    // whose parent is off stops at this line.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    if (notify) ActivateSubtreeHooks(now);
    else
        for (GameObject* ch : m_children) ch->RefreshActiveInHierarchy(false);
}

// Hooks may add components, move children or switch this object again, so components are walked by
// index against the live size and children from a copy.
void GameObject::ActivateSubtreeHooks(bool becameActive) {
    // Own components first, then the children (which recompute from this object).
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (becameActive) {
            if (!m_activeInHierarchy) break;
            detail::WakeComponent(c);
        } else {
            detail::SleepComponent(c);
        }
    }
    std::vector<GameObject*> children = m_children;
    for (GameObject* ch : children) {
        // A child that left during an earlier hook is passed over by comparing the pointer alone,
        // without touching the object.
        if (std::find(m_children.begin(), m_children.end(), ch) == m_children.end()) continue;
        ch->RefreshActiveInHierarchy(true);
    }
}

void GameObject::SetActive(bool active) {
    if (active == m_activeSelf) return;
    m_activeSelf = active;
    RefreshActiveInHierarchy(true);
}

bool GameObject::IsDescendantOf(const GameObject* other) const {
    for (const GameObject* g = this; g; g = g->m_parent)
        if (g == other) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (m_destroyed) return;
    // The same parent means nothing to do, except for an object with neither parent nor scene,
    // which goes on to be adopted by the active scene.
    if (newParent == m_parent && (newParent || m_scene)) return;
    if (newParent && newParent->IsDescendantOf(this)) {
        Log::Error("SetParent: '" + name + "' cannot become a child of its own descendant '" + newParent->name + "'");
        return;
    }
    Vec2 worldPos{}, worldScale{};
    float worldRot = 0;
    if (worldPositionStays) {
        worldPos = m_rect.WorldPosition();
        worldScale = m_rect.WorldScale();
        worldRot = m_rect.WorldRotation();
    }
    // Read before detaching, while the climb to the old root still works; an object whose parent
    // is set to null becomes a root of the scene it was in.
    Scene* scene = GetScene();
    if (m_parent) m_parent->DetachChild(this);
    else if (m_scene) m_scene->DetachRoot(this);
    if (newParent) {
        newParent->AdoptChild(this);
    } else {
        if (!scene) scene = SceneManager::GetActiveScene();
        if (scene) scene->AdoptRoot(this);
    }
    if (worldPositionStays) {
        Vec2 ps{1, 1};
        float pr = 0;
        if (newParent) {
            ps = newParent->m_rect.WorldScale();
            pr = newParent->m_rect.WorldRotation();
        }
        // Local values are the world ones with the parent's taken out: world scale 2 under parent
        // scale 4 becomes 0.5, and world rotation 90 under 30 becomes 60. A parent scale of zero
        // cannot be divided out, so the world scale is used as it is.
        m_rect.localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                             ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
        m_rect.localRotation = worldRot - pr;
        m_rect.SetWorldPosition(worldPos);
    }
    m_rect.MarkDirty();
    RefreshActiveInHierarchy(true);
    detail::WakeTree(this);  // moved out of a scene still being built
}

int GameObject::SiblingIndex() const {
    const std::vector<GameObject*>* list = nullptr;
    if (m_parent) list = &m_parent->m_children;
    else if (m_scene) list = &m_scene->Roots();
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void GameObject::SetSiblingIndex(int index) {
    std::vector<GameObject*>* list = nullptr;
    if (m_parent) list = &m_parent->m_children;
    else if (m_scene) list = &m_scene->MutableRoots();
    if (!list || list->empty()) return;
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    list->erase(it);
    // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C.
    // Larger values clamp to the end, which SetAsLastSibling relies on.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

GameObject* GameObject::Find(std::string_view path) const { return FindPathIn(m_children, path, false); }

GameObject* GameObject::FindDeep(std::string_view childName) const {
    return FindNameDeep(m_children, childName, false);
}

std::string GameObject::Path() const {
    std::string p = name;
    for (const GameObject* g = m_parent; g; g = g->m_parent) p = g->name + "/" + p;
    return p;
}

void GameObject::Destroy(GameObject* go) { detail::QueueDestroy(go); }

void GameObject::Destroy(Component* component) { detail::QueueDestroy(component); }

void GameObject::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    if (go->m_parent) {
        // A child of an object that is already kept stays with it.
        const GameObject* root = go;
        while (root->m_parent) root = root->m_parent;
        if (root->m_scene == &SceneManager::PersistentScene()) return;
        Log::Warning("DontDestroyOnLoad only works for root objects ('" + go->Path() + "' has a parent)");
        return;
    }
    Scene& persistent = SceneManager::PersistentScene();
    if (go->m_scene == &persistent) return;
    if (go->m_scene) go->m_scene->DetachRoot(go);
    persistent.AdoptRoot(go);
    go->RefreshActiveInHierarchy(true);
    detail::WakeTree(go);  // kept while its scene was still being built
}

// Unlike Find and FindDeep, the static searches skip inactive objects and can return a root
// itself.
GameObject* GameObject::FindByName(std::string_view objectName) {
    for (Scene* s : SceneManager::AllScenes())
        if (GameObject* g = FindNameDeep(s->Roots(), objectName, true)) return g;
    return nullptr;
}

GameObject* GameObject::FindByPath(std::string_view path) {
    for (Scene* s : SceneManager::AllScenes())
        if (GameObject* g = FindPathIn(s->Roots(), path, true)) return g;
    return nullptr;
}

// Used by Scene::Find.
GameObject* FindPathInList(const std::vector<GameObject*>& list, std::string_view path, bool activeOnly) {
    return FindPathIn(list, path, activeOnly);
}

}  // namespace engine
