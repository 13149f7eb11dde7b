/*
 * Fills a card with one row per scored category each time it is enabled, and slides it on a
 * handle. Enabling runs Shown, which scores the look, writes the rows, title and badge, reports
 * the scores and then moves the panel to where the player last left it. A stored open setting
 * links one showing to the next: both slides write it, and Shown and ResetPanel read it. Plain
 * functions turn scores and settings into what a row shows, and the components copy the result
 * onto labels and icons. The category list, scoring function and row rule must be set before the
 * card is enabled.
 */
#include "styling/PreviewScoreCard.h"

#include <algorithm>
#include <charconv>

#include "analytics/QLNFireBaseEvents.h"
#include "core/QLNGameConstants.h"
#include "core/QLNUtility.h"
#include "engine/GameObject.h"
#include "events/LevelInfoPanel.h"
#include "engine/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

using MyGame::Category;

namespace {

// Layout, in reference-canvas units.
constexpr ui::Rect kCard{40, 0, 1000, 520};
constexpr ui::Rect kMovePanel{0, InGameScoreReport::kSlidDownY, 1000, 420};
constexpr ui::Rect kHandle{430, 330, 140, 90};
constexpr ui::Rect kTitle{120, 250, 760, 80};
constexpr ui::Rect kBadge{880, 255, 70, 70};
constexpr ui::Rect kContent{30, 40, 940, 200};
constexpr float kRowWidth = 150, kRowHeight = 190;
constexpr ui::Rect kRowIcon{25, 70, 100, 100};
constexpr ui::Rect kRowText{0, 0, 150, 64};
constexpr ui::Rect kRowMark{45, 8, 60, 60};
constexpr float kArrowUp = -90.0f, kArrowDown = 90.0f;

constexpr engine::Color kCardTint{0.36f, 0.24f, 0.36f, 0.94f};
constexpr engine::Color kRed{1.0f, 0.42f, 0.45f, 1}, kWhite{1, 1, 1, 1}, kYellow{1.0f, 0.80f, 0.15f, 1};

// Leading spaces are skipped because from_chars does not accept them, and the number must then
// reach the end of the text: " 6" parses, while "6 ", "6.5" and "" fail.
bool ParseInt(const std::string& s, int& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && *b == ' ') ++b;
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

}  // namespace

ScoreCardBands ScoreCardBands::Parse(const std::string& text) {
    const auto parts = QLNUtility::Split(text, ',');
    ScoreCardBands b;
    int v[3];
    // The checks stop at the first failure, so v is read only once all three numbers are in it.
    // One bad part drops the whole setting: "1,5,x" gives 0, 6, 8 and not a mix.
    if (parts.size() != 3 || !ParseInt(parts[0], v[0]) || !ParseInt(parts[1], v[1]) || !ParseInt(parts[2], v[2])) {
        engine::Log::Error("[InGameScoreReport:] QLN_ERROR: unusable score card colours \"" + text + "\"");
        return b;
    }
    b.colouring = v[0];
    b.lower = v[1];
    b.upper = v[2];
    return b;
}

RowLook RowLook::For(int score, bool showScores, const ScoreCardBands& bands) {
    RowLook look;
    // This test comes before the one on showScores, so an empty row gets the grey mark in both
    // modes and its text stays empty.
    if (score <= 0) {
        look.notAppliedIcon = true;
        return look;
    }
    if (!showScores) {
        look.appliedIcon = true;
        return look;
    }
    // An item's score is out of ten: a higher one (a bonus on top) still reads as full marks.
    score = std::min(score, 10);
    look.text = std::to_string(score) + "/10";
    // Both bounds are exclusive. With 6 and 8, a score of 6 is red, 7 and 8 are white and 9 is
    // yellow; a 12 was cut to 10 above and is yellow too.
    if (bands.colouring == 1)
        look.colour = score > bands.upper ? RowColour::Yellow : score > bands.lower ? RowColour::White : RowColour::Red;
    return look;
}

void ScoreReportPrefab::InitComponent(Category rowCategory) {
    category = rowCategory;
    if (m_itemImage) m_itemImage->sprite = ui::UiSprite(ItemPrefab::IconArt(rowCategory));
}

