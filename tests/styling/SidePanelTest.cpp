// The side panel's tiles and make-up lock, the lower-tab labels, the unlock table and the
// mandatory-category rule behind the preview button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventInfo.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/Table.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "styling/CanvasCategory.h"
#include "styling/CanvasOptions.h"
#include "styling/CanvasUnlockData.h"
#include "styling/CanvasUnlockUI.h"
#include "styling/InGameScript.h"
#include "styling/SidePanelUIHandler.h"
#include "styling/ThumbnailContentHolderHandler.h"
#include "engine/ui/Label.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

using MyGame::Category;
using MyGame::SubCategory;

namespace {

// The unlock levels 4, 5, 9 and 12 are spaced so that a test can pick a level between two entries
// or exactly on one. The order matters too: a locked tile's id is built from its entry's index,
// and one test removes the Skintone record by popping the last entry.
CanvasUnlockData Table4() {
    CanvasUnlockData d;
    d.canvasUnlockList = {{Category::Jewellery, 4, "k"},
                          {Category::Hair, 5, "k"},
                          {Category::Prop, 9, "k"},
                          {Category::Skintone, 12, "k"}};
    return d;
}

// Builds a bare panel by hand, with two columns, two tile makers and the make-up toggle, and
// leaves the categories to the test. InitSidePanel then creates the tiles, so categories, level
// and unlock table must be set before it is called.
class SidePanel : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder runs on every load of the scene and points panel at the new component. Tests
        // that loop over cases load it again to start without tiles, and must then set unlockData
        // and the other inputs anew.
        engine::SceneManager::Register("Side", [this](engine::Scene& s) {
            auto& go = s.CreateObject("Side");
            panel = &go.AddComponent<SidePanelUIHandler>();
            panel->m_sidePanelDressup = &go.CreateChild("Dressup");
            panel->m_sidePanelMakeup = &go.CreateChild("Makeup");
            panel->m_sidePanelUIHandlerDressup = &panel->m_sidePanelDressup->AddComponent<SidePanelLayoutHandler>();
            panel->m_sidePanelUIHandlerMakeup = &panel->m_sidePanelMakeup->AddComponent<SidePanelLayoutHandler>();
            // Both kinds of tile share the filled and empty marks; a locked one also gets the
            // object for its unlock bubble.
            auto tile = [](engine::GameObject& col, bool locked) -> CanvasOptions& {
                auto& t = col.CreateChild("Tile");
                auto& o = t.AddComponent<CanvasOptions>();
                o.manItemSelected = &t.CreateChild("Filled");
                o.manItemNotSelected = &t.CreateChild("Empty");
                if (locked) o.unlockUi = &t.CreateChild("Bubble");
                return o;
            };
            // tile is captured by value because it is a local of the builder, which has already
            // returned when the panel calls these makers.
            panel->m_sideButtonPrefab = [tile](engine::GameObject& c) -> CanvasOptions& { return tile(c, false); };
            panel->m_sideButtonPrefabLocked = [tile](engine::GameObject& c) -> CanvasOptions& { return tile(c, true); };
            auto& toggle = go.CreateChild("Toggle");
            panel->m_makeUpButton = &toggle;
            panel->mainBtn_Toggle = &toggle.AddComponent<engine::Button>();
            panel->MakeUPlocked = &toggle.CreateChild("Lock");
            panel->m_glowImage = &toggle.CreateChild("Glow");
            panel->m_manItemSelected = &toggle.CreateChild("Filled");
            panel->m_manItemNotSelected = &toggle.CreateChild("Empty");
        });
        engine::SceneManager::LoadSceneNow("Side");
        unlock = Table4();
        // The panel gets a pointer to the fixture's table, so the table has to outlive the panel's
        // use of it.
        panel->unlockData = &unlock;
        // The game manager is shared by all tests in the process, so the look is emptied here;
        // otherwise items worn in an earlier test would count as filled. Assigning in place keeps
        // the look reference below valid.
        QLN::GameManager::Instance().currentPlayerEvent = EventInfo();
        QLNGameConstants::MandatoryItem("dress,top,bottom,shoes");
    }
    // The state is static and would carry over into the next test.
    void TearDown() override { InGameScript::mandatoryState = 0; }
    // Returns id and category in list order, so one comparison checks the ids, the column and the
    // order of the tiles.
    std::vector<std::pair<int, Category>> Tiles(SidePanelLayoutHandler* column) {
        std::vector<std::pair<int, Category>> out;
        for (auto* t : column->m_canvasOptionsList) out.emplace_back(t->id, t->myCat);
        return out;
    }
    engine::Harness harness{{.tempDataDir = true}};
    SidePanelUIHandler* panel = nullptr;
    CanvasUnlockData unlock;
    EventInfo& look = QLN::GameManager::Instance().currentPlayerEvent;
};

