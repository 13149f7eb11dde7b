/*
 * Builds the achievements list as one object in the persistent scene and tears it down again. Open
 * reads the unlocked set from LocalGameServices once and lays out one row for each id. The rows
 * are not refreshed afterwards, so a new unlock shows only after the next Open. Open, Close and
 * IsOpen share one pointer, which is null while the screen is closed.
 */
#include "services/AchievementsScreen.h"

#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "platform/LocalGameServices.h"
#include "ui/ScreenKit.h"
#include "ui/ScreenPresence.h"

namespace {
// Layout, in reference-canvas units.
constexpr ui::Rect kPanel{60, 150, 960, 1620};
constexpr ui::Rect kTitle{80, 1450, 700, 130};
constexpr ui::Rect kClose{830, 1480, 100, 100};
// Rows are placed from the top down in panel units, with y growing upwards. The step of 112 leaves
// a gap of 8 between rows 104 high, and the twelfth row lands at 1320 - 11 * 112 = 88, still
// inside the panel.
constexpr float kRowX = 40, kRowW = 880, kRowH = 104, kFirstRowY = 1320, kRowStep = 112;
constexpr ui::Rect kStar{10, 12, 80, 80}, kName{110, 8, 520, 88}, kState{640, 8, 230, 88};
constexpr float kTitleSize = 76, kNameSize = 42, kStateSize = 36;
constexpr int kOrder = ui::kPopupSceneOrder + 50;  // above popups, below ads
const engine::Color kLockedStar{0.55f, 0.55f, 0.58f, 0.8f};
const engine::Color kStateDone{0.10f, 0.45f, 0.22f, 1};
const engine::Color kStateLocked{0.36f, 0.33f, 0.36f, 1};

// Open sets this and only Close resets it, so the screen has to be taken down through Close.
engine::GameObject* g_screen = nullptr;
}  // namespace

const std::vector<std::string>& AchievementsScreen::AchievementIds() {
    using C = QLNGameConstants;
    // Position matters: the id at index i is shown with the text key of number i + 1, so moving an
    // entry gives it another achievement's name.
    static const std::vector<std::string> ids = {
        C::PMK_SUBMIT_ENTRY,     C::PMK_MULTI_FIVE_WINSTREAK, C::PMK_MULTI_FIVE_FESTIVE,   C::PMK_MULTI_TEN_5TIMES,
        C::PMK_SCORE_10,         C::PMK_MULTI_UNLOCK,         C::PMK_REWARD_FIVE,          C::PMK_WORKGLOBAL_10,
        C::PMK_WEDDING_10_ALBUM, C::PMK_PERFECT_FIRST_FIVE,   C::PMK_PERFECT_TEN_PURCHASE, C::PMK_IAP_FIRST};
    return ids;
}

std::string AchievementsScreen::NameKey(int n) { return "achievement_name_" + std::to_string(n); }

engine::GameObject& AchievementsScreen::Open() {
    // Removes a screen that is still showing, because the pointer to it is overwritten below.
    Close();
    auto& root = engine::SceneManager::PersistentScene().CreateObject(kObjectName);
    engine::GameObject::DontDestroyOnLoad(&root);
    root.Rect().StretchToParent();
    root.sortingOrder = kOrder;
    g_screen = &root;
    // Drawn over every screen: the back key closes it before anything behind it.
    ScreenPresence::Set(ScreenClass::AchievementsScreen, &root, {.back = [] { AchievementsScreen::Close(); }});
    ui::Dimmer(root);
    auto& panel = ui::SlicedPanel(root, "Panel", kPanel, "panel_rounded");
    ui::PivotAtCentre(panel);
    ui::Label(panel, "Title", kTitle, "achievements_text", {kTitleSize, ui::colors::kRose});
    ui::OnClick(ui::IconButton(panel, "Close", kClose, "icon_close"), [] { AchievementsScreen::Close(); });
    const auto& unlocked = platform::LocalGameServices::Instance().Achievements();
    const auto& ids = AchievementIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const float y = kFirstRowY - kRowStep * static_cast<float>(i);
        auto& row = ui::SlicedPanel(panel, "Row" + std::to_string(n), {kRowX, y, kRowW, kRowH}, "tab_off");
        const bool done = unlocked.count(ids[i]) > 0;
        auto& star = ui::Icon(row, "Star", kStar, "icon_star");
        if (!done) star.color = kLockedStar;
        ui::Label(row, "Name", kName, NameKey(n), {kNameSize, ui::colors::kInk, engine::TextStyle::MiddleLeft});
        ui::Label(row, "State", kState, done ? "achievement_unlocked" : "achievement_locked",
                  {kStateSize, done ? kStateDone : kStateLocked, engine::TextStyle::MiddleRight});
    }
    return root;
}

void AchievementsScreen::Close() {
    if (!g_screen) return;
    // The presence entry goes first, while the pointer it was registered with is still valid.
    ScreenPresence::Clear(ScreenClass::AchievementsScreen, g_screen);
    engine::GameObject::Destroy(g_screen);
    g_screen = nullptr;
}

bool AchievementsScreen::IsOpen() { return g_screen != nullptr; }