void ScoreReportPrefab::InitScoreReport(int rowScore) {
    // The raw score is kept, not the one cut to ten, and both analytics events send this field.
    // The settings are read again on each fill, so a changed one shows the next time the card
    // opens.
    score = rowScore;
    const RowLook look = RowLook::For(rowScore, QLNGameConstants::ShowScoreInScoreCard() == 1,
                                      ScoreCardBands::Parse(QLNGameConstants::ScoreCardList()));
    if (m_notAppliedIcon) m_notAppliedIcon->SetActive(look.notAppliedIcon);
    // With scores shown the applied mark keeps its state; otherwise it follows the score.
    if (m_appliedIcon && (look.appliedIcon || look.notAppliedIcon)) m_appliedIcon->SetActive(look.appliedIcon);
    if (m_scoreText) {
        m_scoreText->text = look.text;
        switch (look.colour) {
            case RowColour::Red: m_scoreText->color = kRed; break;
            case RowColour::White: m_scoreText->color = kWhite; break;
            case RowColour::Yellow: m_scoreText->color = kYellow; break;
            // The label keeps its current colour, which is white from its creation until a band
            // colours it.
            case RowColour::Unchanged: break;
        }
    }
    gameObject().SetActive(true);
}

void ScoreReportPrefab::OnClickIconButton() {
    QLNFireBaseEvents::DisplayStyleScore("tap", {{MyGame::GameVariables::EnumName(category), score}}, "category", 0);
    // Set before onTap, so the source is already in place for whatever the callback opens.
    QLNFireBaseEvents::canvasTapSource = "PreviewScreen";
    if (onTap) onTap(*this);
}

int InGameScoreReport::ExpectedRows(const RowRule& rule) {
    const int n = rule.levelCategories;
    // The two that go are Hair and Skintone. With 10 categories this gives 8 in multiplayer, with
    // an empty unlock table or with the skintone flag set; single player with a filled table and
    // the flag off expects all 10.
    if (rule.unlockTableEmpty || rule.mode == MyGame::GameMode::Multiplayer || rule.skintoneUnlockedAndInLevel)
        return n - 2;
    return rule.mode == MyGame::GameMode::SpecialEvents ? n - 2 : n;
}

// Rows are 150 wide, so seven at full size span 1050. The table holds 8 to 12 rows to nearly the
// same width: 10 rows give 1500 * 0.72 = 1080. A new entry should follow that sum, and so should a
// changed kRowWidth.
float InGameScoreReport::ContentScale(int expectedRows) {
    switch (expectedRows) {
        case 8: return 0.88f;
        case 9: return 0.8f;
        case 10: return 0.72f;
        case 11: return 0.65f;
        case 12: return 0.6f;
        default: return 1.0f;
    }
}

InGameScoreReport& InGameScoreReport::Create(engine::GameObject& parent) {
    auto& root = ui::Place(parent, kPanelName, kCard);
    auto& move = ui::SlicedPanel(root, "MovePanel", kMovePanel, "panel_rounded", kCardTint);
    auto& handle = ui::IconButton(move, "Handle", kHandle, "arrow_right");
    // Slide and ResetPanel rotate the whole handle, and a centred pivot lets it turn in place.
    ui::PivotAtCentre(handle.gameObject());
    auto& title = ui::Text(move, "Title", kTitle, "", {.size = 50, .color = ui::colors::kWhite});
    ui::Icon(move, "Blip", kBadge, "icon_blip");
    ui::Icon(move, "Tick", kBadge, "icon_check");
    auto& content = ui::Place(move, "Content", kContent);
    auto& block = ui::Fill(root, "Block");
    block.AddComponent<engine::Image>().color = engine::Color::Clear();
    // The image is clear but still catches taps, so it shields the card while active. Slide
    // switches it on; OnCompleteTween and ResetPanel switch it off.
    block.GetComponent<engine::Image>()->raycastTarget = true;
    block.SetActive(false);
    // Hidden before the component is added, so the card is not showing while the pointers below
    // are still null.
    root.SetActive(false);
    auto& self = root.AddComponent<InGameScoreReport>();
    self.m_content = &content;
    self.m_scoreCardTitle = &title;
    self.m_blipIcon = move.Find("Blip");
    self.m_tickIcon = move.Find("Tick");
    self.m_movePanel = &move;
    self.m_arrowImage = &handle.gameObject();
    self.m_blockButton = &block;
    // The place among the siblings at creation. Shown goes back to it for an open card, because
    // each finished slide moves the card to the front of the list.
    self.m_currentSiblingIndex = root.SiblingIndex();
    handle.onClick.AddListener([&self] { self.OnClickToggleSlide(); });
    return self;
}