// Ids count over the whole level and not per column: Eyes takes 2 in the make-up column, so Bag is
// 3 in the other. The locked Prop has index 2 in the table, and the 4 level categories are added
// to it, giving 6, which cannot collide with a level tile. Hair and Skintone are above level 4 as
// well but get no locked tile.
TEST_F(SidePanel, TileIdsArePositionsAndLockedTilesFollowWithTheirTablePositionOffset) {
    panel->categories = {Category::Dress, Category::Shoes, Category::Eyes, Category::Bag};
    panel->levelNumber = 4;  // Jewellery opens at 4: no longer locked; Prop (9) still is
    panel->InitSidePanel();
    using V = std::vector<std::pair<int, Category>>;
    EXPECT_EQ(Tiles(panel->m_sidePanelUIHandlerDressup),
              (V{{0, Category::Dress}, {1, Category::Shoes}, {3, Category::Bag}, {2 + 4, Category::Prop}}));
    EXPECT_EQ(Tiles(panel->m_sidePanelUIHandlerMakeup), (V{{2, Category::Eyes}}));
    EXPECT_TRUE(panel->m_sidePanelUIHandlerDressup->m_canvasOptionsList.back()->IsLocked());
    // The first tile is selected; switching columns reuses the tiles by id.
    EXPECT_TRUE(panel->m_sidePanelUIHandlerDressup->m_canvasOptionsList[0]->isSelected);
    // The flag is set first, then the toggle is initialised to act on it. After going there and
    // back the counts are still 4 and 1, so no tile was made twice.
    panel->makeupOpen = true;
    panel->InitSidePanelToggle();
    panel->makeupOpen = false;
    panel->InitSidePanelToggle();
    EXPECT_EQ(panel->m_sidePanelUIHandlerDressup->m_canvasOptionsList.size(), 4u);
    EXPECT_EQ(panel->m_sidePanelUIHandlerMakeup->m_canvasOptionsList.size(), 1u);
}

TEST_F(SidePanel, LockedTilesAreOnlyForSinglePlayerLevelsBelowTheUnlockLevel) {
    struct Case {
        bool singlePlayer;
        int level;
        size_t lockedTiles;
    };
    // At level 3 the locked tiles are Jewellery (4) and Prop (9). At level 9 Prop is open, because
    // reaching the unlock level is enough. The last case has the lowest level of the three and
    // still shows none, since it is not a single-player level.
    for (const Case c : {Case{true, 3, 2}, Case{true, 9, 0}, Case{false, 1, 0}}) {
        SCOPED_TRACE(c.level);
        engine::SceneManager::LoadSceneNow("Side");
        panel->unlockData = &unlock;
        panel->categories = {Category::Dress};
        panel->singlePlayerLevel = c.singlePlayer;
        panel->levelNumber = c.level;
        panel->InitSidePanel();
        size_t locked = 0;
        for (auto* t : panel->AllTiles()) locked += t->IsLocked() ? 1 : 0;
        EXPECT_EQ(locked, c.lockedTiles);
    }
}

