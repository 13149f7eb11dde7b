#include "engine/tween/TweenLink.h"

#include "engine/GameObject.h"

namespace engine {

std::function<bool()> TweenLink::For(GameObject& go, const Component* component) {
    TweenLink* link = go.GetComponent<TweenLink>();
    if (!link) link = &go.AddComponent<TweenLink>();
    // The flag outlives the object; the object is only looked at while the flag is up.
    return [alive = link->m_alive, object = &go, component] {
        if (!*alive || object->IsDestroyed()) return false;
        if (!component) return true;
        for (const auto& c : object->Components()) {
            if (c.get() == component) return !c->LifecycleState().destroyed;
        }
        return false;
    };
}

}  // namespace engine
