// The wardrobe item-table files: seeding, the update merge, recovery of damaged files
// with the player's unlocks kept, the list lookups, unlocking and counting videos.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "support/SpecialEventStandIn.h"
#include "ads/QLNAdHelper.h"
#include "core/GameManager.h"
#include "core/ItemTableFiles.h"
#include "economy/IngameVideo.h"
#include "styling/InGameScript.h"
#include "engine/Log.h"

using MyGame::Category;
using MyGame::GameMode;
using json = nlohmann::ordered_json;

namespace {

json Item(const std::string& label, const std::string& status, const std::string& event = "Modern",
          const std::string& character = "brd_a", const std::string& tag = "Pack1", json videos = 0) {
    return json{{"Label", label},       {"Status", status},       {"Category", event},    {"ScoreMap", label},
                {"VideoCount", videos}, {"Character", character}, {"AssetBundleTag", tag}};
}

std::vector<std::string> Labels(const std::vector<Table>& list) {
    std::vector<std::string> out;
    for (const auto& t : list) out.push_back(t.label);
    return out;
}

class ItemTablesTest : public ContentFixture {
protected:
    // Built-in tables of our own: a few dresses and hair styles, the other files empty.
    void WriteBuiltIns(const json& dresses) {
        UseOwnContent();
        for (const auto& f : kItemTableFiles) WriteContent(std::string(f.fileName) + ".json", "{}");
        WriteContent("Dresses.json", dresses.dump());
        WriteContent("Hair.json", json{{"0", Item("hair_1", "locked")}, {"1", Item("hair_2", "unlocked")}}.dump());
        WriteContent("CurrentEventInfo.json", R"({"StyleDiary":[],"OnlineContest":[],"BotLook":[]})");
    }
    const json kDresses = {{"0", Item("dress_1", "unlocked")},
                           {"1", Item("dress_2", "locked")},
                           {"2", Item("dress_3", "locked", "Party", "bms_a", "Pack2")}};
};

TEST_F(ItemTablesTest, FirstStartSeedsEveryFileFromItsBuiltInTable) {
    WriteBuiltIns(kDresses);
    ItemTables::ParseItemJsons();
    for (const auto& f : kItemTableFiles) EXPECT_TRUE(DataExists(std::string(f.fileName) + ".json")) << f.fileName;
    EXPECT_EQ(Labels(*ItemTables::GetSourceTable(TableType::DressTable, false)),
              (std::vector<std::string>{"dress_1", "dress_2", "dress_3"}));
    EXPECT_TRUE(ItemTables::GetSourceTable(TableType::BeachTable, false)->empty());
    EXPECT_TRUE(DataExists("Data/CurrentEventInfo.json"));
}

TEST_F(ItemTablesTest, SavedFilesUsePositionKeysAndTheItemKeyOrder) {
    WriteBuiltIns(
        json{{"a", Item("dress_1", "unlocked")}, {"b", Item("dress_2", "locked", "Modern", "brd_a", "Pack1", "4")}});
    ItemTables::SaveItemJsons();
    const json saved = json::parse(ReadData("Dresses.json"));
    ASSERT_EQ(saved.size(), 2u);
    std::vector<std::string> keys;
    for (const auto& [k, v] : saved["1"].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"Label", "Status", "Category", "ScoreMap", "VideoCount", "Character",
                                              "AssetBundleTag"}));
    EXPECT_EQ(saved["1"]["VideoCount"], 4);
    EXPECT_TRUE(saved.contains("0"));
}

TEST_F(ItemTablesTest, SavesReplaceFilesWholeThroughATemporaryFile) {
    WriteBuiltIns(kDresses);
    ItemTables::ParseItemJsons();
    EventInfoFile::EnsureLoaded();
    const std::string oldDresses = ReadData("Dresses.json");
    const std::string oldLooks = ReadData("Data/CurrentEventInfo.json");
    std::map<std::string, std::string> seenBeforeRename;  // by file: what it held before its first rename
    engine::SetAtomicWriteHookForTests([&](const std::filesystem::path& temp) {
        // At this point a crash would leave the old file in place.
        if (temp.string().find("Dresses") != std::string::npos)
            seenBeforeRename.try_emplace("Dresses", ReadData("Dresses.json"));
        if (temp.string().find("CurrentEventInfo") != std::string::npos)
            seenBeforeRename.try_emplace("looks", ReadData("Data/CurrentEventInfo.json"));
    });
    ItemTables::UnlockItem("dress", "dress_2", true, false);
    EventInfoFile::GetEventInfo(EventCategory::StyleDiary, 1);
    EventInfoFile::SaveEventInfos();
    engine::SetAtomicWriteHookForTests(nullptr);
    EXPECT_EQ(seenBeforeRename, (std::map<std::string, std::string>{{"Dresses", oldDresses}, {"looks", oldLooks}}));
    EXPECT_NE(ReadData("Dresses.json"), oldDresses);
    EXPECT_NE(ReadData("Data/CurrentEventInfo.json"), oldLooks);
}