void InGameScoreReport::Shown() {
    if (!m_movePanel) return;
    // Must run first: the event reads the pooled rows and m_ItemAdded, and the badge reads
    // m_isAllItemApplied, all of which are set here.
    InitScoreReport();
    CustomStart();
    TriggerFirebaseEvent("shown", "preview");
    if (m_blipIcon) m_blipIcon->SetActive(!m_isAllItemApplied);
    if (m_tickIcon) m_tickIcon->SetActive(m_isAllItemApplied);
    // Each showing starts from 0, whatever the last slide left, and then moves to 141 when open or
    // 37 when closed.
    m_movePanel->Rect().anchoredPosition = {0, 0};
    if (QLNGameConstants::openPreviewScreenScoreCard()) {
        SlideUp(m_slideHoldDelay);
        gameObject().SetSiblingIndex(m_currentSiblingIndex);
    } else {
        gameObject().SetAsFirstSibling();
        SlideDown();
    }
}

void InGameScoreReport::InitScoreReport() {
    m_ItemAdded = 0;
    const std::map<Category, int> scores = ScoreLook ? ScoreLook() : std::map<Category, int>{};
    // The count comes from the category list itself; rowRule.levelCategories is not read here.
    const int expected = ExpectedRows({static_cast<int>(levelCategories.size()), rowRule.unlockTableEmpty, rowRule.mode,
                                       rowRule.skintoneUnlockedAndInLevel});
    if (m_content) m_content->Rect().localScale = engine::Vec2{1, 1} * ContentScale(expected);
    for (Category c : levelCategories) {
        if (c == Category::Skintone || c == Category::Hair) continue;
        auto& row = GetScoreReport(c);
        const auto it = scores.find(c);
        row.InitScoreReport(it == scores.end() ? 0 : it->second);
        // Being in the map is what counts, not the size of the score. A category missing from the
        // map gets a row with 0 and is not counted.
        if (it != scores.end()) ++m_ItemAdded;
    }
    m_isAllItemApplied = m_ItemAdded >= expected;
    engine::Log::Info("[InGameScoreReport:] rows expected " + std::to_string(expected) + ", filled " +
                      std::to_string(m_ItemAdded));
}

void InGameScoreReport::CustomStart() {
    if (!m_scoreCardTitle) return;
    const std::string key = QLNGameConstants::ShowScoreInScoreCard() == 1 ? kTitleScores : kTitleItems;
    m_scoreCardTitle->text = TextLocalization::GetText(key);
}

void InGameScoreReport::TriggerFirebaseEvent(const std::string& action, const std::string& buttonType) {
    // scoreBoardDict lives on between showings, so a known name has its score overwritten in
    // place. Each name therefore stays in the list once, in the order it first appeared.
    for (auto* row : scoreReportPrefabPool) {
        const std::string name = MyGame::GameVariables::EnumName(row->category);
        bool found = false;
        for (auto& [k, v] : scoreBoardDict)
            if (k == name) {
                v = row->score;
                found = true;
            }
        if (!found) scoreBoardDict.emplace_back(name, row->score);
    }
    QLNFireBaseEvents::DisplayStyleScore(action, scoreBoardDict, buttonType, m_ItemAdded);
}

