/*
 * Leads the player through the step panels to a closing screen by showing and hiding objects set
 * from outside, and reports each step. OnEnable resets to step 1, the taps on the first five
 * panels go through Advance, and panel5Tapped hands over to finalScreen. Both finalPressed and
 * skipPressed clear tutorialVisible and unload the tutorial scene.
 */
#include "shell/TutorialHandler.h"

#include "ads/QLNAdHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/LevelLoader.h"
#include "shell/MainMenuScript.h"
#include "core/Strings.h"
#include "ui/Devices.h"
#include "ui/ScreenKit.h"

void TutorialHandler::Awake() {
    instance = this;
    m_presence.Set(ScreenClass::TutorialHandler, this, {.back = [this] { OnBackButtonHandler(); }});
}

void TutorialHandler::OnDestroy() {
    m_presence.Release();
    // Another handler may have taken the static pointer since, and its entry must survive this
    // one's end.
    if (instance == this) instance = nullptr;
}

void TutorialHandler::Start() {
    const auto& pictures = Devices::IsPhone() ? iPhoneSprites : iPadSprites;
    const auto panels = Panels();
    // Pictures and panels pair up by index and the shorter list ends the loop: with four pictures,
    // the fifth and sixth panels keep their images as they are.
    for (size_t i = 0; i < panels.size() && i < pictures.size(); ++i) {
        if (!panels[i]) continue;
        engine::GameObject* picture = panels[i]->Find("Picture");
        engine::Image* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        image->sprite = pictures[i];
        // Has to follow the sprite, since the native size is taken from it.
        image->SetNativeSize();
    }
}

void TutorialHandler::OnEnable() {
    QLNGameConstants::tutorialVisible = true;
    QLNAdHelper::ToggleBanner(false);
    const auto panels = Panels();
    for (size_t i = 0; i < panels.size(); ++i) ui::Show(panels[i], i == 0);
    ui::Show(mainScreen, false);
    QLNFireBaseEvents::Tutorial(1, "shown");
}

// step is the tapped panel's number counted from 1, so panels[step] is the next panel; it must lie
// in 1 to 5. Advance(2) shows panel3, hides panel2, and reports step 2 as tapped and step 3 as
// shown.
void TutorialHandler::Advance(int step) {
    const auto panels = Panels();
    ui::Show(panels[step], true);
    ui::Show(panels[step - 1], false);
    QLNFireBaseEvents::Tutorial(step, "tap");
    QLNFireBaseEvents::Tutorial(step + 1, "shown");
}

void TutorialHandler::panel1Tapped() { Advance(1); }
void TutorialHandler::panel2Tapped() { Advance(2); }
void TutorialHandler::panel3Tapped() { Advance(3); }
// panel3_1 is the fourth step, so from here on the step number is one above the number in the
// panel's name.
void TutorialHandler::panel3_1Tapped() { Advance(4); }
void TutorialHandler::panel4Tapped() { Advance(5); }

void TutorialHandler::panel5Tapped() {
    ui::Show(finalScreen, true);
    gameObject().SetActive(false);  // panel5 itself stays marked shown
    QLNFireBaseEvents::Tutorial(kSteps, "tap");
    QLNFireBaseEvents::Tutorial(kFinalStep, "shown");
}

void TutorialHandler::finalPressed() {
    ui::Show(finalScreen, false);
    if (MainMenuScript::instance) MainMenuScript::instance->SetActiveMainmenuPanel(true);
    QLNGameConstants::tutorialVisible = false;
    LevelLoader::UnloadAdditive(Strings::SCENE_TUTORIAL);
    QLNAdHelper::ToggleBanner(true);
}

void TutorialHandler::skipPressed() {
    const auto panels = Panels();
    // The first panel whose own flag is on gives the step: index 3 is reported as step 4. On the
    // closing screen panel5 still has its flag, so a skip there counts as step 6. With no flag on,
    // the screen closes without a report.
    for (size_t i = 0; i < panels.size(); ++i) {
        if (panels[i] && panels[i]->ActiveSelf()) {
            QLNFireBaseEvents::Tutorial(static_cast<int>(i) + 1, "skip");
            break;
        }
    }
    removeTutorialScreen();
}

void TutorialHandler::removeTutorialScreen() {
    QLNGameConstants::tutorialVisible = false;
    LevelLoader::UnloadAdditive(Strings::SCENE_TUTORIAL);
}
