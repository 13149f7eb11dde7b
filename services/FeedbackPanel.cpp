/*
 * Builds the feedback panel and wires it to its Feedback component. The panel is switched off
 * early and filled while inactive: title, close button, three star rows, text box, contact lines,
 * then submit and later. Each star row gets its own StarRater, whose change callback leads back to
 * the form, and the form keeps pointers to the widgets it updates.
 */
#include "services/FeedbackPanel.h"

#include <string>

#include "core/Strings.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/Feedback.h"
#include "services/StarRater.h"
#include "ui/PopupTransaction.h"
#include "ui/ScreenKit.h"

namespace {
// Layout, in reference-canvas units.
constexpr ui::Rect kPanel{60, 230, 960, 1460};
constexpr ui::Rect kTitle{80, 1290, 700, 130};
constexpr ui::Rect kClose{830, 1320, 100, 100};
// Rows go down from the first: row 0 sits at y 1130, row 1 at 995 and row 2 at 860, which clears
// the text box's top edge at 770.
constexpr float kRowX = 50, kRowW = 860, kRowH = 120, kFirstRowY = 1130, kRowStep = 135;
constexpr ui::Rect kRowLabel{0, 0, 330, 120};
// The fifth star starts at 350 + 4 * 102 = 758 and ends at 854, just inside the row's width of
// 860.
constexpr float kStarsX = 350, kStarSize = 96, kStarStep = 102;
// kBoxText is relative to kBox and leaves a margin of 24 at the sides and 16 above and below.
constexpr ui::Rect kBox{50, 470, 860, 300}, kBoxText{24, 16, 812, 268};
constexpr ui::Rect kContact{50, 330, 860, 120};
constexpr ui::Rect kSubmit{500, 70, 400, 140}, kLater{60, 70, 400, 140};
constexpr float kTitleSize = 68, kRowSize = 48, kBoxSize = 40, kContactSize = 36;
const engine::Color kStarOff{0.55f, 0.5f, 0.55f, 0.35f};  // an unlit star, as on the result screen
const engine::Color kPlaceholder{0.45f, 0.40f, 0.43f, 1};
constexpr float kStarDelay = 0.12f;

StarRater& StarRow(engine::GameObject& panel, const std::string& name, const std::string& key, int row,
                   Feedback& form) {
    auto& line = ui::Place(panel, name, {kRowX, kFirstRowY - kRowStep * static_cast<float>(row), kRowW, kRowH});
    ui::Label(line, "Label", kRowLabel, key, {kRowSize, ui::colors::kInk, engine::TextStyle::MiddleLeft});
    auto& rater = line.AddComponent<StarRater>();
    rater.m_DelayForStars = kStarDelay;
    for (int i = 0; i < 5; ++i) {
        auto& off =
            ui::IconButton(line, "Star" + std::to_string(i + 1),
                           {kStarsX + kStarStep * static_cast<float>(i), 12, kStarSize, kStarSize}, "icon_star");
        // The button's own picture is the dimmed star; the "Lit" copy of the same size lies over
        // it and is what StarRatingButton gets as its selected graphic.
        if (auto* img = off.gameObject().GetComponent<engine::Image>()) img->color = kStarOff;
        auto& lit = ui::Icon(off.gameObject(), "Lit", {0, 0, kStarSize, kStarSize}, "icon_star");
        // The overlay covers the whole button, so it must not take the taps meant for it.
        lit.raycastTarget = false;
        ui::PivotAtCentre(lit.gameObject());
        // Larger than the star by 20 units on each side, and hidden at first.
        auto& sparkle = ui::Icon(off.gameObject(), "Sparkle", {-20, -20, kStarSize + 40, kStarSize + 40}, "sparkle");
        sparkle.raycastTarget = false;
        sparkle.gameObject().SetActive(false);
        auto& star = off.gameObject().AddComponent<StarRatingButton>();
        star.selectedGraphic = &lit.gameObject();
        star.selectionVfx = &sparkle.gameObject();
        star.Rating = i + 1;
        ui::OnClick(off, star, &StarRatingButton::OnClick);
        rater.ratingButtons.push_back(&star);
    }
    // Keep this after the loop: ratingButtons holds all five stars only from here on.
    rater.Connect();
    // The callback holds a reference to the form, so the form must live as long as the rater; here
    // both belong to the same panel.
    rater.onRatingChanged = [&form] { form.OnStarValueChanged(); };
    return rater;
}
}  // namespace

Feedback& BuildFeedbackPanel(engine::GameObject& canvas) {
    auto& panel = ui::SlicedPanel(canvas, Strings::POPUP_FEEDBACK, kPanel, "panel_rounded");
    ui::PivotAtCentre(panel);
    panel.AddComponent<PopupTransaction>();
    panel.SetActive(false);
    auto& form = panel.AddComponent<Feedback>();
    ui::Label(panel, "Title", kTitle, "feedback_title", {kTitleSize, ui::colors::kRose});
    ui::OnClick(ui::IconButton(panel, "Close", kClose, "icon_close"), form, &Feedback::OnClickCloseButton);
    form.artRating = &StarRow(panel, "ArtRating", "feedback_art", 0, form);
    form.levelRating = &StarRow(panel, "LevelRating", "feedback_level", 1, form);
    form.contentRating = &StarRow(panel, "ContentRating", "feedback_content", 2, form);
    auto& box = ui::SlicedPanel(panel, "TextBox", kBox, "tab_off");
    form.DefaultInputtext = &ui::Label(box, "Placeholder", kBoxText, "feedback_placeholder",
                                       {kBoxSize, kPlaceholder, engine::TextStyle::UpperLeft});
    form.feedbackText =
        &ui::Text(box, "Text", kBoxText, "", {kBoxSize, ui::colors::kInk, engine::TextStyle::UpperLeft});
    // Both contact labels share one rectangle and start empty; Feedback::OnEnable fills and shows
    // the one that fits the language.
    form.contactUsText = &ui::Text(panel, "ContactUs", kContact, "", {kContactSize});
    form.contactUsTextPro = &ui::Text(panel, "ContactUsPro", kContact, "", {kContactSize});
    form.contactUsTextPro->gameObject().SetActive(false);
    auto& submit = ui::TextButton(panel, "Submit", kSubmit, "feedback_submit", "button_green");
    ui::OnClick(submit, form, &Feedback::OnClickSubmitButton);
    form.submitButton = &submit;
    submit.interactable = false;  // until a star is picked
    ui::OnClick(ui::TextButton(panel, "Later", kLater, "feedback_later", "button_grey"), form,
                &Feedback::OnClickLaterButton);
    return form;
}
