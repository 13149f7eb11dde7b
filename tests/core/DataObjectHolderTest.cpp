// The two record files: first start, round trip, old files, crashes mid-save, damaged
// files, the free-disk rule, one holder per process, progression applied to the item tables.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "PlayerStateTestSupport.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

using MyGame::Category;
using nlohmann::json;

// Drives DataObjectHolder and its two records through real files and checks either the decoded
// text on disk or the values a second holder loads. StartHolder brings up a holder, which reads
// the stored files or creates them; calling it again within a test stands for a restart. Tests
// then change the records in memory and write them with SaveSOs for both files or SavePlayerState
// for one. The free-disk figure, item tables, preferences and migration callback are consulted
// during start-up, so a test that needs them sets them before StartHolder.
TEST_F(PlayerStateTest, FirstStartWritesBothFilesWithTheInitialValues) {
    StartHolder();
    const json player = json::parse(StoredText(PlayerFile()));
    const json game = json::parse(StoredText(GameFile()));
    EXPECT_EQ(player["fileName"], "PlayerState");
    EXPECT_EQ(player["CoinBalance"], 2500);
    EXPECT_EQ(player["LtvEventIndex"], -1);
    EXPECT_EQ(player["CurrentLanguage"], 0);                           // enumerations as numbers
    EXPECT_EQ(player["FeedbackModified"], "");                         // strings never set are ""
    EXPECT_TRUE(player["tableProgression"]["tableDatas"].is_array());  // nested records as objects
    EXPECT_EQ(player["lastPlayedData"]["gameMode"], 0);
    EXPECT_EQ(game["fileName"], "GameData");
    EXPECT_EQ(game["InGameCoin"], 2000);
    EXPECT_EQ(game["\xC4\x9A"
                   "ndscreenInterstitialTimer"],
              60);                                          // the key starts with U+011A
    // A float widened to double and printed in full would show a long tail of digits, so the dump
    // is compared as text and not as a number.
    EXPECT_EQ(game["RewardIntervalTime"].dump(), "0.117");  // floats keep their short form
    // rfind with position 0 can match only at the very start, which makes this a starts-with test;
    // the rest of the value is left open.
    EXPECT_EQ(game["sufficientButton"].get<std::string>().rfind("0,https://", 0), 0u);
}

TEST_F(PlayerStateTest, StoredKeysFollowTheDeclarationOrder) {
    StartHolder();
    const std::string text = StoredText(PlayerFile());
    // The quotes are part of each search text, so a key cannot match inside a longer key that
    // contains its name.
    const std::vector<std::string> ordered = {"\"fileName\"",         "\"AdFreeAlertShown\"",
                                              "\"CoinBalance\"",      "\"levelsStarted\"",
                                              "\"tableProgression\"", "\"specialEventSetProgression\""};
    size_t last = 0;
    for (const std::string& key : ordered) {
        const size_t at = text.find(key);
        // This has to stop the test first: npos + 1 wraps to 0, and last would then be npos for
        // the keys that follow.
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at + 1, last) << key;
        last = at;
    }
}

