/*
 * Builds the tutorial's object tree and wires it to TutorialHandler. The canvas carries a
 * backdrop, a holder with the step panels and the skip button, and the closing screen beside the
 * holder. The handler sits on the holder, which stays inactive until the panels, pictures and taps
 * are in place; switching it on then starts the tutorial. The step table, the panel pointers and
 * the tap list must keep the same order.
 */
#include "shell/TutorialScene.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/StartUpArt.h"
#include "shell/TutorialHandler.h"
#include "ui/ScreenKit.h"

namespace {

// Layout, in reference-canvas units.
constexpr engine::Vec2 kPicturePosition{0, 230};
constexpr ui::Rect kCaption{90, 640, 900, 220};
constexpr ui::Rect kHint{90, 420, 900, 100};
constexpr ui::Rect kStep{90, 1660, 900, 90};
constexpr ui::Rect kSkip{740, 1780, 300, 110};
constexpr ui::Rect kFinalPanel{90, 610, 900, 700};
// This rectangle and the next two are placed inside kFinalPanel, not on the canvas. The icon is
// centred in the panel's width of 900: 370 + 160 + 370.
constexpr ui::Rect kFinalIcon{370, 420, 160, 160};
constexpr ui::Rect kFinalText{60, 230, 780, 180};
constexpr ui::Rect kFinalButton{270, 60, 360, 130};
constexpr float kCaptionSize = 58, kHintSize = 42, kStepSize = 44;

// Each step's picture (phone and tablet art) and caption.
struct Step {
    const char* name;
    const char* phoneArt;
    const char* tabletArt;
    const char* caption;
};
// Row order is step order. A row too many does not compile, but a missing one does and leaves null
// strings in the last entry.
constexpr std::array<Step, TutorialHandler::kSteps> kSteps{{
    {"Panel1", "ui/tutorial_1", "ui/tutorial_1", "tutorial_step_1"},
    {"Panel2", "ui/tutorial_2", "ui/tutorial_2", "tutorial_step_2"},
    {"Panel3", "ui/tutorial_3", "ui/tutorial_3", "tutorial_step_3"},
    {"Panel3_1", "ui/tutorial_4", "ui/tutorial_4", "tutorial_step_4"},
    {"Panel4", "ui/tutorial_5", "ui/tutorial_5", "tutorial_step_5"},
    {"Panel5", "ui/tutorial_6", "ui/tutorial_6", "tutorial_step_6"},
}};

}  // namespace

void BuildTutorialScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.sortingOrder = ui::kPopupSceneOrder;  // opened over the hub or the settings
    ui::Fill(canvas, "Background").AddComponent<engine::Image>().color = ui::colors::kBackdrop;
    auto& holder = ui::Fill(canvas, "Tutorial");
    std::array<engine::GameObject*, TutorialHandler::kSteps> panels{};
    std::vector<std::shared_ptr<engine::Sprite>> phone, tablet;
    for (size_t i = 0; i < kSteps.size(); ++i) {
        auto& panel = ui::Fill(holder, kSteps[i].name);
        panel.AddComponent<engine::Image>().color = {1, 1, 1, 0};  // the whole screen takes the tap
        panel.AddComponent<engine::Button>();
        // Gets no sprite here: TutorialHandler::Start finds this child by the name "Picture" and
        // gives it the phone or tablet art, so the name must match there.
        auto& picture = panel.CreateChild("Picture");
        picture.Rect().anchoredPosition = kPicturePosition;
        picture.AddComponent<engine::Image>();
        // Counts from 1 for the player: index 0 reads "1 / 6".
        ui::Text(panel, "Step", kStep, std::to_string(i + 1) + " / " + std::to_string(kSteps.size()),
                 {kStepSize, ui::colors::kRose});
        ui::Label(panel, "Caption", kCaption, kSteps[i].caption, {kCaptionSize});
        ui::Label(panel, "Hint", kHint, "tap_to_continue", {kHintSize, ui::colors::kRose});
        panels[i] = &panel;
        // Both lists grow once per panel, so their index i belongs to panels[i], as the handler's
        // Start expects.
        phone.push_back(ArtSprite(kSteps[i].phoneArt));
        tablet.push_back(ArtSprite(kSteps[i].tabletArt));
    }
    auto& skip = ui::TextButton(holder, "Skip", kSkip, "tutorial_skip", "button_grey");

    // A child of the canvas and not of the holder, because panel5Tapped switches the holder off
    // while this screen has to stay visible.
    auto& final = ui::Fill(canvas, "FinalScreen");
    auto& finalPanel = ui::SlicedPanel(final, "Panel", kFinalPanel, "panel_rounded");
    ui::Icon(finalPanel, "Icon", kFinalIcon, "icon_star");
    ui::Label(finalPanel, "Text", kFinalText, "tutorial_final_text", {kCaptionSize});
    auto& done = ui::TextButton(finalPanel, "Play", kFinalButton, "tutorial_play", "button_green");
    final.SetActive(false);

    holder.SetActive(false);  // enabled once set up, so it starts at step 1
    // Added while the holder is inactive: OnEnable shows the first panel through the pointers set
    // below, which are still null at this point.
    auto& tutorial = holder.AddComponent<TutorialHandler>();
    tutorial.panel1 = panels[0];
    tutorial.panel2 = panels[1];
    tutorial.panel3 = panels[2];
    // The names run one above the index up to panel3; with panel3_1 in fourth place, panel4 and
    // panel5 match their index.
    tutorial.panel3_1 = panels[3];
    tutorial.panel4 = panels[4];
    tutorial.panel5 = panels[5];
    tutorial.finalScreen = &final;
    tutorial.iPhoneSprites = std::move(phone);
    tutorial.iPadSprites = std::move(tablet);
    // Entry i must handle panels[i], since each method passes on a fixed step number. With two
    // entries swapped, a tap would show and hide the wrong panels.
    void (TutorialHandler::*taps[])() = {&TutorialHandler::panel1Tapped, &TutorialHandler::panel2Tapped,
                                         &TutorialHandler::panel3Tapped, &TutorialHandler::panel3_1Tapped,
                                         &TutorialHandler::panel4Tapped, &TutorialHandler::panel5Tapped};
    for (size_t i = 0; i < panels.size(); ++i) {
        auto tap = taps[i];
        // tap is copied because the local ends with each pass of the loop; tutorial refers to the
        // component itself, which must exist for as long as the buttons can be clicked.
        panels[i]->GetComponent<engine::Button>()->onClick.AddListener([&tutorial, tap] { (tutorial.*tap)(); });
    }
    skip.onClick.AddListener([&tutorial] { tutorial.skipPressed(); });
    done.onClick.AddListener([&tutorial] { tutorial.finalPressed(); });
    // Sets off OnEnable, which leaves Panel1 as the one step panel showing and reports step 1 as
    // shown.
    holder.SetActive(true);
}
