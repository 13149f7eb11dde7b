/*
 * Shows the level info popup: event texts, header picture, tag, level number and one icon for each
 * mandatory category of the event. LevelBrief::ForCurrentLevel gathers the level's data from
 * global state, SetEventDetails builds icons and texts from the panel's brief, and ShowTipPanel
 * opens the body and refreshes the icon marks, so the details should be set first. The badge
 * reopens the popup and the buttons close it. Closing runs through a routine, so the body stays
 * active for a moment after HideTipPanel returns.
 */
#include "events/LevelInfoPanel.h"

#include <cctype>
#include <cstdio>

#include "analytics/QLNFireBaseEvents.h"
#include "core/ContentContext.h"
#include "core/DataObjectHolder.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "events/CanvasIconSO.h"
#include "events/EventsHeaderReference.h"
#include "events/OEventsListsManager.h"
#include "events/SpecialEventHandler.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"

using MyGame::Category;
using MyGame::GameMode;

namespace {

// Layout, in reference-canvas units.
constexpr ui::Rect kBody{60, 360, 960, 1200};
// This and the rectangles down to kHand are placed inside the body, which is 960 by 1200;
// kTipBadge is placed on the root.
constexpr ui::Rect kHeader{40, 820, 880, 330};
constexpr ui::Rect kLevelNumber{40, 1080, 200, 70};
constexpr ui::Rect kTag{660, 1080, 260, 70};
constexpr ui::Rect kName{40, 720, 880, 90};
constexpr ui::Rect kDetails{60, 560, 840, 150};
constexpr ui::Rect kMandatory{60, 250, 840, 300};
constexpr ui::Rect kTime{180, 170, 600, 70};
// Shared by the start and cool buttons; ShowTipPanel leaves just one of the two active.
constexpr ui::Rect kButton{280, 40, 400, 120};
constexpr ui::Rect kClose{860, 1100, 90, 90};
constexpr ui::Rect kHand{600, 20, 130, 130};
constexpr ui::Rect kTipBadge{940, 1560, 110, 110};
constexpr ui::Rect kIconMark{0.62f, 0.0f, 0.38f, 0.38f};  // fractions of the icon cell

// These two are the button names reported to analytics; the two keys after them are the captions'
// text keys.
constexpr const char* kStart = "start";
constexpr const char* kLetsBegin = "lets_begin";
constexpr const char* kStartKey = "level_start_button";
constexpr const char* kLetsBeginKey = "coolbutton";
constexpr const char* kSourceIngame = "ingame";

// A marker image filling the lower-right part of an icon cell.
engine::GameObject& Marker(engine::GameObject& parent, const char* name, const char* art) {
    auto& go = parent.CreateChild(name);
    auto& r = go.Rect();
    // Anchors run from 0.62 to 1 across and from 0 to 0.38 up. With a zero sizeDelta the marker
    // scales with the cell, whose size depends on the number of icons.
    r.anchorMin = {kIconMark.x, kIconMark.y};
    r.anchorMax = {kIconMark.x + kIconMark.w, kIconMark.y + kIconMark.h};
    r.sizeDelta = {0, 0};
    auto& img = go.AddComponent<engine::Image>();
    img.sprite = ui::UiSprite(art);
    img.preserveAspect = true;
    return go;
}

}  // namespace

std::string ItemPrefab::IconArt(Category c) { return CanvasIconSO::TabIcon(c); }

ItemPrefab& ItemPrefab::Create(engine::GameObject& parent, const std::string& name) {
    auto& go = parent.CreateChild(name);
    auto& iconGo = go.CreateChild("Icon");
    iconGo.Rect().anchorMin = {0, 0};
    iconGo.Rect().anchorMax = {1, 1};
    iconGo.Rect().sizeDelta = {0, 0};
    auto& icon = iconGo.AddComponent<engine::Image>();
    icon.preserveAspect = true;
    auto& self = go.AddComponent<ItemPrefab>();
    self.m_itemIcon = &icon;
    self.m_tickIcon = &Marker(go, "Tick", "icon_check");
    self.m_grayTickIcon = &Marker(go, "GreyTick", "icon_check_grey");
    self.m_blipIcon = &Marker(go, "Blip", "icon_blip");
    // Stays hidden until one of the SetItemPrefab overloads gives it a picture.
    go.SetActive(false);
    return self;
}

