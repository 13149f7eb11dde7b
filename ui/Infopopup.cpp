#include "ui/Infopopup.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

namespace {

constexpr const char* kTag = "[Infopopup:] ";
constexpr const char* kCallingLog = "CallingPopup";
constexpr const char* kNoPopupLog = "No popup";
constexpr const char* kCreatingLog = "CreatingNewPopup";
constexpr const char* kPopulizingLog = "Populizing it";
constexpr const char* kObjectName = "InfoPopup";

// Layout, in reference-canvas units.
constexpr ui::Rect kPanel{110, 640, 860, 640};
constexpr ui::Rect kHeader{60, 470, 740, 120};
constexpr ui::Rect kDescription{70, 220, 720, 240};
constexpr ui::Rect kClose{230, 60, 400, 130};
constexpr ui::Rect kCross{760, 540, 120, 120};
constexpr float kHeaderSize = 72, kDescriptionSize = 48;
constexpr int kDrawAbove = 100;   // over every screen below

void Log(const char* line) { engine::Log::Info(std::string(kTag) + line); }

}  // namespace

Infopopup* Infopopup::Instance() {
    if (s_instance && s_instance->gameObject().IsDestroyed()) return nullptr;
    return s_instance;
}

void Infopopup::CreateInfoPopup(const std::string& headingKey, const std::string& descriptionKey,
                                const std::string& closeButtonTextKey, std::function<void()> onClose) {
    Log(kCallingLog);
    if (!Instance()) {
        Log(kNoPopupLog);
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        if (!scene) {
            engine::Log::Error(std::string(kTag) + "no scene to show the information popup in");
            return;
        }
        s_instance = &BuildTemplate(*scene);
        Log(kCreatingLog);
    }
    s_instance->PopulizePopup(TextLocalization::Get(headingKey), TextLocalization::Get(descriptionKey),
                              TextLocalization::Get(closeButtonTextKey), std::move(onClose));
}

void Infopopup::PopulizePopup(const std::string& heading, const std::string& description,
                              const std::string& closeButtonText, std::function<void()> onClose) {
    Log(kPopulizingLog);
    CreateBasePopup(heading, description, closeButtonText, std::move(onClose));
}

Infopopup& Infopopup::BuildTemplate(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject(kObjectName);
    root.Rect().StretchToParent();
    root.sortingOrder = kDrawAbove;
    ui::Dimmer(root);
    engine::GameObject& panel = ui::SlicedPanel(root, "Panel", kPanel, "panel_rounded");
    ui::TextLook header{kHeaderSize, ui::colors::kRose};
    ui::TextLook body{kDescriptionSize};
    auto& popup = root.AddComponent<Infopopup>();
    popup.m_HeaderText = &ui::Text(panel, "Header", kHeader, "", header);
    popup.m_DescriptionText = &ui::Text(panel, "Description", kDescription, "", body);
    popup.m_CloseButton = &ui::TextButton(panel, "CloseButton", kClose, "");
    popup.m_CloseButtonText = popup.m_CloseButton->gameObject().Find("Text")->GetComponent<engine::Label>();
    popup.m_CrossButton = &ui::IconButton(panel, "Cross", kCross, "icon_close");
    return popup;
}

void Infopopup::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}
