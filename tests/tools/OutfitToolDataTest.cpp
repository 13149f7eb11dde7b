// The outfit-authoring tool's data: classifying pictures into the content tree, loading a
// theme and pose with the sets it borrows, the default skin tone, the name lists, putting
// items on the model and taking them off, layer and position editing, and Save All.
#include <gtest/gtest.h>

#include <fstream>

#include "core/OutfitDatas.h"
#include "core/Resources.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "support/TempDir.h"
#include "tools/outfittool/EditingPanels.h"
#include "tools/outfittool/ToolsManager.h"

using namespace QLN::ModelTools;
using MyGame::Category;
using MyGame::CharacterPose;
using MyGame::SubCategory;
namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "";
}

std::string Read(const fs::path& file) { return *engine::ReadFileBytes(file); }

// What a load gives, as "Category:first-picture" in the loaded order.
std::vector<std::string> Loaded(const ToolsManager& tools) {
    std::vector<std::string> out;
    for (const auto& d : tools.m_categoryDetails)
        out.push_back(d.name + ":" + (d.items && !d.items->empty() ? d.items->front()->name : "-"));
    return out;
}

TEST(OutfitToolContent, ClassifiesPathsAndLoadsEachThemeAndPoseWithWhatItBorrows) {
    testing_support::TempDir dir;
    for (const char* path :
         {"Party/bms_b/Dress/dress_1.png", "Casualindo/bms_b/Skintone/skintone_2.png",
          "Casualindo/bms_a/Hair/hair_3.png", "Party/bms_a/Eyes/eyes_4.png", "Party/bms_a/Lips/lips_5.png",
          "Party/brd_a/BG/bg_6.png", "Party/brd_a/Dress/dress_7.png", "Party/brd_a/Eyes/eyes_8.png",
          "Party/brd_a/TOP/top_9.png", "festive/brd_a/Dress/dress_11.png", "Casualindo/brd_b/Top/top_1.png",
          "Casualindo/brd_b/Skintone/skintone_9.png", "Casualindo/brd_a/Eyes/eyes_1.png",
          "Casualindo/brd_a/Lips/lips_1.png", "Casualindo/brd_a/BG/bg_1.png", "Casualindo/brd_a/Hair/hair_1.png",
          "Casualindo/brd_a/Skintone/skintone_3.png"})
        Touch(dir / path);
    ToolsManager tools;
    EXPECT_EQ(FillContentTree(tools.toolsContent, dir.Path()), 17u);
    // The category test ignores letter case, the theme test does not.
    EXPECT_EQ(ToolsManager::GetCategory("/Party/brd_a/TOP/top_9.png"), Category::Top);
    EXPECT_EQ(ToolsManager::GetThemeName("/festive/brd_a/Dress/dress_11.png"), SubCategory::Party);
    EXPECT_EQ(ToolsManager::GetCharacterPose("/Party/nobody/Dress/x.png"), CharacterPose::brd_a);
    EXPECT_EQ(ToolsManager::GetCategory("/Party/brd_a/shirts/x.png"), Category::Dress);

    struct Case {
        SubCategory theme;
        CharacterPose pose;
        std::vector<std::string> loaded;
    };
    const Case cases[] = {
        // Skin tones from Casualindo/bms_b, hair from Casualindo/bms_a, eyes and lips from
        // Party/bms_a, backgrounds from Party/brd_a.
        {SubCategory::Party,
         CharacterPose::bms_b,
         {"Dress:dress_1", "Skintone:skintone_2", "Hair:hair_3", "Eyes:eyes_4", "Lips:lips_5", "BG:bg_6"}},
        // Casualindo borrows no skin tones or hair; face and backgrounds from its brd_a.
        {SubCategory::Casualindo,
         CharacterPose::brd_b,
         {"Skintone:skintone_9", "Top:top_1", "Eyes:eyes_1", "Lips:lips_1", "BG:bg_1"}},
        // brd_a borrows no backgrounds; its own eyes come twice (own set, then the face pose's).
        {SubCategory::Party,
         CharacterPose::brd_a,
         {"BG:bg_6", "Dress:dress_7", "Eyes:eyes_8", "Top:top_9", "Skintone:skintone_3", "Hair:hair_1", "Eyes:eyes_8"}},
        {SubCategory::Holi, CharacterPose::mob_a, {}},
    };
    for (const Case& c : cases) {
        tools.StartLoadingCanvasItems(c.theme, c.pose);
        EXPECT_EQ(Loaded(tools), c.loaded) << ThemeName(c.theme) << "/" << PoseName(c.pose);
    }
    // The festive folder's dress went to the default theme; loaded lists share the tree's list.
    tools.StartLoadingCanvasItems(SubCategory::Party, CharacterPose::brd_a);
    ASSERT_EQ(tools.GetThumbnails(Category::Dress).size(), 2u);
    EXPECT_EQ(tools.GetThumbnails(Category::Dress)[1]->name, "dress_11");
    EXPECT_EQ(tools.GetThumbnails(Category::Eyes).size(), 2u);  // merged by category
    EXPECT_EQ(tools.GetCanvasList(), (std::vector<Category>{Category::BG, Category::Dress, Category::Eyes,
                                                            Category::Top, Category::Skintone, Category::Hair}));
    EXPECT_EQ(
        tools.m_categoryDetails[1].items.get(),
        tools.toolsContent.GetToolsCategory(SubCategory::Party, CharacterPose::brd_a, Category::Dress)[0].items.get());
}