void ItemPrefab::SetItemPrefab(std::shared_ptr<engine::Sprite> itemIconSprite, Category category) {
    // Kept for UpdateIconStatus, which looks up this category in the player's look. The icon
    // starts with the grey tick, as not worn.
    m_category = category;
    if (m_itemIcon) m_itemIcon->sprite = std::move(itemIconSprite);
    m_tickIcon->SetActive(false);
    m_blipIcon->SetActive(false);
    m_grayTickIcon->SetActive(true);
    gameObject().SetActive(true);
}

// Sets only the tick and the blip; the stored category and the grey tick stay as they were.
void ItemPrefab::SetItemPrefab(std::shared_ptr<engine::Sprite> itemIconSprite, bool isTick) {
    if (m_itemIcon) m_itemIcon->sprite = std::move(itemIconSprite);
    m_tickIcon->SetActive(isTick);
    m_blipIcon->SetActive(!isTick);
    gameObject().SetActive(true);
}

void ItemPrefab::UpdateIconStatus(const EventInfo* look, int state) {
    // A null look or a dress index of 0 counts as not worn. Exactly one marker ends up active: the
    // tick when worn, otherwise the blip for a state above 0 and the grey tick for the rest.
    const bool worn = look && look->getDressIndex(m_category) > 0;
    m_tickIcon->SetActive(worn);
    m_grayTickIcon->SetActive(!worn && state <= 0);
    m_blipIcon->SetActive(!worn && state > 0);
}

// Picks the grid's padding, cell size and spacing by icon count: 4 icons get cells of 90, 15 get
// cells of 82. For 11, 13, 17 and negative counts it returns false without touching out, and
// SetEventDetails keeps the grid's present values.
bool LevelInfoPanel::GridLookFor(int n, GridLook& out) {
    if (n >= 0 && n <= 5) out = {50, 90, 20, 20};
    else if (n >= 6 && n <= 10) out = {25, 90, 20, 20};
    else if (n == 12) out = {10, 89, 20, 20};
    else if (n >= 14 && n <= 16) out = {10, 82, 10, 10};
    else if (n >= 18) out = {10, 78, 10, 5};
    else return false;
    return true;
}