// Two conditions must hold together for the lock, and the cases break one at a time. Hair counts
// as a make-up category here, so a level with nothing but Hair leaves the toggle open.
TEST_F(SidePanel, TheMakeupToggleIsLockedOnlyWithoutMakeupCategoriesAndWithASkintoneRecord) {
    struct Case {
        const char* what;
        std::vector<Category> categories;
        bool skintoneRecord;
        bool locked;
    };
    const std::vector<Case> cases = {
        {"no make-up, skintone record", {Category::Dress, Category::Top}, true, true},
        {"no make-up, no skintone record", {Category::Dress, Category::Top}, false, false},
        {"lips on the level", {Category::Dress, Category::Lips}, true, false},
        {"hair on the level", {Category::Hair}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneManager::LoadSceneNow("Side");
        unlock = Table4();
        // Works because Table4 keeps Skintone last; a new entry added after it would be removed
        // instead.
        if (!c.skintoneRecord) unlock.canvasUnlockList.pop_back();
        panel->unlockData = &unlock;
        panel->categories = c.categories;
        panel->InitSidePanel();
        EXPECT_EQ(panel->MakeupLocked(), c.locked);
        EXPECT_EQ(panel->MakeUPlocked->ActiveSelf(), c.locked);
        EXPECT_EQ(panel->mainBtn_Toggle->interactable, !c.locked);
        panel->CanEnableMakeupButton(true);  // the end of a zoom never unlocks it
        EXPECT_EQ(panel->mainBtn_Toggle->interactable, !c.locked);
    }
}

// With the make-up column open, the dress-up column is the hidden one, and the toggle's marks
// stand for Dress and Shoes. Top and bottom are in the mandatory list too but not on this level,
// so they do not hold the mark back.
TEST_F(SidePanel, TheToggleSpeaksForTheMandatoryCategoriesOfTheHiddenColumn) {
    panel->categories = {Category::Dress, Category::Shoes, Category::Lips};
    panel->makeupOpen = true;
    panel->InitSidePanel();
    EXPECT_TRUE(panel->m_glowImage->ActiveSelf());
    EXPECT_FALSE(panel->m_manItemNotSelected->ActiveSelf());  // not told yet
    // The empty mark appears once this state is set and the icons are refreshed; before that the
    // glow alone is shown.
    InGameScript::mandatoryState = 1;
    panel->InitMandatoryItemIcon(true, 1);
    EXPECT_TRUE(panel->m_manItemNotSelected->ActiveSelf());
    look.setValues(Category::Dress, 3);
    look.setValues(Category::Shoes, 2);
    // The marks do not follow the look by themselves: after both values are set, this call swaps
    // the empty mark for the filled one.
    panel->InitMandatoryItemIcon(false, 0);
    EXPECT_TRUE(panel->m_manItemSelected->ActiveSelf());
    EXPECT_FALSE(panel->m_manItemNotSelected->ActiveSelf());
}

// Four tiles of 100 make 400 and the paddings 10. The three gaps between them count at half of 10,
// which adds 15 and gives 425.
TEST(SidePanelColumn, TheColumnHeightAddsPaddingsHeightsAndHalfTheSpacing) {
    EXPECT_FLOAT_EQ(SidePanelLayoutHandler::ColumnHeight(5, 5, {100, 100, 100, 100}, 10), 425);
}

TEST(SidePanelColumn, EveryTileStaysInsideTheColumnHoweverManyTheLevelHas) {
    // The styling screen's column: 1290 tall, tiles of 140 (level 2 shows eight and the toggle;
    // the dress-up column holds at most nine categories and the toggle).
    constexpr float kHeight = 1290, kSide = 140;
    // The counts straddle the point where full-size tiles stop fitting: nine take 1260 of the 1290
    // and leave 30 for eight gaps, while ten would need 1400 and have to shrink.
    for (int count : {4, 8, 9, 10}) {
        SCOPED_TRACE(count);
        // A new harness per count keeps the tiles of one round out of the next.
        engine::Harness harness;
        engine::SceneManager::Register("Column", [&](engine::Scene& s) {
            auto& root = s.CreateObject("Canvas");
            root.Rect().StretchToParent();
            auto& col = ui::Place(root, "Dressup", {904, 470, 160, kHeight});
            auto& layout = col.AddComponent<engine::VerticalLayoutGroup>();
            layout.spacing = SidePanelLayoutHandler::kGap;
            layout.childAlignment = engine::TextAnchor::UpperCenter;
            col.AddComponent<SidePanelLayoutHandler>();
            for (int i = 0; i < count; ++i)
                col.CreateChild("Tile" + std::to_string(i)).Rect().sizeDelta = {kSide, kSide};
        });
        engine::SceneManager::LoadSceneNow("Column");
        harness.Step(2);
        // The layout has to be settled before the rectangles are read, or the checks would see the
        // tiles where they were created.
        engine::UpdateAllLayouts();
        engine::GameObject* col = engine::SceneManager::GetActiveScene()->Find("Canvas/Dressup");
        ASSERT_NE(col, nullptr);
        const engine::Rect column = col->Rect().WorldRect();
        // Heights grow upwards, so r.y is a tile's lower edge and r.y + r.h its upper one. The
        // start value lies just above the column, which lets the first tile through; afterwards it
        // holds the lower edge of the tile above, which the next one may not cross by more than
        // half a unit.
        float lastTop = column.y + column.h + 1;
        for (engine::GameObject* tile : col->Children()) {
            const engine::Rect r = tile->Rect().WorldRect();
            EXPECT_GE(r.y, column.y - 0.5f) << tile->name;                   // not below the column
            EXPECT_LE(r.y + r.h, column.y + column.h + 0.5f) << tile->name;  // nor above it
            EXPECT_LE(r.y + r.h, lastTop + 0.5f) << tile->name;              // nor over the tile above
            // Bounds the shrinking: a tile of 140 may not fall below 105.
            EXPECT_GE(r.h, 0.75f * kSide) << tile->name;                     // still a tile to tap
            lastTop = r.y;
        }
    }
    // Few tiles keep their size and gap.
    const auto loose = SidePanelLayoutHandler::FitTiles(4, kSide, kHeight);
    EXPECT_FLOAT_EQ(loose.gap, SidePanelLayoutHandler::kGap);
    EXPECT_FLOAT_EQ(loose.scale, 1);
}

// The list keeps table order and holds the entries whose level is above the given one, so 12
// empties it. Skintone appears in it under the name MakeUp.
TEST(CanvasUnlockTable, LockedListUnlockLevelsAndDefaults) {
    const CanvasUnlockData d = Table4();
    EXPECT_EQ(d.getLockedCategoryList(3), "Jewellery,Hair,Prop,MakeUp");
    EXPECT_EQ(d.getLockedCategoryList(4), "Hair,Prop,MakeUp");  // at its level a category is open
    EXPECT_EQ(d.getLockedCategoryList(12), "");
    // A category without a record is not an error: it gets level 0, which no level is below, and a
    // default key.
    EXPECT_EQ(d.getUnlockLevelId(Category::Bag), 0);
    EXPECT_EQ(d.getUnlockLocalisationkey(Category::Bag), "Makeup");
    EXPECT_FALSE(CanvasUnlockData::Shared().canvasUnlockList.empty());  // the shipped table reads
}

// The label is chosen in two steps, first a word from the tab and side category, then key and icon
// from that word and the side. Party shows why both are needed: it gives three different keys for
// Dress, Lips and BG.
TEST(LowerTabs, TheTabWordChoosesTheLabelKeyAndIcon) {
    struct Case {
        SubCategory tab;
        Category side;
        const char* key;
        bool canvasIcon;
    };
    const std::vector<Case> cases = {
        {SubCategory::Shop, Category::Dress, "itemsbutton", true},
        {SubCategory::Party, Category::Dress, "mytrousseau", false},
        {SubCategory::Casualindo, Category::Hair, "hairstyle", true},
        {SubCategory::Casualindo, Category::Skintone, "mymakeup", true},
        {SubCategory::Party, Category::Lips, "mymakeup", false},
        {SubCategory::Party, Category::BG, "mybg", false},
    };
    for (const auto& c : cases) {
        CanvasCategory::LabelChoice choice;
        ASSERT_TRUE(CanvasCategory::ChooseLabel(InGameScript::LowerTabWord(c.tab, c.side), c.side, choice));
        EXPECT_EQ(choice.key, c.key);
        EXPECT_EQ(choice.showsCanvasIcon, c.canvasIcon) << c.key;
    }
    // For an unknown word the function returns false and leaves the output as it was. The filler
    // key "x" makes an accidental write visible.
    CanvasCategory::LabelChoice unchanged{"x", true};
    EXPECT_FALSE(CanvasCategory::ChooseLabel("OTHER", Category::Dress, unchanged));
    EXPECT_EQ(unchanged.key, "x");
}

// The preview button follows the mandatory rule; a tried-on locked item does not count.
class MandatoryRule : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Register("Mandatory", [this](engine::Scene& s) {
            auto& go = s.CreateObject("Screen");
            screen = &go.AddComponent<InGameScript>();
            screen->parts.PreviewButton = &go.CreateChild("Preview");
            screen->parts.PreviewButtonGrey = &go.CreateChild("Grey");
        });
        engine::SceneManager::LoadSceneNow("Mandatory");
        // The level has Dress, Top, Shoes and Hair while the mandatory list names dress, top,
        // bottom and shoes. The rule works on the overlap, so three categories must be filled;
        // bottom cannot be and Hair need not be.
        QLN::GameManager::Instance().ItemCategory = {Category::Dress, Category::Top, Category::Shoes, Category::Hair};
        QLNGameConstants::MandatoryItem("dress,top,bottom,shoes");
        QLNGameConstants::PreviewGreyButtonActive(1);
    }
    // The setting is put back because it outlives the screen.
    void TearDown() override { QLNGameConstants::PreviewGreyButtonActive(0); }
    // Makes an owned item of the screen's current theme, so that applying it does not raise the
    // other-theme question. The theme is read at the time of the call, so a test that changes
    // eventCategory must do so first.
    Table Item(const std::string& label) {
        Table t(label);
        t.lockState = kItemUnlocked;
        t.category = screen->eventCategory;
        return t;
    }
    // Also checks that exactly one of the two buttons is visible. It cannot be used while a locked
    // item is tried on, because both are hidden then.
    bool PreviewShown() const {
        EXPECT_NE(screen->parts.PreviewButton->ActiveSelf(), screen->parts.PreviewButtonGrey->ActiveSelf());
        return screen->parts.PreviewButton->ActiveSelf();
    }
    engine::Harness harness{{.tempDataDir = true}};
    InGameScript* screen = nullptr;
};

