// The player-state facade: starting values, started levels, items unlocked with currency,
// the value spent, the save order, progression records.
#include <nlohmann/json.hpp>

#include "PlayerStateTestSupport.h"
#include "core/Wallet.h"
#include "engine/Log.h"

namespace {

using MyGame::Category;

TEST_F(PlayerStateTest, AFreshRecordHoldsTheStartingValues) {
    StartHolder();
    // The getters' results are all held as int, so flags read as 0 or 1 and one loop can compare
    // them with the counts and balances.
    const std::pair<const char*, int> values[] = {
        {"CoinBalance", QLNPlayerState::CoinBalance()},
        {"DiamondBalance", QLNPlayerState::DiamondBalance()},
        {"GracePlay", QLNPlayerState::GracePlay()},
        {"FTUE", QLNGameConstants::FTUE()},
        {"LockedItemCount", QLNGameConstants::LockedItemCount()},
        {"Special_Pack", QLNGameConstants::Special_Pack()},
        {"Pause_Interstitial_Timer", QLNGameConstants::Pause_Interstitial_Timer()},
        {"LtvEventIndex", QLNGameConstants::LtvEventIndex()},
        {"openPreviewScreenScoreCard", QLNGameConstants::openPreviewScreenScoreCard()},
        {"IsFirstRun", QLNPlayerState::IsFirstRun()},
        {"IsSoundOn", QLNPlayerState::IsSoundOn()},
        {"AssetsDownloaded", QLNPlayerState::AssetsDownloaded()},
        {"CurrentLanguage", static_cast<int>(QLNPlayerState::CurrentLanguage())},
    };
    const std::map<std::string, int> expected = {
        {"CoinBalance", 2500},
        {"DiamondBalance", 0},
        {"GracePlay", 3},
        {"FTUE", 10},
        {"LockedItemCount", 242},
        {"Special_Pack", 1000000},
        {"Pause_Interstitial_Timer", 120},
        {"LtvEventIndex", -1},
        {"openPreviewScreenScoreCard", 1},
        {"IsFirstRun", 1},
        {"IsSoundOn", 1},
        {"AssetsDownloaded", 1},
        {"CurrentLanguage", 0},
    };
    // The loop runs over values, and at() throws for a name that expected lacks. A new getter
    // therefore needs an entry in both lists, while one added only to expected is never compared.
    for (const auto& [name, value] : values) EXPECT_EQ(value, expected.at(name)) << name;
    EXPECT_EQ(QLNPlayerState::Behaviour().PlayerStateScriptObj.GameLanguage, "en");
}

TEST_F(PlayerStateTest, CurrencyBalanceByType) {
    StartHolder();
    // Called with an argument, the getter's name is the setter. A balance of 7 keeps Diamond apart
    // from the 0 that Video and None give for having no balance.
    QLNPlayerState::DiamondBalance(7);
    EXPECT_EQ(QLNPlayerState::GetCurrencyBalance(CurrencyType::Coin), 2500);
    EXPECT_EQ(QLNPlayerState::GetCurrencyBalance(CurrencyType::Diamond), 7);
    EXPECT_EQ(QLNPlayerState::GetCurrencyBalance(CurrencyType::Video), 0);
    EXPECT_EQ(QLNPlayerState::GetCurrencyBalance(CurrencyType::None), 0);
}

TEST_F(PlayerStateTest, StartedLevelsAndUnlockedItemsAreListedOnce) {
    StartHolder();
    QLNPlayerState::SetLevelStarted(4);
    QLNPlayerState::SetLevelStarted(4);
    // Level 0 is a real level, not a marker for "none". The list keeps the order in which levels
    // were first started, so it reads 4, 0 and is not sorted.
    QLNPlayerState::SetLevelStarted(0);
    EXPECT_EQ(QLNPlayerState::Behaviour().PlayerStateScriptObj.levelsStarted, (std::vector<int>{4, 0}));
    EXPECT_TRUE(QLNPlayerState::IsLevelStarted(0));
    EXPECT_FALSE(QLNPlayerState::IsLevelStarted(5));

    QLNPlayerState::SetItemUnlockedByCoin("dress_1");
    QLNPlayerState::SetItemUnlockedByCoin("dress_1");
    QLNPlayerState::SetItemUnlockedByCoin("bag_2");
    EXPECT_EQ(QLNPlayerState::GetAllItemUnlockedByCoin(), (std::vector<std::string>{"dress_1", "bag_2"}));
    EXPECT_TRUE(QLNPlayerState::IsItemUnlockedByCoin("bag_2"));
    // Ids are matched whole: "bag" is only the start of the listed "bag_2".
    EXPECT_FALSE(QLNPlayerState::IsItemUnlockedByCoin("bag"));
}

TEST_F(PlayerStateTest, ValueSpentCountsUnlockedItemsPricedInTheAskedCurrency) {
    RecordingItemTables tables;
    tables.items["dress_1"] = {ItemPrice{CurrencyType::Coin, 300}, true};
    tables.items["bag_2"] = {ItemPrice{CurrencyType::Diamond, 5}, true};
    tables.items["top_3"] = {ItemPrice{CurrencyType::Coin, 1000}, false};  // record says locked
    tables.items["shoes_4"] = {std::nullopt, true};                        // no price
    tables.items["lips_5"] = {ItemPrice{CurrencyType::Coin, 40}, true};
    QLNPlayerState::SetItemTables(&tables);
    StartHolder();
    // The repeated dress_1 is listed once, so its price counts once. For coins that leaves 300 +
    // 40 = 340: bag_2 is priced in diamonds, top_3 is locked in its record and shoes_4 has no
    // price.
    for (const char* id : {"dress_1", "bag_2", "top_3", "shoes_4", "gone_9", "lips_5", "dress_1"})
        QLNPlayerState::SetItemUnlockedByCoin(id);
    EXPECT_EQ(QLNPlayerState::GetTotalValueSpent(CurrencyType::Coin), 340);  // gone_9 has no record: skipped
    EXPECT_EQ(QLNPlayerState::GetTotalValueSpent(CurrencyType::Diamond), 5);
    EXPECT_EQ(QLNPlayerState::GetTotalValueSpent(CurrencyType::Video), 0);
}

TEST_F(PlayerStateTest, ValueSpentIsZeroBeforeTheItemTablesExist) {
    StartHolder();
    // No tables are set in this test, so the id gets listed but has no price to look up; the sum
    // must come out as 0 instead of failing.
    QLNPlayerState::SetItemUnlockedByCoin("dress_1");
    EXPECT_EQ(QLNPlayerState::GetTotalValueSpent(CurrencyType::Coin), 0);
}

// The player file pays and owns, so it is written first; the looks and the item tables
// follow only once it is written (without space they wait with it). A save of a change that
// touches no item leaves the item tables alone.
TEST_F(PlayerStateTest, SaveWritesThePlayerFileThenLooksThenItemTables) {
    RecordingItemTables tables;
    QLNPlayerState::SetItemTables(&tables);
    StartHolder();
    // The hook adds file writes to the same list that the table calls go to, so one comparison
    // checks the order across both. It sees the temporary file's name, hence the .tmp ending in
    // the expected entries.
    engine::SetAtomicWriteHookForTests(
        [&](const std::filesystem::path& temp) { tables.calls.push_back("write " + temp.filename().string()); });
    struct Kind {
        const char* name;
        void (*save)();
        std::vector<std::string> calls;
    };
    const Kind kinds[] = {
        {"Save", QLNPlayerState::Save, {"write PlayerState.bin.tmp", "SaveEventInfos", "SaveItemJsons"}},
        {"SavePlayerRecord", QLNPlayerState::SavePlayerRecord, {"write PlayerState.bin.tmp", "SaveEventInfos"}},
    };
    for (const Kind& kind : kinds)
        for (const int64_t freeMB : {100, 20}) {
            SCOPED_TRACE(std::string(kind.name) + ", " + std::to_string(freeMB) + " MB free");
            engine::SetFreeDiskMBForTests(freeMB);
            // Start-up and the previous round may have left calls behind; only those of this one
            // save are to be compared.
            tables.calls.clear();
            // A new balance before every save gives it a change to write, and using the free space
            // as the value shows later which save reached the disk.
            QLNPlayerState::CoinBalance(static_cast<int>(freeMB));
            kind.save();
            // 20 MB already counts as too little space: neither the player file nor the looks or
            // item tables may be touched then.
            if (freeMB > 20) EXPECT_EQ(tables.calls, kind.calls);
            else EXPECT_TRUE(tables.calls.empty());
        }
    // The hook holds references to this test's locals, so it has to be removed before they go out
    // of scope.
    engine::SetAtomicWriteHookForTests(nullptr);
    // The last balance set in memory is 20, but that save was held back, so the file still has the
    // 100 of the round before.
    EXPECT_EQ(nlohmann::json::parse(StoredText(PlayerFile()))["CoinBalance"], 100);
}

// Inside one SaveTogether (a purchase, a payout) the wallet's and the state's saves wait:
// the player file is written once, at the end of the outer scope.
TEST_F(PlayerStateTest, SavesInsideSaveTogetherWriteThePlayerFileOnceAtTheEnd) {
    RecordingItemTables tables;
    QLNPlayerState::SetItemTables(&tables);
    StartHolder();
    int writes = 0;
    engine::SetAtomicWriteHookForTests([&](const std::filesystem::path&) { ++writes; });
    {
        // The braces matter: the end of a SaveTogether object's scope is what releases the waiting
        // save, and only the outermost one does so.
        QLNPlayerState::SaveTogether outer;
        {
            QLNPlayerState::SaveTogether inner;
            ASSERT_TRUE(Wallet::Credit(CurrencyType::Coin, 10, WalletSource::Result));
            QLNPlayerState::Save();
        }
        ASSERT_TRUE(Wallet::Credit(CurrencyType::Diamond, 3, WalletSource::Result));
        // The inner scope has closed by now with three changes or saves requested, and still
        // nothing may have been written.
        EXPECT_EQ(writes, 0);
    }
    engine::SetAtomicWriteHookForTests(nullptr);
    EXPECT_EQ(writes, 1);
    const auto saved = nlohmann::json::parse(StoredText(PlayerFile()));
    // One credit was made in the inner scope and one after it, so finding both balances in the
    // file shows that the single write came after both.
    EXPECT_EQ(saved["CoinBalance"], QLNPlayerState::CoinBalance());
    EXPECT_EQ(saved["DiamondBalance"], QLNPlayerState::DiamondBalance());
    // Nothing asked for a save: nothing is written.
    { QLNPlayerState::SaveTogether idle; }
    EXPECT_EQ(writes, 1);
}

TEST_F(PlayerStateTest, SettersWriteNoFile) {
    StartHolder();
    // The stored text is compared as a whole, so a setter that saved on its own would show up;
    // changes stay in memory until a save is called.
    const std::string before = StoredText(PlayerFile());
    QLNPlayerState::CoinBalance(5);
    QLNGameConstants::LevelsPlayed(3);
    QLNGameConstants::InterstitialTimer(1);
    EXPECT_EQ(StoredText(PlayerFile()), before);
}

TEST_F(PlayerStateTest, ProgressionRecordsFindOrCreateEntries) {
    TableProgression progression;
    // With true as the last argument GetData only looks: a missing entry gives null and adds
    // nothing. With false it creates the entry, so callers that merely ask must pass true and
    // check for null.
    EXPECT_EQ(progression.GetData(Category::Lips, 9, true), nullptr);
    EXPECT_TRUE(progression.tableDatas.empty());
    ProgressionData* created = progression.GetData(Category::Lips, 9, false);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->itemId, 9);
    ASSERT_EQ(progression.tableDatas.size(), 1u);
    EXPECT_EQ(progression.tableDatas[0].itemType, Category::Lips);

