// The free-video entries: the paid items of the price list, kept in line when it changes.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "core/GameManager.h"
#include "core/FreeVideoConfig.h"

namespace {

class FreeVideoTest : public ContentFixture {};

TEST_F(FreeVideoTest, FreeVideoEntriesFollowThePaidItemsOfThePriceList) {
    UseOwnContent();
    WriteContent("locked_item_data.txt", "1@dress|dress_1,0,5;dress_2,1,5;dress_3,2,1");
    FreeVideoConfig config;
    config.items = {{"dress_9", true, 2}};
    config.UpdateFreeVideoData();
    ASSERT_EQ(config.items.size(), 2u);
    EXPECT_EQ(config.items[0].itemLabel, "dress_1");
    EXPECT_EQ(config.items[1].itemLabel, "dress_2");
    EXPECT_EQ(config.saveCount, 1);
    config.UpdateFreeVideoData();  // same count: nothing to do
    EXPECT_EQ(config.saveCount, 1);
    // Replacing the price list brings the session's list in line.
    auto& session = QLN::GameManager::Instance().freeVideoConfig;
    session.items.clear();
    GameDataManager::OverwriteItemCostDataV2("2@top|top_1,0,5");
    ASSERT_EQ(session.items.size(), 1u);
    EXPECT_EQ(session.items[0].itemLabel, "top_1");
    session.items.clear();
}

}  // namespace
