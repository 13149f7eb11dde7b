#pragma once
// The bubble of a locked side tile: "unlocks at level N" for its category. It grows in when
// shown, hides itself after 3 s, and a press outside it hides it at once.
#include "core/GameVariables.h"
#include "engine/Component.h"

namespace engine {
class Label;
}

class CanvasUnlockUI : public engine::Component {
public:
    static constexpr const char* kTextKey = "unlocks_at_text";
    static constexpr float kGrowSeconds = 0.1f, kSettleSeconds = 0.1f, kHideSeconds = 3.0f;

    MyGame::Category category = MyGame::Category::None;
    engine::Label* textMessege = nullptr;
    // The bubble has grown and waits (a press outside now hides it).
    bool isANimationComplete = false;

    void setData(MyGame::Category cat) { category = cat; }
    // Hides the bubble at once.
    void disableUI();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool m_pointerWasDown = false;
};
