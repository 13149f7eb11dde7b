/*
 * Creates the popup on demand and fills it. CreateInfoPopup asks Instance for a live popup, has
 * BuildTemplate make one in the active scene if there is none, and passes the looked-up texts and
 * the close action through PopulizePopup to CreateBasePopup. Between calls s_instance holds the
 * popup; it is set after a build and cleared in OnDestroy.
 */
#include "ui/Infopopup.h"

#include <memory>
#include <string>
#include <vector>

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
// This and the next three are placed within the panel, 860 wide: the close button has 230 free on
// either side, as 230 + 400 + 230 = 860.
constexpr ui::Rect kHeader{60, 470, 740, 120};
constexpr ui::Rect kDescription{70, 220, 720, 240};
constexpr ui::Rect kClose{230, 60, 400, 130};
constexpr ui::Rect kCross{760, 540, 120, 120};
constexpr float kHeaderSize = 72, kDescriptionSize = 48;

void Log(const char* line) { engine::Log::Info(std::string(kTag) + line); }

constexpr const char* kPanelArt = "panel_rounded";
constexpr const char* kButtonArt = "button_pink";
constexpr const char* kCrossArt = "icon_close";
constexpr const char* kDimmerArt = "dimmer";

// The template's pictures stay decoded once it has been built, as a built-in template's do,
// so the popup opens again without decoding its art.
void KeepTemplateArt() {
    // A function-local static is set up on the first call only and holds its shared pointers until
    // the program ends, so later builds reuse the same sprites.
    static const std::vector<std::shared_ptr<engine::Sprite>> kept{ui::UiSprite(kPanelArt), ui::UiSprite(kButtonArt),
                                                                   ui::UiSprite(kCrossArt), ui::UiSprite(kDimmerArt)};
    (void)kept;
}

}  // namespace

Infopopup* Infopopup::Instance() {
    // An object can already be marked destroyed while s_instance still points to it; such a popup
    // must not be filled again.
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
            // The request is given up here: nothing is shown, and onClose is dropped without being
            // called.
            engine::Log::Error(std::string(kTag) + "no scene to show the information popup in");
            return;
        }
        // May overwrite the pointer to a popup that is still on its way out.
        s_instance = &BuildTemplate(*scene);
        Log(kCreatingLog);
    }
    // Reached with a new popup and a live one alike, so the keys are looked up afresh at each
    // call.
    s_instance->PopulizePopup(TextLocalization::Get(headingKey), TextLocalization::Get(descriptionKey),
                              TextLocalization::Get(closeButtonTextKey), std::move(onClose));
}

void Infopopup::PopulizePopup(const std::string& heading, const std::string& description,
                              const std::string& closeButtonText, std::function<void()> onClose) {
    Log(kPopulizingLog);
    CreateBasePopup(heading, description, closeButtonText, std::move(onClose));
}

Infopopup& Infopopup::BuildTemplate(engine::Scene& scene) {
    KeepTemplateArt();
    engine::GameObject& root = scene.CreateObject(kObjectName);
    root.Rect().StretchToParent();
    root.sortingOrder = ui::kPopupSceneOrder;  // over every screen below
    ui::Dimmer(root);
    engine::GameObject& panel = ui::SlicedPanel(root, "Panel", kPanel, kPanelArt);
    ui::TextLook header{kHeaderSize, ui::colors::kRose};
    ui::TextLook body{kDescriptionSize};
    auto& popup = root.AddComponent<Infopopup>();
    // The labels and the button caption start empty; a popup made by BuildTemplate alone shows no
    // text until PopulizePopup runs.
    popup.m_HeaderText = &ui::Text(panel, "Header", kHeader, "", header);
    popup.m_DescriptionText = &ui::Text(panel, "Description", kDescription, "", body);
    popup.m_CloseButton = &ui::TextButton(panel, "CloseButton", kClose, "", kButtonArt);
    // Relies on TextButton naming its caption child "Text"; the result of Find is used untested,
    // so a change of that name must be made here too.
    popup.m_CloseButtonText = popup.m_CloseButton->gameObject().Find("Text")->GetComponent<engine::Label>();
    popup.m_CrossButton = &ui::IconButton(panel, "Cross", kCross, kCrossArt);
    return popup;
}

void Infopopup::OnDestroy() {
    // A popup that has been replaced must not wipe the pointer to its successor.
    if (s_instance == this) s_instance = nullptr;
}