// Every kind of field survives a save and a restart.
TEST_F(PlayerStateTest, BothRecordsRoundTripThroughARestart) {
    DataObjectHolder& first = StartHolder();
    PlayerStateScriptObj& p = first.PlayerStateScriptObj;
    p.CoinBalance = 700;
    p.IsFirstRun = false;
    // Too large for 32 bits, so a reader or writer that narrows the value would change it.
    p.RateUsLaterPressedTime = 1'767'000'000'123LL;
    // 2.9 has no exact binary form. It is compared exactly after the restart, so the stored text
    // must read back to the very same float.
    p.INSTALLED_VERSION = 2.9f;
    p.totalRevenueLTV = 0.000123f;
    // Mixes a two-byte UTF-8 letter, quotes and a backslash, so both the escaping and the
    // unescaping must be right.
    p.GooglePlayerName = "Zo\xC3\xAB \"quoted\" \\ back";
    p.CurrentLanguage = MyGame::Languages::Hindi;
    p.levelsStarted = {4, 9};
    p.bonusStates = {true, false, true};
    p.itemsUnlocked = {"dress_12", "bag_3"};
    p.WorkGlobalAchievemntList = {{"workglobal", "Office party"}};
    p.tableProgression.AddOrUpdateVideoCount(Category::Lips, 9, 3, 2, 1);
    p.tableProgression.ItemUnlocked(Category::Dress, 4, true);
    p.lastPlayedData = {12, GameMode::SpecialEvents, "Spring"};
    p.specialEventSetProgression.eventSetID = 5;
    SpecialEventProgression event;
    event.eventID = 3;
    event.eventEndTime = 9'000'000'000LL;
    event.currentStars = {1.5f, 3.0f};
    event.dressesUnlocked = {"dress_1"};
    p.specialEventSetProgression.eventSetsProgression = {event};
    first.GameDataScriptObj.RewardIntervalTime = 0.25f;
    first.GameDataScriptObj.MandatoryItems = "dress,shoes";
    first.GameDataScriptObj.ĚndscreenInterstitialTimer = 45;
    first.SaveSOs();
    // Both texts are taken before the restart, so the comparison does not depend on the first
    // holder's records once a second one has started.
    const std::string savedPlayer = p.ToJsonText();
    const std::string savedGame = first.GameDataScriptObj.ToJsonText();

    DataObjectHolder& second = StartHolder();
    // Comparing whole texts covers all stored fields at once, but a field the writer leaves out
    // would be missing from both sides. The checks on single values below close that gap for a
    // nested record, a list entry, a float and the non-ASCII key.
    EXPECT_EQ(second.PlayerStateScriptObj.ToJsonText(), savedPlayer);
    EXPECT_EQ(second.GameDataScriptObj.ToJsonText(), savedGame);
    EXPECT_EQ(second.PlayerStateScriptObj.lastPlayedData, (LastPlayedData{12, GameMode::SpecialEvents, "Spring"}));
    EXPECT_EQ(second.PlayerStateScriptObj.specialEventSetProgression.eventSetsProgression.at(0), event);
    EXPECT_EQ(second.PlayerStateScriptObj.INSTALLED_VERSION, 2.9f);
    EXPECT_EQ(second.GameDataScriptObj.ĚndscreenInterstitialTimer, 45);
}

TEST_F(PlayerStateTest, AnOlderFileLoadsOnlyTheKeysItHas) {
    WriteStored(PlayerFile(), R"({"fileName":"PlayerState","CoinBalance":700,"SomeRetiredKey":1,
                                  "lastPlayedData":{"level":3}})");
    WriteStored(GameFile(), R"({"InGameCoin":1500})");
    DataObjectHolder& holder = StartHolder();
    EXPECT_EQ(holder.PlayerStateScriptObj.CoinBalance, 700);
    EXPECT_EQ(holder.PlayerStateScriptObj.LtvEventIndex, -1);  // absent: initial value
    EXPECT_EQ(holder.PlayerStateScriptObj.FTUE, 10);
    EXPECT_EQ(holder.PlayerStateScriptObj.lastPlayedData.level, 3);  // nested: only its keys
    EXPECT_EQ(holder.PlayerStateScriptObj.lastPlayedData.gameMode, GameMode::SinglePlayer);
    EXPECT_EQ(holder.GameDataScriptObj.InGameCoin, 1500);
    // The stored text has no fileName key, so this value comes from the record's initial state.
    EXPECT_EQ(holder.GameDataScriptObj.fileName, "GameData");
    EXPECT_EQ(holder.GameDataScriptObj.MultiplayerTimer, 150);
}

