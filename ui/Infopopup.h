#pragma once
// The self-creating information popup (at most one at a time): built from the information
// popup template at the top of the active scene on first use, filled from localisation keys.
#include <functional>
#include <string>

#include "ui/BasePopup.h"

namespace engine {
class Scene;
}

class Infopopup : public BasePopup {
public:
    // The live popup, or nullptr (also once its object is being destroyed).
    static Infopopup* Instance();

    // Shows the texts of the three keys; creates the popup when none is live. A live popup is
    // refilled and its close action replaced.
    static void CreateInfoPopup(const std::string& headingKey, const std::string& descriptionKey,
                                const std::string& closeButtonTextKey, std::function<void()> onClose);
    void PopulizePopup(const std::string& heading, const std::string& description, const std::string& closeButtonText,
                       std::function<void()> onClose);

    // The information popup template: a dimmer, a panel, header, description and buttons,
    // as a new root of scene. Returns its component.
    static Infopopup& BuildTemplate(engine::Scene& scene);

    void OnDestroy() override;

private:
    static inline Infopopup* s_instance = nullptr;
};
