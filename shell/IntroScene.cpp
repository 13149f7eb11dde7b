/*
 * Builds the intro's object tree in code, then adds the three scripts that run it: IntroScript for
 * the panels and the hand-over, FillProgressBar for the timed bar, and iOSIntroScreenManager for
 * the art. The widgets come first because the scripts receive plain pointers to them. The layout
 * call comes last, since it needs the title image, the sprites and both holders in place.
 */
#include "shell/IntroScene.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "shell/IntroScript.h"
#include "ui/StartUpArt.h"
#include "shell/LoadingWidgets.h"
#include "ui/Devices.h"
#include "ui/ScreenKit.h"

namespace {

// Layout, in reference-canvas units. The title art, bar and tap control are placed from the
// screen's centre (the phone layout moves the last two).
constexpr engine::Vec2 kTitlePosition{0, 300};
// Rects read x, y, width, height, relative to the parent they are placed in.
constexpr ui::Rect kName{90, 700, 900, 150};
constexpr engine::Vec2 kBarSize{700, 56}, kBarPosition{0, -500};
constexpr engine::Vec2 kTapSize{720, 130}, kTapPosition{0, -520};
// Exit panel.
constexpr ui::Rect kExitPanel{90, 700, 900, 520};
constexpr ui::Rect kExitText{60, 220, 780, 240};
// Both buttons fit the 900-wide panel with equal gaps: 60 + 360 = 420, No to Yes is 60, and 480 +
// 360 = 840 leaves 60 at the far edge.
constexpr ui::Rect kExitNo{60, 60, 360, 130}, kExitYes{480, 60, 360, 130};
// No-internet panel.
constexpr ui::Rect kNetPanel{90, 560, 900, 800};
constexpr ui::Rect kNetIcon{370, 560, 160, 160};
constexpr ui::Rect kNetTitle{60, 440, 780, 110};
constexpr ui::Rect kNetBody{60, 290, 780, 150};
constexpr ui::Rect kRetry{210, 60, 480, 130};
// Lies between the retry button, which ends at 60 + 130 = 190, and the body text, which starts at
// 290: this line spans 205 to 285 and overlaps neither.
constexpr ui::Rect kChecking{60, 205, 780, 80};
constexpr float kNameSize = 110, kBodySize = 50, kTitleSize = 62;
// The themed backgrounds the intro picks one of.
constexpr std::array<const char*, 3> kBackgrounds{"Wedding", "Party", "Festive"};

const ui::TextLook kTitleLook{kTitleSize, ui::colors::kRose};

// With the anchor and the pivot both in the middle, at is the offset from the parent's centre to
// the child's centre, and the child keeps its size whatever the parent's size is.
engine::GameObject& Centred(engine::GameObject& parent, std::string name, engine::Vec2 size, engine::Vec2 at) {
    engine::GameObject& go = parent.CreateChild(std::move(name));
    auto& r = go.Rect();
    r.SetAnchor({0.5f, 0.5f});
    r.pivot = {0.5f, 0.5f};
    r.sizeDelta = size;
    r.anchoredPosition = at;
    return go;
}

}  // namespace

void BuildIntroScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    auto& background = ui::Fill(canvas, "Background").AddComponent<engine::Image>();
    background.color = ui::colors::kBackdrop;
    // The backdrop colour stays if the chosen art can't be loaded. When it loads, the tint becomes
    // white so that the sprite shows in its own colours.
    if (auto art =
            ArtSprite(std::string("backgrounds/") + kBackgrounds[engine::Random::Range(0, kBackgrounds.size() - 1)])) {
        background.sprite = art;
        background.color = ui::colors::kWhite;
    }
    auto& title = Centred(canvas, "IntroImage", {560, 560}, kTitlePosition).AddComponent<engine::Image>();
    ui::Text(canvas, "Name", kName, GAME_NAME, {kNameSize, ui::colors::kRose});

    // The bar, or on later visits the tap-to-continue control.
    auto& barHolder = Centred(canvas, "ProgressBarHolder", kBarSize, kBarPosition);
    engine::Slider& bar = ui::FillBar(barHolder, "ProgressBar", {0, 0, kBarSize.x, kBarSize.y}, 100.0f);
    auto& tapHolder = Centred(canvas, "TapToContinueHolder", kTapSize, kTapPosition);
    auto& tap =
        ui::TextButton(tapHolder, "TapToContinue", {0, 0, kTapSize.x, kTapSize.y}, "tap_to_continue", "button_pink");
    // Hidden until FillProgressBar::Start decides between this control and the bar.
    tap.gameObject().SetActive(false);

    // The intro's own no-internet panel with its retry.
    auto& net = ui::Fill(canvas, "NoInternetUI");
    ui::Dimmer(net);
    auto& netPanel = ui::SlicedPanel(net, "Panel", kNetPanel, "panel_rounded");
    ui::Icon(netPanel, "Icon", kNetIcon, "icon_wifi_off");
    ui::Label(netPanel, "Title", kNetTitle, "nointernetpopuptext", kTitleLook);
    ui::Label(netPanel, "Body", kNetBody, "better_internet", {kBodySize});
    auto& checking = ui::Place(netPanel, "CheckingInternetUI", kChecking);
    ui::Label(checking, "Text", {0, 0, kChecking.w, kChecking.h}, "intro_checking", {kBodySize});
    auto& retry = ui::TextButton(netPanel, "Retry", kRetry, "retry_button", "button_green");
    // Hidden separately from the panel around it, so opening the panel offline doesn't show the
    // checking line before a retry.
    checking.SetActive(false);
    net.SetActive(false);

    // The exit panel (the back key toggles it).
    auto& exit = ui::Fill(canvas, "ExitPanel");
    ui::Dimmer(exit);
    auto& exitPanel = ui::SlicedPanel(exit, "Panel", kExitPanel, "panel_rounded");
    ui::Label(exitPanel, "Text", kExitText, "intro_exit_text", {kBodySize});
    auto& no = ui::TextButton(exitPanel, "No", kExitNo, "no_button", "button_grey");
    auto& yes = ui::TextButton(exitPanel, "Yes", kExitYes, "yes_button", "button_pink");
    exit.SetActive(false);

    // The panel pointers are set only after the component is added, so its Awake and OnEnable must
    // not rely on them; Start is the first to use one.
    auto& intro = canvas.AddComponent<IntroScript>();
    intro.exitPanel = &exit;
    intro.NoInternetUI = &net;
    intro.CheckingInternetUI = &checking;
    ui::OnClick(retry, [&intro] { intro.retryClicked(); });
    ui::OnClick(no, [&intro] { intro.noExit(); });
    ui::OnClick(yes, [&intro] { intro.yesExit(); });
    // A tap takes the same online check as a full bar.
    ui::OnClick(tap, [&intro] { intro.checkInternetAndProceed(); });

    // Sits on the holder and not on the bar, because its Start may deactivate the bar's own
    // object.
    auto& fill = barHolder.AddComponent<FillProgressBar>();
    fill.progressBar = &bar;
    fill.tapToContinue = &tap.gameObject();

    auto& layout = canvas.AddComponent<iOSIntroScreenManager>();
    layout.introImage = &title;
    // One sprite fills all three lists, so the screen's shape changes only the scale and the
    // positions here, not the picture.
    auto art = ArtSprite("ui/intro_title");
    layout.introSprites = {art};
    layout.ratio2IntroSprites = {art};
    layout.tabletSprite = {art};
    layout.tapToContinue = &tapHolder;
    layout.progressBar = &barHolder;
    const auto metrics = Devices::Metrics();
    layout.LayOut(metrics.widthPx, metrics.heightPx, Devices::IsIPhoneX(), Devices::IsPhone());
}