ScoreReportPrefab& InGameScoreReport::GetScoreReport(Category category) {
    for (auto* row : scoreReportPrefabPool)
        if (row->category == category) return *row;
    // Rows are placed by how many exist already: the third one starts at 300. They are never
    // removed or moved, so the order is that of the first request, and later showings reuse them.
    const float x = kRowWidth * static_cast<float>(scoreReportPrefabPool.size());
    auto& go = ui::Place(*m_content, MyGame::GameVariables::GetCategoryName(category), {x, 0, kRowWidth, kRowHeight});
    auto& icon = ui::Icon(go, "Icon", kRowIcon, ItemPrefab::IconArt(category));
    auto& text = ui::Text(go, "Score", kRowText, "", {.size = 44, .color = ui::colors::kWhite});
    auto& applied = ui::Icon(go, "Applied", kRowMark, "icon_check");
    auto& notApplied = ui::Icon(go, "NotApplied", kRowMark, "icon_check_grey");
    auto& row = go.AddComponent<ScoreReportPrefab>();
    row.m_itemImage = &icon;
    row.m_scoreText = &text;
    row.m_appliedIcon = &applied.gameObject();
    row.m_notAppliedIcon = &notApplied.gameObject();
    // Has to start hidden, because InitScoreReport leaves this mark alone for a filled row when
    // scores are shown.
    applied.gameObject().SetActive(false);
    auto& button = go.AddComponent<engine::Button>();
    button.onClick.AddListener([&row] { row.OnClickIconButton(); });
    // OpenSelectedCanvas is looked up at the tap, so it may be set or replaced after the row was
    // built.
    row.onTap = [this](ScoreReportPrefab& r) {
        if (OpenSelectedCanvas) OpenSelectedCanvas(r.category);
    };
    row.InitComponent(category);
    scoreReportPrefabPool.push_back(&row);
    return row;
}

void InGameScoreReport::Slide(float toY, float delay, float arrowDegrees) {
    // The lock covers the delay as well as the movement: the opening slide, with its hold of 0.8
    // and duration of 1, ignores the handle for 1.8 seconds.
    isAnim = true;
    if (m_blockButton) m_blockButton->SetActive(true);
    // Ends a slide still running, so that two tweens never write the same position.
    engine::Tweens::Kill(&m_movePanel->Rect());
    auto& tween = engine::DOLocalMove(m_movePanel->Rect(), {m_movePanel->Rect().anchoredPosition.x, toY}, m_duration);
    tween.SetEase(engine::Ease::OutBack).SetDelay(delay).OnComplete([this] { OnCompleteTween(); });
    if (m_arrowImage) m_arrowImage->Rect().localRotation = arrowDegrees;
}

void InGameScoreReport::SlideUp(float delay) {
    isSlideUp = true;
    // Stored at the start of the slide, so a card hidden halfway still remembers where it was
    // going.
    QLNGameConstants::openPreviewScreenScoreCard(true);
    Slide(m_moveEndValue, delay, kArrowUp);
}

void InGameScoreReport::SlideDown() {
    isSlideUp = false;
    QLNGameConstants::openPreviewScreenScoreCard(false);
    Slide(kSlidDownY, 0.0f, kArrowDown);
}

void InGameScoreReport::OnCompleteTween() {
    isAnim = false;
    if (m_blockButton) m_blockButton->SetActive(false);
    QLNGameConstants::openPreviewScreenScoreCard(isSlideUp);
    // A card hidden by the time the slide ends is left where it is among its siblings.
    if (gameObject().ActiveInHierarchy() && gameObject().SiblingIndex() != 0) gameObject().SetAsFirstSibling();
}

void InGameScoreReport::OnClickToggleSlide() {
    if (isAnim) return;
    if (isSlideUp) {
        SlideDown();
        QLNFireBaseEvents::ScoreSlider("slide_down");
    } else {
        SlideUp(0.0f);
        QLNFireBaseEvents::ScoreSlider("slide_up");
    }
}

void InGameScoreReport::ResetPanel() {
    // The tween is killed below, so the lock and the block are released here and do not wait for
    // its completion. Otherwise the handle could stay dead at the next showing.
    isAnim = false;
    isSlideUp = QLNGameConstants::openPreviewScreenScoreCard();
    if (m_blockButton) m_blockButton->SetActive(false);
    if (m_movePanel) {
        engine::Tweens::Kill(&m_movePanel->Rect());
        m_movePanel->Rect().anchoredPosition = {0, kSlidDownY};
    }
    if (m_arrowImage) m_arrowImage->Rect().localRotation = isSlideUp ? kArrowUp : kArrowDown;
}
