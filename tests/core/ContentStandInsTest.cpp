// The small neighbour stand-ins the content model calls.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "core/GameManager.h"
#include "engine/Harness.h"
#include "events/LevelInfoPopup.h"
#include "core/FreeVideoConfig.h"

namespace {

// Checks two collaborators of the content model, the level info popup and the free video list.
// Both have state that is reached through a shared object: the popup through its Instance pointer,
// which is null once it has closed, and the session's list through the game manager.
TEST(ContentStandIns, LevelInfoPopupKeepsOneStartActionAndTheBackKeyStartsNothing) {
    engine::Harness h;
    int started = 0;
    LevelInfoPopup::CreateInfoPopup("tip", [&] { ++started; });
    // Asks again while the first popup is open. The two actions add 1 and 10, so a failing count
    // would tell which of them had run.
    LevelInfoPopup::CreateInfoPopup("tip 2", [&] { started += 10; }, true);
    ASSERT_NE(LevelInfoPopup::Instance, nullptr);
    EXPECT_EQ(LevelInfoPopup::Instance->shownTip, "tip 2");
    EXPECT_TRUE(LevelInfoPopup::Instance->handleDevicebackButon());
    // The popup gets one step of the harness to go away before Instance is read.
    h.Step();
    EXPECT_EQ(LevelInfoPopup::Instance, nullptr);  // the back key closed it without starting
    EXPECT_EQ(started, 0);
}

class FreeVideoTest : public ContentFixture {};

TEST_F(FreeVideoTest, FreeVideoEntriesFollowThePaidItemsOfThePriceList) {
    UseOwnContent();
    WriteContent("locked_item_data.txt", "1@dress|dress_1,0,5;dress_2,1,5;dress_3,2,1");
    FreeVideoConfig config;
    // dress_9 is not in the price list, so its entry has to go. dress_1 and dress_2 take its
    // place, while dress_3, with 2 in its middle field, gets no entry.
    config.freeVideoDatas = {{"dress_9", true, 0, 2}};
    config.UpdateFreeVideoData();
    ASSERT_EQ(config.freeVideoDatas.size(), 2u);
    EXPECT_EQ(config.freeVideoDatas[0].item_name, "dress_1");
    EXPECT_EQ(config.freeVideoDatas[1].item_name, "dress_2");
    EXPECT_EQ(config.saveCount, 1);
    config.UpdateFreeVideoData();  // same count: nothing to do
    EXPECT_EQ(config.saveCount, 1);
    // Replacing the price list brings the session's list in line.
    auto& session = QLN::GameManager::Instance().freeVideoConfig;
    // The session's list belongs to a shared object and outlives this test, so it is emptied both
    // before use and at the end.
    session.freeVideoDatas.clear();
    GameDataManager::OverwriteItemCostDataV2("2@top|top_1,0,5");
    ASSERT_EQ(session.freeVideoDatas.size(), 1u);
    EXPECT_EQ(session.freeVideoDatas[0].item_name, "top_1");
    session.freeVideoDatas.clear();
}

}  // namespace
