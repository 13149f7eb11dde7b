// The level info panel: its brief (texts, level number, mandatory icons and grid), which
// buttons and body show for lone levels and bot matches, the icons' worn status, the time
// left, and what closing it reports.
#include <memory>

#include "StylingFixture.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/TextLocalization.h"
#include "events/LevelInfoPanel.h"

using MyGame::Category;
using MyGame::GameMode;

namespace {

// Tests the brief shown for a level, from the pure choice of grid measures up to a live panel in a
// scene. The panel tests fill the brief by hand, call SetEventDetails to build texts and icons,
// then ShowTipPanel to pick the buttons and body. The look and the warning state reach the panel
// through callbacks into the fixture, so a test changes a field and asks the panel to refresh.
// Closing is animated, so the harness must run on before the panel counts as hidden.
TEST(LevelInfoGrid, TheIconCountPicksTheGridLayout) {
    // The rows sit on the edges where the layout changes: 5 icons still get a top padding of 50, 6
    // drop to 25, and 12 shrink the cell from 90 to 89. The counts 11, 13 and 17 get no layout at
    // all.
    const struct {
        int icons;
        bool set;
        float top, cell, across, down;
    } cases[] = {{0, true, 50, 90, 20, 20},  {4, true, 50, 90, 20, 20},  {5, true, 50, 90, 20, 20},
                 {6, true, 25, 90, 20, 20},  {10, true, 25, 90, 20, 20}, {11, false, 0, 0, 0, 0},
                 {12, true, 10, 89, 20, 20}, {13, false, 0, 0, 0, 0},    {14, true, 10, 82, 10, 10},
                 {16, true, 10, 82, 10, 10}, {17, false, 0, 0, 0, 0},    {18, true, 10, 78, 10, 5},
                 {30, true, 10, 78, 10, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icons);
        LevelInfoPanel::GridLook look{-1, -1, -1, -1};
        EXPECT_EQ(LevelInfoPanel::GridLookFor(c.icons, look), c.set);
        if (!c.set) continue;
        EXPECT_EQ(look.topPadding, c.top);
        EXPECT_EQ(look.cellSize, c.cell);
        EXPECT_EQ(look.spacingX, c.across);
        EXPECT_EQ(look.spacingY, c.down);
    }
}

class LevelInfoPanelTest : public StylingFixture {
protected:
    void SetUp() override {
        StylingFixture::SetUp();
        engine::Paths::SetContent(SourceAssets());
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        datas = std::make_unique<GameDatas>();
        // The instance is a plain pointer to an object the fixture owns, so TearDown must clear it
        // before the fixture is destroyed.
        GameDatas::instance = datas.get();
        look.setBackToDefault();
        engine::SceneManager::Register("Brief", [this](engine::Scene& s) {
            panel = &LevelInfoPanel::Create(s.CreateObject("Canvas"));
            // The callbacks read the fixture's fields at each call, so later changes to the look
            // or the state are seen without building the panel again.
            panel->currentPlayerEvent = [this] { return &look; };
            panel->mandatoryState = [this] { return state; };
        });
        engine::SceneManager::LoadScene("Brief");
        harness->Step(2);
        panel->brief.mode = GameMode::SinglePlayer;
        panel->brief.selectedEventId = 4;
        panel->brief.levelNumber = 7;
        panel->brief.eventCategories = {"dress", "shoes", "bag", "hair", "top"};
        panel->brief.catalogueName = "Party Look 5";
        panel->brief.catalogueDescription = "Dress the model for a party.";
        panel->brief.tagText = "Party";
        QLNGameConstants::MandatoryItem("dress,top,bottom,shoes");
    }
    void TearDown() override {
        // The harness goes first, while the GameDatas instance is still set, so nothing it tears
        // down meets a null instance.
        harness.reset();
        GameDatas::instance = nullptr;
        StylingFixture::TearDown();
    }
    // The path is relative to the panel, and an object counts as shown only when its parents are
    // active too. A missing object also reads as "hidden", so that answer does not prove the
    // object exists.
    std::string Shown(const char* path) {
        auto* go = harness->Find(std::string("Brief/Canvas/LevelInfoPanel/") + path);
        return go && go->ActiveInHierarchy() ? "shown" : "hidden";
    }