TEST_F(PlayerStateTest, AValueOfTheWrongTypeKeepsItsFieldAndTheRestLoads) {
    // Four values are refused: a text for a number, a list with one bad element, 0 for a boolean,
    // and 3000000000, which is above the 32-bit limit of 2147483647. SessionCount 4.0 is accepted
    // because it is a whole number despite its float form.
    WriteStored(PlayerFile(), R"({"CoinBalance":"lots","DiamondBalance":9,"levelsStarted":[1,"x"],
                                  "IsSoundOn":0,"LockedItemCount":3000000000,"SessionCount":4.0})");
    // The capture has to exist before StartHolder, because the fields are read and the errors
    // logged during start-up.
    engine::LogCapture log;
    DataObjectHolder& holder = StartHolder();
    EXPECT_EQ(holder.PlayerStateScriptObj.CoinBalance, 2500);
    EXPECT_EQ(holder.PlayerStateScriptObj.DiamondBalance, 9);
    // One bad element rejects the list as a whole; the valid 1 in front of it is not kept.
    EXPECT_TRUE(holder.PlayerStateScriptObj.levelsStarted.empty());
    EXPECT_TRUE(holder.PlayerStateScriptObj.IsSoundOn);
    EXPECT_EQ(holder.PlayerStateScriptObj.LockedItemCount, 242);
    EXPECT_EQ(holder.PlayerStateScriptObj.SessionCount, 4);
    // One error for each refused value, and none for the accepted 4.0 or for creating the other
    // file.
    EXPECT_EQ(log.Count("QLN_ERROR: "), 4);
    EXPECT_TRUE(log.Contains("CoinBalance"));
}

// A whole number written as a float one past a field's range is refused like any other
// out-of-range number, rather than converted into a wrapped value.
TEST_F(PlayerStateTest, AFloatJustPastAnIntegerFieldsRangeKeepsItsField) {
    struct Case {
        const char* text;
        int coins;
        int64_t rateUsTime;
    };
    // A case names one or two fields, and a field it does not name must keep its initial 2500 or
    // 0. Doubles near 2^63 are more than 1 apart: the text ending in 5809 parses to exactly -2^63,
    // which fits and is stored as INT64_MIN. The last text is 2^63 - 1024, the largest double
    // below the limit. INT64_MAX itself rounds up to 2^63 as a double, so a plain "not greater
    // than" test against it would let 2^63 through.
    const Case cases[] = {
        {R"({"CoinBalance":2147483648.0})", 2500, 0},
        {R"({"CoinBalance":-2147483649.0})", 2500, 0},
        {R"({"RateUsLaterPressedTime":9223372036854775808.0})", 2500, 0},
        {R"({"RateUsLaterPressedTime":-9223372036854775808.0})", 2500, INT64_MIN},
        {R"({"CoinBalance":2147483647.0,"RateUsLaterPressedTime":9.2233720368547748e18})", INT32_MAX,
         9223372036854774784LL},
    };
    for (const Case& c : cases) {
        PlayerStateScriptObj record;
        // A refused field does not make the load fail; the call still returns true and the record
        // keeps that field's earlier value.
        ASSERT_TRUE(record.LoadFromJsonText(c.text)) << c.text;
        EXPECT_EQ(record.CoinBalance, c.coins) << c.text;
        EXPECT_EQ(record.RateUsLaterPressedTime, c.rateUsTime) << c.text;
    }
}