LevelInfoPanel& LevelInfoPanel::Create(engine::GameObject& parent) {
    auto& root = ui::Fill(parent, "LevelInfoPanel");
    auto& badge = ui::IconButton(root, "TipBadge", kTipBadge, "icon_star");
    auto& body = ui::SlicedPanel(root, "Body", kBody, "panel_rounded");
    auto& header = ui::Place(body, "Header", kHeader).AddComponent<engine::Image>();
    header.preserveAspect = true;
    auto& level = ui::Text(body, "LevelNumber", kLevelNumber, "", {.size = 44, .color = ui::colors::kRose});
    auto& tag = ui::Text(body, "Tag", kTag, "", {.size = 38});
    auto& name = ui::Text(body, "EventName", kName, "", {.size = 58, .color = ui::colors::kRose});
    auto& details = ui::Text(body, "Details", kDetails, "", {.size = 40});
    auto& mandatory = ui::Place(body, "Mandatory", kMandatory);
    auto& grid = mandatory.AddComponent<engine::GridLayoutGroup>();
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    auto& timeLayout = ui::Place(body, "TimeDetails", kTime);
    auto& time = ui::Text(timeLayout, "Time", {0, 0, 600, 70}, "", {.size = 40});
    auto& start = ui::TextButton(body, "Start", kButton, kStartKey);
    auto& cool = ui::TextButton(body, "Cool", kButton, kLetsBeginKey, "button_green");
    auto& close = ui::IconButton(body, "Close", kClose, "icon_close");
    auto& hand = ui::Icon(body, "Hand", kHand, "icon_hand");

    // The panel component sits on the root, not on the body, so hiding the body leaves the panel
    // and its badge in place.
    auto& self = root.AddComponent<LevelInfoPanel>();
    self.m_body = &body;
    self.m_tipBachPatch = &badge.gameObject();
    self.m_startButton = &start.gameObject();
    self.m_coolButton = &cool.gameObject();
    self.event_header_Image = &header;
    self.txtEventName = &name;
    self.txtDetails = &details;
    self.m_TagText = &tag;
    self.m_currentLevelNumber = &level;
    self.m_tipPanelTimeDetails = &time;
    self.m_timeDatailsLayout = &timeLayout;
    self.m_mandatoryItemContent = &mandatory;
    self.m_mandatoryGridLayoutGroup = &grid;
    self.m_ButtonAnimation = &hand.gameObject();
    // Reopening from the badge passes atStart as false, which makes Source report "ingame".
    badge.onClick.AddListener([&self] { self.ShowTipPanel(true, false); });
    close.onClick.AddListener([&self] { self.OnClickCloseButton(); });
    start.onClick.AddListener([&self] { self.OnClickCloseButton(); });
    cool.onClick.AddListener([&self] { self.OnClickCloseButton(); });
    // Hidden at creation: the body and the badge.
    badge.gameObject().SetActive(false);
    body.SetActive(false);
    hand.gameObject().SetActive(false);
    return self;
}

LevelBrief LevelBrief::ForCurrentLevel() {
    LevelBrief brief;
    GameDatas* datas = GameDatas::instance;
    brief.mode = datas ? datas->gameMode : GameMode::SinglePlayer;
    brief.contestId = datas ? datas->contestId : 0;
    // contestId counts from 0 and the shown number from 1: contest 4 is level 5.
    brief.levelNumber = brief.contestId + 1;
    brief.botMatch = brief.mode == GameMode::Multiplayer;
    brief.selectedEventId = QLNPlayerState::SelectedEventID;
    // The header the level list showed for the level, and the tag it showed (localised);
    // without a list (the level opened directly) the theme's own header and localised tag.
    brief.header = OEventsListsManager::mainEventHeaderSprite;
    brief.tagText = datas ? datas->_tagText : std::string();
    std::vector<Category> categories;
    std::string theme;
    if (brief.mode == GameMode::SpecialEvents) {
        // The manager's texts for the level, the same the event's level list shows.
        brief.HandleEventsData = [level = brief.contestId](engine::Label& name, engine::Label& details) {
            // The handler is looked up at each call, so the function holds only the level number
            // and does nothing when there is no instance.
            if (SpecialEventHandler::instance) SpecialEventHandler::instance->HandleEventsData(level, name, details);
        };
        if (SpecialEventHandler* handler = SpecialEventHandler::instance) {
            categories = handler->getCategory(brief.selectedEventId);
            theme = handler->getThemeTagName(brief.selectedEventId);
        }
    } else {
        const auto& catalogue = GameDataManager::EventsContest(brief.mode);
        brief.catalogueName = catalogue.EventName(brief.selectedEventId);
        brief.catalogueDescription = catalogue.EventDescription(brief.selectedEventId);
        categories = catalogue.Category(brief.selectedEventId);
        theme = catalogue.EventType(brief.selectedEventId);
    }
    // The fallback uses the theme name in lower case as a text key: "Beach" looks up "beach". With
    // neither tag nor theme the tag stays empty.
    if (brief.tagText.empty() && !theme.empty()) {
        std::string key = theme;
        // The cast to unsigned char is required, as tolower is undefined for negative char values.
        for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        brief.tagText = TextLocalization::GetText(key);
    }
    // Special events are left out because GetSprite has no picture for that mode. The table is
    // local, but the sprite is a shared pointer and outlives it.
    if (!brief.header && brief.mode != GameMode::SpecialEvents) {
        EventsHeaderReference headers;
        headers.LoadPackagedHeaders();
        brief.header = headers.GetSprite(brief.selectedEventId, brief.mode);
    }
    // Stored as names because SetEventDetails compares them with the names in the mandatory item
    // list.
    for (Category c : categories) brief.eventCategories.push_back(MyGame::GameVariables::GetCategoryName(c));
    return brief;
}

