/*
 * Builds the two level-list screens, the style diary and the multiplayer list, entirely in code.
 * BuildListFrame makes the shared canvas, scrolling list, title bar, oops panel and loading cover
 * and hands back pointers to them in ListParts; WireBase then connects those parts to a list
 * manager. Each scene builder adds its manager, its level data and a function that makes rows
 * through BuildRow. Children created later lie above earlier ones, so the order of creation
 * matters.
 */
#include "events/EventListScenes.h"

#include <string>

#include "core/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "events/EventButtonUtility.h"
#include "events/OfflineEventsListsManager.h"
#include "events/OnlineEventsListsManager.h"
#include "events/ScrollerClass.h"
#include "events/StyleEventUtility.h"
#include "ui/ScreenKit.h"

namespace {

// Layout, in reference-canvas units.
constexpr ui::Rect kHeaderBar{0, 1720, 1080, 200};
constexpr ui::Rect kBack{30, 35, 130, 130};
constexpr ui::Rect kTitle{180, 30, 720, 140};
constexpr ui::Rect kStore{920, 35, 130, 130};
// Ends at 1720, where the header bar starts, so the list and the bar meet without overlapping.
constexpr ui::Rect kList{0, 0, 1080, 1720};
// The style diary's page buttons sit in a strip of their own under its list.
constexpr float kPagerStrip = 170;
// Both page buttons reach up to 140, inside the 170 strip, and leave equal space left and right of
// the middle of the canvas at 540.
constexpr ui::Rect kPrevPage{400, 30, 110, 110};
constexpr ui::Rect kNextPage{570, 30, 110, 110};
// One row (1080 x 710, placed by the list layout).
constexpr ui::Rect kCard{40, 20, 1000, 670};
constexpr ui::Rect kHeaderImage{70, 300, 940, 360};
constexpr ui::Rect kLevelBadge{60, 560, 190, 110};
// Starts at 0,0 because it is measured inside the badge, not the row; its size must follow the
// badge's. The tag, star and score texts are likewise relative to their own patches.
constexpr ui::Rect kBadgeText{0, 0, 190, 110};
constexpr ui::Rect kTagPatch{740, 570, 270, 90};
constexpr ui::Rect kTagText{10, 0, 250, 90};
constexpr ui::Rect kEventName{80, 190, 660, 100};
constexpr ui::Rect kDescription{80, 50, 660, 140};
constexpr ui::Rect kScorePatch{770, 60, 240, 210};
constexpr ui::Rect kScoreStar{70, 90, 100, 100};
constexpr ui::Rect kScoreText{0, 10, 240, 80};
constexpr ui::Rect kCompleted{890, 190, 110, 110};
constexpr ui::Rect kLockIcon{440, 260, 200, 200};
constexpr ui::Rect kOverlay{25, 5, 1030, 700};
constexpr ui::Rect kTapToContinue{860, 320, 150, 150};
// The oops panel.
constexpr ui::Rect kOopsPanel{90, 620, 900, 680};
constexpr ui::Rect kOopsTitle{110, 500, 680, 130};
constexpr ui::Rect kOopsBody{70, 250, 760, 240};
constexpr ui::Rect kOopsPlay{190, 70, 520, 140};
// Measured inside the oops panel: the right edge is 880 of 900 and the top edge 660 of 680, which
// leaves 20 units to the corner.
constexpr ui::Rect kOopsClose{770, 550, 110, 110};
constexpr ui::Rect kSpinner{440, 860, 200, 200};

// Partly transparent, so the card stays visible beneath the lock.
constexpr engine::Color kLockShade{0.35f, 0.30f, 0.34f, 0.55f};
constexpr engine::Color kHighlight{0.94f, 0.38f, 0.57f, 0.45f};

constexpr const char* kOopsTitleKey = "whoops_text";
constexpr const char* kOopsBodyKey = "oops_complete_previous";
constexpr const char* kOopsPlayKey = "oops_play_next";

// One row of the list with its level button T (EventButtonUtility or StyleEventUtility).
template <class T>
engine::GameObject& BuildRow(engine::GameObject& parent, int slot) {
    // The slot number serves just to name the object; the level is bound later by the button
    // component, so a row starts with empty texts.
    engine::GameObject& row = parent.CreateChild("Row" + std::to_string(slot));
    row.Rect().sizeDelta = {engine::kCanvasWidth, ScrollerClass::CONTENT_HEIGHT};
    auto& button = row.AddComponent<engine::Button>();
    auto& utility = row.AddComponent<T>();
    ui::SlicedPanel(row, "Card", kCard, "panel_rounded");
    utility.mySprite = &ui::Icon(row, "Header", kHeaderImage, "panel_header");
    // Clears the placeholder picture, so a row shows no header until it is bound to a level.
    utility.mySprite->sprite = nullptr;
    engine::GameObject& badge = ui::SlicedPanel(row, "LevelBadge", kLevelBadge, "button_pink");
    utility.levelNo = &ui::Text(badge, "LevelNo", kBadgeText, "", {64, ui::colors::kWhite});
    engine::GameObject& tag = ui::SlicedPanel(row, "TagPatch", kTagPatch, "button_purple");
    // One-line labels keep the size of the others in a script with a tall line box (Arabic).
    utility.m_TagText = &ui::OneLine(ui::Text(tag, "Tag", kTagText, "", {40, ui::colors::kWhite}));
    utility.txtEvent = &ui::OneLine(
        ui::Text(row, "EventName", kEventName, "", {56, ui::colors::kRose, engine::TextStyle::MiddleLeft}));
    utility.txtDescription =
        &ui::Text(row, "Description", kDescription, "", {40, ui::colors::kInk, engine::TextStyle::UpperLeft});
    engine::GameObject& score = ui::Place(row, "ScorePatch", kScorePatch);
    ui::Icon(score, "Star", kScoreStar, "icon_star");
    utility.txtScore = &ui::Text(score, "Score", kScoreText, "", {56});
    utility.scorePatch = &score;
    utility.levelCompletedImage = &ui::Icon(row, "Completed", kCompleted, "icon_check").gameObject();
    // Created after the card, texts and badges, so the shade lies over all of them. It covers the
    // same rectangle as the card.
    engine::GameObject& locked = ui::SlicedPanel(row, "Locked", kCard, "panel_rounded", kLockShade);
    ui::Icon(locked, "Lock", kLockIcon, "icon_lock");
    utility.inActivePanel = &locked;
    // Resolved at compile time, so T needs the overlay and tapToContinueButton members only when
    // it is EventButtonUtility.
    if constexpr (std::is_same_v<T, EventButtonUtility>) {
        engine::GameObject& overlay = ui::SlicedPanel(row, "Overlay", kOverlay, "panel_rounded", kHighlight);
        overlay.SetActive(false);
        utility.overlay = &overlay;
        auto& tap = ui::IconButton(row, "TapToContinue", kTapToContinue, "icon_hand");
        tap.gameObject().SetActive(false);
        utility.tapToContinueButton = &tap.gameObject();
        T* u = &utility;
        // The hand runs the same handler as the row itself, so both ways of tapping follow the
        // same checks.
        tap.onClick.AddListener([u] { u->clickedButton(); });
    }
    // The listener holds a plain pointer to a component of the same row as the button, so it
    // relies on the two living and going together.
    T* u = &utility;
    button.onClick.AddListener([u] { u->clickedButton(); });
    return row;
}

}  // namespace