    progression.AddOrUpdateVideoCount(Category::Dress, 4, 1, 2, 5);
    // Starting from 1, 2, 5, the arguments 3, 0, -1 change only the first count, which leaves 3,
    // 2, 5. A count can't be set back to 0 this way.
    progression.AddOrUpdateVideoCount(Category::Dress, 4, 3, 0, -1);  // only counts above 0 replace
    const ProgressionData* data = progression.GetData(Category::Dress, 4, true);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->totalVideo, 3);
    EXPECT_EQ(data->totalVideo_RV, 2);
    EXPECT_EQ(data->totalVideo_IRV, 5);
    progression.ItemUnlocked(Category::Dress, 4, true);
    EXPECT_TRUE(progression.GetData(Category::Dress, 4, true)->isUnlocked);
    // Entries are grouped by category, so the repeated Dress calls share one table: one for Lips
    // and one for Dress.
    EXPECT_EQ(progression.tableDatas.size(), 2u);
}

TEST_F(PlayerStateTest, ResettingAnEventProgressionClearsItsLooksFirst) {
    RecordingItemTables tables;
    QLNPlayerState::SetItemTables(&tables);
    SpecialEventProgression progression;
    progression.eventID = 7;
    progression.levelsPlayed = 3;
    progression.currentStars = {1.0f};
    progression.rewardsClaimed = {1};
    progression.dressesUnlocked = {"dress_2"};
    progression.hasUserEntered = true;
    progression.endPopupShown = true;
    progression.useNewEventHeadersAndTitles = true;
    progression.bundleName = "spring";
    progression.resetProgression();
    // The call carries 7, so the looks are cleared while the record still holds its event id;
    // after the reset the id is -1 and could no longer name them.
    EXPECT_EQ(tables.calls, std::vector<std::string>{"clearSpecialEventEventInfos 7"});
    // Comparing against a default record with two fields adjusted checks the reset as a whole. A
    // field added to the reset should also be given a non-default value above, or a missed reset
    // goes unnoticed.
    SpecialEventProgression expected;
    expected.eventID = -1;
    expected.bundleName = "spring";  // the bundle stays
    EXPECT_EQ(progression, expected);
}

}  // namespace