// Tests the body, not the root, and so remains true during the closing delay.
bool LevelInfoPanel::IsActive() const { return m_body && m_body->ActiveSelf(); }

// The source reported to analytics: a panel shown at level start names what started the level, one
// opened later says "ingame".
std::string LevelInfoPanel::Source() const {
    return isShowingAtLevelStart ? QLN::GameManager::Instance().startLevelEventSource : kSourceIngame;
}

void LevelInfoPanel::SetEventName() {
    GameDatas* datas = GameDatas::instance;
    if (!datas) return;
    if (brief.mode == GameMode::SpecialEvents) {
        // Special events store the English text whatever the current language. Special event 3
        // with event 12 reads the key "3_se_eventname_12"; a negative id leaves the stored name
        // unchanged.
        const int se = ContentContext::CurrentSpecialEventID();
        if (se >= 0)
            datas->eventName = TextLocalization::GetTextInEnglish(std::to_string(se) + "_se_eventname_" +
                                                                  std::to_string(brief.selectedEventId));
    } else {
        datas->eventName = brief.catalogueName;
    }
}

void LevelInfoPanel::FillTexts() {
    // Special events get both texts from the function in the brief; without one the labels are
    // left alone.
    if (brief.mode == GameMode::SpecialEvents) {
        if (brief.HandleEventsData) brief.HandleEventsData(*txtEventName, *txtDetails);
        return;
    }
    // Event 12 reads "mp_eventname_12" in multiplayer and "eventname_12" in the other modes that
    // reach this line.
    const std::string prefix = brief.mode == GameMode::Multiplayer ? "mp_" : "";
    const std::string id = std::to_string(brief.selectedEventId);
    // A text without a translation keeps what the label showed: the catalogue's own words.
    if (txtEventName->text.empty()) txtEventName->text = brief.catalogueName;
    if (txtDetails->text.empty()) txtDetails->text = brief.catalogueDescription;
    TextLocalization::GetText(prefix + "eventname_" + id, *txtEventName);
    TextLocalization::GetText(prefix + "eventdescription_" + id, *txtDetails);
}