TEST(OutfitToolContent, NameListsSkipShopAndTheFgPosesAndTheDefaultSkinToneIsThatNumber) {
    ToolsManager tools;
    tools.InitContentData();
    EXPECT_EQ(tools.themeNames,
              (std::vector<std::string>{"Casualglobal", "Casualindo", "Festive", "GudiPadwa", "Holi", "HoroscopePisces",
                                        "Party", "SpringSeason", "Wedding", "WomensDay", "Workglobal", "Workindo"}));
    EXPECT_EQ(tools.characterNames,
              (std::vector<std::string>{"bms_a", "bms_b", "brd_a", "brd_b", "brd_c", "brdxl_a", "mob_a"}));

    struct Case {
        std::vector<std::string> names;
        std::string expected;
    };
    const Case cases[] = {
        // A name holding the digits of the number (15, 25) is not that picture.
        {{"skintone_1", "skintone_15", "skintone_thumb_5", "skintone_25", "skintone_5"}, "skintone_5"},
        {{"skintone_13", "skintone_170", "skintone_17"}, "skintone_17"},
        {{"skintone_2", "skintone_3"}, ""},
        {{"skintone"}, ""},
        {{"skintone_x", "skintone_5"}, ""},
    };
    for (const Case& c : cases) {
        ToolsCategory set;
        for (const auto& n : c.names) set.AddNewItems(Category::Skintone, std::make_shared<ToolSprite>(n));
        tools.m_categoryDetails.clear();
        tools.m_categoryDetails.emplace_back(set);
        const SpriteRef skin = tools.GetDefaultSkintone();
        EXPECT_EQ(skin ? skin->name : "", c.expected) << c.names[0];
    }
    tools.m_categoryDetails.clear();
    EXPECT_EQ(tools.GetDefaultSkintone(), nullptr);
    EXPECT_TRUE(ToolsManager::GetOutfitData(Category::Beach).outfitLayerDatas.empty());
    EXPECT_EQ(ToolsManager::Table(Category::None), nullptr);
}

// A model on pose brd_a with every base part, and layout entries for a few items.
struct ModelFixture : ::testing::Test {
    ToolsManager tools;
    LayeringToolsUI layering;
    CordinationToolsUI coordination;
    std::vector<std::pair<Category, std::string>> removed;

