// The authoring tool's screen: the dropdowns and Load, the tools toggle, the category bar's
// order and size, and the thumbnail grid's pairing, order, marking and width; and the whole
// tool drawn headless on the sample content.
#include <gtest/gtest.h>

#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Paths.h"
#include "support/TempDir.h"
#include "tools/outfittool/MainUIHandler.h"
#include "tools/outfittool/OutfitToolScreen.h"

using namespace QLN::ModelTools;
using MyGame::Category;
using MyGame::CharacterPose;
using MyGame::SubCategory;

namespace {

// Makes a picture out of a name alone. The fixture tests below check names and the numbers in
// them, so no image file is needed.
SpriteRef S(const std::string& name) { return std::make_shared<ToolSprite>(name); }

// The tests act on either object and read the effect on the other, for example a load through
// tools fills the bar and the grid of ui. tools is declared first, so it is constructed before ui
// and outlives it.
struct ScreenFixture : ::testing::Test {
    ToolsManager tools;
    MainUIHandler ui;
    // InitContentData has to run first, because the two dropdowns are filled from the name lists
    // it builds.
    void SetUp() override {
        tools.InitContentData();
        ui.InitThemeDropDown(tools.themeNames);
        ui.InitModelDropDown(tools.characterNames);
        CharacterHandler::BaseParts parts{
            S("body"), S("hair"), S("eyes"), S("lips"), S("feet"), S("undergarment_top"), S("undergarment_bottom"),
            S("face")};
        // The slot is the pose's enum value. Only this slot gets a model, which is why each load
        // below uses brd_a.
        tools.m_characterHandler[static_cast<size_t>(CharacterPose::brd_a)] =
            std::make_unique<CharacterHandler>(CharacterPose::brd_a, parts);
        // The layout tables are reached through static functions and do not belong to this
        // fixture's tools, so each one is emptied here. A test then adds just the entries it
        // needs.
        for (Category c : ToolsManager::TableCategories()) *ToolsManager::Table(c) = {};
    }
    // Turns a theme name into its dropdown entry, one more than its place in the list because
    // entry 0 is the placeholder. Party is at place 6, so it is entry 7. An unknown name gives
    // size + 1, which is past the last entry.
    int ThemeIndex(const std::string& name) {
        return static_cast<int>(std::find(tools.themeNames.begin(), tools.themeNames.end(), name) -
                                tools.themeNames.begin()) +
               1;
    }
    // The same rule for poses: brd_a is at place 2 and so is entry 3.
    int PoseIndex(const std::string& name) {
        return static_cast<int>(std::find(tools.characterNames.begin(), tools.characterNames.end(), name) -
                                tools.characterNames.begin()) +
               1;
    }
};

TEST_F(ScreenFixture, DropdownsEnableLoadOnlyForTwoChosenNamesAndThePlaceholderChoosesNothing) {
    EXPECT_FALSE(ui.m_loadEnabled);
    ui.OnThemeDropdownValueChanged(ThemeIndex("Party"));  // entry i shows list entry i - 1
    EXPECT_EQ(ui.m_currentSelectedTheme, "Party");
    EXPECT_FALSE(ui.m_loadEnabled);
    ui.OnModelDropdownValueChanged(PoseIndex("brd_a"));
    EXPECT_TRUE(ui.m_loadEnabled);
    ui.OnModelDropdownValueChanged(0);  // the placeholder
    EXPECT_EQ(ui.m_currentSelectedModel, "");
    EXPECT_FALSE(ui.m_loadEnabled);
    // The placeholder cleared the pose, so it has to be chosen again before Load can work.
    ui.OnModelDropdownValueChanged(PoseIndex("brd_a"));
    ui.OnClickLoadButton();
    EXPECT_FALSE(ui.m_selectionPanelShown);
    EXPECT_EQ(ui.m_currentThemeText, "Party");
    EXPECT_EQ(tools.m_currentModel, CharacterPose::brd_a);
    EXPECT_TRUE(tools.m_loaded);

    ui.OnThemeDropdownValueChanged(ThemeIndex("Holi"));  // the panel is hidden: ignored
    EXPECT_EQ(ui.m_currentSelectedTheme, "Party");
    ui.OnClickOpenButton();
    EXPECT_FALSE(ui.m_loadEnabled);  // until a choice changes; one is enough
    ui.OnThemeDropdownValueChanged(ThemeIndex("Holi"));
    EXPECT_TRUE(ui.m_loadEnabled);

    // The button's text names the tools the next click would bring, not those on show: with the
    // coordination tools visible it offers the layering tools.
    ui.OnClickToggleTools();
    EXPECT_TRUE(ui.m_coordinationShown);
    EXPECT_EQ(ui.m_currentToolsText, "Toggle to\nLayering Tools");
    ui.OnClickToggleTools();
    EXPECT_FALSE(ui.m_coordinationShown);
    EXPECT_EQ(ui.m_currentToolsText, "Toggle to\nCoordination Tools");
}

TEST_F(ScreenFixture, TheCategoryBarIsSortedAndSizedAndHiddenWithoutCategories) {
    // BG goes in first and Dress last, so the order checked below cannot be the order of adding.
    for (auto [c, name] : {std::pair{Category::BG, "bg_1"}, {Category::Top, "top_1"}, {Category::Dress, "dress_1"}})
        tools.toolsContent.AddItems(SubCategory::Party, CharacterPose::brd_a, c, S(name));
    tools.StartLoadingCanvasItems(SubCategory::Party, CharacterPose::brd_a);
    const auto& bar = ui.m_sideCanvasHandlerUI;
    ASSERT_EQ(bar.m_canvasButtonUIList.size(), 3u);
    EXPECT_EQ(bar.m_canvasButtonUIList[0].name, "Dress");
    EXPECT_EQ(bar.m_canvasButtonUIList[1].name, "Top");
    EXPECT_EQ(bar.m_canvasButtonUIList[2].name, "BG");
    EXPECT_TRUE(bar.shown);
    EXPECT_FLOAT_EQ(bar.width, 100);
    // The buttons take 240 and the padding 20, which leaves 15, or three gaps of 5: one gap is
    // counted for each button, not just between neighbours.
    EXPECT_FLOAT_EQ(bar.height, 275);  // 3 x 80 high, 5 apart, 10 and 10 padding
    EXPECT_EQ(CanvasButtonUI::GetIcon(Category::Bottom), "ui/icon_cat_bottom");
    // None has no icon of its own and falls back to the dress icon.
    EXPECT_EQ(CanvasButtonUI::GetIcon(Category::None), "ui/icon_cat_dress");

    // Nothing was added under Holi, so this load finds no category. It must also drop the three
    // buttons left by the load before.
    tools.StartLoadingCanvasItems(SubCategory::Holi, CharacterPose::brd_a);
    EXPECT_FALSE(ui.m_sideCanvasHandlerUI.shown);
    EXPECT_TRUE(ui.m_sideCanvasHandlerUI.m_canvasButtonUIList.empty());
}

TEST_F(ScreenFixture, TheGridPairsPicturesByNumberInOrderMarksTheWornItemAndSizesItsStrip) {
    // Three pictures make two cells, because top_12 and top_thumb_12 share the number 12. As text
    // "top_12" sorts before "top_3", so finding 3 first below shows that the order is by number.
    for (const char* name : {"top_12", "top_thumb_12", "top_3"})
        tools.toolsContent.AddItems(SubCategory::Party, CharacterPose::brd_a, Category::Top, S(name));
    OutfitInfo top("top_12", 24, "b", "top");
    top.coordinatesList.emplace_back("brd_a", 0, 0, 1);
    ToolsManager::Table(Category::Top)->outfitLayerDatas = {top};
    tools.StartLoadingCanvasItems(SubCategory::Party, CharacterPose::brd_a);
    ThumbnailHandlerUI& grid = ui.m_thumbnailHandlerUI;
    grid.InitThumbnailItems(Category::Top);
    ASSERT_EQ(grid.m_thumbnailDetailList.size(), 2u);
    EXPECT_EQ(grid.m_thumbnailDetailList[0].id, 3);
    EXPECT_EQ(grid.m_thumbnailDetailList[0].thumbSprite, nullptr);  // no thumbnail picture for 3
    EXPECT_EQ(grid.m_thumbnailDetailList[1].item_id, "top_12");
    EXPECT_EQ(grid.m_thumbnailDetailList[1].thumb_id, "top_thumb_12");

    // Choosing a thumbnail puts its item on and marks it; the grid built again shows it on
    // and points the panels at it; taking it off drops the marker of that thumbnail only.
    grid.Choose(1);
    EXPECT_EQ(tools.GetCurrentCharacter()->GetItemName(Category::Top), "top_12");
    grid.InitThumbnailItems(Category::Top);
    EXPECT_TRUE(grid.thumbnailsUIList[1].isOn && grid.thumbnailsUIList[1].m_selected);
    EXPECT_FALSE(grid.thumbnailsUIList[0].m_selected);
    EXPECT_EQ(ui.layeringToolsUI.m_currentItem, "top_12");
    // The item is taken off through the layering panel, not the grid, so the marker can only go if
    // the removal is passed on to the grid.
    ui.layeringToolsUI.OnClickRemoveItem();
    EXPECT_FALSE(grid.thumbnailsUIList[1].m_selected);
    grid.Choose(0);  // an item picture only: put on without a layout entry, said so
    EXPECT_NE(tools.statusText.find("top_3"), std::string::npos);

    struct Case {
        Category category;
        int pictures;
        float width;
    };
    // With five pictures each, 850 is 5 x 170 and 510 is 3 x 170: BG keeps a single row, checked
    // at the end, and needs a column for each picture, while Dress needs only three. Bag gets no
    // picture at all.
    for (const Case& c : {Case{Category::Dress, 5, 510}, Case{Category::BG, 5, 850}, Case{Category::Bag, 0, 0}}) {
        const std::string file = MyGame::GameVariables::GetCategoryName(c.category);
        for (int n = 1; n <= c.pictures; ++n)
            tools.toolsContent.AddItems(SubCategory::Party, CharacterPose::brd_a, c.category,
                                        S(file + "_" + std::to_string(n)));
    }
    // One load serves all the cases, so the content for each of them must be in the tree by now.
    // That is why the list is walked twice.
    tools.StartLoadingCanvasItems(SubCategory::Party, CharacterPose::brd_a);
    for (const Case& c : {Case{Category::Dress, 5, 510}, Case{Category::BG, 5, 850}, Case{Category::Bag, 0, 0}}) {
        grid.InitThumbnailItems(c.category);
        EXPECT_FLOAT_EQ(grid.contentWidth, c.width) << CategoryName(c.category);
        EXPECT_FLOAT_EQ(grid.contentHeight, 351.8f);
    }
    // The grid built last was Bag's, so the taller cell that BG uses must have been set back, even
    // for a category without pictures.
    EXPECT_FLOAT_EQ(grid.cellHeight, 160);
    grid.InitThumbnailItems(Category::BG);
    EXPECT_FLOAT_EQ(grid.cellHeight, 330);
    EXPECT_EQ(grid.rows, 1);
}

TEST(OutfitToolScreen, DrawsTheModelThePanelsAndTheGridOnTheSampleContent) {
    // Declared first, so it is in place when PersistentData() is read below and is destroyed after
    // the screen and the harness.
    testing_support::TempDataDir data;
    engine::Harness harness;
    engine::HarnessDraw draw(harness, kToolWidth, kToolHeight);
    OutfitToolOptions options;
    options.artFolder = engine::Paths::Art();
    options.contentFolder = engine::Paths::Art().parent_path() / "authoring";
    options.dataFolder = engine::Paths::PersistentData();
    OutfitToolScreen screen(draw.GetDisplay(), harness.App(), options);
    // Without any sprite the checks below would have nothing to work on, so the test stops here
    // and prints the folder it looked in.
    ASSERT_GT(screen.tools.toolsContent.CountSprites(), 0u) << options.contentFolder;
    ASSERT_TRUE(screen.Load("Party", "brd_a"));
    // An unknown theme is refused, and the refusal must leave the earlier load in place: the steps
    // below still work on Party and brd_a.
    EXPECT_FALSE(screen.Load("Nowhere", "brd_a"));
    screen.ui.m_sideCanvasHandlerUI.Select(0);  // Dress
    ASSERT_FALSE(screen.ui.m_thumbnailHandlerUI.thumbnailsUIList.empty());
    screen.ui.m_thumbnailHandlerUI.Choose(0);
    harness.Step(2);
    const engine::PixelImage frame = draw.CaptureFrame();
    ASSERT_EQ(frame.width, kToolWidth);
    // The worn dress is on the model, drawn from its layout entry.
    EXPECT_EQ(screen.tools.GetCurrentCharacter()->GetItemName(Category::Dress), "dress_1");
    EXPECT_NE(screen.ui.layeringToolsUI.m_layerText.find("Layer: "), std::string::npos);
}

}  // namespace
