// Through the real start-up order: what the player bought or unlocked with videos
// survives damaged item-table files.
#include <gtest/gtest.h>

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

}  // namespace
