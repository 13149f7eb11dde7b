#pragma once
// The purchase-failed panel of the popup scene: the failure text (in Hindi with the support
// address in the Latin font, on the rich-text label), and its close and okay buttons, which
// both close the popup scene. Showing and hiding it are reported.
#include "engine/Component.h"

namespace engine {
class Label;
}

class IAPResponsePopup : public engine::Behaviour {
public:
    static constexpr const char* kTextKey = "purchase_fail_text";
    static constexpr const char* kEvent = "display_server_response_popup";
    engine::Label* m_descriptionText = nullptr;
    engine::Label* m_descriptionText_Rich = nullptr;
    void OnEnable() override;
    void OnDisable() override;
    void OnClickCloseButon();
    void OnClickOkayButon();

private:
    bool m_shown = false;
};
