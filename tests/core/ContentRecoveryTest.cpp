// Through the real start-up order: what the player bought or unlocked with videos
// survives damaged item-table files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "core/DataObjectHolder.h"

using MyGame::Category;

namespace {

class ContentRecoveryTest : public ContentFixture {};

TEST_F(ContentRecoveryTest, UnlocksSurviveDamagedItemTablesAcrossARestart) {
    m_records.reset();
    ResetContentModel();
    {
        DataObjectHolder holder;
        holder.Awake();
        GameDataManager::Init();
        holder.Init();
        ASSERT_FALSE(ItemTables::GetTable(Category::Dress, "dress_9")->IsUnlocked());
        ItemTables::UnlockItem("dress", "dress_9", true, false);
        QLNPlayerState::SetItemUnlockedByCoin("dress_9");
        ASSERT_TRUE(ItemTables::UpdateVideoCountInTable(Category::Top, "top_10", 1, false));
        QLNPlayerState::Save();
    }
    WriteData("Dresses.json", "{\"0\":");
    WriteData("Tops.json", "");
    ResetContentModel();
    DataObjectHolder holder;
    holder.Awake();
    GameDataManager::Init();
    holder.Init();
    EXPECT_TRUE(DataExists("Dresses.json.broken"));
    EXPECT_TRUE(DataExists("Tops.json.broken"));
    EXPECT_TRUE(ItemTables::GetTable(Category::Dress, "dress_9")->IsUnlocked());
    EXPECT_TRUE(ItemTables::GetTable(Category::Top, "top_10")->IsUnlocked());
    EXPECT_EQ(ItemTables::GetTable(Category::Top, "top_10")->videoCount, 1);
    EXPECT_FALSE(ItemTables::GetTable(Category::Dress, "dress_10")->IsUnlocked());
    EXPECT_GT(QLNPlayerState::GetTotalValueSpent(MyGame::CurrencyType::Diamond) +
                  QLNPlayerState::GetTotalValueSpent(MyGame::CurrencyType::Coin),
              0);
}

// A bought item whose record in its table file is damaged: the file is kept aside, the other
// records stay as they were and the item is owned again, from the player state.
TEST_F(ContentRecoveryTest, ABoughtItemWithADamagedRecordIsOwnedAgainAfterARestart) {
    m_records.reset();
    ResetContentModel();
    // Starts of the same version: the tables are read as they are, not merged.
    auto start = [](DataObjectHolder& holder) {
        holder.Awake();
        QLNGameConstants::ApplicationVersionText = "3.0";
        QLNGameConstants::INSTALLED_VERSION(3.0f);
        GameDataManager::Init();
        holder.Init();
    };
    {
        DataObjectHolder holder;
        start(holder);
        ItemTables::UnlockItem("dress", "dress_9", false, false);
        QLNPlayerState::SetItemUnlockedByCoin("dress_9");
        ItemTables::UnlockItem("dress", "dress_10", true, false);  // the other record: kept as it is
        QLNPlayerState::SetItemUnlockedByCoin("dress_10");
        QLNPlayerState::Save();
    }
    auto dresses = nlohmann::ordered_json::parse(ReadData("Dresses.json"));
    std::string damagedKey;
    for (auto& [key, item] : dresses.items())
        if (item["Label"] == "dress_9") {
            item.erase("AssetBundleTag");
            damagedKey = key;
        }
    ASSERT_FALSE(damagedKey.empty());
    WriteData("Dresses.json", dresses.dump());
    ResetContentModel();
    DataObjectHolder holder;
    start(holder);
    EXPECT_EQ(ReadData("Dresses.json.broken"), dresses.dump());
    EXPECT_TRUE(ItemTables::GetTable(Category::Dress, "dress_9")->IsUnlocked());
    EXPECT_TRUE(ItemTables::GetTable(Category::Dress, "dress_10")->IsUnlocked());
    EXPECT_FALSE(ItemTables::GetTable(Category::Dress, "dress_11")->IsUnlocked());
    const auto saved = nlohmann::ordered_json::parse(ReadData("Dresses.json"));
    EXPECT_EQ(saved[damagedKey]["Label"], "dress_9");
    EXPECT_EQ(saved[damagedKey]["Status"], "unlocked");
    EXPECT_EQ(saved.size(), dresses.size());
}

}  // namespace