TEST_F(ItemTablesTest, ASaveWritesOnlyTheTablesThatChanged) {
    WriteBuiltIns(kDresses);
    ItemTables::ParseItemJsons();
    ItemTables::SaveItemJsons();  // the seeded files in the saved form
    std::vector<std::string> written;
    engine::SetAtomicWriteHookForTests([&](const std::filesystem::path& temp) {
        const std::string name = temp.filename().string();
        for (const auto& f : kItemTableFiles)
            if (name.rfind(std::string(f.fileName) + ".json", 0) == 0) written.push_back(name);
    });
    ItemTables::SaveItemJsons();
    ItemTables::ParseItemJsons();
    ItemTables::ApplyPlayerUnlocks();
    EXPECT_TRUE(written.empty()) << "nothing changed, yet " << written.size() << " files were written";
    ItemTables::UnlockItem("dress", "dress_2", true, false);
    engine::SetAtomicWriteHookForTests(nullptr);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[0].find("Dresses"), std::string::npos);
    EXPECT_EQ(json::parse(ReadData("Dresses.json"))["1"]["Status"], "unlocked");
}

TEST_F(ItemTablesTest, UpdateMergeKeepsStatusAndVideosByLabelAndTakesEverythingElseFromTheNewTable) {
    WriteBuiltIns(kDresses);
    // The player's file from the old version: dress_2 bought, videos on dress_2 and dress_3, and
    // a record without a label (kept aside with the file before the merge replaces it).
    const std::string old = json{{"0", Item("dress_1", "unlocked")},
                                 {"1", Item("dress_2", "unlocked", "Modern", "brd_a", "Pack1", 2)},
                                 {"2", Item("dress_3", "locked", "Party", "bms_a", "Pack2", "1")},
                                 {"3", Item("dress_4", "unlocked")},
                                 {"4", json{{"Status", "unlocked"}}}}
                                .dump();
    WriteData("Dresses.json", old);
    // The new version: dress_2 moved bundle, dress_3 renamed dress_30, dress_4 removed, dress_5 new.
    WriteContent("Dresses.json", json{{"0", Item("dress_1", "locked")},
                                      {"1", Item("dress_2", "locked", "Festive", "fg_a", "Pack9")},
                                      {"2", Item("dress_30", "locked")},
                                      {"3", Item("dress_5", "unlocked")}}
                                     .dump());
    QLNGameConstants::INSTALLED_VERSION(3.0f);
    QLNGameConstants::ApplicationVersionText = "3.1";
    ItemTables::ParseItemJsons();
    const auto& list = *ItemTables::GetSourceTable(TableType::DressTable, false);
    ASSERT_EQ(Labels(list), (std::vector<std::string>{"dress_1", "dress_2", "dress_30", "dress_5"}));
    EXPECT_EQ(list[0].lockState, "unlocked");
    EXPECT_EQ(list[1].lockState, "unlocked");
    EXPECT_EQ(list[1].videoCount, 2);
    EXPECT_EQ(list[1].category, "Festive");
    EXPECT_EQ(list[1].character, "fg_a");
    EXPECT_EQ(list[1].assetBundleTag, "Pack9");
    EXPECT_EQ(list[2].lockState, "locked");
    EXPECT_EQ(list[2].videoCount, 0);
    EXPECT_EQ(list[3].lockState, "unlocked");
    EXPECT_EQ(list[3].videoCount, 0);
    EXPECT_EQ(ReadData("Dresses.json.broken"), old);
}

TEST_F(ItemTablesTest, NoMergeWhenTheAppVersionDidNotRise) {
    WriteBuiltIns(kDresses);
    WriteData("Dresses.json", json{{"0", Item("dress_9", "unlocked")}}.dump());
    QLNGameConstants::ApplicationVersionText = "3.0";
    QLNGameConstants::INSTALLED_VERSION(3.0f);
    ItemTables::ParseItemJsons();
    EXPECT_EQ(Labels(*ItemTables::GetSourceTable(TableType::DressTable, false)), (std::vector<std::string>{"dress_9"}));
}

