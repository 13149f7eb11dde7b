// The layout of the profile page (the "Profile" scene holding ProfilePage).
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "profile/ProfilePage.h"

#include <tuple>
#include "profile/ProfileWidgets.h"
#include "services/Pellucan.h"
#include "services/StoragePermission.h"
#include "ui/ScreenKit.h"

namespace {

using ui::Rect;

// Layout, in reference-canvas units.
constexpr Rect kTitle{200, 1790, 680, 100}, kBack{40, 1790, 110, 110};
// The picture, name and progress rects are measured from the details panel's corner, not the
// canvas. The name starts at x 250, 30 past the picture's right edge at 220, and its right edge at
// 970 stays inside the 1000-wide panel.
constexpr Rect kDetails{40, 1500, 1000, 270}, kPicture{20, 35, 200, 200}, kName{250, 140, 720, 90},
    kProgress{250, 70, 720, 40};
constexpr Rect kStats{40, 1180, 1000, 300};
// Three columns of 333 take 999 of the panel's 1000 units, so widening a cell pushes the third
// column over the edge.
constexpr float kStatW = 333, kStatH = 140;
constexpr Rect kTabLooks{40, 1070, 490, 95}, kTabCloset{550, 1070, 490, 95}, kTabDiary{40, 960, 490, 90},
    kTabEvents{550, 960, 490, 90};
// The gallery's top at 940 sits 20 under the sub-tabs, and its bottom at 150 leaves room for the
// load-more button, which ends at 130. Moving one of these bands means moving its neighbours.
constexpr Rect kGallery{40, 150, 1000, 790}, kLoadMore{390, 40, 300, 90}, kAlert{100, 500, 880, 200};
// Four cards and three gaps fill the gallery exactly: 4 * 235 + 3 * 20 = 1000. Changing the card
// width, the gap or the column count needs the other two checked against that sum.
constexpr engine::Vec2 kCard{235, 470}, kCardSpacing{20, 30};
// These are measured inside a card: the score line lies at 10 to 44, the name at 44 to 82 and the
// picture at 84 to 460, under the card's top at 470. The crown overlaps the picture's upper right
// corner.
constexpr Rect kCardPicture{10, 84, 215, 376}, kCardName{8, 44, 219, 38}, kCardScore{8, 10, 219, 34},
    kCrown{170, 400, 60, 60};
constexpr engine::Vec2 kItemCard{150, 150}, kItemSpacing{16, 16};
constexpr Rect kViewerPicture{190, 330, 700, 1243}, kViewerTitle{140, 1580, 800, 170}, kViewerScore{200, 8, 400, 60},
    kViewerClose{930, 1780, 110, 110}, kShareButtons{0, 0, 1080, 320}, kWatermark{360, 360, 360, 96};
constexpr float kButtonW = 240, kButtonH = 110, kButtonY = 149, kReplayGap = 80;

// Builds one figure of the stats panel and returns its value label, so the caller can keep the
// pointer and rewrite the number later. The caption is fixed here by its key. Rows count
// downwards: row 0 lies at y 150 and row 1 at y 10, so column 2 of row 1 starts at (666, 10).
engine::Label& Stat(engine::GameObject& panel, const char* name, int column, int row, const char* key) {
    engine::GameObject& cell = ui::Place(panel, name, {column * kStatW, 150 - row * kStatH, kStatW, kStatH});
    ui::Label(cell, "Label", {0, 0, kStatW, 50}, key, {.size = 28});
    return ui::Text(cell, "Value", {0, 50, kStatW, 80}, "0", {.size = 52, .color = ui::colors::kRoseText});
}

// Builds a clipped, scrolling grid and returns its viewport. The object that cards are added to
// comes back through the content reference, which lets callers pass a page field and have it
// filled directly.
engine::GameObject& Scroll(engine::GameObject& parent, const char* name, Rect r, engine::Vec2 cell,
                           engine::Vec2 spacing, int columns, engine::GameObject*& content) {
    engine::GameObject& viewport = ui::Place(parent, name, r);
    // Alpha 0 keeps this image invisible; it gives the viewport a graphic without covering the
    // backdrop.
    viewport.AddComponent<engine::Image>().color = {1, 1, 1, 0};
    viewport.AddComponent<engine::RectMask>();
    engine::GameObject& c = viewport.CreateChild("Content");
    // Anchor and pivot both sit at the top left, so when the content gets taller it extends
    // downwards and the first row stays at the top.
    c.Rect().SetAnchor({0, 1});
    c.Rect().pivot = {0, 1};
    c.Rect().sizeDelta = {r.w, r.h};
    auto& grid = c.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = spacing;
    grid.constraint = engine::GridConstraint::FixedColumnCount;
    grid.constraintCount = columns;
    auto& fitter = c.AddComponent<engine::ContentSizeFitter>();
    // The height follows the rows while the width keeps the value set above. Five looks in four
    // columns make two rows, 2 * 470 + 30 = 970 units, which is more than the 790-high gallery and
    // therefore scrolls.
    fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    viewport.AddComponent<engine::ScrollView>().content = &c;
    content = &c;
    return viewport;
}

}  // namespace