TEST_F(MandatoryRule, ThePreviewTurnsOnOnceEveryMandatoryCategoryOfTheLevelHoldsAnOwnedItem) {
    screen->InitPreviewButton();
    EXPECT_FALSE(PreviewShown());  // no notification yet: grey
    // These items differ in nothing but their labels, so it is the label that decides which
    // category each one fills.
    screen->takeActionFromThumbnail(Item("dress_2"));
    screen->takeActionFromThumbnail(Item("top_1"));
    EXPECT_FALSE(PreviewShown());
    screen->takeActionFromLockedThumbnail(Item("shoes_9"));
    // Tried on only: neither preview button while the lock panel has the say.
    EXPECT_FALSE(screen->parts.PreviewButton->ActiveSelf());
    EXPECT_FALSE(screen->parts.PreviewButtonGrey->ActiveSelf());
    // Dress and Top are held, but shoes_9 came through the locked path and leaves Shoes unfilled
    // for the rule.
    EXPECT_FALSE(screen->AllMandatoryItemApplied());
    screen->takeActionFromThumbnail(Item("shoes_3"));
    EXPECT_TRUE(PreviewShown());  // bottom is not a category of this level
    // ClearAccessory works on the current category, so this has to be set before the call.
    // Emptying Shoes gives index -1 and turns the preview grey again.
    screen->myEvent().currentCat = Category::Shoes;
    screen->ClearAccessory();
    EXPECT_FALSE(PreviewShown());
    EXPECT_EQ(screen->myEvent().getDressIndex(Category::Shoes), -1);
    // Hair is never cleared: it falls back to the model's first hair item.
    screen->myEvent().currentCat = Category::Hair;
    screen->ClearAccessory();
    EXPECT_EQ(screen->myEvent().getDressIndex(Category::Hair), 1);
}

