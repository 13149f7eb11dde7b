/*
 * Builds the objects of the settings scene in code and connects them to their scripts.
 * BuildSettingsScene makes the canvas, the dimmer and the panel, adds Settings to the canvas, and
 * fills in its pointers as the buttons are made. BuildLanguagePanel adds a second, hidden layer
 * with the language toggles and a confirmation box, and returns its root, from which the
 * LanguageSelectionPanel is fetched. Clicks are bound to member functions of Settings, SoundScript
 * and LanguageSelectionPanel, so those components are added before the buttons that use them.
 */
#include "shell/SettingsScene.h"
#include "services/InstagramButton.h"

#include <string>

#include "core/GameVariables.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "shell/Settings.h"
#include "shell/SoundScript.h"
#include "shell/LanguageSelectionPanel.h"
#include "ui/PopupTransaction.h"
#include "ui/ScreenKit.h"

namespace {

// Layout, in reference-canvas units.
constexpr ui::Rect kPanel{90, 260, 900, 1400};
// Positions inside a panel are relative to that panel, with y growing upwards: the title's top
// edge is at 1230 + 130 = 1360 of the panel's 1400.
constexpr ui::Rect kTitle{100, 1230, 700, 130};
constexpr ui::Rect kClose{790, 1270, 100, 100};
constexpr ui::Rect kSocial{10, 1255, 90, 90};
constexpr ui::Rect kMusicIcon{90, 1060, 140, 140}, kMusicText{260, 1060, 540, 140};
// Rows are 132 apart and 115 high, which leaves gaps of 17. They end at 90 + 720 = 810, so the
// 900-wide panel has a margin of 90 on both sides.
constexpr float kRowX = 90, kRowW = 720, kRowH = 115, kFirstRowY = 900, kRowStep = 132;
constexpr ui::Rect kCloudText{90, 40, 720, 60};
constexpr ui::Rect kServicesIcon{20, 17, 80, 80};

// The language panel: a tall panel with three columns of toggles and a confirmation.
constexpr ui::Rect kLanguagePanel{40, 100, 1000, 1720};
constexpr ui::Rect kLanguageTitle{70, 1560, 800, 130};
constexpr ui::Rect kLanguageClose{890, 1600, 90, 90};
// The three columns start at 40, 350 and 660, and the last ends at 960 of 1000. Nine rows go down
// from 1390 to 1390 - 8 * 150 = 190.
constexpr float kToggleX = 40, kToggleW = 300, kToggleH = 140, kToggleGapX = 10, kTopToggleY = 1390, kToggleStepY = 150;
constexpr int kColumns = 3;
constexpr ui::Rect kConfirmPanel{90, 660, 820, 560};
constexpr ui::Rect kConfirmText{50, 210, 720, 290};
constexpr ui::Rect kConfirmNo{50, 50, 340, 130}, kConfirmYes{430, 50, 340, 130};
constexpr float kTitleSize = 80, kRowTextSize = 50, kLanguageNameSize = 46;

const ui::TextLook kTitleLook{kTitleSize, ui::colors::kRose};

// Row 0 is the top one at 900; row 6 is at 900 - 6 * 132 = 108, just above the cloud text, which
// ends at 100.
ui::Rect Row(int i) { return {kRowX, kFirstRowY - kRowStep * i, kRowW, kRowH}; }

engine::GameObject& BuildLanguagePanel(engine::GameObject& canvas) {
    auto& root = ui::Fill(canvas, "LanguageSelectionPanel");
    // The panels scale down on smaller screens and tablets, about their centres; the
    // dimmers stay whole and cover the screen.
    ui::Dimmer(root);
    auto& panel = ui::SlicedPanel(root, "Panel", kLanguagePanel, "panel_rounded");
    ui::PivotAtCentre(panel);
    ui::Label(panel, "Title", kLanguageTitle, "language_title", kTitleLook);
    // As large as the panel and at its origin, so toggle positions count from the panel's own
    // corner.
    auto& languages = ui::Place(panel, "Languages", {0, 0, kLanguagePanel.w, kLanguagePanel.h});
    auto& group = languages.AddComponent<engine::ToggleGroup>();
    auto& selection = root.AddComponent<LanguageSelectionPanel>();
    selection.m_languagePanel = &languages;
    // The values 0 to 26 are cast to the enum, so the languages must be numbered from 0 without
    // gaps, and a further language needs a higher bound here.
    for (int i = 0; i < 27; ++i) {
        const auto language = static_cast<MyGame::Languages>(i);
        // Fills the grid row by row: language 4 has column 1 and row 1, so x = 40 + 310 = 350 and
        // y = 1390 - 150 = 1240.
        const float x = kToggleX + (kToggleW + kToggleGapX) * static_cast<float>(i % kColumns);
        const float y = kTopToggleY - kToggleStepY * static_cast<float>(i / kColumns);
        auto& off = ui::SlicedPanel(languages, MyGame::GameVariables::EnumName(language), {x, y, kToggleW, kToggleH},
                                    "tab_off");
        auto& on = ui::SlicedPanel(off, "On", {0, 0, kToggleW, kToggleH}, "tab_on");
        ui::Text(off, "Name", {14, 10, kToggleW - 28, kToggleH - 20},
                 std::string(LanguageSelectionPanel::NativeName(language)), {kLanguageNameSize});
        auto& toggle = off.AddComponent<engine::Toggle>();
        toggle.graphic = &on;
        toggle.SetGroup(&group);
        auto& button = off.AddComponent<LanguageButtonUI>();
        button.m_language = language;
        button.m_languageSelectionPanel = &selection;
    }
    ui::OnClick(ui::IconButton(panel, "Close", kLanguageClose, "icon_close"), selection,
                &LanguageSelectionPanel::OnClickCloseButton);

    auto& confirm = ui::Fill(root, "Confirmation");
    ui::Dimmer(confirm);
    auto& box = ui::SlicedPanel(confirm, "Panel", kConfirmPanel, "panel_rounded");
    ui::PivotAtCentre(box);
    selection.m_scaledPanels = {&panel, &box};
    ui::Label(box, "Message", kConfirmText, "language_confirm_text", {kRowTextSize});
    ui::OnClick(ui::TextButton(box, "NoButton", kConfirmNo, "no_button", "button_grey"), selection,
                &LanguageSelectionPanel::OnClickNoButton);
    ui::OnClick(ui::TextButton(box, "YesButton", kConfirmYes, "yes_button", "button_green"), selection,
                &LanguageSelectionPanel::OnClickOkButton);
    confirm.SetActive(false);
    selection.m_languageAlertPanel = &confirm;
    root.SetActive(false);  // set up when first shown
    return root;
}

}  // namespace

void BuildSettingsScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.sortingOrder = ui::kPopupSceneOrder;
    ui::Dimmer(canvas);
    auto& panel = ui::SlicedPanel(canvas, "SettingsPanel", kPanel, "panel_rounded");
    ui::PivotAtCentre(panel);  // the open and close animation scales about it
    auto& transition = panel.AddComponent<PopupTransaction>();
    // Settings is added before its pointers are set; its UpdateButtons tests each one for null, so
    // an early refresh skips what is still missing.
    auto& settings = canvas.AddComponent<Settings>();
    settings.m_popupTransaction = &transition;

    ui::Label(panel, "Title", kTitle, "settings_title", kTitleLook);
    ui::OnClick(ui::IconButton(panel, "Close", kClose, "icon_close"), settings, &Settings::Close);
    BuildInstagramButton(panel, "SocialButton", kSocial.x, kSocial.y, kSocial.w, "settings", "settings_popup");

    auto& music = ui::IconButton(panel, "MusicButton", kMusicIcon, "icon_music_on");
    auto& sound = music.gameObject().AddComponent<SoundScript>();
    ui::OnClick(music, sound, &SoundScript::toggleSound);
    ui::Label(panel, "MusicText", kMusicText, "music_text",
              {kRowTextSize, ui::colors::kInk, engine::TextStyle::MiddleLeft});

    int row = 0;
    ui::OnClick(ui::TextButton(panel, "LanguageButton", Row(row++), "language_text"), settings,
                &Settings::OnClickLanguageSelectionButton);
    // Sign-in and sign-out both take row 1, since only the second raises the counter;
    // Settings::UpdateButtons shows one of them at a time.
    auto& signIn = ui::TextButton(panel, "SignInButton", Row(row), "signin_text", "button_blue");
    ui::OnClick(signIn, settings, &Settings::SignIn);
    auto& signOut = ui::TextButton(panel, "SignOutButton", Row(row++), "signout_text", "button_grey");
    ui::OnClick(signOut, settings, &Settings::SignOut);
    settings.btnSignIn = &signIn.gameObject();
    settings.btnSignOut = &signOut.gameObject();
    auto& achievements = ui::TextButton(panel, "AchievementsButton", Row(row++), "achievements_text", "button_purple");
    ui::OnClick(achievements, settings, &Settings::showAchievements);
    settings.playServicesButton = &ui::Icon(achievements.gameObject(), "ServicesIcon", kServicesIcon, "icon_star");
    // The same picture as the icon already has, so the swap in Settings::Start changes nothing
    // visible.
    settings.androidPlayServicesSprite = ui::UiSprite("icon_star");
    ui::OnClick(ui::TextButton(panel, "PrivacyButton", Row(row++), "privacy_text", "button_blue"), settings,
                &Settings::openPrivacy);
    ui::OnClick(ui::TextButton(panel, "TutorialButton", Row(row++), "tutorial_text", "button_green"), settings,
                &Settings::onClickStartTutorial);
    ui::OnClick(ui::TextButton(panel, "FeedbackButton", Row(row++), "feedback_text", "button_purple"), settings,
                &Settings::openFeedBack);
    ui::OnClick(ui::TextButton(panel, "MoreGamesButton", Row(row++), "moregames_text", "button_pink"), settings,
                &Settings::onMoreGamesClick);
    // Row 7 is at 900 - 7 * 132 = -24, which reaches below the panel's lower edge;
    // Settings::UpdateButtons keeps this button hidden.
    auto& rateUs = ui::TextButton(panel, "RateUsButton", Row(row), "rateus_text", "button_pink");
    ui::OnClick(rateUs, settings, &Settings::onRateUsClick);
    settings.btnRateUs = &rateUs.gameObject();
    // The cloud-save lines of other platforms: kept hidden.
    settings.googleCloudText = &ui::Text(panel, "GoogleCloudText", kCloudText, "").gameObject();
    settings.icloudText = &ui::Text(panel, "ICloudText", kCloudText, "").gameObject();

    // Added to the canvas after the settings panel, which it covers. The component sits on the
    // returned root, and that object is already inactive here.
    settings.m_languageSelectionPanel = BuildLanguagePanel(canvas).GetComponent<LanguageSelectionPanel>();
}