// A save killed between flushing the temporary file and renaming it leaves the old file;
// one killed after the rename leaves the new one. Never a torn file.
TEST_F(PlayerStateTest, ACrashMidSaveLeavesTheOldOrTheNewFile) {
    StartHolder();
    for (const bool killBeforeRename : {true, false}) {
        SCOPED_TRACE(killBeforeRename ? "killed before rename" : "killed after rename");
        // Read from disk in each round, because the parent's memory never sees the child's change.
        // Round one goes from 2500 towards 2501 and must stay at 2500; round two tries 2501 again
        // and must reach it.
        const int before = json::parse(StoredText(PlayerFile()))["CoinBalance"].get<int>();
        const int next = before + 1;
        // The child works on its own copy of memory, so the hook and the new balance vanish with
        // it and only the file carries a result back.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (killBeforeRename) engine::SetAtomicWriteHookForTests([](const auto&) { raise(SIGKILL); });
            QLNPlayerState::CoinBalance(next);
            DataObjectHolder::Current().SavePlayerState();
            // Ends the child without destructors or test teardown, which could otherwise save
            // again or report results a second time. If the hook were never called, the child
            // would still die here, and the balance check below would catch the finished write.
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::string text = StoredText(PlayerFile());
        ASSERT_FALSE(text.empty()) << "the file must still decode";
        EXPECT_EQ(json::parse(text)["CoinBalance"], killBeforeRename ? before : next);
    }
}

TEST_F(PlayerStateTest, ADamagedFileIsSetAsideAndStartUpGoesOnFromDefaults) {
    // The cases fail at successive stages: the bytes do not decode, the stream ends early, the
    // decoded text does not parse, and the parsed value is not an object. The explicit length 9
    // counts two control bytes and seven letters.
    const std::pair<const char*, std::string> damaged[] = {
        {"garbage bytes", std::string("\x01\x02garbage", 9)},
        {"cut short", SavedStringFile::Encode(R"({"CoinBalance":5})").substr(0, 25)},
        {"not JSON", SavedStringFile::Encode("{\"CoinBalance\":")},
        {"JSON but not an object", SavedStringFile::Encode("[1,2,3]")},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        // Removes the copy left by the previous round, so finding one afterwards proves that this
        // round made it.
        std::filesystem::remove(PlayerFile().string() + ".broken");
        ASSERT_TRUE(engine::WriteFileAtomic(PlayerFile(), bytes));
        WriteStored(GameFile(), R"({"InGameCoin":1234})");
        engine::LogCapture log;
        DataObjectHolder& holder = StartHolder();
        EXPECT_TRUE(std::filesystem::exists(PlayerFile().string() + ".broken"));
        EXPECT_EQ(*engine::ReadFileBytes(PlayerFile().string() + ".broken"), bytes);
        EXPECT_TRUE(log.Contains("QLN_ERROR: "));
        EXPECT_EQ(holder.PlayerStateScriptObj.CoinBalance, 2500);
        EXPECT_EQ(holder.GameDataScriptObj.InGameCoin, 1234);  // the other file still loads
        holder.SavePlayerState();                              // the next save writes a good file
        EXPECT_EQ(json::parse(StoredText(PlayerFile()))["CoinBalance"], 2500);
        DataObjectHolder::ResetForTests();
    }
}

// The free space reported to the save and whether the save should then reach the disk.
struct DiskCase {
    int64_t freeMB;
    bool writes;
};

// The limit is strict: with exactly 20 MB free the save is refused, with 21 it goes through. A
// refused save leaves the file alone, reports one analytics event and does not undo the change in
// memory.
TEST_F(PlayerStateTest, SavesNeedMoreThanTwentyMegabytesFree) {
    StartHolder();
    const DiskCase cases[] = {{0, false}, {20, false}, {21, true}, {5000, true}};
    int coins = 100;
    for (const DiskCase& c : cases) {
        SCOPED_TRACE(c.freeMB);
        engine::SetFreeDiskMBForTests(c.freeMB);
        // Drops events from earlier rounds, so the counts below belong to this save alone.
        Analytics::DefaultSink().Clear();
        const std::string before = StoredText(PlayerFile());
        // Each round uses a new balance, 101 to 104, so a value left by an earlier write cannot
        // pass for this one.
        QLNPlayerState::CoinBalance(++coins);
        QLNPlayerState::Behaviour().SavePlayerState();
        const json after = json::parse(StoredText(PlayerFile()));
        if (c.writes) {
            EXPECT_EQ(after["CoinBalance"], coins);
            EXPECT_EQ(Analytics::DefaultSink().events.size(), 0u);
        } else {
            EXPECT_EQ(StoredText(PlayerFile()), before);
            ASSERT_EQ(Analytics::DefaultSink().events.size(), 1u);
            const AnalyticsEvent& event = Analytics::DefaultSink().events[0];
            EXPECT_EQ(event.name, "display_storage_full_popup");
            EXPECT_EQ(event.Param("action"), "shown");
            EXPECT_EQ(event.Param("source"), "background");
            EXPECT_EQ(event.parameters.back().first, "action");  // sent with the last parameter
        }
        EXPECT_EQ(QLNPlayerState::CoinBalance(), coins);  // memory keeps the value either way
    }
}