    void SetUp() override {
        auto part = [](const char* n) { return std::make_shared<ToolSprite>(n); };
        CharacterHandler::BaseParts parts{part("body"),
                                          part("hair"),
                                          part("eyes"),
                                          part("lips"),
                                          part("feet"),
                                          part("undergarment_top"),
                                          part("undergarment_bottom"),
                                          part("face")};
        tools.m_characterHandler[0] = std::make_unique<CharacterHandler>(CharacterPose::brd_a, parts);
        for (Category c : ToolsManager::TableCategories()) *ToolsManager::Table(c) = {};
        OutfitInfo dress("dress_1", 26, "b", "dress");
        dress.coordinatesList.emplace_back("brd_a", 1.5f, 42.0f, 1.0f);
        ToolsManager::Table(Category::Dress)->outfitLayerDatas = {dress, OutfitInfo("dress_2", 26, "b", "dress")};
        OutfitInfo top("top_1", 44, "b", "top");
        top.coordinatesList.emplace_back("bms_a", 3.0f, 4.0f, 0.9f);
        ToolsManager::Table(Category::Top)->outfitLayerDatas = {top};
        ToolsManager::Table(Category::Bottom)->outfitLayerDatas = {OutfitInfo("bottom_1", 20, "b", "bottom")};
        CharacterHandler::PointPanels = [this](const std::string& id, Category c, const RendererRef& r) {
            layering.InitItem(id, c, r);
            coordination.InitItem(id, c, r);
        };
        CharacterHandler::OnItemRemoved = [this](Category c, const std::string& n) { removed.emplace_back(c, n); };
        tools.StartLoadingCanvasItems(SubCategory::Party, CharacterPose::brd_a);
    }
    void TearDown() override {
        CharacterHandler::PointPanels = nullptr;
        CharacterHandler::OnItemRemoved = nullptr;
    }
    CharacterHandler& Model() { return *tools.GetCurrentCharacter(); }
    void Wear(Category c, const std::string& name) { tools.ApplyItemToModel(c, std::make_shared<ToolSprite>(name)); }
};

TEST_F(ModelFixture, ItemsCoverAndUncoverTheModelsOwnParts) {
    CharacterHandler& m = Model();
    Wear(Category::Dress, "dress_1");
    EXPECT_FALSE(m.m_undergarmentTopSprite.active);
    EXPECT_FALSE(m.m_undergarmentBottomSprite.active);
    Wear(Category::Top, "top_1");
    m.RemoveItem(Category::Dress);
    EXPECT_FALSE(m.m_undergarmentTopSprite.active);  // a top renderer exists
    EXPECT_TRUE(m.m_undergarmentBottomSprite.active);
    EXPECT_EQ(removed, (std::vector<std::pair<Category, std::string>>{{Category::Dress, "dress_1"}}));
    // The taken-off dress still counts until a reset: the top's removal leaves the top part hidden.
    m.RemoveItem(Category::Top);
    EXPECT_FALSE(m.m_undergarmentTopSprite.active);
    m.RemoveItem(Category::Top);  // nothing shown any more: no second event
    EXPECT_EQ(removed.size(), 2u);

    // The same category again reuses its renderer and re-applies the new item's layout.
    Wear(Category::Dress, "dress_1");
    const RendererRef first = m.characterBodyParts.at(Category::Dress);
    EXPECT_EQ(first->sortingOrder, 26);
    EXPECT_FLOAT_EQ(first->x, 1.5f);
    EXPECT_FLOAT_EQ(first->y, 42.0f);
    Wear(Category::Dress, "dress_2");  // an entry without coordinates for brd_a
    EXPECT_EQ(m.characterBodyParts.at(Category::Dress), first);
    EXPECT_FLOAT_EQ(first->x, 0.5f);
    EXPECT_FLOAT_EQ(first->scaleX, 0.5f);

    Wear(Category::Hair, "hair_1");
    EXPECT_FALSE(m.m_hairSprite.active);
    Wear(Category::Skintone, "skintone_5");  // the body picture only
    EXPECT_EQ(m.m_bodySprite.sprite->name, "skintone_5");
    EXPECT_EQ(m.characterBodyParts.count(Category::Skintone), 0u);
    m.RemoveItem(Category::Skintone);
    EXPECT_EQ(m.m_bodySprite.sprite->name, "skintone_5");
    Wear(Category::BG, "bg_2");  // the screen's background, never the model
    EXPECT_EQ(tools.m_backgroundImage->name, "bg_2");
    EXPECT_EQ(m.characterBodyParts.count(Category::BG), 0u);

    tools.ResetCharacter();
    EXPECT_EQ(tools.m_backgroundImage, nullptr);
    EXPECT_EQ(m.m_bodySprite.sprite->name, "body");
    EXPECT_TRUE(m.m_hairSprite.active && m.m_undergarmentTopSprite.active && m.m_undergarmentBottomSprite.active);
    for (Category c : {Category::Dress, Category::Top, Category::Hair}) EXPECT_EQ(m.GetItemName(c), "");
    EXPECT_FALSE(layering.HasItem());  // the renderer went with the reset

    tools.ToggleCamera(false);
    EXPECT_TRUE(tools.m_zoomedCameraActive);
    tools.ToggleCamera(false);
    EXPECT_FALSE(tools.m_zoomedCameraActive);
}

