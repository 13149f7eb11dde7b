#pragma once
// An information popup: a header, a description and a close button (and a cross) that call
// the caller's close action, then destroy the popup.
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class BasePopup : public engine::Behaviour {
public:
    engine::Label* m_HeaderText = nullptr;
    engine::Label* m_DescriptionText = nullptr;
    engine::Label* m_CloseButtonText = nullptr;
    engine::Button* m_CloseButton = nullptr;
    engine::Button* m_CrossButton = nullptr;

    // Shows the three texts; either button then calls onClose (when given) and DestroyPopup.
    // Called again, it replaces the actions it set before, so one tap closes once.
    void CreateBasePopup(const std::string& header, const std::string& description, const std::string& closeButtonText,
                         std::function<void()> onClose);
    // Destroys the popup's object (at the end of the frame; lookups skip it at once).
    void DestroyPopup();

private:
    void OnCloseTapped();
    std::function<void()> m_onClose;
    int m_closeListener = -1;
    int m_crossListener = -1;
};
