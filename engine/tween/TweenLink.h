#pragma once
// Ties tweens to an object's life: a small component whose end (with its object) tells
// every tween linked to it to stop, silently. Added on first use, one per object.
#include <functional>
#include <memory>

#include "engine/Component.h"

namespace engine {

class GameObject;

class TweenLink final : public Component {
public:
    TweenLink() : m_alive(std::make_shared<bool>(true)) {}
    ~TweenLink() override { *m_alive = false; }

    // A check for Tween::SetLink: false once go is destroyed (or Destroy was called on it)
    // or, when component is given, once that component is no longer on go.
    static std::function<bool()> For(GameObject& go, const Component* component = nullptr);

private:
    std::shared_ptr<bool> m_alive;
};

}  // namespace engine
