#pragma once
// An object in a scene: a name, children, an active flag, a rect transform and components.
// Objects are owned by their parent (or their scene, for roots); Destroy removes them at
// the end of the frame and hides them from every lookup at once.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace engine {

class Scene;

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    // Draw-order override for this subtree: among siblings' subtrees and across roots, a
    // higher value draws later (on top); 0 inherits the parent's order.
    int sortingOrder = 0;
    // A root that covers the whole canvas even while the scenes' roots are fitted into a
    // smaller area (RectTransform::SetRootArea): the ad banner and the full-screen ad.
    bool fillsWholeScreen = false;
    // Laid out left to right even while the layout is mirrored for a right-to-left language
    // (RectTransform::SetMirrored), with everything below it: the model, pictures made of parts.
    bool keepsDirection = false;

    GameObject* Parent() const { return m_parent; }
    // Children in order (first drawn first); includes children whose destruction is pending.
    const std::vector<GameObject*>& Children() const { return m_children; }
    // Moves under newParent (nullptr: a root of its scene). Keeps the canvas position,
    // scale and rotation if worldPositionStays. Refuses (error logged) to make a cycle.
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    int SiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A new active child at the end of the children.
    GameObject& CreateChild(std::string childName);

    void SetActive(bool active);
    bool ActiveSelf() const { return m_activeSelf; }
    // Active itself, all its parents active, in a loaded scene, and not destroyed.
    bool ActiveInHierarchy() const { return m_activeInHierarchy && !m_destroyed; }
    // Destroy has been called on this object or a parent.
    bool IsDestroyed() const;

    RectTransform& Rect() { return m_rect; }
    const RectTransform& Rect() const { return m_rect; }

    // Adds a component; Awake/OnEnable run at once if the object is active (or when the
    // scene being built finishes, or when it first becomes active).
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        c->SetHandlerMask(HandlerMaskOf<T>());
        AttachComponent(std::move(c));
        return ref;
    }
    // The first component of type T (or derived), nullptr if none.
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (!c->LifecycleState().destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (!c->LifecycleState().destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first from this object; skips inactive objects unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (IsDestroyed() || (!includeInactive && !ActiveInHierarchy())) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* ch : m_children)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectComponents<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->m_parent)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // "a/b/c" below this object (inactive objects included); nullptr if not found.
    GameObject* Find(std::string_view path) const;
    // The first descendant named so, depth-first (inactive included); nullptr if none.
    GameObject* FindDeep(std::string_view childName) const;
    // "Root/child/..." from this object's scene root; for logs and tests.
    std::string Path() const;
    // True if this is other or one of its descendants.
    bool IsDescendantOf(const GameObject* other) const;

    // The scene this object lives in (nullptr once its scene is gone).
    Scene* GetScene() const;

    // Removes go (and its children) at the end of this frame; lookups skip it at once.
    static void Destroy(GameObject* go);
    // Removes one component at the end of this frame.
    static void Destroy(Component* component);
    // Keeps a root object (and its children) across Single scene loads.
    static void DontDestroyOnLoad(GameObject* go);
    // The first active object with this name in any loaded scene, or nullptr.
    static GameObject* FindByName(std::string_view objectName);
    // "Root/child/..." from the roots of any loaded scene (active objects only), or nullptr.
    static GameObject* FindByPath(std::string_view path);

    // Engine internals.
    static std::unique_ptr<GameObject> Make(std::string name, Scene* scene);
    void SetSceneOfRoot(Scene* scene) { m_scene = scene; }
    void RefreshActiveInHierarchy(bool notify);  // after a parent or scene change
    void DetachChild(GameObject* child);         // ownership passes to the caller
    void AdoptChild(GameObject* child, int index = -1);
    bool DestroyedSelf() const { return m_destroyed; }
    void MarkDestroyed() { m_destroyed = true; }
    void DetachComponentForDestroy(Component* c);  // frees c

private:
    GameObject(std::string name, Scene* scene);
    void AttachComponent(std::unique_ptr<Component> c);
    void ActivateSubtreeHooks(bool becameActive);
    template <class T>
    void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
        if (IsDestroyed() || (!includeInactive && !ActiveInHierarchy())) return;
        for (auto& c : m_components)
            if (!c->LifecycleState().destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* ch : m_children) ch->CollectComponents<T>(out, includeInactive);
    }
    template <class T>
    static constexpr unsigned HandlerMaskOf() {
        using P = void (Component::*)(PointerEvent&);
        unsigned m = 0;
        if constexpr (!std::is_same_v<decltype(&T::OnPointerDown), P> ||
                      !std::is_same_v<decltype(&T::OnPointerUp), P> || !std::is_same_v<decltype(&T::OnPointerClick), P>)
            m |= Component::kHandlesPointer;
        if constexpr (!std::is_same_v<decltype(&T::OnBeginDrag), P> || !std::is_same_v<decltype(&T::OnDrag), P> ||
                      !std::is_same_v<decltype(&T::OnEndDrag), P>)
            m |= Component::kHandlesDrag;
        return m;
    }

    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;             // set on roots only
    std::vector<GameObject*> m_children;  // owned
    std::vector<std::unique_ptr<Component>> m_components;
    RectTransform m_rect{this};
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyed = false;
};

}  // namespace engine
