#pragma once
// A small message bubble shown at an anchor: it grows in, stays 4 seconds and shrinks away
// (a tap closes it early). Every showing grows in tuneDuration and shrinks in two thirds of it.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

class ToastMessageUI : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 4.0f;
    static constexpr float kGrowFromScale = 0.5f;
    static constexpr float kShrinkToScale = 0.1f;
    static constexpr float kGoneBelowScale = 0.5f;  // hidden once the shrink passes this
    static constexpr float kShrinkSpeedUp = 1.5f;

    engine::GameObject* m_messageAnchor = nullptr;  // the bubble
    engine::Label* m_messageText = nullptr;
    engine::GameObject* m_anchor = nullptr;  // where the bubble was last placed
    float tuneDuration = 0.3f;               // seconds of the grow
    engine::GameObject* testAnchor = nullptr;
    engine::Vec2 m_offsetsPos;

    // Builds an inactive toast (bubble "Bubble" with its label "Text") filling parent.
    static ToastMessageUI& Create(engine::GameObject& parent);

    // Shows the localised text of messageKey (an unknown key keeps the current text) with the
    // bubble on anchor's position (nullptr: where it was), replacing a toast still showing.
    void ViewToastMessage(const std::string& messageKey, engine::GameObject* anchor);
    // Shrinks the toast away now.
    void OnClickClose();
    // Hides the toast at once.
    void InActive();
    // Stops the toast's routines; a video is no longer being watched.
    void OnDisable() override;

    // The seconds the shrink takes (a third less than the grow; the stored duration stays).
    float ShrinkDuration() const { return tuneDuration / kShrinkSpeedUp; }

private:
    engine::Routine Grow();
    engine::Routine Shrink();
    engine::RectTransform& Bubble() const;
};
