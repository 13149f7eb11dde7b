/*
 * Builds the profile scene in code: player details and figures on top, a looks and closet tab area
 * below, then the look preview, the loading cover and the storage permission panel.
 * BuildProfileScene creates the canvas and its ProfileScreen first, and the helpers store pointers
 * to their panels in that screen. Taps travel through lambdas holding references to those
 * components, and tab changes arrive through a bar's m_onValueChanged. Look cells, closet rows and
 * thumbs are not built here but handed over as factories that the panels can call when they have
 * data.
 */
#include "profile/ProfileScene.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "profile/ProfileCloset.h"
#include "profile/ProfileLooks.h"
#include "profile/ProfileScreen.h"
#include "profile/ProfileWidgets.h"
#include "services/Pellucan.h"
#include "services/StoragePermission.h"
#include "ui/ScreenKit.h"

namespace {

using ui::Rect;

// Layout, in reference-canvas units.
constexpr Rect kTitle{200, 1790, 680, 100}, kBack{40, 1790, 110, 110};
// The picture, name and progress rects are local to the details panel. Its bottom at 1520 leaves
// 20 above the stats panel, which ends at 1500.
constexpr Rect kDetails{40, 1520, 1000, 250}, kPicture{20, 25, 200, 200}, kName{250, 130, 720, 90},
    kProgress{250, 60, 720, 40};
constexpr Rect kStats{40, 1170, 1000, 330};
// Four columns of 250 fill the 1000-wide panel exactly. A cell is 80 + 60 = 140 high, so the
// bottom row covers 10 to 150 and the top row 170 to 310 of the panel's 330.
constexpr float kStatW = 250, kStatTopY = 170, kStatBottomY = 10, kStatValueH = 80, kStatLabelH = 60,
                kStatLabelPad = 14;
constexpr Rect kTabLeft{40, 1060, 490, 100}, kTabRight{550, 1060, 490, 100};
// The looks and the closet share this area, whose top at 1050 ends 10 below the main tabs. Since
// it starts at (0, 0), rects inside it read like canvas positions.
constexpr Rect kTabArea{0, 0, 1080, 1050};
// Three tabs of 320 with gaps of 20 run from 40 to 1040, the same edges as the panels above.
constexpr Rect kSubTabLeft{40, 950, 320, 90}, kSubTabMiddle{380, 950, 320, 90}, kSubTabRight{720, 950, 320, 90};
constexpr Rect kGallery{40, 130, 1000, 800};
// The gallery is filled exactly by four columns: 4 * 235 + 3 * 20 = 1000. A wider cell or gap
// needs fewer columns.
constexpr engine::Vec2 kCell{235, 480}, kCellSpacing{20, 30};
constexpr Rect kCellPicture{10, 84, 215, 386}, kCellName{8, 44, 219, 38}, kCellScore{8, 10, 219, 34};
// Both are measured inside the gallery holder, not the canvas. The button ends at y 110, which is
// where the scrolling viewport begins.
constexpr Rect kShowMore{390, 30, 300, 80}, kAlert{100, 300, 800, 240};
// The closet's rows are drawn 1.9 times larger than their cells' own units.
constexpr float kClosetScale = 1.9f;
// Width and height are in the closet's own units before scaling. Drawn 1.9 times larger, 526 by
// 442 becomes about 999 by 840, so the area reaches from y 180 to about 1020 and stays under the
// 1050 top of the tab area.
constexpr Rect kCloset{40, 180, 526, 442};
// A row has 140 - 2 * 8 = 124 units of height inside its padding, just enough for the 123-unit
// thumbs. Raising the padding or the thumb size needs a taller row.
constexpr float kRowH = 140, kRowPad = 8, kRowSpacing = 8;
// The loading bar (60 to 170) overlaps the show-more button (40 to 140), so the two should not be
// visible together.
constexpr Rect kClosetShowMore{390, 40, 300, 100}, kLoadingBar{140, 60, 800, 110};
// The name rect is local to the header; the others are placed on the preview root. Share and
// replay stand side by side from 240 to 520 and 560 to 840, centred as a pair on a 1080-wide
// canvas.
constexpr Rect kPreviewPicture{190, 330, 700, 1243}, kPreviewHeader{140, 1560, 800, 240}, kPreviewName{20, 6, 760, 74},
    kPreviewClose{930, 1780, 110, 110}, kPreviewShare{240, 170, 280, 110}, kPreviewReplay{560, 170, 280, 110};
constexpr Rect kLoadingCaption{140, 900, 800, 140}, kSpinner{480, 1060, 120, 120};
constexpr float kTitleSize = 64, kTabSize = 40, kStatValueSize = 52, kStatLabelSize = 40, kCellTextSize = 30,
                kNameSize = 48;

// Builds one figure with its caption underneath and returns the value label for the caller to
// keep. The caption's width is 250 - 2 * 14 = 222. The icon is optional; null means a plain
// number.
engine::Label& StatCell(engine::GameObject& panel, const char* name, float x, float y, const char* key,
                        const char* icon = nullptr) {
    engine::GameObject& cell = ui::Place(panel, name, {x, y, kStatW, kStatValueH + kStatLabelH});
    // The caption as large as its line allows, on one line: a long one shrinks to the cell's
    // width less a margin each side, so neighbouring captions and the panel's edge keep apart.
    ui::OneLine(ui::Label(cell, "Label", {kStatLabelPad, 0, kStatW - 2 * kStatLabelPad, kStatLabelH}, key,
                          {.size = kStatLabelSize}));
    // A currency figure carries its coin or diamond beside it.
    if (icon) ui::Icon(cell, "Icon", {10, kStatLabelH + 15, 50, 50}, icon);
    // The icon ends at x 60, so a currency value starts there and has 190 units left, while a
    // plain figure uses the full 250.
    const float left = icon ? 60.0f : 0.0f;
    return ui::Text(cell, "Value", {left, kStatLabelH, kStatW - left, kStatValueH}, "0",
                    {.size = kStatValueSize, .color = ui::colors::kRoseText});
}

// A tab: the off art, the on art as the toggle's graphic and a caption.
engine::Toggle& Tab(engine::GameObject& parent, const char* name, Rect r, const char* key, engine::ToggleGroup& group,
                    ToggleButtonHandlerUI& bar) {
    // The off art is the toggle's own object and the on art is a child of the same size, so both
    // cover the tab exactly.
    auto& off = ui::SlicedPanel(parent, name, r, "tab_off");
    auto& on = ui::SlicedPanel(off, "On", {0, 0, r.w, r.h}, "tab_on");
    auto& label = ui::Label(off, "Text", {10, 5, r.w - 20, r.h - 10}, key, {.size = kTabSize});
    auto& toggle = off.AddComponent<engine::Toggle>();
    toggle.graphic = &on;
    toggle.SetGroup(&group);
    // Both lists grow together, so an index means the same tab in each and follows the order of
    // the Tab calls. The handler entry fills just the caption and the toggle; its other slots stay
    // null.
    bar.m_toggles.push_back(&toggle);
    bar.m_toggleHandlers.push_back({nullptr, nullptr, &label, &toggle, nullptr});
    return toggle;
}

// Creates an empty bar that fills its parent, so tab rects are given in the parent's coordinates.
// The toggle group is put on the same object because callers fetch it from there and pass it to
// Tab.
ToggleButtonHandlerUI& TabBar(engine::GameObject& parent, const char* name) {
    auto& bar = ui::Fill(parent, name);
    bar.AddComponent<engine::ToggleGroup>();
    auto& handler = bar.AddComponent<ToggleButtonHandlerUI>();
    handler.m_selectedColor = ui::colors::kWhite;
    handler.m_unselectedColor = ui::colors::kInk;
    return handler;
}

// Builds one gallery of looks; the three kinds differ here only in the component type. That type
// must offer the scroll, content, grid, prefab, show-more and alert members assigned below, and an
// OnClickShowModeButton method.
template <class Gallery>
Gallery& BuildGallery(engine::GameObject& parent, const char* name) {
    engine::GameObject& holder = ui::Place(parent, name, kGallery);
    // The galleries lie on top of one another in the same rect, so they start inactive, and this
    // function never turns one on.
    holder.SetActive(false);
    // The bottom 110 units are kept free for the show-more button, which leaves 690 for scrolling.
    engine::GameObject& viewport = ui::Place(holder, "Viewport", {0, 110, kGallery.w, kGallery.h - 110});
    viewport.AddComponent<engine::Image>().color = {1, 1, 1, 0};
    viewport.AddComponent<engine::RectMask>();
    engine::GameObject& content = viewport.CreateChild("Content");
    content.Rect().SetAnchor({0, 1});
    content.Rect().pivot = {0, 1};
    // The height starts at 0 and no size fitter is added, so the grid alone does not make this
    // scroll. The content and grid pointers passed to the gallery below are what it needs to set
    // the height.
    content.Rect().sizeDelta = {kGallery.w, 0};
    auto& grid = content.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = kCell;
    grid.spacing = kCellSpacing;
    grid.constraint = engine::GridConstraint::FixedColumnCount;
    grid.constraintCount = 4;
    auto& scroll = viewport.AddComponent<engine::ScrollView>();
    scroll.content = &content;
    auto& gallery = holder.AddComponent<Gallery>();
    gallery.m_scrollRect = &scroll;
    gallery.m_contentRectTransform = &content;
    gallery.m_gridLayoutGroup = &grid;
    // Called with a parent, this makes a new cell there and returns its component. It captures
    // nothing from the builder, and the click handler refers to the cell on its own object.
    gallery.myLooksStylePrefab = [](engine::GameObject& c) -> MyLooksStylePrefab& {
        engine::GameObject& cellGo = c.CreateChild("Look");
        cellGo.Rect().sizeDelta = kCell;
        auto& card = cellGo.AddComponent<engine::Image>();
        card.sprite = ui::UiSprite("panel_rounded");
        card.type = engine::Image::Type::Sliced;
        auto& cell = cellGo.AddComponent<MyLooksStylePrefab>();
        auto& picture = ui::Place(cellGo, "Picture", kCellPicture).AddComponent<engine::Image>();
        picture.preserveAspect = true;
        cell.m_looksImage = &picture;
        cell.m_eventNameText = &ui::Label(cellGo, "EventName", kCellName, "", {.size = kCellTextSize});
        cell.m_scoreText =
            &ui::Text(cellGo, "Score", kCellScore, "", {.size = kCellTextSize, .color = ui::colors::kRoseText});
        auto& button = cellGo.AddComponent<engine::Button>();
        button.onClick.AddListener([&cell] { cell.OnClickLooksButton(); });
        return cell;
    };
    auto& more = ui::TextButton(holder, "ShowMore", kShowMore, "profile_show_more");
    more.gameObject().SetActive(false);
    more.onClick.AddListener([&gallery] { gallery.OnClickShowModeButton(); });
    gallery.m_showMoreButton = &more.gameObject();
    auto& alert = ui::SlicedPanel(holder, "NoLooks", kAlert, "panel_rounded");
    ui::Label(alert, "Text", {30, 20, kAlert.w - 60, kAlert.h - 40}, "profile_no_looks", {.size = 40});
    alert.SetActive(false);
    gallery.m_noLooksAlertPanel = &alert;
    return gallery;
}

// Builds the looks side: three galleries in one place and the bar that chooses between them. The
// panel component exists before the galleries so their pointers can go straight into it.
void BuildLooks(engine::GameObject& area, ProfileScreen& screen) {
    auto& looks = ui::Place(area, "Looks", kTabArea);
    screen.m_looksPanel = &looks;
    auto& panel = looks.AddComponent<ProfileScreenMyLooksPanelUI>();
    screen.m_myLooksPanelUI = &panel;
    panel.m_styleDiaryPanel = &BuildGallery<MyLooksStyleDiaryPanel>(looks, "StyleDiary");
    panel.m_styleEventPanel = &BuildGallery<MyLooksStyleEventPanel>(looks, "StyleEvent");
    panel.m_specialEventsPanel = &BuildGallery<MyLooksSpecialEvents>(looks, "SpecialEvents");
    auto& bar = TabBar(looks, "LooksBar");
    // The first tab is switched on before m_onValueChanged is assigned, so this initial choice
    // does not reach the panel through that callback.
    Tab(bar.gameObject(), "StyleDiary_Toggle", kSubTabLeft, "profile_style_diary",
        *bar.gameObject().GetComponent<engine::ToggleGroup>(), bar)
        .SetIsOn(true, true);
    Tab(bar.gameObject(), "StyleEvent_Toggle", kSubTabMiddle, "profile_style_events",
        *bar.gameObject().GetComponent<engine::ToggleGroup>(), bar);
    Tab(bar.gameObject(), "SpecialEvents_Toggle", kSubTabRight, "hub_special_events",
        *bar.gameObject().GetComponent<engine::ToggleGroup>(), bar);
    bar.m_onValueChanged = [&panel](engine::Toggle& t) { panel.OnValueChanged_StyleToggle(t); };
}

// Builds the closet side, hidden at first because the looks occupy the same area. The panel
// receives the scroll parts and a row factory, and each row gets a thumb factory of its own.
void BuildCloset(engine::GameObject& area, ProfileScreen& screen) {
    auto& closet = ui::Place(area, "Closet", kTabArea);
    closet.SetActive(false);
    screen.m_closetPanel = &closet;
    engine::GameObject& viewport = ui::Place(closet, "Viewport", kCloset);
    // The scale applies to whatever is inside the viewport. Rows and thumbs below therefore use
    // unscaled sizes; a 123-unit thumb is drawn about 234 units wide.
    viewport.Rect().localScale = {kClosetScale, kClosetScale};
    viewport.AddComponent<engine::Image>().color = {1, 1, 1, 0};
    viewport.AddComponent<engine::RectMask>();
    engine::GameObject& content = viewport.CreateChild("Content");
    content.Rect().SetAnchor({0, 1});
    content.Rect().pivot = {0, 1};
    // Nothing attached here arranges the rows or sizes the content, whose height starts at 0. Row
    // positions and the scrolling height have to come from code holding m_content.
    content.Rect().sizeDelta = {kCloset.w, 0};
    auto& scroll = viewport.AddComponent<engine::ScrollView>();
    scroll.content = &content;
    auto& panel = closet.AddComponent<ProfileScreenMyClosetsPanelUI>();
    screen.m_myClosetsPanelUI = &panel;
    panel.m_scrollRect = &scroll;
    panel.m_content = &content;
    panel.m_myClosetHorizontalPrefab = [](engine::GameObject& c) -> MyClosetHorizontalLayout& {
        engine::GameObject& rowGo = c.CreateChild("Row");
        // A new row is inactive, so whoever calls the factory has to switch it on for it to
        // appear.
        rowGo.SetActive(false);
        rowGo.Rect().SetAnchor({0, 1});
        rowGo.Rect().pivot = {0, 1};
        rowGo.Rect().sizeDelta = {kCloset.w, kRowH};
        auto& layout = rowGo.AddComponent<engine::HorizontalLayoutGroup>();
        layout.spacing = kRowSpacing;
        layout.padding = {kRowPad, kRowPad, kRowPad, kRowPad};
        layout.childAlignment = engine::TextAnchor::MiddleLeft;
        auto& row = rowGo.AddComponent<MyClosetHorizontalLayout>();
        row.m_closetThumbPrefab = [](engine::GameObject& r) -> MyClosetThumbUI& {
            engine::GameObject& cellGo = r.CreateChild("Thumb");
            cellGo.Rect().sizeDelta = {123, 123};
            auto& tile = cellGo.AddComponent<engine::Image>();
            tile.sprite = ui::UiSprite("panel_store_tile");
            tile.type = engine::Image::Type::Sliced;
            auto& cell = cellGo.AddComponent<MyClosetThumbUI>();
            auto& thumb = ui::Fill(cellGo, "Picture").AddComponent<engine::Image>();
            thumb.preserveAspect = true;
            cell.m_thumbImage = &thumb;
            // The name takes a 24-unit strip along the bottom of the tile, over the picture, which
            // fills the whole tile.
            cell.m_itemNameText = &ui::Text(cellGo, "Name", {0, 0, 123, 24}, "", {.size = 16});
            return cell;
        };
        return row;
    };
    // Attached to the closet rather than the scaled viewport, so it keeps its normal size and does
    // not scroll with the rows.
    auto& more = ui::TextButton(closet, "ShowMore", kClosetShowMore, "profile_show_more");
    more.gameObject().SetActive(false);
    more.onClick.AddListener([&panel] { panel.OnClickShowMore(); });
    panel.m_showMoreButton = &more.gameObject();
    // Makes a hidden loading box and returns it with its slider, so one std::tie can fill a
    // panel's two members. Both boxes made this way share one rect and should not be shown
    // together.
    auto bar = [&closet](const char* name, const char* key) {
        auto& box = ui::SlicedPanel(closet, name, kLoadingBar, "panel_rounded");
        ui::Label(box, "Text", {20, 50, kLoadingBar.w - 40, 50}, key, {.size = 32});
        auto& fill = ui::FillBar(box, "Bar", {40, 15, kLoadingBar.w - 80, 30}, 1.0f);
        box.SetActive(false);
        return std::pair{&box, &fill};
    };
    std::tie(panel.m_loadingYourPanel, panel.m_loadingYourImage) = bar("LoadingYour", "profile_loading_items");
    std::tie(panel.m_loadingMorePanel, panel.m_loadingMoreImage) = bar("LoadingMore", "profile_loading_more");
    auto& alert = ui::SlicedPanel(closet, "NoItems", {140, 450, 800, 240}, "panel_rounded");
    ui::Label(alert, "Text", {30, 20, 740, 200}, "profile_no_items", {.size = 40});
    alert.SetActive(false);
    panel.m_noItemAlertPanel = &alert;
}

// Keeps a placed object where it is but measures its height from the top of its parent
// (the preview's tablet placement moves these down from the top).
void TopAnchored(engine::GameObject& go) {
    // Expects an object placed from the bottom left whose parent is as tall as the canvas, since
    // the parent's height is taken from kCanvasHeight. Horizontal placement is left alone.
    auto& r = go.Rect();
    const float parentH = engine::kCanvasHeight;
    const float top = r.anchoredPosition.y + r.sizeDelta.y;  // placed bottom-left: y is its bottom
    // The top edge was worked out before this point because y changes meaning once anchor and
    // pivot move. For the header, 1560 + 240 gives a top of 1800; on a canvas 1920 high its new y
    // would be -120, or 120 below the top.
    r.anchorMin.y = r.anchorMax.y = 1;
    r.pivot.y = 1;
    r.anchoredPosition.y = top - parentH;
}

// Builds the full-screen view of one look. The header and close button are re-anchored to the top,
// while share and replay keep their placement from the bottom.
void BuildPreview(engine::GameObject& canvas, ProfileScreen& screen) {
    auto& root = ui::Fill(canvas, "Preview");
    ui::Dimmer(root);
    auto& preview = root.AddComponent<MyLooksPreviewPanel>();
    screen.m_myLooksPreviewPanel = &preview;
    auto& picture = ui::Place(root, "Picture", kPreviewPicture);
    ui::PivotAtCentre(picture);
    auto& image = picture.AddComponent<engine::Image>();
    image.preserveAspect = true;
    preview.m_looksImage = &image;
    auto& header = ui::SlicedPanel(root, "EventNamePanel", kPreviewHeader, "panel_header");
    TopAnchored(header);
    preview.m_eventNamePanel = &header;
    preview.m_eventNameText =
        &ui::Label(header, "EventName", kPreviewName, "", {.size = 44, .color = ui::colors::kWhite});
    auto& score = ui::Text(header, "Score", {0, 0, 400, 60}, "", {.size = 40, .color = ui::colors::kWhite});
    score.gameObject().Rect().anchoredPosition = {0, -10};
    preview.m_scoreText = &score;
    auto& close = ui::IconButton(root, "Close", kPreviewClose, "icon_close");
    TopAnchored(close.gameObject());
    close.onClick.AddListener([&preview] { preview.OnClickCloseButton(); });
    preview.m_closeButton = &close.gameObject();
    auto& share = ui::TextButton(root, "Share", kPreviewShare, "profile_share");
    share.onClick.AddListener([&preview] { preview.OnClickShareButton(); });
    preview.m_shareButton = &share.gameObject();
    auto& replay = ui::TextButton(root, "Replay", kPreviewReplay, "profile_replay", "button_green");
    replay.onClick.AddListener([&preview] { preview.OnClickReplayButton(); });
    preview.m_replayButton = &replay.gameObject();
}

}  // namespace

