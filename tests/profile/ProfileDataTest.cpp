// What the profile reads from the saved records: statistics, look pictures and their
// names, the closet's items and thumbnail names.
#include <gtest/gtest.h>

#include "core/QLNGameConstants.h"
#include "ProfileFixture.h"

namespace {

namespace pd = profile_data;
using MyGame::GameMode;

// Writes saved records, pictures and purchases through the fixture's helpers and checks what the
// profile_data functions make of them. Statistics and closet contents are computed from the stored
// state on each call, so the tests change that state and ask again. The functions for names, pages
// and cell widths are checked with tables of inputs and expected results. Records outlive a single
// case within a test, which is why the statistics loop resets its scores at the end of each round.
class ProfileData : public ProfileFixture {};

TEST_F(ProfileData, StatisticsRoundHalfToEvenCapTheRatingAndNeverShowMoreWinsThanPlayed) {
    struct Case {
        const char* name;
        // Position in the list is the level index, and a score of 0 stands for a level that was
        // not scored. {0, 5, 0} therefore averages 5 over one level, not 5 / 3.
        std::vector<float> diary, events;
        int wins, mpPlayed;
        int averageScore, averageRating, levelsPlayed;
        // Wins are shown as "wins/played", with the wins cut to the levels played: 5 wins in 3
        // levels give "3/3". With no wins it is a dash, even after 8 levels.
        const char* totalWins;
    } cases[] = {
        {"a new player", {}, {}, 0, 0, 0, 0, 0, "-"},
        {"7.5 shows 8", {7, 8}, {}, 0, 0, 8, 0, 2, "-"},
        {"6.5 shows 6", {6, 7}, {}, 0, 0, 6, 0, 2, "-"},
        {"diary averages have no cap", {12, 14}, {}, 0, 0, 13, 0, 2, "-"},
        {"the rating is capped at 10", {}, {12, 11, 13}, 3, 8, 0, 10, 0, "3/8"},
        {"9.5 rounds to 10", {}, {9, 10}, 1, 2, 0, 10, 0, "1/2"},
        {"8.5 rounds to 8", {}, {8, 9}, 1, 2, 0, 8, 0, "1/2"},
        {"unscored levels count as not played", {0, 5, 0}, {}, 0, 0, 5, 0, 1, "-"},
        {"no wins show a dash", {}, {4}, 0, 8, 0, 4, 0, "-"},
        {"wins beyond the levels played", {}, {6}, 5, 3, 0, 6, 0, "3/3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventInfoFile::Unload();
        for (size_t i = 0; i < c.diary.size(); ++i) Score(EventCategory::StyleDiary, static_cast<int>(i), c.diary[i]);
        for (size_t i = 0; i < c.events.size(); ++i)
            Score(EventCategory::OnlineContest, static_cast<int>(i), c.events[i]);
        QLNGameConstants::TotalMultiplayerWin(c.wins);
        QLNGameConstants::MultiPlayerLevelsPlayed(c.mpPlayed);
        // Counted before the statistics are read, so that a lookup which adds a record for an
        // unplayed level is noticed.
        const size_t records = LookRecords();
        const pd::Statistics s = pd::ComputeStatistics();
        EXPECT_EQ(s.averageScore, c.averageScore);
        EXPECT_EQ(s.averageRating, c.averageRating);
        EXPECT_EQ(s.levelsPlayed, c.levelsPlayed);
        EXPECT_EQ(s.totalWins, c.totalWins);
        EXPECT_EQ(LookRecords(), records) << "reading the statistics creates no record";
        // No case has more than three scores per category, so zeroing levels 0 to 2 in both makes
        // them unscored again for the next case.
        for (int i = 0; i < 3; ++i) Score(EventCategory::StyleDiary, i, 0), Score(EventCategory::OnlineContest, i, 0);
    }
}

TEST_F(ProfileData, TheClosetValueCountsCoinPricesOfUnlockedItemsOnly) {
    const auto items = PricedItems(40);
    ASSERT_GE(items.size(), 4u);
    int coins = 0, diamonds = 0;
    for (const auto& id : items) {
        const auto price = GameDataManager::GetItemCost(MyGame::GameVariables::GetCategoryFromItemName(id), id);
        ASSERT_TRUE(price);
        BuyWithCoins(id);
        (price->IsCoin() ? coins : diamonds) += price->currencyValue;
    }
    const pd::Statistics s = pd::ComputeStatistics();
    EXPECT_EQ(s.closetValue, coins);
    EXPECT_EQ(s.diamondClosetValue, diamonds);
}

TEST_F(ProfileData, LooksAreListedAsTextSoLevelTenComesBeforeLevelTwo) {
    // Saved out of order on purpose, so the order of the result has to come from the listing.
    for (int level : {2, 10, 1, 3}) SaveLook(GameMode::SinglePlayer, level, 5);
    std::filesystem::create_directories(pd::LooksFolder(GameMode::SinglePlayer) / "old");
    SaveLook(GameMode::SinglePlayer, 4, 5);
    // A picture in a subfolder is listed too, while the text file beside the pictures is left out.
    engine::WriteFileAtomic(pd::LooksFolder(GameMode::SinglePlayer) / "old" / "ZELM_5_6_SC.png.bytes", "x");
    engine::WriteFileAtomic(pd::LooksFolder(GameMode::SinglePlayer) / "notes.txt", "x");
    std::vector<std::string> names;
    for (const auto& p : pd::ListLooks(pd::LooksFolder(GameMode::SinglePlayer))) names.push_back(p.filename().string());
    // Names are compared character by character. After "ZELM_1" comes '0' for level 10 and '_' for
    // level 1, and '0' sorts before '_', so level 10 is listed first of all.
    EXPECT_EQ(names,
              (std::vector<std::string>{"ZELM_10_5_SC.png.bytes", "ZELM_1_5_SC.png.bytes", "ZELM_2_5_SC.png.bytes",
                                        "ZELM_3_5_SC.png.bytes", "ZELM_4_5_SC.png.bytes", "ZELM_5_6_SC.png.bytes"}));
    // No look was saved for this mode, and that gives an empty list, not an error.
    EXPECT_TRUE(pd::ListLooks(pd::LooksFolder(GameMode::Multiplayer)).empty());
}

TEST_F(ProfileData, APictureNameGivesLevelAndScoreOrIsSkipped) {
    struct Case {
        const char* name;
        GameMode mode;
        // An unreadable score still gives a look, with score 0, but an unreadable level gives
        // none. A negative level, 100000 and a name without a score part are refused as well.
        std::optional<pd::LookName> want;
    } cases[] = {
        {"ZELM_12_8_SC.png.bytes", GameMode::SinglePlayer, pd::LookName{12, 8}},
        {"ZELM_0_10_SC.png.bytes", GameMode::Multiplayer, pd::LookName{0, 10}},
        {"ZELM_3_abc_SC.png.bytes", GameMode::SinglePlayer, pd::LookName{3, 0}},
        {"ZELM_x_8_SC.png.bytes", GameMode::SinglePlayer, std::nullopt},
        {"ZELM_-1_8_SC.png.bytes", GameMode::SinglePlayer, std::nullopt},
        {"ZELM_100000_8_SC.png.bytes", GameMode::SinglePlayer, std::nullopt},
        {"ZELM_3.png.bytes", GameMode::SinglePlayer, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = pd::ParseLookName(c.name, c.mode);
        ASSERT_EQ(got.has_value(), c.want.has_value());
        // Both sides are known to be empty here, so there is nothing left to compare.
        if (!got) continue;
        EXPECT_EQ(got->level, c.want->level);
        EXPECT_EQ(got->score, c.want->score);
    }
}

TEST_F(ProfileData, EventNamesAreKeyedByTheLevelOrderOfTheirMode) {
    // The key is built from the level's place in its mode's order, not from the level number 12
    // itself, and the two modes are looked up separately.
    const int sp = GameDataManager::GetLevelOrder(GameMode::SinglePlayer, 12);
    const int mp = GameDataManager::GetLevelOrder(GameMode::Multiplayer, 12);
    EXPECT_EQ(pd::EventNameKey(GameMode::SinglePlayer, 12), "eventname_" + std::to_string(sp));
    EXPECT_EQ(pd::EventNameKey(GameMode::Multiplayer, 12), "mp_eventname_" + std::to_string(mp));
    // A level below zero has no order to look up and gives an empty key.
    EXPECT_EQ(pd::EventNameKey(GameMode::SinglePlayer, -1), "");
}

TEST_F(ProfileData, PagesOfFourEndWithWhatIsLeft) {
    struct Case {
        int shown, files;
        // A page ends at shown + 4 or at the number of files, whichever is smaller, and more is
        // true only while files remain after it. For 8 of 10 the end is 10, not 12, and more is
        // false; exactly 4 files fill one page with nothing to follow.
        pd::Page want;
    } cases[] = {
        {0, 10, {0, 4, true}}, {4, 10, {4, 8, true}}, {8, 10, {8, 10, false}}, {10, 10, {10, 10, false}},
        {0, 4, {0, 4, false}}, {0, 0, {0, 0, false}}, {0, 3, {0, 3, false}},
    };
    for (const auto& c : cases) {
        const pd::Page p = pd::NextPage(c.shown, c.files);
        EXPECT_EQ(p.start, c.want.start);
        EXPECT_EQ(p.end, c.want.end);
        EXPECT_EQ(p.more, c.want.more) << c.shown << " of " << c.files;
    }
}

TEST_F(ProfileData, TheClosetHoldsEachCoinBoughtUnlockedItemOnce) {
    const auto items = PricedItems(3);
    ASSERT_EQ(items.size(), 3u);
    BuyWithCoins(items[0]);
    BuyWithCoins(items[1]);
    // On the list but locked again in its table (the table is what counts).
    QLNPlayerState::SetItemUnlockedByCoin(items[2]);
    // The item stays on the list of coin purchases, but its table entry says locked, so it must
    // not appear in the closet.
    ItemTables::GetTable(MyGame::GameVariables::GetCategoryFromItemName(items[2]), items[2])->lockState = kItemLocked;
    // Buying the first item a second time must not list it twice.
    BuyWithCoins(items[0]);
    EXPECT_EQ(pd::ClosetItems(), (std::vector<std::string>{items[0], items[1]}));
}

TEST(ClosetNames, ThumbnailNamesAndCellWidths) {
    // "_thumb" goes between the category and the number.
    EXPECT_EQ(pd::ThumbNameOf("top_12"), "top_thumb_12");
    EXPECT_EQ(pd::ThumbNameOf("bg_3"), "bg_thumb_3");
    struct Case {
        const char* in;
        // The number is read and written back, which drops leading zeros and a plus sign. An id
        // whose number can't be read, or is negative, comes back unchanged.
        const char* out;
    } ids[] = {{"dress_012", "dress_12"},
               {"dress_+5", "dress_5"},
               {"dress_x", "dress_x"},
               {"dress_-1", "dress_-1"},
               {"dress_4", "dress_4"}};
    for (const auto& c : ids) EXPECT_EQ(pd::ItemIdToThumbName(c.in), c.out) << c.in;
    // The card's id is lowercased as well as having its number normalised: "Dress_012" becomes
    // "dress_thumb_12".
    EXPECT_EQ(pd::CardThumbId("Dress_012"), "dress_thumb_12");
    EXPECT_EQ(pd::CardThumbId("top_7"), "top_thumb_7");
    // Here an unreadable number gives no id at all, where ItemIdToThumbName hands its input back.
    EXPECT_EQ(pd::CardThumbId("top_x"), std::nullopt);
    // Backgrounds get a narrower cell than dresses, and the category is taken from the item id.
    EXPECT_FLOAT_EQ(pd::CellWidth("bg_3"), 59.1f);
    EXPECT_FLOAT_EQ(pd::CellWidth("dress_3"), 123.0f);
}

}  // namespace