namespace event_list_scenes {

// Makes the parts common to both lists, without any behaviour on the buttons. The returned
// pointers refer to objects that belong to the scene, so the caller must not delete them or keep
// them beyond it.
ListParts BuildListFrame(engine::Scene& scene, const std::string& titleKey) {
    ListParts p{};
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    p.canvas = &canvas;
    ui::Fill(canvas, "Backdrop").AddComponent<engine::Image>().color = ui::colors::kBackdrop;

    engine::GameObject& viewport = ui::Place(canvas, "Viewport", kList);
    // Alpha 0 lets the backdrop show through the list area.
    viewport.AddComponent<engine::Image>().color = {1, 1, 1, 0};
    viewport.AddComponent<engine::RectMask>();
    engine::GameObject& content = viewport.CreateChild("Content");
    // Anchor and pivot both sit at the top middle, so the content keeps its top edge and grows
    // downwards as its height is raised from 0.
    content.Rect().SetAnchor({0.5f, 1});
    content.Rect().pivot = {0.5f, 1};
    content.Rect().sizeDelta = {kList.w, 0};
    auto& scrollView = viewport.AddComponent<engine::ScrollView>();
    scrollView.content = &content;
    p.viewport = &viewport;
    p.content = &content;
    p.scrollView = &scrollView;
    p.scroller = &canvas.AddComponent<ScrollerClass>();

    engine::GameObject& bar = ui::TitleBar(canvas, "HeaderBar", kHeaderBar);
    p.back = &ui::IconButton(bar, "Back", kBack, "icon_back");
    ui::Label(bar, "Title", kTitle, titleKey, {72, ui::colors::kWhite});
    p.store = &ui::IconButton(bar, "Store", kStore, "icon_shop");

    // The two covers come after the list and the bar, so they lie over both when shown. They start
    // hidden.
    engine::GameObject& oops = ui::Fill(canvas, "OopsPanel");
    ui::Dimmer(oops);
    engine::GameObject& panel = ui::SlicedPanel(oops, "Panel", kOopsPanel, "panel_rounded");
    ui::Label(panel, "Title", kOopsTitle, kOopsTitleKey, {68, ui::colors::kRose});
    ui::Label(panel, "Body", kOopsBody, kOopsBodyKey, {50});
    p.oopsPlay = &ui::TextButton(panel, "Play", kOopsPlay, kOopsPlayKey, "button_green");
    p.oopsClose = &ui::IconButton(panel, "Close", kOopsClose, "icon_close");
    oops.SetActive(false);
    p.oops = &oops;

    engine::GameObject& loading = ui::Fill(canvas, "LoadingPatch");
    ui::Dimmer(loading);
    ui::Icon(loading, "Spinner", kSpinner, "icon_spinner");
    loading.SetActive(false);
    p.loading = &loading;
    return p;
}

// Fills the fields of the base list manager and connects the four shared buttons. The listeners
// keep a plain pointer to the manager, so it must live as long as the buttons; both scene builders
// put it on the same canvas.
void WireBase(OEventsListsManager& list, const ListParts& p) {
    list.loadingPatchGameObject = p.loading;
    list.scroll = p.scroller;
    list.scrollView = p.scrollView;
    list.contentHolderForEvents = p.content;
    list.m_oopsPanel = p.oops;
    OEventsListsManager* l = &list;
    p.back->onClick.AddListener([l] { l->Back(); });
    p.store->onClick.AddListener([l] { l->OpenStore(); });
    p.oopsPlay->onClick.AddListener([l] { l->OpenLastPlayedLevel(); });
    p.oopsClose->onClick.AddListener([l] { l->HideOopsPanel(); });
}

}  // namespace event_list_scenes

