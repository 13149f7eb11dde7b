// The free-video entries: the paid items of the price list, kept in line when it changes.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "core/GameManager.h"
#include "core/FreeVideoConfig.h"
#include "core/SavedStringFile.h"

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

// The entries are read back from their file before the first change, so a new price list
// keeps the videos counted before; a damaged file is kept aside before a save replaces it.
TEST_F(FreeVideoTest, SavedEntriesAreReadBackAndADamagedFileIsKeptAside) {
    UseOwnContent();
    WriteContent("locked_item_data.txt", "1@dress|dress_1,0,5;dress_2,1,5");
    const std::string path = (engine::Paths::PersistentData() / "Data/FreeVideoData.bin").string();
    {
        FreeVideoConfig earlier;
        earlier.UpdateFreeVideoData();
        earlier.OnWatchedVideo("dress_2");
        ASSERT_TRUE(earlier.SaveData());
    }
    FreeVideoConfig later;
    later.UpdateFreeVideoData();
    EXPECT_EQ(later.VideoCount("dress_2"), 1);
    ASSERT_EQ(later.items.size(), 2u);

    const std::pair<const char*, std::string> damaged[] = {
        {"no saved-string stream", "\x01garbage"},
        {"not JSON", SavedStringFile::Encode("{\"freeVideoItems\":[")},
        {"no list", SavedStringFile::Encode(R"({"freeVideoItems":3})")},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        std::filesystem::remove(path + ".broken");
        ASSERT_TRUE(engine::WriteFileAtomic(path, bytes));
        FreeVideoConfig config;
        config.UpdateFreeVideoData();  // starts from no entries and saves them
        EXPECT_EQ(engine::ReadFileBytes(path + ".broken"), bytes);
        EXPECT_EQ(config.items.size(), 2u);
        EXPECT_EQ(config.VideoCount("dress_2"), 0);
    }
    // An entry without a label is dropped from the file only after the file is kept aside.
    const std::string oneBad =
        SavedStringFile::Encode(R"({"freeVideoItems":[{"itemLabel":"dress_2","watched":true,"videoCount":4},{"videoCount":2}]})");
    std::filesystem::remove(path + ".broken");
    ASSERT_TRUE(engine::WriteFileAtomic(path, oneBad));
    FreeVideoConfig config;
    config.UpdateFreeVideoData();
    EXPECT_EQ(engine::ReadFileBytes(path + ".broken"), oneBad);
    EXPECT_EQ(config.VideoCount("dress_2"), 4);
}

}  // namespace