TEST_F(ModelFixture, LayerStepsAreWrittenAtOnceAndPositionsAreRoundedAndSavedPerPose) {
    Wear(Category::Top, "top_1");  // layer 44; coordinates for bms_a only: shown at 0.5
    ASSERT_TRUE(layering.HasEntry());
    layering.OnClickLayerPlus();
    EXPECT_EQ(layering.m_layerText, "Layer: 45");
    EXPECT_EQ(ToolsManager::GetOutfitInfo(Category::Top, "top_1")->layer, 45);  // without Save

    coordination.OnClickMoveHorizontal(true);
    coordination.OnClickMoveHorizontal(true);
    EXPECT_FLOAT_EQ(tools.GetCurrentCharacter()->characterBodyParts.at(Category::Top)->x, 0.502f);
    EXPECT_EQ(coordination.m_cordinationText, "X: 0.502\nY: 0.5\nScale: 0.5");
    coordination.OnSliderValueChanged(0.01234f);
    EXPECT_FLOAT_EQ(coordination.threshold, 0.012f);
    EXPECT_EQ(coordination.m_thresholdText, "0.012");
    coordination.OnClickScale(true);
    EXPECT_FLOAT_EQ(tools.GetCurrentCharacter()->characterBodyParts.at(Category::Top)->scaleZ, 0.512f);

    // Saving under brd_a appends a record after bms_a's; saving again overwrites it, rounded.
    coordination.OnClickSaveItem();
    const OutfitInfo* top = ToolsManager::GetOutfitInfo(Category::Top, "top_1");
    ASSERT_EQ(top->coordinatesList.size(), 2u);
    EXPECT_EQ(top->coordinatesList[1].modelId, "brd_a");
    EXPECT_FLOAT_EQ(top->coordinatesList[1].cordinate.x, 0.502f);
    tools.GetCurrentCharacter()->characterBodyParts.at(Category::Top)->y = 0.123456f;
    coordination.OnClickSaveItem();
    ASSERT_EQ(top->coordinatesList.size(), 2u);
    EXPECT_FLOAT_EQ(top->coordinatesList[1].cordinate.y, 0.1235f);
    EXPECT_FLOAT_EQ(top->coordinatesList[0].cordinate.x, 3.0f);  // bms_a's untouched

    EXPECT_DOUBLE_EQ(RoundHalfEven(0.00125, 4), 0.0012);  // halves to even
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.5, 0), 0.0);
}

