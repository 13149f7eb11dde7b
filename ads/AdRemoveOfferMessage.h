#pragma once
// The short remove-ads message some screens carry: shown while the player has not bought
// the remove-ads product and remote configuration allows it ("no_ads_text_visible"). A player
// ad-free by videos still sees it. The first message enabled in a run reports it was shown.
#include "analytics/QLNFireBaseEvents.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}

class AdRemoveOfferMessage : public engine::Behaviour {
public:
    engine::GameObject* messageLabel = nullptr;
    GameScreen screen = GameScreen::float_button;
    // Times any message was enabled in this run.
    static inline int counter = 0;

    bool IsEnabled() const { return m_isEnabled; }
    void Show();
    void Hide();

    // A message with its text under parent at rect, for screen (shown when enabled).
    static AdRemoveOfferMessage& Create(engine::GameObject& parent, float x, float y, float w, float h,
                                        GameScreen screen);

    void OnEnable() override;

private:
    bool m_isEnabled = false;
};
