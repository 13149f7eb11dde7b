#pragma once
// Alpha, interactability and hit blocking for a whole subtree: every group from an
// object up to its root multiplies in.
#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;          // 0..1, multiplies the alpha of everything below
    bool interactable = true;    // false: buttons, toggles, sliders and scrolls below ignore input
    bool blocksRaycasts = true;  // false: the pointer passes through everything below

    // Product of the enabled groups' alpha from go up to its root.
    static float AlphaAt(const GameObject* go);
    // False if an enabled group on go or above is not interactable.
    static bool InteractableAt(const GameObject* go);
    // False if an enabled group on go or above does not block raycasts.
    static bool BlocksRaycastsAt(const GameObject* go);
};

}  // namespace engine