void LevelInfoPanel::SetEventDetails() {
    GameDatas* datas = GameDatas::instance;
    if (datas && brief.botMatch && brief.mode == GameMode::SpecialEvents) {
        datas->MultiPlayerEventID = datas->SpecialEventID;
        QLNPlayerState::SelectedEventID = datas->SpecialEventID;
    } else if (datas && brief.mode == GameMode::Multiplayer) {
        // Brings the player state's selected event in line with the multiplayer event held in
        // GameDatas. The texts and icons below still come from the brief, which was filled
        // earlier.
        QLNPlayerState::SelectedEventID = datas->MultiPlayerEventID;
    }
    // The old icons are destroyed before the list forgets them; otherwise they would stay in the
    // grid beside the new ones when this runs again.
    for (auto* icon : m_itemPrefabList) engine::GameObject::Destroy(&icon->gameObject());
    m_itemPrefabList.clear();
    // The icons follow the order of the mandatory list, not that of the event's own categories,
    // and a category the event lacks gets no icon.
    for (const std::string& name : QLNGameConstants::GetMandatoryItemList()) {
        bool inEvent = false;
        for (const auto& c : brief.eventCategories) inEvent = inEvent || c == name;
        if (!inEvent) continue;
        const Category category = MyGame::GameVariables::GetCategoryByName(name);
        auto& icon = ItemPrefab::Create(*m_mandatoryItemContent, name);
        icon.SetItemPrefab(ui::UiSprite(ItemPrefab::IconArt(category)), category);
        m_itemPrefabList.push_back(&icon);
    }
    // Done after the icons are made because the layout depends on how many there are.
    GridLook look{};
    if (GridLookFor(static_cast<int>(m_itemPrefabList.size()), look)) {
        m_mandatoryGridLayoutGroup->padding.top = look.topPadding;
        m_mandatoryGridLayoutGroup->cellSize = {look.cellSize, look.cellSize};
        m_mandatoryGridLayoutGroup->spacing = {look.spacingX, look.spacingY};
    }
    SetEventName();
    // Cleared first because FillTexts puts in the catalogue's words only when a label is empty;
    // without this an untranslated event would keep the previous event's words.
    txtEventName->text.clear();
    txtDetails->text.clear();
    FillTexts();
    engine::Log::Info("[LevelInfoPanel:] tag text " + brief.tagText);
    event_header_Image->sprite = brief.header;
    m_TagText->text = brief.tagText;
    char digits[16];
    // At least two digits: 5 shows as "05" and 123 as "123".
    std::snprintf(digits, sizeof digits, "%02d", brief.levelNumber);
    m_currentLevelNumber->text = digits;
}

void LevelInfoPanel::ShowTipPanel(bool triggerEvent, bool atStart) {
    // Set before the reports below, which read it directly and through Source.
    isShowingAtLevelStart = atStart;
    // Also turns the cool button on; the branches below then settle which of the two buttons
    // remains.
    SetActiveTipBatch(true);
    if (brief.botMatch) {
        // A bot match that has not started offers the start button, a running one the cool button.
        const bool started = QLNPlayerState::IsLevelStarted(brief.contestId);
        m_startButton->SetActive(!started);
        m_coolButton->SetActive(started);
    } else {
        m_startButton->SetActive(false);
        m_coolButton->SetActive(true);
        m_timeDatailsLayout->SetActive(true);
        // The time row is on, but its text waits until ShowTimeDescription has a value to show.
        m_tipPanelTimeDetails->gameObject().SetActive(false);
    }
    // Outside a bot match the body opens in any case. In a bot match it opens only with
    // triggerEvent; without it just the badge comes up.
    m_body->SetActive(triggerEvent || !brief.botMatch);
    SetEventName();
    QLNFireBaseEvents::DisplayLevelInfoPopup("shown", "", Source());
    QLNFireBaseEvents::TipLevelInfo("show", isShowingAtLevelStart);
    // Marks are refreshed at each showing because the player's look may have changed since the
    // icons were made.
    IntMandatoryItem();
    if (QLNGameConstants::IsFtueGameFlowOn()) {
        // Step 1 shows the hand, then moves on to step 2 and saves, so the next showing does not
        // take this branch again.
        if (QLNGameConstants::FTUE() == 1) {
            Enablehand();
            QLNGameConstants::FTUE(2);
            if (DataObjectHolder::instance) DataObjectHolder::instance->SaveGameData();
        }
    } else if (!QLNGameConstants::IsGameFlowFtueShow()) {
        m_ButtonAnimation->SetActive(true);
    }
    FillTexts();
}

// Ends the closing after kCloseSeconds. The badge goes too, so it needs ShowTipPanel or
// SetActiveTipBatch to return.
engine::Routine LevelInfoPanel::HideRoutine() {
    co_await engine::WaitSeconds(kCloseSeconds);
    m_body->SetActive(false);
    m_tipBachPatch->SetActive(false);
    m_coolButton->SetActive(false);
}

