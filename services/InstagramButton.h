#pragma once
// The button that opens the game's social page; it carries a small dot until the player
// has followed the page once (the flag is kept with the player state).
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class InstagramButton : public engine::Behaviour {
public:
    std::string CurrentScreen = "None";  // the screen it sits on (an analytics screen name)
    std::string placement;               // where on the screen
    engine::GameObject* BlipIcon = nullptr;

    void Start() override;
    void OnTap();
    void Show();
    void Hide();
};

// Builds the button (with its dot) at r on parent.
InstagramButton& BuildInstagramButton(engine::GameObject& parent, const std::string& name, float x, float y, float size,
                                      const std::string& screen, const std::string& placement);
