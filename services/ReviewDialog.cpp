/*
 * Builds a five-star review dialog in the persistent scene and lets a client poll how it ended.
 * Open and Close keep g_dialog and g_stars in step, so there is at most one dialog and IsOpen is a
 * plain null test. ReviewDialogClient launches it and then polls: PollLaunch gives nullopt while
 * the dialog it launched is up. The LocalReview mode can make the request or the launch fail
 * instead.
 */
#include "services/ReviewDialog.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "platform/LocalReview.h"
#include "services/StarRater.h"
#include "ui/ScreenKit.h"

namespace {
// Layout, in reference-canvas units.
constexpr ui::Rect kPanel{140, 660, 800, 600};
constexpr ui::Rect kTitle{40, 420, 720, 130};
constexpr float kStarsX = 115, kStarsY = 250, kStarSize = 110, kStarStep = 120;
constexpr ui::Rect kNotNow{40, 60, 340, 130}, kSubmit{420, 60, 340, 130};
constexpr int kOrder = ui::kPopupSceneOrder + 60;
const engine::Color kStarOff{0.55f, 0.5f, 0.55f, 0.35f};  // an unlit star, as on the result screen
engine::GameObject* g_dialog = nullptr;
StarRater* g_stars = nullptr;
}  // namespace

void ReviewDialog::Open() {
    Close();
    auto& root = engine::SceneManager::PersistentScene().CreateObject(kObjectName);
    engine::GameObject::DontDestroyOnLoad(&root);
    root.Rect().StretchToParent();
    root.sortingOrder = kOrder;
    g_dialog = &root;
    ui::Dimmer(root);
    auto& panel = ui::SlicedPanel(root, "Panel", kPanel, "panel_rounded");
    ui::Label(panel, "Title", kTitle, "review_title", {60, ui::colors::kRose});
    auto& stars = ui::Place(panel, "Stars", {0, kStarsY, kPanel.w, kStarSize});
    auto& rater = stars.AddComponent<StarRater>();
    for (int i = 0; i < 5; ++i) {
        // Star i starts at 115 + 120 * i, so the fifth (i = 4) is at 595 and carries Rating 5.
        auto& off = ui::IconButton(stars, "Star" + std::to_string(i + 1),
                                   {kStarsX + kStarStep * static_cast<float>(i), 0, kStarSize, kStarSize}, "icon_star");
        if (auto* img = off.gameObject().GetComponent<engine::Image>()) img->color = kStarOff;
        auto& lit = ui::Icon(off.gameObject(), "Lit", {0, 0, kStarSize, kStarSize}, "icon_star");
        // The lit picture lies over the button, so it must not take the tap meant for the button.
        lit.raycastTarget = false;
        ui::PivotAtCentre(lit.gameObject());
        lit.gameObject().SetActive(false);
        auto& star = off.gameObject().AddComponent<StarRatingButton>();
        star.selectedGraphic = &lit.gameObject();
        star.Rating = i + 1;
        ui::OnClick(off, star, &StarRatingButton::OnClick);
        rater.ratingButtons.push_back(&star);
    }
    rater.Connect();
    g_stars = &rater;
    ui::OnClick(ui::TextButton(panel, "NotNow", kNotNow, "review_not_now", "button_grey"),
                [] { ReviewDialog::Close(); });
    ui::OnClick(ui::TextButton(panel, "Submit", kSubmit, "review_submit", "button_green"), [] {
        // With no star chosen nothing is written and an earlier stored value stays; the dialog
        // closes either way.
        if (g_stars && g_stars->Rating() > 0) engine::Prefs::SetInt(kStarsPref, g_stars->Rating());
        ReviewDialog::Close();
    });
}

void ReviewDialog::Close() {
    if (!g_dialog) return;
    engine::GameObject::Destroy(g_dialog);
    g_dialog = nullptr;
    // Cleared with the dialog, since the rater goes with its object and the Submit handler reads
    // this pointer.
    g_stars = nullptr;
}

bool ReviewDialog::IsOpen() { return g_dialog != nullptr; }

std::optional<std::string> ReviewDialogClient::PollRequest() {
    if (platform::LocalReview::Mode() == platform::ReviewMode::FailRequest) return platform::LocalReview::kRequestError;
    return std::string();
}

void ReviewDialogClient::LaunchReviewFlow() {
    if (platform::LocalReview::Mode() == platform::ReviewMode::FailLaunch) return;
    m_launched = true;
    ReviewDialog::Open();
}

std::optional<std::string> ReviewDialogClient::PollLaunch() {
    if (platform::LocalReview::Mode() == platform::ReviewMode::FailLaunch) return platform::LocalReview::kLaunchError;
    // Without a launch by this client there is nothing to wait for, so an empty string comes back
    // even if a dialog is open.
    if (m_launched && ReviewDialog::IsOpen()) return std::nullopt;
    return std::string();
}