TEST_F(PlayerStateTest, AFreshInstallWithoutSpaceKeepsTheStartingValuesUntilSpaceReturns) {
    // Set before the start, because creating the missing files is itself a save and falls under
    // the same limit.
    engine::SetFreeDiskMBForTests(20);
    DataObjectHolder& holder = StartHolder();
    EXPECT_FALSE(std::filesystem::exists(PlayerFile()));
    EXPECT_FALSE(std::filesystem::exists(GameFile()));
    // One event for each of the two files that could not be created.
    EXPECT_EQ(Analytics::DefaultSink().Count("display_storage_full_popup"), 2);
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 2500);
    QLNPlayerState::CoinBalance(2600);
    engine::SetFreeDiskMBForTests(21);
    // The change to 2600 was made while nothing could be stored; it reaches the disk with this
    // first save that has room.
    holder.SaveSOs();
    EXPECT_EQ(json::parse(StoredText(PlayerFile()))["CoinBalance"], 2600);
    EXPECT_EQ(json::parse(StoredText(GameFile()))["InGameCoin"], 2000);
}

TEST_F(PlayerStateTest, OneHolderPerProcessAndInitLoadsOnce) {
    DataObjectHolder& first = StartHolder();
    DataObjectHolder later;
    // A second holder is turned away while the first is registered, and the registered pointer
    // does not move.
    EXPECT_FALSE(later.Awake());
    EXPECT_EQ(DataObjectHolder::instance, &first);

    // Changes the file behind the holder's back: a second load would bring in 1 in place of 2500.
    WriteStored(PlayerFile(), R"({"CoinBalance":1})");
    first.Init();  // the data root calls it again: nothing is reloaded
    EXPECT_EQ(first.PlayerStateScriptObj.CoinBalance, 2500);
}

TEST_F(PlayerStateTest, RecordsCanBeReadBeforeTheHolderExists) {
    engine::LogCapture log;
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 2500);
    EXPECT_EQ(QLNGameConstants::InGameCoin(), 2000);
    // Two reads through two different classes log a single error between them.
    EXPECT_EQ(log.Count("QLN_ERROR: "), 1);
}

// Once the holder has gone (or before it exists) the records read their initial values; a
// save then must not write those over the player's files.
TEST_F(PlayerStateTest, ASaveWithoutTheHolderLeavesThePlayersFiles) {
    DataObjectHolder& holder = StartHolder();
    // Both values differ from the initial 2500 and 2000, so a save of initial values over the
    // files would show.
    holder.PlayerStateScriptObj.CoinBalance = 700;
    holder.GameDataScriptObj.InGameCoin = 1500;
    holder.SaveSOs();
    m_holder.reset();
    engine::LogCapture log;
    // Tries both routes to a save without a holder: the static call, and the object that Current
    // still returns.
    QLNPlayerState::Save();
    DataObjectHolder::Current().SaveSOs();
    EXPECT_EQ(json::parse(StoredText(PlayerFile()))["CoinBalance"], 700);
    EXPECT_EQ(json::parse(StoredText(GameFile()))["InGameCoin"], 1500);
    EXPECT_TRUE(log.Contains("QLN_ERROR: "));
    EXPECT_EQ(StartHolder().PlayerStateScriptObj.CoinBalance, 700);
}

