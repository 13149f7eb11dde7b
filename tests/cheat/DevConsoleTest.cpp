// The developer console's working controls and the test panels' button grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "cheat/DevConsole.h"
#include "cheat/TestPanels.h"
#include "content/AssetBundleAPI.h"
#include "core/GameManager.h"
#include "core/ItemTables.h"
#include "core/Table.h"
#include "support/GameBootFixture.h"
#include "content/AssetBundleLevelInfo.h"
#include "content/BundleLocations.h"
#include "core/EventInfoFile.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "engine/Prefs.h"
#include "support/TempDir.h"

using namespace QLN::Cheat;
namespace fs = std::filesystem;

namespace {

// With 175 levels the button completes ids 0 to 172 and leaves 173 and 174 open. A level that
// already has a higher score than the button would give keeps it.
TEST(DevConsole, AutoCompleteLeavesTheLastTwoLevelsAndNeverLowersAScore) {
    testing_support::TempDataDir data;
    EventInfoFile::Unload();
    const int max = QLNGameConstants::GetMaxLevel(MyGame::GameMode::SinglePlayer);
    ASSERT_EQ(max, 175);
    // 9.5 lies above the 5 to 8 the button hands out and is no whole number, so an overwrite of
    // level 10 would show.
    EventInfoFile::GetEventInfo(EventCategory::StyleDiary, 10).levelComplete(9.5f);
    DevConsole console;
    console.OnClickAutoCompleteLevel();
    for (int id = 0; id <= max - 3; ++id) {
        const EventInfo& e = EventInfoFile::GetEventInfo(EventCategory::StyleDiary, id);
        EXPECT_TRUE(e.isCracked) << id;
        // The other levels get a whole score from 5 to 8; comparing the score with its value cut
        // to int rejects a fraction such as 6.5.
        if (id == 10) EXPECT_FLOAT_EQ(e.score, 9.5f);
        else EXPECT_TRUE(e.score >= 5 && e.score <= 8 && e.score == static_cast<int>(e.score)) << id << " " << e.score;
    }
    for (int id : {max - 2, max - 1}) {
        const EventInfo& e = EventInfoFile::GetEventInfo(EventCategory::StyleDiary, id);
        EXPECT_FALSE(e.isCracked) << id;
        EXPECT_FLOAT_EQ(e.score, 0) << id;
    }
    // This is 172 although 173 ids are completed: the result matches the highest completed id, and
    // ids start at 0.
    EXPECT_EQ(QLNGameConstants::LevelsPlayed(), max - 3);
    // Written at once: the file read afresh holds the completed levels.
    EventInfoFile::Unload();
    EXPECT_TRUE(EventInfoFile::GetEventInfo(EventCategory::StyleDiary, max - 3).isCracked);
    EventInfoFile::Unload();
}

TEST(DevConsole, TheTestLevelDeleteSparesCasualBundlesAndNamesWithFolders) {
    testing_support::TempDataDir data;
    // The list is static and put back by hand at the end. The checks in between are EXPECTs,
    // because a failed ASSERT would return early and leave the made-up list to later tests.
    const auto saved = AssetBundleLevelInfo::offlineAssetBundleLevelInfoDataList;
    // Of the four names just one may go: the first is spared as casual, the third has no file, and
    // the fourth has a folder part.
    AssetBundleLevelInfo::offlineAssetBundleLevelInfoDataList = {
        {6,
         "Level 6",
         "Casualglobal",
         "brd_b",
         {"casual_brd_a_top_pack1", "modern_brd_a_top_pack1", "modern_gone", "../PlayerState.bin"}}};
    for (const char* name : {"casual_brd_a_top_pack1", "modern_brd_a_top_pack1"}) {
        const fs::path path = *bundle_locations::PersistentPath(name);
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "bundle";
    }
    // From the bundles folder, ../PlayerState.bin leads to exactly this file, so a delete that
    // followed the name would remove the save.
    std::ofstream(engine::Paths::PersistentData() / "PlayerState.bin") << "state";
    DevConsole console;
    // The result names what was really deleted, so modern_gone is absent from it although it is
    // neither casual nor badly named.
    EXPECT_EQ(console.OnClickTest(), std::vector<std::string>{"modern_brd_a_top_pack1"});
    EXPECT_TRUE(fs::exists(*bundle_locations::PersistentPath("casual_brd_a_top_pack1")));
    EXPECT_FALSE(fs::exists(*bundle_locations::PersistentPath("modern_brd_a_top_pack1")));
    EXPECT_TRUE(fs::exists(engine::Paths::PersistentData() / "PlayerState.bin"));
    AssetBundleLevelInfo::offlineAssetBundleLevelInfoDataList = saved;
}

TEST(DevConsole, SymbolIsTheLastSignAndTheDailyRewardFlagIsAPreference) {
    struct Case {
        const char* price;
        const char* symbol;
    };
    // Digits, dots and commas are passed over, and the last other character is given whole, as
    // UTF-8: US$4.99 gives the dollar sign alone, and the last case gives both bytes of its final
    // letter. A space counts too, hence the result for Rp 15.000. The first euro literal is split
    // because a digit right after the last hex escape would be read as part of it.
    for (const Case& c : {Case{"$1,299.00", "$"}, Case{"1299", ""}, Case{"", ""}, Case{"US$4.99", "$"},
                          Case{"\xE2\x82\xAC"
                               "1.299,00",
                               "\xE2\x82\xAC"},
                          Case{"Rp 15.000", " "}, Case{"12.5 z\xC5\x82", "\xC5\x82"}})
        EXPECT_EQ(DevConsole::Symbol(c.price), c.symbol) << c.price;
    testing_support::TempDataDir data;
    EXPECT_FALSE(DevConsole::USE_DAILY_REWARD_TIME());
    DevConsole console;
    console.OnValueChangedDailyRewardToggle(true);
    EXPECT_EQ(engine::Prefs::GetInt(DevConsole::USE_DAILY_REWARD_TIME_KEY), 1);
    EXPECT_TRUE(DevConsole::USE_DAILY_REWARD_TIME());
    console.OnValueChangedDailyRewardToggle(false);
    EXPECT_FALSE(DevConsole::USE_DAILY_REWARD_TIME());
    console.OnClickCloseButton();
    EXPECT_FALSE(console.shown);
}

TEST(GUIControls, PlacesTheButtonGridAndTheLogWindowOnA1080x1920Screen) {
    // The layout is static state, and the clear button's place is kept once worked out, so
    // leftovers of an earlier layout must go before Init.
    GUIControls::Reset();
    GUIControls::Init(1080, 1920);
    const auto [w, h] = GUIControls::GetButtonDimensions();
    EXPECT_NEAR(w, 504.9f, 1e-3);
    EXPECT_NEAR(h, 118.8f, 1e-3);
    struct Case {
        int num;
        float x, y;
    };
    // The grid starts with two columns: button 2 begins at 27 + 504.9 + 16.2 = 548.1 and ends at
    // 1053, 27 short of the right edge. Button 3 opens row 2 at 68 + 118.8 + 28.8 = 215.6.
    for (const Case& c : {Case{1, 27, 68}, Case{2, 548.1f, 68}, Case{3, 27, 215.6f}}) {
        const GuiRect r = GUIControls::GetButtonRect(c.num);
        EXPECT_NEAR(r.x, c.x, 1e-3) << c.num;
        EXPECT_NEAR(r.y, c.y, 1e-3) << c.num;
        EXPECT_NEAR(r.width, 504.9f, 1e-3);
    }
    const GuiRect box = GUIControls::GetBox();
    EXPECT_NEAR(box.x, 54, 1e-3);
    EXPECT_NEAR(box.y, 1248 - 0.0075f, 1e-2);
    EXPECT_NEAR(box.width, 972, 1e-3);
    EXPECT_NEAR(box.height, 576, 1e-3);
    // Index -1 is the upper arrow and 0 the lower one; their tops lie 576 - 134.4 = 441.6 apart.
    const GuiRect up = GUIControls::GetArrowRect(-1), down = GUIControls::GetArrowRect(0);
    EXPECT_NEAR(up.x, 972 - 27, 1e-3);
    EXPECT_NEAR(down.y - up.y, 576 - 0.07f * 1920, 1e-2);
    // The clear button's place is worked out once.
    const GuiRect clear = GUIControls::GetClearButtonRect();
    EXPECT_NEAR(clear.y, up.y + (down.y - up.y) * 0.33f, 1e-2);
    // Turning the log window off empties the box, while the clear button still answers with the
    // rectangle stored by the call above.
    GUIControls::needLogWindow = false;
    EXPECT_EQ(GUIControls::GetClearButtonRect(), clear);
    EXPECT_EQ(GUIControls::GetBox(), GuiRect{});
    // Three columns: button 3 ends row 1, button 4 starts row 2.
    GUIControls::Cols(3);
    EXPECT_NEAR(GUIControls::GetButtonRect(3).y, GUIControls::GetButtonRect(1).y, 1e-3);
    EXPECT_NEAR(GUIControls::GetButtonRect(4).x, GUIControls::GetButtonRect(1).x, 1e-3);
    EXPECT_GT(GUIControls::GetButtonRect(4).y, GUIControls::GetButtonRect(3).y);
    GUIControls::Reset();
}

TEST(TestPanels, CreateSpritesOnAFolderWithoutPicturesMakesOnlyTheHolder) {
    testing_support::TempDataDir data;
    testing_support::TempDir content;
    fs::create_directories(content / "AssetPacks" / "ByteBuffer" / "Samples");
    // Neither file is a picture: a.png.meta has .png inside its name but ends in .meta.
    std::ofstream(content / "AssetPacks" / "ByteBuffer" / "Samples" / "a.png.meta") << "";
    std::ofstream(content / "AssetPacks" / "ByteBuffer" / "Samples" / "notes.txt") << "";
    engine::Paths::SetContent(content.Path());
    engine::Harness harness;
    engine::SceneManager::Register("TestPanelScene", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow("TestPanelScene");
    ByteBufferTest test;
    EXPECT_TRUE(test.CreateSprites().empty());
    engine::GameObject* holder = engine::GameObject::FindByName("Sprites");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->Children().empty());
}

class ApplyItemsPanel : public GameBootFixture {};

// The panel fills one list per entry of ItemCategory, in that order, with the tables whose bundle
// is in the level's list. Bag has no bundle there, so its list must exist and stay empty.
TEST_F(ApplyItemsPanel, CollectsTheShopItemsOfEachCategoryOfTheLevelFromItsBundlesOnly) {
    using MyGame::Category;
    QLN::GameManager& context = QLN::GameManager::Instance();
    const std::vector<Category> saved = context.ItemCategory;
    context.ItemCategory = {Category::Shoes, Category::Dress, Category::Bag};
    // The level's bundles: the shoes and dresses bundles of every priced item, no bag one.
    std::vector<std::string> bundles;
    for (Category c : {Category::Shoes, Category::Dress})
        for (const Table& t : *ItemTables::GetSourceTable(ItemTables::GetTableType(c), true))
            if (!t.IsUnlocked()) bundles.push_back(ItemBundleName(t, c));
    ASSERT_FALSE(bundles.empty());
    auto* api = AssetBundleAPIBehaviour::instance;
    ASSERT_NE(api, nullptr);
    const auto savedLevel = api->currentAssetBundleLevelInfoData;
    api->currentAssetBundleLevelInfoData.emplace();
    api->currentAssetBundleLevelInfoData->assetBundleList = bundles;
    TestApplyRandomItems panel;
    panel.ApplyAllFreeItems();
    ASSERT_EQ(panel.m_allTableList.size(), 3u);
    const Category order[] = {Category::Shoes, Category::Dress, Category::Bag};
    for (size_t i = 0; i < 2; ++i) {
        // Without this check an empty list would pass the loop below unnoticed.
        EXPECT_FALSE(panel.m_allTableList[i].empty()) << i;
        for (const Table& t : panel.m_allTableList[i])
            EXPECT_NE(std::find(bundles.begin(), bundles.end(), ItemBundleName(t, order[i])), bundles.end()) << t.label;
    }
    EXPECT_TRUE(panel.m_allTableList[2].empty()) << "no bag bundle in the level";
    api->currentAssetBundleLevelInfoData = savedLevel;
    context.ItemCategory = saved;
}

}  // namespace