// Creates the widgets and hands the page pointers to those it drives. The page component is added
// before the widgets because the click handlers and the field assignments below need it. Objects
// the page switches on later are made inactive here.
void BuildProfilePageScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.sortingOrder = ui::kPopupSceneOrder;
    ui::Fill(canvas, "Backdrop").AddComponent<engine::Image>().color = ui::colors::kBackdrop;
    ui::Dimmer(canvas, "TapGuard").color = {1, 1, 1, 0};
    auto& page = canvas.AddComponent<ProfilePage>();

    ui::Label(canvas, "Title", kTitle, "profile_title", {.size = 64, .color = ui::colors::kRoseText});
    ui::OnClick(ui::IconButton(canvas, "Back", kBack, "icon_back"), page, &ProfilePage::OnBackButtonPressed);
    auto& details = ui::SlicedPanel(canvas, "PlayerDetails", kDetails, "panel_rounded");
    auto& picture = ui::Place(details, "Picture", kPicture);
    page.playerImage = &picture.AddComponent<engine::Image>();
    page.playerImageObject = &picture;
    auto& fallback = ui::Icon(details, "DefaultPicture", kPicture, "profile_default");
    page.defaultImage = &fallback.gameObject();
    page.userName = &ui::Text(details, "Name", kName, "", {.size = 48, .align = engine::TextStyle::MiddleLeft});
    page.progressBar = &ui::FillBar(details, "Progress", kProgress, 1.0f);
    auto& stats = ui::SlicedPanel(canvas, "Stats", kStats, "panel_rounded");
    page.averageScore = &Stat(stats, "AverageScore", 0, 0, "profile_avg_score");
    page.levelsPlayed = &Stat(stats, "LevelsPlayed", 1, 0, "profile_levels_played");
    page.coinsEarned = &Stat(stats, "CoinsEarned", 2, 0, "profile_coins_earned");
    page.averageRate = &Stat(stats, "AverageRating", 0, 1, "profile_avg_rating");
    page.eventParticipated = &Stat(stats, "EventParticipated", 1, 1, "profile_total_wins");
    page.closetValue = &Stat(stats, "ClosetValue", 2, 1, "profile_closet_value");

    auto& looksTab = ui::TextButton(canvas, "MyLooks", kTabLooks, "profile_my_looks");
    ui::OnClick(looksTab, page, &ProfilePage::openLooks);
    auto& closetTab = ui::TextButton(canvas, "MyCloset", kTabCloset, "profile_my_closet", "button_purple");
    ui::OnClick(closetTab, page, &ProfilePage::openCloset);
    // Pairs each main tab with the addresses of the two page fields that describe it, so one loop
    // body fills both sets. The image is the button's own; the caption is looked up by the child
    // name "Text", and the field becomes null if that child is not found.
    for (auto [tab, image, text] : {std::tuple{&looksTab, &page.myLookButton, &page.myLookText},
                                    std::tuple{&closetTab, &page.myClosetButton, &page.myClosetText}}) {
        *image = tab->gameObject().GetComponent<engine::Image>();
        engine::GameObject* caption = tab->gameObject().Find("Text");
        *text = caption ? caption->GetComponent<engine::Label>() : nullptr;
    }

    // The two look panels cover the same area, so one has to be hidden while the other shows. The
    // diary is the one left active at the start.
    auto& diary = ui::Fill(canvas, "StyleDiaryLooks");
    page.styleDiaryLooksPanel = &diary;
    auto& events = ui::Fill(canvas, "StyleEventLooks");
    page.styleEventLooksPanel = &events;
    events.SetActive(false);
    // Both panels get their own copy of the two sub-tab buttons at the same places, so the pair
    // stays on screen whichever panel is active.
    for (auto* panel : {&diary, &events}) {
        ui::OnClick(ui::TextButton(*panel, "StyleDiary", kTabDiary, "profile_style_diary", "button_blue"), page,
                    &ProfilePage::openLooks);
        ui::OnClick(ui::TextButton(*panel, "StyleEvent", kTabEvents, "profile_style_events", "button_blue"), page,
                    &ProfilePage::openStyleEvent);
    }
    Scroll(diary, "Gallery", kGallery, kCard, kCardSpacing, 4, page.ParentOutfitHolderStyleDiary);
    Scroll(events, "Gallery", kGallery, kCard, kCardSpacing, 4, page.ParentOutfitHolderStyleEvent);
    // Makes a hidden "no looks" box under the given panel. The box belongs to the scene, so the
    // returned pointer stays usable after the lambda ends.
    auto alert = [](engine::GameObject& parent) {
        auto& box = ui::SlicedPanel(parent, "NoLooks", kAlert, "panel_rounded");
        ui::Label(box, "Text", {30, 20, kAlert.w - 60, kAlert.h - 40}, "profile_no_looks", {.size = 40});
        box.SetActive(false);
        return &box;
    };
    page.lookAlertStyleDiary = alert(diary);
    page.lookAlertStyleEvent = alert(events);
    // The page gets a factory instead of a template object: a call builds a new card under the
    // given parent. It captures nothing, so it can be called long after this function has
    // returned.
    page.CreationPrefab = [](engine::GameObject& parent) -> CreationScripts& {
        engine::GameObject& go = parent.CreateChild("Card");
        go.Rect().sizeDelta = kCard;
        {
            auto& back = go.AddComponent<engine::Image>();
            back.sprite = ui::UiSprite("panel_rounded");
            back.type = engine::Image::Type::Sliced;
        }
        auto& card = go.AddComponent<CreationScripts>();
        // A background behind the look, only for a card given one.
        card.bgImage = &ui::Place(go, "Background", kCardPicture).AddComponent<engine::Image>();
        card.bgImage->preserveAspect = true;
        card.bgImage->gameObject().SetActive(false);
        card.modelImage = &ui::Place(go, "Picture", kCardPicture).AddComponent<engine::Image>();
        card.modelImage->preserveAspect = true;
        card.eventNameText = &ui::Label(go, "EventName", kCardName, "", {.size = 30});
        // Shares its rect with the name label above, so it starts hidden; showing both would print
        // one name over the other.
        card.eventNameTextMultiplayer = &ui::Text(go, "EventNamePlain", kCardName, "", {.size = 30});
        card.eventNameTextMultiplayer->gameObject().SetActive(false);
        card.scoreText = &ui::Text(go, "Score", kCardScore, "", {.size = 30, .color = ui::colors::kRoseText});
        auto& crown = ui::Icon(go, "Crown", kCrown, "icon_star");
        crown.gameObject().SetActive(false);
        card.crownImage = &crown;
        // The button sits on the same object as the card it captures by reference, so the handler
        // and the card belong to one object.
        go.AddComponent<engine::Button>().onClick.AddListener([&card] { card.openFullScreenView(); });
        return card;
    };
    // This button hangs on the canvas rather than in a look panel, so a single one serves both
    // galleries and hiding a panel does not hide it.
    auto& more = ui::TextButton(canvas, "LoadMore", kLoadMore, "profile_show_more");
    more.onClick.AddListener([&page] { page.LoadMoreEvents(); });
    page.btnLoadMore = &more.gameObject();

    auto& closet = ui::Fill(canvas, "Closet");
    closet.SetActive(false);
    page.closetScroller = &closet;
    // The item area reaches up to y 1030 and so covers the band of the looks' sub-tabs (960 to
    // 1050). The look panels have to be inactive while the closet is shown.
    Scroll(closet, "Items", {60, 150, 960, 880}, kItemCard, kItemSpacing, 6, page.unlockItemContent);
    auto& empty = ui::SlicedPanel(closet, "NoItems", kAlert, "panel_rounded");
    ui::Label(empty, "Text", {30, 20, kAlert.w - 60, kAlert.h - 40}, "profile_no_items", {.size = 40});
    empty.SetActive(false);
    page.itemAlert = &empty;
    page.unlockedItemPrefab = [](engine::GameObject& parent) -> UnlockOutfitScript& {
        engine::GameObject& go = parent.CreateChild("Item");
        go.Rect().sizeDelta = kItemCard;
        {
            auto& back = go.AddComponent<engine::Image>();
            back.sprite = ui::UiSprite("panel_store_tile");
            back.type = engine::Image::Type::Sliced;
        }
        auto& card = go.AddComponent<UnlockOutfitScript>();
        card.itemImage = &ui::Fill(go, "Thumb").AddComponent<engine::Image>();
        card.itemImage->preserveAspect = true;
        return card;
    };

    // The look viewer.
    auto& viewer = ui::Fill(canvas, "SharePanel");
    ui::Dimmer(viewer);
    page.sharePanel = &viewer;
    auto& shot = ui::Place(viewer, "Picture", kViewerPicture);
    // Centred: the viewer moves it up from the centre on a tablet.
    shot.Rect().SetAnchor({0.5f, 0.5f});
    // With anchor and pivot in the middle and a zero offset, just the 700 by 1243 size of
    // kViewerPicture is still in effect; its x and y no longer matter.
    shot.Rect().pivot = {0.5f, 0.5f};
    shot.Rect().anchoredPosition = {0, 0};
    page.m_displayScreenShot = &shot.AddComponent<engine::Image>();
    page.m_displayScreenShot->preserveAspect = true;
    auto& title = ui::SlicedPanel(viewer, "Title", kViewerTitle, "panel_header");
    page.styleDiaryName = &ui::Text(title, "StyleDiaryName", {20, 74, kViewerTitle.w - 40, 84}, "",
                                    {.size = 44, .color = ui::colors::kWhite});
    // The diary and event names occupy the same rect, so at most one of them should hold visible
    // text at a time.
    page.styleEventName = &ui::Text(title, "StyleEventName", {20, 74, kViewerTitle.w - 40, 84}, "",
                                    {.size = 44, .color = ui::colors::kWhite});
    page.styleDiarySharePanelScore =
        &ui::Text(title, "Score", kViewerScore, "", {.size = 40, .color = ui::colors::kWhite});
    auto& close = ui::IconButton(viewer, "Close", kViewerClose, "icon_close");
    close.onClick.AddListener([&page] { page.closeSharePanel(); });
    page.closeButton = &close.gameObject();
    auto& buttons = ui::Place(viewer, "ShareButtons", kShareButtons);
    page.shareButtons = &buttons;
    // The buttons stand on a centre line; share moves beside replay when replay shows.
    auto centred = [](engine::Button& b, float x, float pivotX) {
        // Places a button relative to the bottom centre of the strip. The pivot decides which way
        // it extends from x: 1 to the left, 0 to the right, 0.5 both ways.
        auto& r = b.gameObject().Rect();
        r.SetAnchor({0.5f, 0});
        r.pivot = {pivotX, 0};
        r.anchoredPosition = {x, kButtonY};
        r.sizeDelta = {kButtonW, kButtonH};
    };
    auto& replay = ui::TextButton(buttons, "Replay", {0, 0, kButtonW, kButtonH}, "profile_replay", "button_green");
    centred(replay, -kReplayGap, 1.0f);
    replay.onClick.AddListener([&page] { page.ReplayStyleDiary(); });
    page.btnReplay = &replay.gameObject();
    auto& share = ui::TextButton(buttons, "Share", {0, 0, kButtonW, kButtonH}, "profile_share");
    centred(share, 60, 0.5f);
    share.onClick.AddListener([&page] { page.ShowNativeShare(); });
    page.btnShare = &share.gameObject();
    auto& designs =
        ui::TextButton(buttons, "MoreDesigns", {0, 0, kButtonW, kButtonH}, "profile_more_designs", "button_purple");
    // Worked out from the centre line, replay spans -320 to -80, share -60 to 180 and this button
    // 200 to 440, which leaves 20 between neighbours. The sum is share's x plus half its width
    // plus the gap, so it must follow a change to share's 60.
    centred(designs, 60 + kButtonW / 2 + 20, 0.0f);
    designs.onClick.AddListener([&page] { page.MoreDesigns(); });
    page.btnDesigns = &designs.gameObject();
    // A child of the viewer, so it can be seen only while the viewer is active. The sharing
    // component below receives the same object.
    auto& watermark = ui::Icon(viewer, "Watermark", kWatermark, "share_watermark");

    auto& loading = ui::Fill(canvas, "Loading");
    ui::Dimmer(loading);
    // The caption starts empty, and ProfileLoadingText sits on the label's own object.
    ui::Label(loading, "Caption", {140, 900, 800, 140}, "", {.size = 44, .color = ui::colors::kWhite})
        .gameObject()
        .AddComponent<ProfileLoadingText>();
    loading.SetActive(false);
    page.loadingScreen = &loading;

    page.storagePermission = &BuildStoragePermissionPanel(canvas);
    auto& uni = canvas.AddComponent<QLN::Pellucan>();
    uni.SharePopupWatermark = &watermark.gameObject();
    uni.ScreenshotName = "look.png";
    page.uni = &uni;
}