TEST_F(PlayerStateTest, VideoProgressionIsAppliedToEveryListButHairAndSkinTone) {
    RecordingItemTables tables;
    QLNPlayerState::SetItemTables(&tables);
    StartHolder();
    // The lists are compared in order, so this fixes the sequence of calls as well as the set. The
    // empty name at the end is expected as a call of its own.
    const std::vector<std::string> expected = {"dress",     "top",  "bottom", "shoes", "bag", "accessory", "swim",
                                               "jewellery", "prop", "eyes",   "lips",  "bg",  ""};
    EXPECT_EQ(tables.appliedCategories, expected);
    EXPECT_EQ(tables.calls, std::vector<std::string>{"SaveItemJsons"});
}

TEST_F(PlayerStateTest, AFailureWhileApplyingProgressionIsLoggedAndSkipsTheTableSave) {
    RecordingItemTables tables;
    tables.throwOnApply = true;
    QLNPlayerState::SetItemTables(&tables);
    engine::LogCapture log;
    DataObjectHolder& holder = StartHolder();
    EXPECT_TRUE(log.Contains("Exception Message: table file unreadable"));
    // The exception leaves the apply step before SaveItemJsons is reached, so half-applied tables
    // are not written, yet start-up still completes.
    EXPECT_TRUE(tables.calls.empty());
    EXPECT_TRUE(holder.IsInit());
}

TEST_F(PlayerStateTest, AnOldInstallAsksForTheMigration) {
    engine::Prefs::SetFloat("INSTALLED_VERSION", 2.5f);
    int started = 0;
    // The callback is static and captures a local counter by reference, so it must be cleared
    // before the test returns or a later start could call it with a dead reference.
    DataObjectHolder::startLegacyMigration = [&started](DataObjectHolder&) { ++started; };
    StartHolder();
    DataObjectHolder::startLegacyMigration = nullptr;
    EXPECT_EQ(started, 1);
    EXPECT_EQ(engine::Prefs::GetInt("CHASSIS_UPDATE_IS_NEEDED"), 1);
}

// Both the folder and the extension are dropped before the prefix is added, and a name without a
// folder gives the same form.
TEST_F(PlayerStateTest, IOSFileNameIsTheBareFileName) {
    EXPECT_EQ(DataObjectHolder::GetiOSFileName("/data/game/PlayerState.bin"), "iCloud_V1_PlayerState");
    EXPECT_EQ(QLNPlayerState::GetiOSFileName("GameData.bin"), "iCloud_V1_GameData");
}

}  // namespace

namespace {

TEST_F(PlayerStateTest, TextsWithControlCharactersOrBadUtf8StillSaveAndReload) {
    DataObjectHolder& holder = StartHolder();
    // The length is given explicitly and counts bytes, not letters: 25, with the final accented
    // letter taking two.
    holder.PlayerStateScriptObj.GooglePlayerName = std::string("tab\there \x01 nl\n \"q\" \\ ok\xC3\xA9", 25);
    // 0xFF can never occur in UTF-8, and E2 82 is the start of a three-byte character whose last
    // byte is missing.
    holder.PlayerStateScriptObj.FeedbackModified = "bad \xFF byte, cut \xE2\x82";
    holder.SavePlayerState();
    const std::string nameBefore = holder.PlayerStateScriptObj.GooglePlayerName;
    DataObjectHolder& reloaded = StartHolder();
    EXPECT_FALSE(std::filesystem::exists(PlayerFile().string() + ".broken"));
    EXPECT_EQ(reloaded.PlayerStateScriptObj.GooglePlayerName, nameBefore);
    // Each bad byte becomes its own U+FFFD, stored as EF BF BD: one for the 0xFF and two for the
    // cut character. The text changes, but the file stays readable, as the missing .broken copy
    // shows.
    EXPECT_EQ(reloaded.PlayerStateScriptObj.FeedbackModified, "bad \xEF\xBF\xBD byte, cut \xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