// Assembles the scene from the back forwards: backdrop and tap guard, details and figures, tabs,
// preview, loading cover. The screen component comes before the parts because the helpers write
// their pointers into it.
void BuildProfileScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.sortingOrder = ui::kPopupSceneOrder;
    ui::Fill(canvas, "Backdrop").AddComponent<engine::Image>().color = ui::colors::kBackdrop;
    ui::Dimmer(canvas, "TapGuard").color = {1, 1, 1, 0};
    auto& screen = canvas.AddComponent<ProfileScreen>();

    ui::Label(canvas, "Title", kTitle, "profile_title", {.size = kTitleSize, .color = ui::colors::kRoseText});
    ui::OnClick(ui::IconButton(canvas, "Back", kBack, "icon_back"), screen, &ProfileScreen::OnClickBackButton);

    auto& details = ui::SlicedPanel(canvas, "PlayerDetails", kDetails, "panel_rounded");
    auto& stats = ui::SlicedPanel(canvas, "GameDetails", kStats, "panel_rounded");
    // One component on the stats panel also drives the picture, name and progress bar, although
    // those live in the separate details panel.
    auto& game = stats.AddComponent<ProfileScreenGameDetailsUI>();
    screen.m_gameDetailsUI = &game;
    game.m_playerDetailsPanel = nullptr;  // the block keeps its place on every device here
    auto& picture = ui::Place(details, "Picture", kPicture).AddComponent<engine::Image>();
    picture.gameObject().AddComponent<ProfileImageHandler>();
    auto& pictureButton = picture.gameObject().AddComponent<engine::Button>();
    pictureButton.onClick.AddListener([&game] { game.OnClickProfileImage(); });
    game.m_playerImage = &picture;
    game.m_playerNameText =
        &ui::Text(details, "Name", kName, "", {.size = kNameSize, .align = engine::TextStyle::MiddleLeft});
    game.m_progressSlider = &ui::FillBar(details, "Progress", kProgress, 1.0f);
    const float x0 = 0;
    game.m_averageScore = &StatCell(stats, "AverageScore", x0, kStatTopY, "profile_avg_score");
    game.m_levelsPlayed = &StatCell(stats, "LevelsPlayed", x0 + kStatW, kStatTopY, "profile_levels_played");
    game.m_coinEarned =
        &StatCell(stats, "CoinsEarned", x0 + 2 * kStatW, kStatTopY, "profile_coins_earned", "icon_coin");
    game.m_diamondEarned =
        &StatCell(stats, "DiamondsEarned", x0 + 3 * kStatW, kStatTopY, "profile_diamonds_earned", "icon_diamond");
    game.m_averageRating = &StatCell(stats, "AverageRating", x0, kStatBottomY, "profile_avg_rating");
    game.m_totalWins = &StatCell(stats, "TotalWins", x0 + kStatW, kStatBottomY, "profile_total_wins");
    // The two closet values use the same caption key, so the coin and the diamond icons are what
    // tell them apart.
    game.m_closetValue =
        &StatCell(stats, "ClosetValue", x0 + 2 * kStatW, kStatBottomY, "profile_closet_value", "icon_coin");
    game.m_diamondClosetValue =
        &StatCell(stats, "DiamondClosetValue", x0 + 3 * kStatW, kStatBottomY, "profile_closet_value", "icon_diamond");

    auto& area = ui::Fill(canvas, "Tabs");
    BuildCloset(area, screen);
    BuildLooks(area, screen);
    auto& mainBar = TabBar(area, "MainBar");
    auto& group = *mainBar.gameObject().GetComponent<engine::ToggleGroup>();
    // Matches the state the builders leave behind: the looks panel is active and the closet is
    // hidden. A different starting tab would need those two changed as well.
    Tab(mainBar.gameObject(), "MyLook_Toggle", kTabLeft, "profile_my_looks", group, mainBar).SetIsOn(true, true);
    Tab(mainBar.gameObject(), "MyCloset_Toggle", kTabRight, "profile_my_closet", group, mainBar);
    mainBar.m_onValueChanged = [&screen](engine::Toggle& t) { screen.OnValueChanged_LooksCloset(t); };

    BuildPreview(canvas, screen);

    auto& loading = ui::Fill(canvas, "Loading");
    ui::Dimmer(loading);
    ui::Icon(loading, "Spinner", kSpinner, "icon_spinner");
    auto& caption = ui::Label(loading, "Caption", kLoadingCaption, "", {.size = 44, .color = ui::colors::kWhite});
    // The text component goes on the caption's own object, whose label starts with an empty key.
    // The cover around it is hidden just below.
    caption.gameObject().AddComponent<ProfileLoadingText>();
    loading.SetActive(false);
    screen.m_loadingPanel = &loading;

    screen.m_storagePermission = &BuildStoragePermissionPanel(canvas);
    auto& share = canvas.AddComponent<QLN::Pellucan>();
    share.ScreenshotName = "look.png";
    screen.m_share = &share;
}
