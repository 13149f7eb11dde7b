#pragma once
// Small parts the profile screens share: the tab bar (ToggleButtonHandlerUI), the image that
// follows the player's profile picture (ProfileImageHandler) and the loading caption that
// picks one of three texts each time it shows (ProfileLoadingText).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
class Label;
class Sprite;
class Toggle;
}  // namespace engine

// A tab bar: the toggle that is on gets the selected art and label colour; each change
// tells the listener (and the analytics) which toggle is on.
class ToggleButtonHandlerUI : public engine::Behaviour {
public:
    struct ToggleHandler {
        std::shared_ptr<engine::Sprite> m_selected, m_unselected;
        engine::Label* m_label = nullptr;
        engine::Toggle* m_toggle = nullptr;
        engine::Image* m_image = nullptr;
    };
    std::vector<engine::Toggle*> m_toggles;
    engine::Color m_selectedColor{1, 1, 1, 1}, m_unselectedColor{0, 0, 0, 1};
    std::vector<ToggleHandler> m_toggleHandlers;
    std::function<void(engine::Toggle&)> m_onValueChanged;

    // The analytics action of a toggle's object name ("MyLook_Toggle" -> "my_looks", ...; "" for others).
    static std::string ActionFor(const std::string& toggleName);

    void Start() override;
    void InitToggle();
    void TriggerEnabledToggle();
    void HandleFirebaseEvent(engine::Toggle& toggle);
    void OnToggleChanged(engine::Toggle& value);
};

class ProfileImageHandler : public engine::Behaviour {
public:
    engine::Image* profileImage = nullptr;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    int m_subscription = 0;
};

class ProfileLoadingText : public engine::Behaviour {
public:
    static inline int m_index = 0;
    static constexpr std::array<const char*, 3> localizedTexts{"getting_bridal_text", "incoming_bridal_text",
                                                               "loading_wedding_text"};
    engine::Label* m_loadingText = nullptr;
    void Awake() override;
    void OnEnable() override;
};