TEST_F(ItemTablesTest, DamagedFileIsKeptAsideAndSeededAgainWithThePlayersUnlocks) {
    const char* damaged[] = {"", "{\"0\": {\"Label\": \"dress_1\"", "[1,2,3]", "\"text\""};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        ResetContentModel();
        WriteBuiltIns(kDresses);
        WriteData("Dresses.json", text);
        QLNPlayerState::SetItemUnlockedByCoin("dress_2");  // bought with coins
        QLNPlayerState::tableProgression().AddOrUpdateVideoCount(Category::Dress, 3, 2, 2, 0);
        QLNPlayerState::tableProgression().ItemUnlocked(Category::Dress, 3, true);  // unlocked with videos
        engine::LogCapture log;
        ItemTables::ParseItemJsons();
        EXPECT_TRUE(DataExists("Dresses.json.broken"));
        const auto& list = *ItemTables::GetSourceTable(TableType::DressTable, false);
        ASSERT_EQ(list.size(), 3u);
        EXPECT_TRUE(list[1].IsUnlocked());
        EXPECT_TRUE(list[2].IsUnlocked());
        EXPECT_EQ(list[2].videoCount, 2);
        // The reseeded file holds the unlocks too, so the next start reads them back.
        const json saved = json::parse(ReadData("Dresses.json"));
        EXPECT_EQ(saved["1"]["Status"], "unlocked");
        EXPECT_EQ(saved["2"]["Status"], "unlocked");
        EXPECT_TRUE(log.Contains("QLN_ERROR"));
    }
}

TEST_F(ItemTablesTest, DamagedFileFoundByTheUpdateMergeIsSeededWithThePlayersUnlocks) {
    WriteBuiltIns(kDresses);
    WriteData("Dresses.json", "{ broken");
    QLNPlayerState::SetItemUnlockedByCoin("dress_3");
    QLNGameConstants::ApplicationVersionText = "4.0";
    ItemTables::ParseItemJsons();
    EXPECT_TRUE(DataExists("Dresses.json.broken"));
    EXPECT_TRUE(ItemTables::GetTable(Category::Dress, "dress_3")->IsUnlocked());
    EXPECT_EQ(json::parse(ReadData("Dresses.json"))["2"]["Status"], "unlocked");
}

// A record that fails its check is skipped with a log line, and the file as it was is kept
// aside before the mended list replaces it: the built-in table's records in its order, each
// the file's readable record where there is one; a bought item whose record was damaged is
// owned again (the player state names it); a readable record the built-in table lacks stays.
TEST_F(ItemTablesTest, DamagedRecordsAreKeptAsideAndABoughtOneIsRestoredFromThePlayerState) {
    WriteBuiltIns(kDresses);
    QLNPlayerState::SetItemUnlockedByCoin("dress_2");
    json boughtButDamaged = Item("dress_2", "unlocked");
    boughtButDamaged.erase("Character");
    json bad = {{"0", Item("dress_1", "unlocked")},
                {"1", boughtButDamaged},                                                // a key missing
                {"2", Item("dress", "unlocked")},                                       // no "_"
                {"3", Item("dress_x", "unlocked")},                                     // no number
                {"4", Item("dress_3", "unlocked", "Party", "bms_a", "Pack2", "many")},  // bad video count
                {"5", json{{"Label", "dress_5"}}},                                      // keys missing
                {"6", Item("dress_6", "locked")}};
    WriteData("Dresses.json", bad.dump());
    engine::LogCapture log;
    ItemTables::ParseItemJsons();
    EXPECT_EQ(Labels(*ItemTables::GetSourceTable(TableType::DressTable, false)),
              (std::vector<std::string>{"dress_1", "dress_2", "dress_3", "dress_6"}));
    EXPECT_EQ(log.Count("Skipping item"), 5);
    EXPECT_EQ(ReadData("Dresses.json.broken"), bad.dump());
    EXPECT_TRUE(ItemTables::GetTable(Category::Dress, "dress_2")->IsUnlocked());
    EXPECT_FALSE(ItemTables::GetTable(Category::Dress, "dress_3")->IsUnlocked());  // the built-in record
    const json saved = json::parse(ReadData("Dresses.json"));
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved["1"]["Label"], "dress_2");
    EXPECT_EQ(saved["1"]["Status"], "unlocked");
    // A file whose records all read is neither set aside nor rewritten on load.
    std::filesystem::remove(engine::Paths::PersistentData() / "Dresses.json.broken");
    const std::string good = ReadData("Dresses.json");
    ItemTables::ParseItemJsons();
    EXPECT_FALSE(DataExists("Dresses.json.broken"));
    EXPECT_EQ(ReadData("Dresses.json"), good);
}