    std::unique_ptr<engine::Harness> harness = std::make_unique<engine::Harness>();
    std::unique_ptr<GameDatas> datas;
    LevelInfoPanel* panel = nullptr;
    EventInfo look;
    int state = 0;
};

TEST_F(LevelInfoPanelTest, TheBriefShowsTheLevelAndTheMandatoryCategoriesOfTheEvent) {
    panel->SetEventDetails();
    // The event's name and description come from the event texts, in the player's language.
    EXPECT_EQ(panel->txtEventName->text, TextLocalization::GetText("eventname_4"));
    EXPECT_EQ(panel->txtDetails->text, TextLocalization::GetText("eventdescription_4"));
    // The label takes the localized text of event 4, while GameDatas below keeps the catalogue
    // name "Party Look 5"; the two differ on purpose, so a mix-up would show.
    EXPECT_EQ(panel->txtEventName->text, "Wedding Look 5");
    EXPECT_EQ(panel->m_currentLevelNumber->text, "07");
    EXPECT_EQ(panel->m_TagText->text, "Party");
    EXPECT_EQ(datas->eventName, "Party Look 5");
    // The mandatory list's order, only the event's categories: dress, top, shoes.
    ASSERT_EQ(panel->m_itemPrefabList.size(), 3u);
    EXPECT_EQ(panel->m_itemPrefabList[0]->m_category, Category::Dress);
    EXPECT_EQ(panel->m_itemPrefabList[1]->m_category, Category::Top);
    EXPECT_EQ(panel->m_itemPrefabList[2]->m_category, Category::Shoes);
    EXPECT_EQ(panel->m_mandatoryGridLayoutGroup->padding.top, 50);
    EXPECT_EQ(panel->m_mandatoryGridLayoutGroup->cellSize.x, 90);

    // Set again: the icons are built afresh, not added.
    panel->SetEventDetails();
    // The rebuild gets one frame before the children are counted, so that the old icons have had
    // time to leave the content object.
    harness->Step(1);
    EXPECT_EQ(panel->m_itemPrefabList.size(), 3u);
    EXPECT_EQ(panel->m_mandatoryItemContent->Children().size(), 3u);
}

TEST_F(LevelInfoPanelTest, IconsShowWornGreyOrBlipByTheLookAndTheWarning) {
    panel->SetEventDetails();
    look.SetCatValue(Category::Dress, 3);
    look.SetCatValue(Category::Top, 0);
    panel->ShowTipPanel(true, false);
    // The marks are joined into one string, so comparing with "tick" also proves that the grey
    // tick and the blip are off.
    auto marks = [&](int i) {
        auto* icon = panel->m_itemPrefabList[i];
        return std::string(icon->m_tickIcon->ActiveSelf() ? "tick" : "") +
               (icon->m_grayTickIcon->ActiveSelf() ? "grey" : "") + (icon->m_blipIcon->ActiveSelf() ? "blip" : "");
    };
    EXPECT_EQ(marks(0), "tick");
    EXPECT_EQ(marks(1), "grey");
    EXPECT_EQ(marks(2), "grey");
    state = 1;  // the screen warned about missing mandatory items
    // This call alone refreshes the marks: the empty ones turn from grey to blip with the panel
    // still open.
    panel->IntMandatoryItem();
    EXPECT_EQ(marks(0), "tick");
    EXPECT_EQ(marks(1), "blip");
    EXPECT_EQ(marks(2), "blip");
}

TEST_F(LevelInfoPanelTest, ButtonsAndBodyForLoneLevelsAndBotMatches) {
    panel->SetEventDetails();
    const struct {
        const char* what;
        bool botMatch, started, triggerEvent;
        const char *body, *start, *cool, *timeText;
    } cases[] = {
        {"lone level from the tip button", false, false, true, "shown", "hidden", "shown", "hidden"},
        {"lone level at its start", false, false, false, "shown", "hidden", "shown", "hidden"},
        {"bot match opened by the player", true, false, true, "shown", "shown", "hidden", "-"},
        {"bot match not opened by the player", true, false, false, "hidden", "shown", "hidden", "-"},
        {"bot match already started", true, true, true, "shown", "hidden", "shown", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        panel->brief.botMatch = c.botMatch;
        // A match counts as started when its contest id equals the started level, 9; with 8 it
        // does not.
        panel->brief.contestId = c.started ? 9 : 8;
        QLNPlayerState::SetLevelStarted(9);
        // The body is switched off before each row, so "shown" can only come from this opening and
        // not from the row before.
        panel->m_body->SetActive(false);
        panel->ShowTipPanel(c.triggerEvent, !c.triggerEvent);
        EXPECT_EQ(Shown("Body"), c.body);
        // The button's own flag is read rather than its visibility in the scene, because one row
        // expects the start button on while the body is hidden.
        EXPECT_EQ(panel->m_startButton->ActiveSelf() ? "shown" : "hidden", std::string(c.start));
        EXPECT_EQ(panel->m_coolButton->ActiveSelf() ? "shown" : "hidden", std::string(c.cool));
        EXPECT_TRUE(panel->m_tipBachPatch->ActiveSelf());
        // A "-" in the table leaves the time text unchecked for that row.
        if (std::string(c.timeText) != "-") {
            EXPECT_EQ(panel->m_tipPanelTimeDetails->gameObject().ActiveSelf() ? "shown" : "hidden",
                      std::string(c.timeText));
        }
    }
}

TEST_F(LevelInfoPanelTest, TimeLeftClosingAndTheirReports) {
    panel->SetEventDetails();
    panel->ShowTimeDescription(45);
    const std::string want = TextLocalization::GetText(LevelInfoPanel::kTimeLeftKey);
    // Without the placeholder, replace would get npos as its position and throw, so the test stops
    // here first.
    ASSERT_NE(want.find("{0}"), std::string::npos);
    std::string filled = want;
    filled.replace(filled.find("{0}"), 3, "45");
    EXPECT_EQ(panel->m_tipPanelTimeDetails->text, filled);

    panel->ShowTipPanel(true, false);
    EXPECT_TRUE(panel->IsActive());
    // Opening the panel may report too; clearing the sink leaves the events of the tap.
    sink.Clear();
    ASSERT_TRUE(harness->Tap("Brief/Canvas/LevelInfoPanel/Body/Close"));
    EXPECT_TRUE(panel->IsActive());  // the close animation plays first
    harness->StepSeconds(0.4f);
    EXPECT_FALSE(panel->IsActive());
    EXPECT_FALSE(panel->m_tipBachPatch->ActiveSelf());
    bool reported = false;
    for (const auto& e : sink.events)
        if (e.name == "display_level_info_popup" && e.Param("action") == "tap")
            reported = e.Param("button_name") == "lets_begin" && e.Param("source") == "ingame";
    EXPECT_TRUE(reported);

    // The match clock: at 0 a shown panel hides; a hidden one gets the text instead.
    panel->brief.botMatch = true;
    panel->ShowTipPanel(true, false);
    // Zero closes the open panel through its animation, hence the wait; the same call on the
    // hidden panel then has to switch the time text on.
    panel->ForwardTimeRemaining(0);
    harness->StepSeconds(0.4f);
    EXPECT_FALSE(panel->IsActive());
    panel->ForwardTimeRemaining(0);
    EXPECT_TRUE(panel->m_tipPanelTimeDetails->gameObject().ActiveSelf());
    panel->brief.botMatch = false;

    // The popup's back key at the level-start brief goes back to the level list.
    int toList = 0;
    panel->ShowLevelSelect = [&] { ++toList; };
    panel->ShowTipPanel(false, true);
    // The same key has two outcomes: after ShowTipPanel(false, true) it calls ShowLevelSelect,
    // while after ShowTipPanel(true, false) it closes the panel and the count stays at 1.
    panel->CloseButtonHandler("devicebackButton");
    EXPECT_EQ(toList, 1);
    panel->ShowTipPanel(true, false);
    panel->CloseButtonHandler("devicebackButton");
    harness->StepSeconds(0.4f);
    EXPECT_EQ(toList, 1);
    EXPECT_FALSE(panel->IsActive());
}

}  // namespace