namespace {

TEST_F(PlayerStateTest, RecordsReportAnEmptyFileNameAndResetSelectedFields) {
    engine::LogCapture log;
    PlayerStateScriptObj player;
    GameDataScriptObj game;
    // Both records start out with a file name, so these two calls must not log the error.
    player.Save();
    game.Load();
    EXPECT_EQ(log.Count("File name for SO cannot be empty"), 0);
    player.fileName.clear();
    game.fileName.clear();
    player.Save();
    player.Load();
    game.Save();
    game.Load();
    // Two records times Save and Load gives four messages: each call reports the empty name
    // itself.
    EXPECT_EQ(log.Count("QLN_ERROR: File name for SO cannot be empty"), 4);

    player.RemoveAds = 1;
    player.QLNConsentShown = 2;
    player.CoinBalance = 1;
    player.ResetToDefaultsValues();
    EXPECT_EQ(player.RemoveAds, 0);
    EXPECT_EQ(player.QLNConsentShown, 0);
    EXPECT_EQ(player.CoinBalance, 1);  // not one of the reset fields
    game.VotingUnlock = 1;
    game.WatchVideoButtonPosition = 9;
    game.MultiplayerTimer = 3;
    game.ResetToDefaultsValues();
    EXPECT_EQ(game.VotingUnlock, 500);
    EXPECT_EQ(game.WatchVideoButtonPosition, 1);
    // The reset is partial here too: VotingUnlock and WatchVideoButtonPosition return to 500 and
    // 1, which are not zero, while MultiplayerTimer keeps the 3 set above.
    EXPECT_EQ(game.MultiplayerTimer, 3);
}

}  // namespace