TEST_F(ItemTablesTest, ListLookupsByNameAndCategory) {
    WriteBuiltIns(kDresses);
    const auto* dresses = ItemTables::GetSourceTable(TableType::DressTable, false);
    struct Case {
        const char* name;
        const std::vector<Table>* expected;
    };
    const Case cases[] = {{"dress", dresses}, {"Dress", dresses},
                          {"DRESS", dresses}, {"hair", nullptr},
                          {"swim", nullptr},  {"", nullptr},
                          {"coat", nullptr},  {"beach", ItemTables::GetSourceTable(TableType::BeachTable, false)}};
    for (const auto& c : cases) EXPECT_EQ(ItemTables::GetTableByCategory(c.name, false), c.expected) << c.name;
    EXPECT_EQ(ItemTables::GetTableType(Category::None), TableType::AccTable);
    EXPECT_EQ(ItemTables::GetTableType(Category::Bottom), TableType::PantTable);
    EXPECT_EQ(ItemTables::GetTableType(Category::BG), TableType::BGsTable);
    EXPECT_EQ(ItemTables::GetTable(Category::Dress, "dress_2")->label, "dress_2");
    EXPECT_EQ(ItemTables::GetTable(Category::Dress, "dress_99"), nullptr);
}

TEST_F(ItemTablesTest, SpecialEventListsReplaceOnlyWhenTheyHoldItems) {
    WriteBuiltIns(kDresses);
    SpecialEventHandler handler;
    SpecialEventLevelsData& levels = testing_support::GiveLevelsData(handler);
    levels.tables[TableType::DressTable] = {};
    SpecialEventHandler::instance = &handler;
    ContentContext::gameMode = GameMode::SpecialEvents;
    EXPECT_EQ(ItemTables::GetSourceTable(TableType::DressTable, true)->size(), 3u);
    levels.tables[TableType::DressTable] = {Table("dress_77")};
    EXPECT_EQ(Labels(*ItemTables::GetSourceTable(TableType::DressTable, true)), (std::vector<std::string>{"dress_77"}));
    EXPECT_EQ(ItemTables::GetSourceTable(TableType::DressTable, false)->size(), 3u);
}

TEST_F(ItemTablesTest, LevelListsFilterByLockStateBundleAndLayout) {
    WriteBuiltIns(kDresses);
    WriteContent("Outfit/dress.json", R"({"outfitLayerDatas":[{"id":"dress_2"},{"id":"dress_1"}]})");
    const std::vector<std::string> bundles = {"modern_brd_a_dress_pack1", "modern_brd_a_hair_pack1"};
    // Wardrobe: unlocked dresses only, but hair shows locked ones too; dress_3's bundle is absent.
    EXPECT_EQ(
        Labels(ItemTables::GetTablesV2(TableType::DressTable, Category::Dress, bundles, false, GameMode::SinglePlayer)),
        (std::vector<std::string>{"dress_1"}));
    EXPECT_EQ(
        Labels(ItemTables::GetTablesV2(TableType::HairTable, Category::Hair, bundles, false, GameMode::SinglePlayer)),
        (std::vector<std::string>{"hair_1", "hair_2"}));
    // Shop: locked items with a layout; with the own tag on, owned ones too.
    EXPECT_EQ(
        Labels(ItemTables::GetTablesV2(TableType::DressTable, Category::Dress, bundles, true, GameMode::SinglePlayer)),
        (std::vector<std::string>{"dress_2"}));
    QLNGameConstants::OwnTagOn(1);
    EXPECT_EQ(
        Labels(ItemTables::GetTablesV2(TableType::DressTable, Category::Dress, bundles, true, GameMode::SinglePlayer)),
        (std::vector<std::string>{"dress_1", "dress_2"}));
    // A "none" character stands for the default model's bundle.
    ItemTables::GetTable(Category::Dress, "dress_3")->character = "none";
    ItemTables::GetTable(Category::Dress, "dress_3")->lockState = "unlocked";
    EXPECT_EQ(Labels(ItemTables::GetTablesV2(TableType::DressTable, Category::Dress, {"party_brd_a_dress_pack2"}, false,
                                             GameMode::SinglePlayer)),
              (std::vector<std::string>{"dress_3"}));
}

