#pragma once
// The three hints that float over the styling screen: the closet hint (the closet when a
// wardrobe page first opens), the no-internet hint (closet pictures could not be fetched)
// and the preview-locked hint (why the preview is not available yet: a message over the
// wardrobe, or a bubble at the grey preview button). Showing and hiding a hint's object
// shows and hides it. Two have a small variant for the Prop and Shoes wardrobes.
#include <string>

#include "core/GameVariables.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

class ToggleClosetPopup : public engine::Behaviour {
public:
    static constexpr float kHideSeconds = 5.0f;
    static constexpr const char* kTextKey = "closet_hint_text";
    engine::GameObject* PopUp = nullptr;
    engine::GameObject* PopUpSmall = nullptr;

    static ToggleClosetPopup& Create(engine::GameObject& parent);
    void InitClosetPopup(MyGame::Category category);
    // true shows the hint unless it is already shown (and logs it); false hides it.
    void TogglePopup(bool toggle);
    void OnClosePopupButton();
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine HideLater();
    engine::RoutineHandle m_popupCoroutine;
};

class ToggleNoInternetPopup : public engine::Behaviour {
public:
    static constexpr float kHideSeconds = 5.0f;
    engine::GameObject* PopUp = nullptr;
    engine::GameObject* PopUpSmall = nullptr;
    engine::Label* m_infoText = nullptr;
    engine::Label* m_infoTextSmall = nullptr;
    std::string textKey = "nointernetpopuptext";

    static ToggleNoInternetPopup& Create(engine::GameObject& parent);
    void InitnoInternetPopup(MyGame::Category category);
    void TogglePopup(bool toggle);
    void OnClosePopupButton();
    // Hides the hint after 5 s (not started by showing it).
    void TurnOffPopup();
    void OnDisable() override;

private:
    engine::Routine HideLater();
};

class TogglePreviewLockedPopup : public engine::Behaviour {
public:
    static constexpr const char* kTextKey = "preview_locked_text";
    static constexpr float kMessageSeconds = 3.0f;
    static constexpr float kHoldSeconds = 4.0f;
    static constexpr float kShrinkSpeedUp = 1.5f;
    static constexpr float kSmallY = -58.0f, kBigY = -32.0f;

    engine::GameObject* PopUp = nullptr;                // the message over the wardrobe
    engine::GameObject* hideWhileToastPanel = nullptr;  // shown while the message is up
    engine::GameObject* m_messageAnchor = nullptr;      // the bubble
    engine::GameObject* m_anchor = nullptr;
    float tuneDuration = 0.3f;
    bool isScaleDown = false;
    // The look's current category (the message sits lower over Prop and Shoes).
    MyGame::Category currentCat = MyGame::Category::Dress;

    // The hint object under parent, and the object shown while its message is up.
    static TogglePreviewLockedPopup& Create(engine::GameObject& parent, engine::GameObject* hideWhileToast);
    void TurnOnPopup();
    void TurnOnPopup(engine::GameObject& anchor);
    void OnClickClose();
    void forcedDisable();
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine MessageRoutine();
    engine::Routine BubbleRoutine();
    void Shrink();
};
