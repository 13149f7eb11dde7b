/*
 * Assembles the level list on the frame that BuildListFrame returns, adding the star header, the
 * info and play-next buttons and the star fly-in. The viewport is fitted between the play-next
 * band and the header. BuildLevelRow goes to the manager as eventPrefab, so rows are made when
 * that function is called, and each row stores pointers to its parts in its
 * SpecialEventLevelUtility. Order matters towards the end: the popup and the loading patch are
 * raised after the other canvas parts are added, and the manager is wired once the objects it
 * points at exist.
 */
#include "events/SpecialEventsListsScene.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "events/EventListScenes.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventLevelUtility.h"
#include "events/SpecialEventProgressBar.h"
#include "events/SpecialEventScreenData.h"
#include "events/SpecialEventSet.h"
#include "events/SpecialEventUI.h"
#include "events/SpecialEventsListManager.h"
#include "ui/CurrecnyAnimObject.h"
#include "economy/CurrencyTransactionAnim.h"
#include "ui/ScreenKit.h"

using special_event_screen::Handler;
using special_event_screen::kTitleKey;

namespace {

// Level list.
constexpr float kListHeight = 1720 - SpecialEventProgressHandler::kHeight;
// The header's top edge stays at 1720 for any kHeight, because kListHeight already has that height
// taken off.
constexpr ui::Rect kStarHeader{0, kListHeight, SpecialEventProgressHandler::kWidth,
                               SpecialEventProgressHandler::kHeight};
// Where the flown-in stars land: the end of the header's bar.
constexpr ui::Rect kStarBarEnd{920, 100, 60, 60};
// Only the width is applied to the frame's title. Measured from x 180 it ends at 740, short of the
// info button at 770.
constexpr ui::Rect kListTitle{180, 30, 560, 140};
constexpr ui::Rect kInfo{770, 35, 130, 130};
constexpr ui::Rect kInfoText{0, 0, 130, 130};
constexpr ui::Rect kPlayNext{290, 40, 500, 140};
// The list stands above the play-next button's band, so the button never covers a card.
constexpr float kPlayNextBand = 210;
// One row (1080 x 440).
constexpr ui::Rect kRowCard{40, 15, 1000, 410};
// Row parts are measured upwards from the row's bottom edge: the description covers y 140 to 290
// and the name starts at 290, above it.
constexpr ui::Rect kRowHeader{60, 40, 360, 240};
constexpr ui::Rect kRowBadge{75, 300, 150, 90};
constexpr ui::Rect kRowBadgeText{0, 0, 150, 90};
constexpr ui::Rect kRowName{450, 290, 570, 100};
constexpr ui::Rect kRowDescription{450, 140, 570, 150};
constexpr ui::Rect kRowTag{450, 40, 260, 80};
constexpr ui::Rect kRowTagText{10, 0, 240, 80};
constexpr ui::Rect kRowScore{760, 30, 250, 100};
constexpr ui::Rect kRowScoreStar{10, 10, 80, 80};
constexpr ui::Rect kRowScoreText{90, 0, 160, 100};
// Lies over the same corner as kRowScore, so the score and this label are not meant to be seen
// together.
constexpr ui::Rect kRowLetsPlay{740, 35, 270, 90};
constexpr ui::Rect kRowLetsPlayText{10, 0, 250, 90};
constexpr ui::Rect kRowTapToStyle{930, 300, 90, 90};
// The same spot as kRowTapToStyle; a change to one rect normally needs the other changed too.
constexpr ui::Rect kRowCompleted{930, 300, 90, 90};
constexpr ui::Rect kRowLockIcon{170, 90, 140, 140};  // over the level's picture, clear of its texts
constexpr ui::Rect kStarIconRect{0, 0, 90, 90};

// The alpha of 0.55 lets the row's picture and texts show through the lock panel.
constexpr engine::Color kLockShade{0.35f, 0.30f, 0.34f, 0.55f};

constexpr const char* kLetsPlayKey = "se_lets_play";

// Makes a row that belongs to no level yet: slot is used for the object's name only, and the
// number, name, description, tag and score texts start empty.
engine::GameObject& BuildLevelRow(engine::GameObject& parent, int slot) {
    engine::GameObject& row = parent.CreateChild("Row" + std::to_string(slot));
    // The row has to be as high as the list's pitch. The card takes 410 of the 440 units with 15
    // free below and above, which leaves 30 between neighbouring cards.
    row.Rect().sizeDelta = {engine::kCanvasWidth, static_cast<float>(SpecialEventsListManager::ButtonHeight)};
    auto& button = row.AddComponent<engine::Button>();
    auto& u = row.AddComponent<SpecialEventLevelUtility>();
    ui::SlicedPanel(row, "Card", kRowCard, "panel_rounded");
    u.mySprite = &ui::Icon(row, "Header", kRowHeader, "panel_header");
    // The image starts without a picture; the row component keeps the pointer through which one
    // can be set.
    u.mySprite->sprite = nullptr;
    engine::GameObject& badge = ui::SlicedPanel(row, "LevelBadge", kRowBadge, "button_pink");
    u.levelNo = &ui::Text(badge, "LevelNo", kRowBadgeText, "", {56, ui::colors::kWhite});
    u.txtEvent =
        &ui::OneLine(ui::Text(row, "EventName", kRowName, "", {52, ui::colors::kRose, engine::TextStyle::MiddleLeft}));
    u.txtDescription =
        &ui::Text(row, "Description", kRowDescription, "", {38, ui::colors::kInk, engine::TextStyle::UpperLeft});
    engine::GameObject& tag = ui::SlicedPanel(row, "TagPatch", kRowTag, "button_purple");
    // One-line labels keep the size of the others in a script with a tall line box (Arabic).
    u.m_TagText = &ui::OneLine(ui::Text(tag, "Tag", kRowTagText, "", {38, ui::colors::kWhite}));
    engine::GameObject& score = ui::Place(row, "ScorePatch", kRowScore);
    ui::Icon(score, "Star", kRowScoreStar, "icon_star");
    u.txtScore = &ui::Text(score, "Score", kRowScoreText, "", {56});
    // The patch is handed over rather than its parts, so the star and the number are shown or
    // hidden together.
    u.scorePatch = &score;
    engine::GameObject& letsPlay = ui::SlicedPanel(row, "LetsPlay", kRowLetsPlay, "button_green");
    ui::OneLine(ui::Label(letsPlay, "Text", kRowLetsPlayText, kLetsPlayKey, {44, ui::colors::kWhite}));
    u.letsPlay = &letsPlay;
    u.m_tapToStyle = &ui::Icon(row, "TapToStyle", kRowTapToStyle, "icon_hand").gameObject();
    u.levelCompletedImage = &ui::Icon(row, "Completed", kRowCompleted, "icon_check").gameObject();
    // Added after the other parts so that it is drawn over them; a part created below this point
    // would lie on top of the shade.
    engine::GameObject& locked = ui::SlicedPanel(row, "Locked", kRowCard, "panel_rounded", kLockShade);
    ui::Icon(locked, "Lock", kRowLockIcon, "icon_lock");
    u.inActivePanel = &locked;
    // The button and the component sit on the same row, so the raw pointer in the listener lives
    // as long as the button does.
    SpecialEventLevelUtility* p = &u;
    button.onClick.AddListener([p] { p->clickedButton(); });
    return row;
}

CurrecnyAnimObject& BuildFlyingStar(engine::GameObject& parent) {
    engine::GameObject& go = ui::Icon(parent, "FlyingStar", kStarIconRect, "icon_star").gameObject();
    // Starts inactive, so a new star isn't drawn at its resting place before it is activated.
    go.SetActive(false);
    return go.AddComponent<CurrecnyAnimObject>();
}

}  // namespace

