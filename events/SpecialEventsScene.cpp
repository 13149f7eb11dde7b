/*
 * Builds the event-set screen's fixed parts and hands its component the two functions that make
 * cards. No card exists when the build function returns from its own work on the layout:
 * SpecialEventsListUIHandler calls specialEventUiPrefab for the events of the set and then
 * instaPrefab for the closing card. Cards are placed by index from the top of the content, which
 * grows to hold them and scrolls inside the masked viewport. Each card's SpecialEventUI receives
 * pointers to the images, labels and objects it has to update, so this code sets only their
 * starting state.
 */
#include "events/SpecialEventsScene.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventScreenData.h"
#include "events/SpecialEventUI.h"
#include "events/SpecialEventsListUIHandler.h"
#include "ui/ScreenKit.h"
#include "ui/StartUpArt.h"

using special_event_screen::kTitleKey;

namespace {

// Event-set screen, in reference-canvas units.
constexpr ui::Rect kHeaderBar{0, 1720, 1080, 200};
constexpr ui::Rect kBack{30, 35, 130, 130};
constexpr ui::Rect kTitle{180, 30, 720, 140};
constexpr ui::Rect kCards{0, 0, 1080, 1720};
// The pitch is the card height plus a gap of 40 (750 + 40 = 790). Across, 40 + 1000 leaves the
// same 40 free on the right of the 1080 wide list.
constexpr float kCardsTop = 40, kCardPitch = 790, kCardX = 40;
constexpr engine::Vec2 kCardSize{1000, 750};
constexpr engine::Vec2 kClosingSize{1000, 360};
// One card.
constexpr ui::Rect kBanner{20, 200, 960, 530};
constexpr ui::Rect kModel{560, 0, 380, 530};
// Covers the top of the banner: 400 + 130 reaches its full height of 530.
constexpr ui::Rect kTitleStrip{0, 400, 960, 130};
constexpr ui::Rect kCardTitle{30, 0, 760, 130};
constexpr ui::Rect kTick{850, 10, 110, 110};
constexpr ui::Rect kStarIcon{30, 110, 80, 80};
constexpr ui::Rect kBarTrack{120, 125, 480, 50};
constexpr ui::Rect kLevelCount{610, 20, 130, 90};
constexpr ui::Rect kLevelsIcon{30, 25, 80, 80};
constexpr ui::Rect kLevelsTrack{120, 45, 480, 40};
// Starts at 750, just right of the level count, which ends at 740.
constexpr ui::Rect kPlay{750, 35, 220, 150};
constexpr ui::Rect kPlayText{10, 0, 200, 150};
// The closing card.
constexpr ui::Rect kClosingIcon{440, 200, 120, 120};
constexpr ui::Rect kClosingText{60, 30, 880, 170};

constexpr engine::Color kShade{0.15f, 0.08f, 0.12f, 0.40f};
constexpr engine::Color kTrack{0.88f, 0.80f, 0.84f, 1};
constexpr engine::Color kStarGold{0.98f, 0.74f, 0.20f, 1};

constexpr const char* kPlayKey = "se_card_play";
constexpr const char* kReplayKey = "se_card_replay";
constexpr const char* kAllDoneKey = "se_all_events_done";

// Places go below the top of its parent (which grows downwards as cards are added).
void PlaceFromTop(engine::GameObject& go, float x, float top, engine::Vec2 size) {
    engine::RectTransform& r = go.Rect();
    // Anchor and pivot are both the top left corner, so the distance down becomes a negative y:
    // the card at index 1 has top 40 + 790 = 830 and sits at y -830. It keeps that place when the
    // content gets higher.
    r.SetAnchor({0, 1});
    r.pivot = {0, 1};
    r.sizeDelta = size;
    r.anchoredPosition = {x, -top};
}

void GrowContent(engine::GameObject& content, float bottom) {
    // The height is only ever raised, so the order of calls doesn't matter. Card 0 ends at 790 and
    // gives 830 with the bottom margin; card 1 ends at 1580 and gives 1620.
    content.Rect().sizeDelta.y = std::max(content.Rect().sizeDelta.y, bottom + kCardsTop);
}

// A horizontal bar: a track and a fill image (0..1) over it.
engine::Image& Bar(engine::GameObject& parent, const char* name, ui::Rect r, engine::Color fill) {
    engine::GameObject& track = ui::SlicedPanel(parent, name, r, "bar_track", kTrack);
    auto& image = ui::Fill(track, "Fill").AddComponent<engine::Image>();
    image.sprite = ui::UiSprite("panel_rounded");  // a light face the fill colour tints
    image.type = engine::Image::Type::Filled;
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    // Empty until the card's component sets a share: 0.5 would fill the left or right half of the
    // track.
    image.fillAmount = 0;
    image.color = fill;
    return image;
}

engine::GameObject& BuildCard(engine::GameObject& content, int index) {
    engine::GameObject& card =
        ui::SlicedPanel(content, "Card" + std::to_string(index), {0, 0, kCardSize.x, kCardSize.y}, "panel_rounded");
    const float top = kCardsTop + kCardPitch * static_cast<float>(index);
    // Replaces the position given to SlicedPanel above, which served for the size only.
    PlaceFromTop(card, kCardX, top, kCardSize);
    GrowContent(content, top + kCardSize.y);
    // The variable has the same name as the namespace. Calls such as ui::Place still reach the
    // namespace, because a name before :: is never looked up as a variable.
    auto& ui = card.AddComponent<SpecialEventUI>();
    engine::GameObject& banner = ui::Place(card, "Banner", kBanner);
    ui.specialEventBg = &banner.AddComponent<engine::Image>();
    // The default banner is there from the start, so the card has a picture even before its
    // event's own art is set.
    ui.specialEventBg->sprite = ArtSprite(SpecialEventHandler::kDefaultBanner);
    ui.specialEventModel = &ui::Place(banner, "Model", kModel).AddComponent<engine::Image>();
    ui.specialEventModel->preserveAspect = true;
    // There is no model picture yet, and an active image without a sprite could show as a plain
    // block.
    ui.specialEventModel->gameObject().SetActive(false);
    // The shade keeps the banner's rounded corners.
    engine::GameObject& strip = ui::SlicedPanel(banner, "TitleStrip", kTitleStrip, "panel_shade", kShade);
    ui.title =
        &ui::Label(strip, "Title", kCardTitle, kTitleKey, {64, ui::colors::kWhite, engine::TextStyle::MiddleLeft});
    ui.tickImage = &ui::Icon(strip, "Tick", kTick, "icon_check").gameObject();

    engine::GameObject& progress = ui::Place(card, "Progress", {0, 0, 1000, 200});
    // The progress row fills the 200 units under the banner. The play button is a child of the
    // card instead, so hiding this object leaves the button in place.
    ui.sliderObject = &progress;
    ui::Icon(progress, "Star", kStarIcon, "icon_star");
    ui.starsFill = &Bar(progress, "Stars", kBarTrack, kStarGold);
    ui::Icon(progress, "Levels", kLevelsIcon, "icon_play");
    ui.FillImage = &Bar(progress, "LevelsBar", kLevelsTrack, ui.incompleteColor);
    ui.levelNumberText = &ui::Text(progress, "LevelCount", kLevelCount, "", {52, ui::colors::kInk});
    engine::GameObject& play = ui::SlicedPanel(card, "Play", kPlay, "button_green");
    // One line each: a long word (Thai's "play again") shrinks to the button instead of breaking.
    ui.playButtonTextUI =
        &ui::OneLine(ui::Label(play, "PlayText", kPlayText, kPlayKey, {56, ui::colors::kWhite})).gameObject();
    // Both labels lie on the same rect of the button. They are handed over as separate objects so
    // that the component can show one and hide the other.
    ui.ReplayButtonTextUI =
        &ui::OneLine(ui::Label(play, "ReplayText", kPlayText, kReplayKey, {56, ui::colors::kWhite})).gameObject();
    // The button belongs to the whole card, not to the green play panel, which is only a picture
    // with labels.
    auto& button = card.AddComponent<engine::Button>();
    SpecialEventUI* u = &ui;
    button.onClick.AddListener([u] { u->inOnClickButton(); });
    return card;
}

engine::GameObject& BuildClosingCard(engine::GameObject& content, int cards) {
    engine::GameObject& card =
        ui::SlicedPanel(content, "AllEventsDone", {0, 0, kClosingSize.x, kClosingSize.y}, "panel_rounded");
    // The number of event cards is also the next free index: after 2 cards the top is 40 + 2 * 790
    // = 1620, the bottom 1980 and the content 2020 high.
    const float top = kCardsTop + kCardPitch * static_cast<float>(cards);
    PlaceFromTop(card, kCardX, top, kClosingSize);
    GrowContent(content, top + kClosingSize.y);
    ui::Icon(card, "Icon", kClosingIcon, "icon_gift");
    ui::Label(card, "Text", kClosingText, kAllDoneKey, {54, ui::colors::kRose});
    return card;
}
}  // namespace

void BuildSpecialEventsScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    // Created first, so that it lies behind everything else on the canvas.
    ui::Fill(canvas, "Backdrop").AddComponent<engine::Image>().color = ui::colors::kBackdrop;

    engine::GameObject& viewport = ui::Place(canvas, "Viewport", kCards);
    // Alpha 0 keeps the backdrop visible between the cards.
    viewport.AddComponent<engine::Image>().color = {1, 1, 1, 0};
    viewport.AddComponent<engine::RectMask>();
    engine::GameObject& content = viewport.CreateChild("Content");
    // Fixed at the top centre with the pivot on the top edge, so added height extends downwards
    // and the first card stays at the top.
    content.Rect().SetAnchor({0.5f, 1});
    content.Rect().pivot = {0.5f, 1};
    // Height 0 is the starting point for GrowContent. The list becomes higher than its 1720
    // viewport with the third event card, at 2410.
    content.Rect().sizeDelta = {kCards.w, 0};
    viewport.AddComponent<engine::ScrollView>().content = &content;

    engine::GameObject& bar = ui::TitleBar(canvas, "HeaderBar", kHeaderBar);
    auto& back = ui::IconButton(bar, "Back", kBack, "icon_back");
    ui::Label(bar, "Title", kTitle, kTitleKey, {72, ui::colors::kWhite});

    auto& screen = canvas.AddComponent<SpecialEventsListUIHandler>();
    screen.parent = &content;
    screen.specialEventUiPrefab = [](engine::GameObject& parent, int index) -> engine::GameObject& {
        return BuildCard(parent, index);
    };
    SpecialEventsListUIHandler* s = &screen;
    // The size is read when the function is called, not when it is stored here. The list is still
    // empty now, and the closing card would land on the first event card if the count were
    // captured.
    screen.instaPrefab = [s](engine::GameObject& parent) -> engine::GameObject& {
        return BuildClosingCard(parent, static_cast<int>(s->eventsList.size()));
    };
    // The argument is ignored by OnBackPressed, so this button and the device back key leave in
    // the same way.
    back.onClick.AddListener([s] { s->OnBackPressed(false); });
}