TEST_F(ItemTablesTest, SpecialEventFilterKeepsOnlyListedLabels) {
    WriteBuiltIns(kDresses);
    SpecialEventHandler handler;
    OutfitFilter filter;
    filter.setJson(Category::Dress, nlohmann::json::array({"dress_10", "dress_1"}));
    testing_support::GiveLevelsData(handler).levels[0].outfitsRequired = {filter};
    ContentContext::SpecialEventID = 0;  // the filter belongs to the first level
    SpecialEventHandler::instance = &handler;
    auto list = ItemTables::GetTablesV2(TableType::DressTable, Category::Dress, {"modern_brd_a_dress_pack1"}, false,
                                        GameMode::SpecialEvents);
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"dress_1"}));
}

// An event with its own wardrobe selling an item of the price list: bought there, the item is
// the player's in the main wardrobe and in the event's own list, which the event's shop and
// the buy check read; the event's list loaded again (a later start) is laid over with the
// player's closet.
TEST_F(ItemTablesTest, AnItemBoughtInASpecialEventsOwnWardrobeIsOwnedThereAndInTheMainOne) {
    WriteBuiltIns(kDresses);
    WriteContent("locked_item_data.txt", "1@dress|dress_2,0,500;dress_3,1,7");
    SpecialEventHandler handler;
    SpecialEventLevelsData& levels = testing_support::GiveLevelsData(handler);
    Table own("dress_2");
    own.scoreMap = "dress_2";
    own.lockState = "locked";
    levels.tables[TableType::DressTable] = {own};
    SpecialEventHandler::instance = &handler;
    ContentContext::gameMode = GameMode::SpecialEvents;
    ASSERT_FALSE(ItemTables::GetTable(Category::Dress, "dress_2")->IsUnlocked());

    ItemTables::UnlockItem("dress", "dress_2", true, false);
    EXPECT_TRUE(ItemTables::GetTable(Category::Dress, "dress_2")->IsUnlocked()) << "the event's own record";
    const auto* main = ItemTables::GetSourceTable(TableType::DressTable, false);
    EXPECT_TRUE((*main)[1].IsUnlocked()) << "the main wardrobe's record";
    EXPECT_EQ(QLNGameConstants::TotalClosetValue(), 500);

    // The event's list as its bundle brings it again, with the bought item in the closet.
    QLNPlayerState::SetItemUnlockedByCoin("dress_2");
    std::vector<Table> fresh = {own, Table("dress_3")};
    ItemTables::ApplyOwnedItems(fresh);
    EXPECT_TRUE(fresh[0].IsUnlocked());
    EXPECT_FALSE(fresh[1].IsUnlocked());
}

TEST_F(ItemTablesTest, UnlockingWithCurrencyAddsThePriceOnceAndSaves) {
    WriteBuiltIns(kDresses);
    WriteContent("locked_item_data.txt", "1@dress|dress_2,0,500;dress_3,1,7");
    ItemTables::UnlockItem("dress", "dress_2", true, false);
    EXPECT_TRUE(ItemTables::GetTable(Category::Dress, "dress_2")->IsUnlocked());
    EXPECT_EQ(QLNGameConstants::TotalClosetValue(), 500);
    EXPECT_EQ(QLNGameConstants::OutfitUnlockCount(), 1);
    EXPECT_EQ(json::parse(ReadData("Dresses.json"))["1"]["Status"], "unlocked");
    // Unlocking it again changes no total.
    ItemTables::UnlockItem("dress", "dress_2", true, false);
    EXPECT_EQ(QLNGameConstants::TotalClosetValue(), 500);
    EXPECT_EQ(QLNGameConstants::OutfitUnlockCount(), 1);
    // An id no record holds changes no list but is still counted.
    ItemTables::UnlockItem("dress", "dress_3x", false, false);
    EXPECT_EQ(QLNGameConstants::OutfitUnlockCount(), 2);
}

