/*
 * Fills in the popup and sends both of its buttons through OnCloseTapped, which runs the caller's
 * action and then destroys the popup. The kept listener ids let a repeated CreateBasePopup swap
 * its handlers.
 */
#include "ui/BasePopup.h"

#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {
constexpr const char* kTag = "[BasePopup:] ";
}

void BasePopup::CreateBasePopup(const std::string& header, const std::string& description,
                                const std::string& closeButtonText, std::function<void()> onClose) {
    // Each label and button is optional; a null one is skipped.
    if (m_HeaderText) m_HeaderText->text = header;
    if (m_DescriptionText) m_DescriptionText->text = description;
    if (m_CloseButtonText) m_CloseButtonText->text = closeButtonText;
    m_onClose = std::move(onClose);
    if (m_CloseButton) {
        m_CloseButton->onClick.RemoveListener(m_closeListener);
        m_closeListener = m_CloseButton->onClick.AddListener([this] { OnCloseTapped(); });
    }
    if (m_CrossButton) {
        m_CrossButton->onClick.RemoveListener(m_crossListener);
        m_crossListener = m_CrossButton->onClick.AddListener([this] { OnCloseTapped(); });
    }
}

void BasePopup::OnCloseTapped() {
    if (gameObject().IsDestroyed()) return;  // both buttons in one frame close once
    // Runs a copy, because the action may call CreateBasePopup again and replace m_onClose while
    // it is still running.
    if (auto onClose = m_onClose) {
        try {
            onClose();
        } catch (const std::exception& e) {
            // The exception stops here, so the popup still closes when the caller's action fails.
            engine::Log::Error(std::string(kTag) + "the close action failed: " + e.what());
        } catch (...) {
            engine::Log::Error(std::string(kTag) + "the close action failed");
        }
    }
    DestroyPopup();
}

void BasePopup::DestroyPopup() { engine::GameObject::Destroy(&gameObject()); }
