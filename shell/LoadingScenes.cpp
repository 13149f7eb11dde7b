/*
 * Builds the object trees of the two loading scenes in code. Each builder creates a canvas, places
 * the widgets on it, then adds the component that runs the scene and hands it pointers to the
 * widgets it drives. Both use one helper for the turning icon. The overlay's alternative captions
 * share one rectangle and most start hidden, because LoadingScript::Start decides later which of
 * them shows.
 */
#include "shell/LoadingScenes.h"

#include "profile/ProfileWidgets.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/GameplayLoading.h"
#include "shell/LoadingScript.h"
#include "shell/LoadingWidgets.h"
#include "ui/ScreenKit.h"

namespace {

// Layout, in reference-canvas units.
// GameplayLoading: full screen.
constexpr ui::Rect kGameLogo{390, 1150, 300, 300};
constexpr ui::Rect kGameSpinner{470, 860, 140, 140};
// Centred on x = 540 like the other rectangles of this scene: 90 + 900 / 2 = 540, and 190 + 700 /
// 2 = 540 for the bar.
constexpr ui::Rect kGameTip{90, 560, 900, 220};
constexpr ui::Rect kGameBar{190, 420, 700, 56};
// Loading: an overlay panel.
constexpr ui::Rect kPanel{90, 610, 900, 700};
// From here on the rectangles are relative to the panel, not the canvas: 380 + 140 / 2 = 450, half
// of the panel's width of 900.
constexpr ui::Rect kSpinner{380, 400, 140, 140};
constexpr ui::Rect kTitle{60, 250, 780, 120};
// Ends at 80 + 170 = 250, where the title begins, so a taller text would run into it. Four
// captions use this rectangle, so no two of them should be visible together.
constexpr ui::Rect kText{60, 80, 780, 170};
constexpr ui::Rect kCancel{790, 590, 100, 100};
constexpr float kTitleSize = 70, kTipSize = 46;
constexpr float kSpinnerDegreesPerSecond = 240;
// The titles the overlay picks one of.
constexpr std::array<const char*, 5> kTitleKeys{"festive", "party", "wedding", "workglobal", "casualglobal"};

// The animation sits on a holder and the icon is its child, because LoadingAnim::OnEnable switches
// the image's object off and on. On the same object it would switch itself off.
LoadingAnim& Spinner(engine::GameObject& parent, ui::Rect r) {
    auto& holder = ui::Place(parent, "Spinner", r);
    auto& turning = ui::Icon(holder, "Rotate", {0, 0, r.w, r.h}, "icon_spinner");
    // The icon turns about its pivot, so a pivot at the centre keeps it in place.
    ui::PivotAtCentre(turning.gameObject());
    auto& anim = holder.AddComponent<LoadingAnim>();
    anim.m_rotateImage = &turning;
    anim.m_rotSpeed = kSpinnerDegreesPerSecond;
    anim.m_type = LoadingType::Rotate;
    // OnEnable reads the type and the image once to choose its routine, so this toggle has to
    // follow the assignments above.
    holder.SetActive(false);  // enabled again once set up, so the animation starts
    holder.SetActive(true);
    return anim;
}

}  // namespace

void BuildGameplayLoadingScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    ui::Fill(canvas, "Background").AddComponent<engine::Image>().color = ui::colors::kBackdrop;
    ui::Icon(canvas, "Logo", kGameLogo, "logo");
    Spinner(canvas, kGameSpinner);
    auto& tip = ui::Label(canvas, "Tip", kGameTip, "", {kTipSize});
    auto& bar = ui::FillBar(canvas, "ProgressBar", kGameBar, 1.0f);
    auto& loading = canvas.AddComponent<GameplayLoading>();
    loading.m_LoadingTipText = &tip;
    loading.m_ProgressImage = &bar;
}

void BuildLoadingScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.sortingOrder = ui::kPopupSceneOrder;
    ui::Dimmer(canvas);
    engine::GameObject& panel = ui::SlicedPanel(canvas, "Panel", kPanel, "panel_rounded");
    Spinner(panel, kSpinner);
    auto& overlay = canvas.AddComponent<LoadingScript>();
    // All titles are built hidden. LoadingScript::Start switches on one, or none on the way to the
    // profile.
    for (size_t i = 0; i < kTitleKeys.size(); ++i) {
        auto& title =
            ui::Label(panel, "Title" + std::to_string(i + 1), kTitle, kTitleKeys[i], {kTitleSize, ui::colors::kRose});
        title.gameObject().SetActive(false);
        overlay.loadingTextAtr.push_back(&title.gameObject());
    }
    overlay.loadingText = &ui::Label(panel, "LoadingText", kText, "", {kTipSize});
    overlay.voteText = &ui::Label(panel, "VoteText", kText, "loading_vote_text", {kTipSize});
    overlay.winnerText = &ui::Label(panel, "WinnerText", kText, "loading_winner_text", {kTipSize});
    overlay.loadindTxt = &ui::Label(panel, "ProfileText", kText, "loading_profile_text", {kTipSize}).gameObject();
    // On the way to the profile it shows one of the profile's loading captions.
    overlay.loadindTxt->AddComponent<ProfileLoadingText>();
    overlay.voteText->gameObject().SetActive(false);
    overlay.winnerText->gameObject().SetActive(false);
    overlay.loadindTxt->SetActive(false);
    auto& cancel = ui::IconButton(panel, "Cancel", kCancel, "icon_close");
    // The listener keeps a reference to the component. Both belong to the same canvas tree, so the
    // button must not be moved to an object that outlives it.
    cancel.onClick.AddListener([&overlay] { overlay.stopLoading(); });
    overlay.cancelButton = &cancel.gameObject();
}