void LevelInfoPanel::HideTipPanel() {
    // The hand disappears at once; the body, badge and cool button follow when the routine's wait
    // is over.
    m_ButtonAnimation->SetActive(false);
    engine::Log::Info(std::string("[LevelInfoPanel:] ") + kCloseAnim);
    StartRoutine(HideRoutine());
    QLNFireBaseEvents::TipLevelInfo("close", isShowingAtLevelStart);
}

void LevelInfoPanel::ShowTimeDescription(int timeRemaining) {
    TextLocalize::manageLocalizedText(*m_tipPanelTimeDetails, timeRemaining, kTimeLeftKey, -1);
    m_tipPanelTimeDetails->gameObject().SetActive(true);
}

void LevelInfoPanel::ForwardTimeRemaining(int timeRemaining) {
    // At zero or below an open panel closes. With the body hidden there is nothing to close, and
    // the value just goes to the time text.
    if (timeRemaining <= 0 && IsActive()) HideTipPanel();
    else ShowTimeDescription(timeRemaining);
}

// Saves the badge's colour and blackens it until StartOnlineTimer puts the colour back. Call it
// once before that, since a second call would save black as the colour to restore.
void LevelInfoPanel::InitTipBatchColor() {
    if (auto* img = m_tipBachPatch->GetComponent<engine::Image>()) {
        m_tempTipBatchColor = img->color;
        img->color = engine::Color::Black();
    }
}

void LevelInfoPanel::StartOnlineTimer() {
    // Only the colour is restored for later; the badge itself stays hidden until it is activated
    // again.
    m_tipBachPatch->SetActive(false);
    if (auto* img = m_tipBachPatch->GetComponent<engine::Image>()) img->color = m_tempTipBatchColor;
}

void LevelInfoPanel::SetActiveTipBatch(bool active) {
    m_tipBachPatch->SetActive(active);
    m_coolButton->SetActive(active);
}

void LevelInfoPanel::Enablehand() {
    m_ButtonAnimation->SetActive(true);
    // Records that the hand has been shown, which keeps later ShowTipPanel calls outside the flow
    // from showing it.
    QLNGameConstants::IsGameFlowFtueShow(true);
}

void LevelInfoPanel::IntMandatoryItem() {
    // Both callbacks are optional. Without them the look is null and the state 0, which gives each
    // icon the grey tick.
    const EventInfo* look = currentPlayerEvent ? currentPlayerEvent() : nullptr;
    const int state = mandatoryState ? mandatoryState() : 0;
    for (auto* icon : m_itemPrefabList) icon->UpdateIconStatus(look, state);
}

void LevelInfoPanel::OnClickCloseButton() {
    // The start, cool and close buttons share this handler, so the reported name comes from the
    // visible button: closing with the cross reports "start" while the start button is showing.
    const bool startShown = m_startButton->ActiveSelf();
    HideTipPanel();
    // The panel is already closing here, so an exception from the report is logged and goes no
    // further.
    try {
        QLNFireBaseEvents::DisplayLevelInfoPopup("tap", startShown ? kStart : kLetsBegin, Source());
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("[LevelInfoPanel:] ") + e.what());
    }
}

void LevelInfoPanel::CloseButtonHandler(const std::string& buttonsource) {
    // At level start the level selection takes over if its callback is set, and the panel is not
    // hidden here. In the other cases the popup closes as usual.
    if (isShowingAtLevelStart && ShowLevelSelect) ShowLevelSelect();
    else HideTipPanel();
    // The source is the one that started the level when FTUEStartLevel is 1 and "ftue" for other
    // values, regardless of how the panel was opened.
    QLNFireBaseEvents::DisplayLevelInfoPopup("tap", buttonsource,
                                             QLNGameConstants::FTUEStartLevel() == 1
                                                 ? QLN::GameManager::Instance().startLevelEventSource
                                                 : std::string("ftue"));
}