using event_list_scenes::BuildListFrame;
using event_list_scenes::ListParts;
using event_list_scenes::WireBase;

void BuildOfflineEventsListsScene(engine::Scene& scene) {
    ListParts p = BuildListFrame(scene, "stylediary_ingame");
    engine::GameObject& tutorial = ui::Fill(*p.canvas, "TutorialPanel");
    ui::Dimmer(tutorial);
    tutorial.SetActive(false);
    // Page buttons in a strip under the list, so no card lies under them.
    p.viewport->Rect().anchoredPosition.y = kList.y + kPagerStrip;
    // The bottom rises by 170 and the height shrinks by the same amount, from 1720 to 1550, so the
    // top edge stays at the header bar.
    p.viewport->Rect().sizeDelta.y = kList.h - kPagerStrip;
    auto& pages = p.canvas->AddComponent<HandleOfflinePage>();
    auto& prev = ui::IconButton(*p.canvas, "PrevPage", kPrevPage, "arrow_left");
    auto& next = ui::IconButton(*p.canvas, "NextPage", kNextPage, "arrow_right");
    pages.previousButton = &prev.gameObject();
    pages.nextButton = &next.gameObject();
    HandleOfflinePage* pg = &pages;
    // The argument is the direction: -1 for the previous page, 1 for the next.
    prev.onClick.AddListener([pg] { pg->showEvents(-1); });
    next.onClick.AddListener([pg] { pg->showEvents(1); });
    // The oops panel and the loading cover stay above the page buttons.
    p.oops->SetAsLastSibling();
    // Moved last, after the oops panel, so the loading cover lies over everything else on the
    // canvas.
    p.loading->SetAsLastSibling();

    auto& list = p.canvas->AddComponent<OfflineEventsListsManager>();
    WireBase(list, p);
    // The prefab is a function, called with a parent and a slot number, that builds a fresh row
    // each time.
    list.eventPrefab = [](engine::GameObject& parent, int slot) -> engine::GameObject& {
        return BuildRow<EventButtonUtility>(parent, slot);
    };
    // Points at the catalogue held by GameDataManager; the list neither copies nor owns it.
    list.m_LevelData = &GameDataManager::EventsContest(MyGame::GameMode::SinglePlayer);
    // The same previous-page button is also held by the page handler above, so both can reach its
    // visibility.
    list.m_prevButton = &prev.gameObject();
    list.backButton = &p.back->gameObject();
    list.m_TutorualPanel = &tutorial;
}

// Has no page buttons or tutorial, so the list keeps its full height and the frame's own order
// already leaves the oops panel and loading cover on top.
void BuildOnlineEventsListsScene(engine::Scene& scene) {
    ListParts p = BuildListFrame(scene, "multiplayer");
    auto& list = p.canvas->AddComponent<OnlineEventsListsManager>();
    WireBase(list, p);
    list.eventPrefab = [](engine::GameObject& parent, int slot) -> engine::GameObject& {
        return BuildRow<StyleEventUtility>(parent, slot);
    };
    list.m_LevelData = &GameDataManager::EventsContest(MyGame::GameMode::Multiplayer);
    list.onlinePlayPanel = p.viewport;
}