// Nothing is worn in this test: with no mandatory names there is nothing left to fail.
TEST_F(MandatoryRule, AnEmptyMandatoryListAllowsThePreviewAtOnce) {
    QLNGameConstants::MandatoryItem("");
    EXPECT_TRUE(screen->AllMandatoryItemApplied());
}

TEST_F(MandatoryRule, AnItemOfAnotherThemeAsksInSinglePlayerOnly) {
    screen->parts.otherCategoryPanel = &screen->gameObject().CreateChild("Other");
    // Hidden first, so that finding it active later proves the item opened it.
    screen->parts.otherCategoryPanel->SetActive(false);
    screen->eventCategory = "Party";
    screen->myEvent().currentCat = Category::Dress;
    Table t = Item("dress_2");
    // Overrides the theme Item() has just copied from the screen; the mismatch between Wedding and
    // Party is what raises the question.
    t.category = "Wedding";
    screen->takeActionFromThumbnail(t);
    EXPECT_TRUE(screen->parts.otherCategoryPanel->ActiveSelf());
    EXPECT_EQ(screen->GA_ITEMUSED, "dress_2");
    // Declining closes the panel and leaves the Dress index at -1, so the item does not stay on.
    screen->onClickOtherCategoryNO();
    EXPECT_FALSE(screen->parts.otherCategoryPanel->ActiveSelf());
    EXPECT_EQ(screen->myEvent().getDressIndex(Category::Dress), -1);
}