TEST_F(ModelFixture, AnItemWithoutALayoutEntryIsShownAtTheDefaultPlaceAndCannotBeEdited) {
    Wear(Category::Top, "top_77");
    const RendererRef r = tools.GetCurrentCharacter()->characterBodyParts.at(Category::Top);
    EXPECT_FLOAT_EQ(r->x, 0.5f);
    EXPECT_FLOAT_EQ(r->scaleX, 0.5f);
    EXPECT_NE(tools.statusText.find("No layout entry for top_77"), std::string::npos);
    EXPECT_TRUE(layering.HasItem());
    EXPECT_FALSE(layering.HasEntry());
    EXPECT_FALSE(coordination.m_noticeText.empty());
    const int layer = r->sortingOrder;
    layering.OnClickLayerPlus();
    coordination.OnClickMoveHorizontal(true);
    coordination.OnClickSaveItem();
    EXPECT_EQ(r->sortingOrder, layer);
    EXPECT_FLOAT_EQ(r->x, 0.5f);
    EXPECT_EQ(ToolsManager::GetOutfitInfo(Category::Top, "top_77"), nullptr);  // no entry made

    // With no item at all every button does nothing and the texts stay empty.
    layering.InitItem("", Category::Top, nullptr);
    coordination.InitItem("", Category::Top, nullptr);
    layering.OnClickLayerMinus();
    coordination.OnClickRemoveItem();
    EXPECT_EQ(layering.m_itemText, "");
    EXPECT_EQ(layering.m_layerText, "");
    EXPECT_EQ(coordination.m_cordinationText, "");
    EXPECT_EQ(coordination.m_thresholdText, "0.001");
}

// A content folder of thirteen layout resources, one with members the records do not hold.
struct LayoutFiles : ::testing::Test {
    testing_support::TempDir dir;
    fs::path saved = dir / "data";
    void SetUp() override {
        const fs::path content = dir / "content";
        for (Category c : ToolsManager::TableCategories()) {
            const std::string name = MyGame::GameVariables::GetCategoryName(c);
            std::string text =
                R"({"outfitLayerDatas":[{"id":")" + name +
                R"(_1","layerName":"a,b","layer":3,"assetBundleName":"x","coordinatesList":[{"modelId":"brd_a","cordinate":{"x":0.25,"y":-1.5,"z":1.0}}]}]})";
            if (c == Category::Top)
                text =
                    R"({"note":"kept","outfitLayerDatas":[{"id":"top_1","layerName":"top [inner]","layer":44,"tag":7,)"
                    R"("assetBundleName":"x","coordinatesList":[{"modelId":"bms_a","cordinate":{"x":1,"y":2,"z":0.5,"w":9},"extra":true}]}]})";
            Touch(content / "Outfit" / (name + ".json"));
            std::ofstream(content / "Outfit" / (name + ".json")) << text;
        }
        engine::Paths::SetContent(content);
        ToolsManager::InitOutfitData();
    }
    void TearDown() override { testing_support::TempDataDir reset; }
};