void BuildSpecialEventsListsScene(engine::Scene& scene) {
    SpecialEventHandler* h = Handler();
    const SpecialEvent* event = h ? h->getSpeciEventFromSet(h->selectedSpecialEventId) : nullptr;
    // With no handler or no selected event the title falls back to the general key. An event with
    // id 7 gets "7" followed by the suffix.
    const std::string title = event ? std::to_string(event->config.eventId) + SpecialEventUI::kTitleSuffix : kTitleKey;
    event_list_scenes::ListParts p = event_list_scenes::BuildListFrame(scene, title);
    // Height and offset change by the same amount, so the top edge stays where the header begins:
    // 210 + (kListHeight - 210) = kListHeight.
    p.viewport->Rect().sizeDelta.y = kListHeight - kPlayNextBand;
    p.viewport->Rect().anchoredPosition.y = kPlayNextBand;
    if (engine::GameObject* t = p.back->gameObject().Parent()->Find("Title")) t->Rect().sizeDelta.x = kListTitle.w;
    engine::GameObject& infoPatch = ui::SlicedPanel(*p.back->gameObject().Parent(), "Info", kInfo, "button_purple");
    ui::Text(infoPatch, "Text", kInfoText, "?", {72, ui::colors::kWhite});
    auto& info = infoPatch.AddComponent<engine::Button>();

    // The star header (its bar, markers, timer and reward popups) over the list.
    engine::GameObject& header = ui::Place(*p.canvas, "StarHeader", kStarHeader);
    header.AddComponent<SpecialEventProgressHandler>();  // lays out its bar and makes its reward popups
    engine::GameObject& barEnd = ui::Place(header, "StarBarPos", kStarBarEnd);

    auto& playNext = ui::TextButton(*p.canvas, "PlayNext", kPlayNext, "oops_play_next", "button_green");
    engine::GameObject& replayPatch = p.content->CreateChild("ReplayLevelsPatch");
    auto& fly = p.canvas->AddComponent<CurrencyTransactionAnim>();
    fly.m_diamondTemplate = [](engine::GameObject& parent) -> CurrecnyAnimObject& { return BuildFlyingStar(parent); };
    // Both currency kinds draw the same star, whichever template the animation picks.
    fly.m_coinTemplate = fly.m_diamondTemplate;
    // These two came with the frame and would otherwise lie under the header and the play-next
    // button added since. The loading patch goes last, so it covers the popup as well. Canvas
    // parts added later than this would cover both.
    p.oops->SetAsLastSibling();
    p.loading->SetAsLastSibling();

    auto& list = p.canvas->AddComponent<SpecialEventsListManager>();
    event_list_scenes::WireBase(list, p);
    list.eventPrefab = [](engine::GameObject& parent, int slot) -> engine::GameObject& {
        return BuildLevelRow(parent, slot);
    };
    list.backButton = &p.back->gameObject();
    list.playNextButton = &playNext.gameObject();
    list.replayLevelsPatch = &replayPatch;
    list.starBarPos = &barEnd;
    SpecialEventsListManager* l = &list;
    info.onClick.AddListener([l] { l->openInfoPopup(); });
    playNext.onClick.AddListener([l] { l->OpenLastPlayedLevel(); });
}