// Two limits are checked together: a static flag that stops a second opening in the same run, and
// a stored count that stops at 3. Clearing the flag by hand stands in for a restart. The count
// goes from 1 to 2, then to 3, and the last click leaves it there.
TEST_F(MandatoryRule, TheHairHintOpensOncePerRunAndAtMostThreeTimesPerInstall) {
    QLNGameConstants::HijabHairAlertCount(1);
    InGameScript::hijabAlertShownForHair = false;
    LevelLoader::activePanel.clear();
    // Without a hijab the click uses up neither limit: the next one still opens the hint, and the
    // count has then risen by just one.
    screen->performSideCanvasClick(Category::Hair);
    EXPECT_NE(LevelLoader::activePanel, Strings::POPUP_HIJAB_ALERT_HAIR) << "no hijab worn";
    screen->IsHijabApplied(true);
    screen->performSideCanvasClick(Category::Hair);
    EXPECT_EQ(LevelLoader::activePanel, Strings::POPUP_HIJAB_ALERT_HAIR);
    EXPECT_EQ(QLNGameConstants::HijabHairAlertCount(), 2);
    screen->performSideCanvasClick(Category::Hair);
    EXPECT_EQ(QLNGameConstants::HijabHairAlertCount(), 2) << "once per run";
    InGameScript::hijabAlertShownForHair = false;  // the next run
    screen->performSideCanvasClick(Category::Hair);
    InGameScript::hijabAlertShownForHair = false;
    screen->performSideCanvasClick(Category::Hair);
    EXPECT_EQ(QLNGameConstants::HijabHairAlertCount(), 3) << "three times in all";
    // The active panel is static, so it is emptied again for the tests that follow.
    LevelLoader::activePanel.clear();
}

}  // namespace

namespace {

// The bubble reads its level from the shared unlock table, which belongs to the whole process. The
// fixture keeps a copy, swaps in Table4 and puts the copy back in TearDown, so other tests still
// find the shipped table.
class UnlockBubble : public ::testing::Test {
protected:
    void SetUp() override {
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        saved = CanvasUnlockData::Shared();
        CanvasUnlockData::Shared() = Table4();
        engine::SceneManager::Register("Bubble", [this](engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            canvas.Rect().StretchToParent();
            auto& go = ui::Place(canvas, "UnlockUi", {400, 900, 340, 100});
            bubble = &go.AddComponent<CanvasUnlockUI>();
            bubble->textMessege = &ui::Text(go, "Text", {0, 0, 340, 100}, "");
            // Starts hidden, so that the activation in Show() is a real change of state and starts
            // the bubble.
            go.SetActive(false);
        });
        engine::SceneManager::LoadSceneNow("Bubble");
    }
    void TearDown() override { CanvasUnlockData::Shared() = saved; }
    // The category is set before the bubble becomes visible, and the 0.3 s let it finish growing,
    // so tests see it at full scale.
    void Show(Category c) {
        bubble->setData(c);
        bubble->gameObject().SetActive(true);
        harness.StepSeconds(0.3f);
    }
    engine::Harness harness{{.tempDataDir = true}};
    CanvasUnlockData saved;
    CanvasUnlockUI* bubble = nullptr;
};

TEST_F(UnlockBubble, ItNamesTheCategorysLevelAndHidesAfterThreeSecondsOrAPressOutsideIt) {
    Show(Category::Prop);
    EXPECT_EQ(bubble->textMessege->text, "Unlocks at level 9");
    EXPECT_TRUE(bubble->isANimationComplete);
    EXPECT_FLOAT_EQ(bubble->gameObject().Rect().localScale.x, 1.0f);
    // A press inside keeps it; one outside hides it at once, ready to grow again.
    harness.TapAt({570, 950});
    EXPECT_TRUE(bubble->gameObject().ActiveSelf());
    harness.TapAt({100, 100});
    EXPECT_FALSE(bubble->gameObject().ActiveSelf());
    // Hiding must also reset the flag and the scale, or the next Show() would begin from a bubble
    // that is already full size.
    EXPECT_FALSE(bubble->isANimationComplete);
    EXPECT_FLOAT_EQ(bubble->gameObject().Rect().localScale.x, 0.0f);

    Show(Category::Skintone);
    EXPECT_EQ(bubble->textMessege->text, "Unlocks at level 12");
    // Show() has already used 0.3 s, so this check falls at 2.8 s and the next at 3.2 s, one on
    // either side of the three-second limit.
    harness.StepSeconds(2.5f);
    EXPECT_TRUE(bubble->gameObject().ActiveSelf());
    harness.StepSeconds(0.4f);
    EXPECT_FALSE(bubble->gameObject().ActiveSelf()) << "3 s after it was shown";
}

}  // namespace