TEST_F(LayoutFiles, SaveAllWritesThirteenIndentedFilesTheGamesReaderLoadsUnchanged) {
    ToolsManager::GetOutfitInfo(Category::Top, "top_1")->AddorUpdateCordinates("brd_a", 0.1235f, 2.0f, 1.0f);
    const SaveReport report = ToolsManager::SaveAllOutfitDataJSON(saved);
    EXPECT_TRUE(report.Ok());
    ASSERT_EQ(report.written.size(), 13u);  // dress.txt once; no file for Beach or None
    std::set<fs::path> unique(report.written.begin(), report.written.end());
    EXPECT_EQ(unique.size(), 13u);
    EXPECT_FALSE(fs::exists(saved / "Outfit" / "beach.txt"));
    EXPECT_FALSE(fs::exists(saved / "Outfit" / "swim.txt"));

    // The game reads the written files as its own layout resources.
    engine::Paths::SetContent(saved);
    for (Category c : ToolsManager::TableCategories()) {
        const auto text = LoadTextResource("Outfit/" + MyGame::GameVariables::GetCategoryName(c));
        ASSERT_TRUE(text) << CategoryName(c);
        const OutfitDatas back = ParseOutfitDatas(*text);
        const OutfitDatas& held = *ToolsManager::Table(c);
        ASSERT_EQ(back.outfitLayerDatas.size(), held.outfitLayerDatas.size());
        for (size_t i = 0; i < back.outfitLayerDatas.size(); ++i) {
            const OutfitInfo &a = back.outfitLayerDatas[i], &b = held.outfitLayerDatas[i];
            EXPECT_EQ(a.id, b.id);
            EXPECT_EQ(a.layerName, b.layerName);
            EXPECT_EQ(a.layer, b.layer);
            EXPECT_EQ(a.assetBundleName, b.assetBundleName);
            ASSERT_EQ(a.coordinatesList.size(), b.coordinatesList.size());
            for (size_t k = 0; k < a.coordinatesList.size(); ++k) {
                EXPECT_EQ(a.coordinatesList[k].modelId, b.coordinatesList[k].modelId);
                EXPECT_EQ(a.coordinatesList[k].cordinate.x, b.coordinatesList[k].cordinate.x);
                EXPECT_EQ(a.coordinatesList[k].cordinate.y, b.coordinatesList[k].cordinate.y);
                EXPECT_EQ(a.coordinatesList[k].cordinate.z, b.coordinatesList[k].cordinate.z);
            }
        }
    }
    const std::string top = Read(saved / "Outfit" / "top.txt");
    // The pretty-printer's layout; commas and brackets inside strings stay as they are.
    EXPECT_EQ(top.substr(0, 24), "{\n  \"outfitLayerDatas\":[");
    EXPECT_NE(top.find("\"layerName\":\"top [inner]\","), std::string::npos);
    EXPECT_NE(top.find("\n    {\n      \"id\":\"top_1\",\n"), std::string::npos) << top;
    EXPECT_NE(top.find("\"x\":0.1235"), std::string::npos);
    // What the records do not hold comes back too, after the members they do hold.
    const auto json = nlohmann::ordered_json::parse(top);
    EXPECT_EQ(json.at("note"), "kept");
    EXPECT_EQ(json.at("outfitLayerDatas")[0].at("tag"), 7);
    EXPECT_EQ(json.at("outfitLayerDatas")[0].at("coordinatesList")[0].at("extra"), true);
    EXPECT_EQ(json.at("outfitLayerDatas")[0].at("coordinatesList")[0].at("cordinate").at("w"), 9);
    EXPECT_EQ(json.at("outfitLayerDatas")[0].at("coordinatesList")[1].at("modelId"), "brd_a");
    EXPECT_EQ(json.at("outfitLayerDatas")[0].begin().key(), "id");
    // Saved without any edit, a file reads back as it was loaded.
    EXPECT_EQ(nlohmann::json::parse(Read(saved / "Outfit" / "dress.txt")),
              nlohmann::json::parse(*engine::ReadFileBytes(dir / "content" / "Outfit" / "dress.json")));
}

TEST_F(LayoutFiles, AFailedWriteKeepsTheOldFileAndTheOtherCategoriesAreStillSaved) {
    fs::create_directories(saved / "Outfit" / "top.txt.tmp");  // the temporary file cannot be made
    std::ofstream(saved / "Outfit" / "top.txt") << "old top";
    std::ofstream(saved / "Outfit" / "bag.txt") << "old bag";
    const SaveReport report = ToolsManager::SaveAllOutfitDataJSON(saved);
    ASSERT_EQ(report.failed.size(), 1u);
    EXPECT_EQ(report.failed[0].first, Category::Top);
    EXPECT_NE(report.failed[0].second.find("top.txt"), std::string::npos);
    EXPECT_EQ(report.written.size(), 12u);
    EXPECT_EQ(Read(saved / "Outfit" / "top.txt"), "old top");
    EXPECT_NE(Read(saved / "Outfit" / "bag.txt"), "old bag");    // replaced by the second save
    EXPECT_TRUE(fs::exists(saved / "Outfit" / "skintone.txt"));  // after the failure, in enum order
}

}  // namespace