TEST_F(ItemTablesTest, UseOnceUnlockOfAFreeVideoItemCountsAVideoAndStaysLocked) {
    WriteBuiltIns(kDresses);
    auto& freeVideo = QLN::GameManager::Instance().freeVideoConfig;
    freeVideo.freeVideoDatas = {{"dress_3", false, 0, 0}};
    ItemTables::UnlockItem("dress", "dress_3", false, true);
    EXPECT_FALSE(ItemTables::GetTable(Category::Dress, "dress_3")->IsUnlocked());
    EXPECT_EQ(freeVideo.VideoCount("dress_3"), 1);
    EXPECT_TRUE(DataExists("Data/FreeVideoData.bin"));
    // A use-once video on a free-video item counts there and leaves the item locked.
    EXPECT_TRUE(ItemTables::UpdateVideoCountInTable(Category::Dress, "dress_3", 5, true));
    EXPECT_FALSE(ItemTables::GetTable(Category::Dress, "dress_3")->IsUnlocked());
    EXPECT_EQ(freeVideo.VideoCount("dress_3"), 2);
    EXPECT_EQ(ItemTables::GetTable(Category::Dress, "dress_3")->videoCount, 0);
    // On any other item it unlocks it at once.
    EXPECT_TRUE(ItemTables::UpdateVideoCountInTable(Category::Dress, "dress_2", 5, true));
    EXPECT_TRUE(ItemTables::GetTable(Category::Dress, "dress_2")->IsUnlocked());
    EXPECT_TRUE(QLNPlayerState::tableProgression().GetData(Category::Dress, 2, true)->isUnlocked);
    ItemTables::GetTable(Category::Dress, "dress_2")->lockState = "locked";
    ItemTables::UnlockItem("dress", "dress_2", false, true);
    EXPECT_TRUE(ItemTables::GetTable(Category::Dress, "dress_2")->IsUnlocked());
    freeVideo.freeVideoDatas.clear();
}

TEST_F(ItemTablesTest, VideosUnlockAnItemAtItsCountAndRecordProgress) {
    WriteBuiltIns(kDresses);
    InGameScript screen;
    IngameVideo panel;
    InGameScript::instance = &screen;
    IngameVideo::instance = &panel;
    // The panel is told of every count and unlocks the item at its required count only.
    int unlockedTold = 0;
    panel.screen.sessionRunning = [] { return true; };
    panel.screen.onUnlocked = [&unlockedTold] { ++unlockedTold; };
    panel.DiscountedCount = 3;
    QLNAdHelper::lastVideoType = QLNAdHelper::RV_REWARDED;
    EXPECT_TRUE(ItemTables::UpdateVideoCountInTable(Category::Dress, "dress_2", 3, false));
    EXPECT_EQ(screen.VideoCount, 1);
    EXPECT_EQ(unlockedTold, 0);
    QLNAdHelper::lastVideoType = QLNAdHelper::RV_INTERSTITIAL;
    EXPECT_TRUE(ItemTables::UpdateVideoCountInTable(Category::Dress, "dress_2", 3, false));
    EXPECT_FALSE(ItemTables::GetTable(Category::Dress, "dress_2")->IsUnlocked());
    QLNAdHelper::lastVideoType = QLNAdHelper::RV_REWARDED;
    EXPECT_TRUE(ItemTables::UpdateVideoCountInTable(Category::Dress, "dress_2", 3, false));
    const Table* item = ItemTables::GetTable(Category::Dress, "dress_2");
    EXPECT_TRUE(item->IsUnlocked());
    EXPECT_EQ(item->videoCount, 3);
    EXPECT_EQ(unlockedTold, 1);
    const ProgressionData* p = QLNPlayerState::tableProgression().GetData(Category::Dress, 2, true);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->totalVideo, 3);
    EXPECT_EQ(p->totalVideo_RV, 2);
    EXPECT_EQ(p->totalVideo_IRV, 1);
    EXPECT_TRUE(p->isUnlocked);
    EXPECT_EQ(json::parse(ReadData("Dresses.json"))["1"]["VideoCount"], 3);
    InGameScript::instance = nullptr;
    IngameVideo::instance = nullptr;
    // A wrong category is corrected from the id; an unknown id is reported.
    EXPECT_TRUE(ItemTables::UpdateVideoCountInTable(Category::Top, "dress_3", 1, false));
    EXPECT_TRUE(ItemTables::GetTable(Category::Dress, "dress_3")->IsUnlocked());
    engine::LogCapture log;
    EXPECT_FALSE(ItemTables::UpdateVideoCountInTable(Category::Dress, "dress_404", 1, false));
    EXPECT_TRUE(log.Contains("No item dress_404"));
}

}  // namespace
