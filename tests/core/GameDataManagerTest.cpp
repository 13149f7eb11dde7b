// The built-in content tables: the one-time load, the level-indexed lookups at and past
// their bounds, the replace operations and their version marks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "support/SpecialEventStandIn.h"
#include "engine/Log.h"

using MyGame::Category;
using MyGame::GameMode;

namespace {

// Each test runs against a small content folder written here, so every expected number can be
// traced to a text below. GameDataManager keeps its tables in static state: lookups read them by
// level and game mode, and the Overwrite calls replace one table at a time. The tests therefore
// query first, overwrite next and query again, with a log capture opened where a refusal or a miss
// must leave a line. Later steps in a test often build on the table an earlier step left behind.
class GameDataManagerTest : public ContentFixture {
protected:
    // The order matters: the base fixture is set up first, then the test switches to its own
    // content, and only then are files written, so that they land in that content.
    void SetUp() override {
        ContentFixture::SetUp();
        UseOwnContent();
        // Thirty entries running from 1 to 30, so level i holds 1 + i and the last valid level,
        // 29, holds 30. A result of 30 for a higher level can then only come from clamping.
        std::string multipliers = "[";
        for (int i = 0; i < 30; ++i) {
            if (i) multipliers += ",";
            multipliers += std::to_string(1 + i);
        }
        multipliers += "]";
        WriteContent("CoinMultiplier/coinMultiplierDataUrl.json",
                     R"({"version":"2.5","coin_multiplier_per_level":)" + multipliers + "}");
        WriteContent("CoinMultiplier/multiplayer_coin_multiplier_url.json", R"({"coin_multiplier_per_level":[1.5,2]})");
        // The price list is one line: the version before "@", categories separated by "%", and
        // after "|" the items separated by ";" as id, currency, price. "dress_3,0,500" is dress_3
        // at 500 in currency 0. The currencies 0, 1, 2 and -1 all occur, because the paid-items
        // test depends on telling them apart.
        WriteContent("locked_item_data.txt", "2@dress|dress_3,0,500;dress_7,2,3%bg|bg_2,1,20%top|top_1,-1,0");
        WriteContent("OutFitCategory/outfit_category_data_url.json",
                     R"({"Hot":["dress_3,top_5","dress_1, top_2",""],"Perfect":["dress_9"],"Relevant":["bag_1"]})");
        WriteContent("OutFitCategory/multiplayer_outfit_category.json", R"({"Hot":["top_1"],"Perfect":["top_2"]})");
        WriteContent("LevelOrder/single_player_level_order.json", R"({"version":"1.5","event_no":[7,0,1]})");
        // Unlike the single-player list this one holds no 0, since multiplayer entries are handed
        // out one lower than they are stored.
        WriteContent("LevelOrder/multi_player_level_order.json", R"({"event_no":[7,1,2]})");
        WriteContent("EventHeader/singleplayer_eventheader.json", R"({"header_no":[4,5]})");
        WriteContent("EventHeader/multiplayer_eventheader.json", R"({"header_no":[6]})");
        // The outer list goes by level and the inner one by score value, starting at 1. The number
        // before "_" is an index into keyMap, so "0_5,1_3" reads as dress_5,top_3.
        WriteContent("Scoring/OfflineScoring.json",
                     R"({"keyMap":["dress","top"],"scoring":[["0_5,1_3","1_1"],["0_2"]]})");
        WriteContent("Scoring/OnlineScoring.json", R"({"keyMap":["top"],"scoring":[["0_9"]]})");
        // The offline object is present but has no events, which forces the lookup on to the text
        // file. The online object below has one, so its text must stay unused.
        WriteContent("EventsContest/OfflineContest.json", R"({"m_eventDataList":[]})");
        WriteContent("EventsContest/OfflineContestText.json",
                     R"({"eventDataList":[{"id":0,"name":"From text","canvas":["dress","Hair","swim","shoes"]}]})");
        WriteContent("EventsContest/OnlineContest.json", R"({"m_eventDataList":[{"id":4,"name":"Built in"}]})");
        WriteContent("EventsContest/OnlineContestText.json", R"({"eventDataList":[{"id":9,"name":"Never read"}]})");
        WriteContent("Outfit/dress.json",
                     R"({"outfitLayerDatas":[{"id":"dress_1","layerName":"dress","layer":7,"assetBundleName":"b1"}]})");
    }
};

TEST_F(GameDataManagerTest, CoinMultipliersClampToTheLastEntryAndFallBackToOne) {
    struct Case {
        int level;
        GameMode mode;
        float expected;
    };
    // Level 500 with NONE expects 30, which shows that NONE reads the single-player table.
    // Multiplayer has two entries, so level 7 clamps to the second, 2. A negative level is not
    // clamped to the first entry but gives the neutral 1.
    const Case cases[] = {{0, GameMode::SinglePlayer, 1},   {29, GameMode::SinglePlayer, 30},
                          {30, GameMode::SinglePlayer, 30}, {500, GameMode::NONE, 30},
                          {1, GameMode::Multiplayer, 2},    {7, GameMode::Multiplayer, 2},
                          {-1, GameMode::SinglePlayer, 1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GameDataManager::GetCoinMultiplierForLevel(c.level, c.mode), c.expected) << c.level;
    EXPECT_FLOAT_EQ(QLNGameConstants::CoinMultiplierDataVersion(), 2.5f);
    EXPECT_FLOAT_EQ(QLNGameConstants::MultiplayerCoinMultiplierDataVersion(), 1.0f);  // no "version": 1
    // A text without the list empties the table; an empty table gives 1 with a log line.
    GameDataManager::OverwriteCoinMultiplierData(R"({"version":2.5})", false);
    // Opened after the overwrite above, so it holds only what the lookups and the second overwrite
    // log.
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(GameDataManager::GetCoinMultiplierForLevel(0, GameMode::Multiplayer), 1.0f);
    EXPECT_TRUE(log.Contains("No coin multiplier for level 0"));
    // A text that is no JSON keeps the table.
    GameDataManager::OverwriteCoinMultiplierData("https://example.invalid/", true);
    EXPECT_FLOAT_EQ(GameDataManager::GetCoinMultiplierForLevel(29, GameMode::SinglePlayer), 30);
    EXPECT_TRUE(log.Contains("ParseCoinMultiplierData: null"));
}

TEST_F(GameDataManagerTest, VersionsReadOnlyFromStrings) {
    // The version must be a string that is a number from end to end: "2,5" gives 0 and not 2. A
    // missing key gives 1 instead, so 0 marks a version that is there but unreadable.
    EXPECT_FLOAT_EQ(GameDataManager::GetJsonVersion(R"({"version":"2.5"})"), 2.5f);
    EXPECT_FLOAT_EQ(GameDataManager::GetJsonVersion(R"({"version":2.5})"), 0.0f);
    EXPECT_FLOAT_EQ(GameDataManager::GetJsonVersion(R"({"version":"2,5"})"), 0.0f);
    EXPECT_FLOAT_EQ(GameDataManager::GetJsonVersion(R"({})"), 1.0f);
}

TEST_F(GameDataManagerTest, LevelOrderEntriesAndTheirBounds) {
    // The stored multiplayer entry is 7 and the result is 7 - 1 = 6, while single player returns
    // its 7 unchanged. NONE again reads the single-player list, whose third entry is 1.
    EXPECT_EQ(GameDataManager::GetLevelOrder(GameMode::Multiplayer, 0), 6);
    EXPECT_EQ(GameDataManager::GetLevelOrder(GameMode::SinglePlayer, 0), 7);
    EXPECT_EQ(GameDataManager::GetLevelOrder(GameMode::NONE, 2), 1);
    EXPECT_FLOAT_EQ(QLNGameConstants::SinglePlayerLevelOrderDataVersion(), 1.5f);
    engine::LogCapture log;
    // The list has three entries, so 3 is the first index past its end. The miss value is -1
    // because 0 is a real entry in this list.
    EXPECT_EQ(GameDataManager::GetLevelOrder(GameMode::SinglePlayer, 3), -1);
    EXPECT_EQ(GameDataManager::GetLevelOrder(GameMode::Multiplayer, -1), -1);
    // Special events have no order list here, so even level 0 is a miss. Together with the two
    // lookups above that makes exactly three log lines, one for each miss.
    EXPECT_EQ(GameDataManager::GetLevelOrder(GameMode::SpecialEvents, 0), -1);
    EXPECT_EQ(log.Count("No level order entry"), 3);
    // A fractional entry rejects the whole text; the old order stays.
    GameDataManager::OverwriteLevelOrder(R"({"event_no":[3.0]})", true);
    EXPECT_TRUE(log.Contains("ParseLevelOrder: "));
    EXPECT_EQ(GameDataManager::GetLevelOrderList(GameMode::SinglePlayer), (std::vector<int>{7, 0, 1}));
}

// A remote table holding a number past the range of its entries is refused whole, like any
// other bad entry: the old table stays, and no entry wraps or turns infinite.
TEST_F(GameDataManagerTest, ANumberPastItsEntrysRangeRejectsTheWholeText) {
    engine::LogCapture log;
    // The 2 before the bad number is valid on purpose. Had the text been applied up to the
    // failure, level 29 would clamp to 2 instead of still giving 30.
    GameDataManager::OverwriteCoinMultiplierData(R"({"coin_multiplier_per_level":[2,1e300]})", true);
    EXPECT_FLOAT_EQ(GameDataManager::GetCoinMultiplierForLevel(29, GameMode::SinglePlayer), 30);
    EXPECT_TRUE(log.Contains("ParseCoinMultiplierData"));
    // Both numbers lie 7 above a multiple of 2^32: 4294967296 + 7 and -4294967296 + 7. Cut down to
    // 32 bits each would become a believable 7, so only a range check made before the narrowing
    // can catch them.
    for (const char* text : {R"({"event_no":[4294967303]})", R"({"event_no":[-4294967289]})"}) {
        GameDataManager::OverwriteLevelOrder(text, true);
        EXPECT_EQ(GameDataManager::GetLevelOrderList(GameMode::SinglePlayer), (std::vector<int>{7, 0, 1})) << text;
    }
    EXPECT_TRUE(log.Contains("entry is out of range: -4294967289"));
}

TEST_F(GameDataManagerTest, TaggedItemsSplitTheLevelsEntry) {
    using V = std::vector<std::string>;
    EXPECT_EQ(GameDataManager::GetHotItemsForLevel(0, GameMode::SinglePlayer), (V{"dress_3", "top_5"}));
    // The split is at the comma alone and trims nothing, so the space in front of top_2 stays part
    // of the item name.
    EXPECT_EQ(GameDataManager::GetHotItemsForLevel(1, GameMode::SinglePlayer), (V{"dress_1", " top_2"}));
    // An empty entry splits into one empty string, whereas a level past the end gives an empty
    // list. Callers can tell the two apart only by the size.
    EXPECT_EQ(GameDataManager::GetHotItemsForLevel(2, GameMode::SinglePlayer), (V{""}));
    EXPECT_EQ(GameDataManager::GetHotItemsForLevel(3, GameMode::SinglePlayer), V{});
    EXPECT_EQ(GameDataManager::GetPefectItemsForLevel(0, GameMode::SinglePlayer), (V{"dress_9"}));
    // A tag that is neither hot nor perfect is answered from the "Relevant" list.
    EXPECT_EQ(GameDataManager::GetTaggedItemsForLevel(0, GameMode::SinglePlayer, "Other"), (V{"bag_1"}));
    EXPECT_EQ(GameDataManager::GetHotItemsForLevel(0, GameMode::Multiplayer), (V{"top_1"}));
    // NONE finds nothing here, although the coin multipliers and the level order treat it as
    // single player.
    EXPECT_EQ(GameDataManager::GetHotItemsForLevel(0, GameMode::NONE), V{});
    // Without "Relevant" the old relevant list stays; without "Perfect" only "Hot" is replaced.
    GameDataManager::OverwriteOutfitCategory(R"({"Hot":["a_1"],"Perfect":["b_1"]})", true);
    EXPECT_EQ(GameDataManager::getRelevantItemsForLevel(0, GameMode::SinglePlayer), (V{"bag_1"}));
    engine::LogCapture log;
    GameDataManager::OverwriteOutfitCategory(R"({"Hot":["c_1"]})", true);
    EXPECT_EQ(GameDataManager::GetHotItemsForLevel(0, GameMode::SinglePlayer), (V{"c_1"}));
    // b_1 comes from the overwrite before last; the text with only "Hot" leaves it alone and logs
    // the missing part.
    EXPECT_EQ(GameDataManager::GetPefectItemsForLevel(0, GameMode::SinglePlayer), (V{"b_1"}));
    EXPECT_TRUE(log.Contains("ParseOutfitCategory: "));
}

TEST_F(GameDataManagerTest, HeadersBotScoresAndScoringAtAndPastTheirBounds) {
    EXPECT_EQ(GameDataManager::GetSingleplayerEventHeaderDataForLevel(1), 5);
    // Two headers are stored, so level 2 is the first miss. Misses and negative levels give 0.
    EXPECT_EQ(GameDataManager::GetSingleplayerEventHeaderDataForLevel(2), 0);
    EXPECT_EQ(GameDataManager::GetMultiplayerEventHeaderDataForLevel(0), 6);
    EXPECT_EQ(GameDataManager::GetMultiplayerEventHeaderDataForLevel(-3), 0);
    // The fixture writes no bot score file, so this is the default for an empty table, and the
    // stored text is empty as well.
    EXPECT_FLOAT_EQ(GameDataManager::GetMultiplayerBotScoreControllerDataForLevel(0), 0.9f);
    EXPECT_EQ(GameDataManager::GetMultiplayerBotScoreControllerDataAsString(), "");
    GameDataManager::OverwriteMultiplayerBotScoreControllerData(R"({"bot_score_controller":[0.5,1]})");
    EXPECT_FLOAT_EQ(GameDataManager::GetMultiplayerBotScoreControllerDataForLevel(1), 1.0f);
    // Past the end the default 0.9 returns. The last entry, 1, is not carried on as it would be
    // for coin multipliers.
    EXPECT_FLOAT_EQ(GameDataManager::GetMultiplayerBotScoreControllerDataForLevel(2), 0.9f);

    EXPECT_EQ(GameDataManager::GetScoringDataForLevel(0, 1, GameMode::SinglePlayer), "dress_5,top_3");
    // Score value 2 picks the second text of level 0, "1_1", and key 1 is "top".
    EXPECT_EQ(GameDataManager::GetScoringDataForLevel(0, 2, GameMode::SinglePlayer), "top_1");
    EXPECT_EQ(GameDataManager::GetScoringDataForLevel(0, 1, GameMode::Multiplayer), "top_9");
    struct Case {
        int level;
        int scoreValue;
        bool logged;
    };
    // Two levels are stored, with two texts and one text. Level 2, just past the end, is logged,
    // while level 4 gives the empty text silently. Score values 0 and 3 fall on either side of
    // level 0's range of 1 to 2, and level 1 has no second text.
    const Case cases[] = {{4, 1, false}, {2, 1, true}, {0, 0, true}, {0, 3, true}, {1, 2, true}};
    for (const auto& c : cases) {
        // A fresh capture for each case, because level 0 occurs twice and an earlier line would
        // otherwise satisfy the later check.
        engine::LogCapture log;
        EXPECT_EQ(GameDataManager::GetScoringDataForLevel(c.level, c.scoreValue, GameMode::SinglePlayer), "");
        EXPECT_EQ(log.Contains("Unable to get scoring data for Level : " + std::to_string(c.level)), c.logged)
            << c.level << "/" << c.scoreValue;
    }
    EXPECT_EQ(GameDataManager::GetReplacedStringForScoringData("0_5,1_3", {"dress", "top"}), "dress_5,top_3");
}

TEST_F(GameDataManagerTest, ScoringKeysAreReplacedOnceEachHighestIndexFirst) {
    // Twelve keys make some indices two digits long, so "1_" is also the tail of "11_". Replacing
    // 1 before 11 would turn "11_2" into "1k1_2" instead of "k11_2".
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back("k" + std::to_string(i));
    struct Case {
        std::string text;
        std::vector<std::string> keys;
        std::string expected;
    } cases[] = {
        {"11_2,1_3,0_", twelve, "k11_2,k1_3,k0_"},
        {"31_,05_,12", twelve, "3k1_,0k5_,12"},  // digits before the index and a number without "_" stay
        {"99_", {"a"}, "99_"},                   // no such entry
        {"1_", {"x", "0_0_"}, "0_0__"},          // an entry's own text is never rewritten
        {"", {"a"}, ""},
        {"12345678901234567890_", twelve, "1234567890123456789k0_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameDataManager::GetReplacedStringForScoringData(c.text, c.keys), c.expected) << c.text;
    // Names that hold "<i>_" themselves once made each row twice as long per entry.
    std::vector<std::string> doubling = {"x"};
    // Entry i + 1 names index i twice, so entry 40 is "39_39_". If inserted text were scanned
    // again, "40_" would double at every step down to index 0, about 2^40 copies. Replaced once,
    // it is the entry plus the kept "_", "39_39__".
    for (int i = 0; i < 40; ++i) doubling.push_back(std::to_string(i) + "_" + std::to_string(i) + "_");
    EXPECT_EQ(GameDataManager::GetReplacedStringForScoringData("40_", doubling), "39_39__");
}

TEST_F(GameDataManagerTest, PricesPaidItemsAndTheSpecialEventFallback) {
    EXPECT_EQ(GameDataManager::GetItemCost(Category::Dress, "dress_3")->currencyValue, 500);
    // Item ids are compared with their case, so "Dress_3" has no price.
    EXPECT_FALSE(GameDataManager::GetItemCost(Category::Dress, "Dress_3").has_value());
    // Only currencies 0 and 1 count as paid. dress_7 is priced in videos (2) and top_1 has no
    // currency (-1), so both are left out.
    EXPECT_EQ(GameDataManager::getPaidItems(), (std::vector<std::string>{"dress_3", "bg_2"}));
    // dress_4 belongs to a listed category but has no entry of its own, and that makes it
    // exclusive.
    EXPECT_TRUE(GameDataManager::isExlusiveItem(Category::Dress, "dress_4"));

    SpecialEventHandler handler;
    // The event prices one item in a category the main list has, dress, and one in a category it
    // lacks, shoes. These are the two paths tested below.
    testing_support::GiveLevelsData(handler).m_lockedItemCurrecyData =
        LockedItemCurrecyData::FromJSON("1@dress|dress_4,1,9%shoes|shoes_2,0,40");
    SpecialEventHandler::instance = &handler;
    // A category the list knows: the special event is asked in any mode.
    EXPECT_EQ(GameDataManager::GetItemCost(Category::Dress, "dress_4")->currencyValue, 9);
    // A category the list lacks: only in the special-events mode.
    EXPECT_FALSE(GameDataManager::GetItemCost(Category::Shoes, "shoes_2").has_value());
    ContentContext::gameMode = GameMode::SpecialEvents;
    EXPECT_EQ(GameDataManager::GetItemCost(Category::Shoes, "shoes_2")->currencyValue, 40);
}

TEST_F(GameDataManagerTest, ReplacingThePriceListKeepsTheOldOnABadTextAndRecordsVersions) {
    // Starts the mark at a value neither list carries, so the 2 read afterwards must have been
    // recorded. It is the version of the built-in list, not the 3 of the new text.
    QLNGameConstants::LockItemCoinDataVersion(1.0f);
    GameDataManager::OverwriteItemCostDataV2("3@dress|dress_1,0,10");
    EXPECT_FLOAT_EQ(QLNGameConstants::LockItemCoinDataVersion(), 2.0f);
    EXPECT_EQ(GameDataManager::GetItemCost(Category::Dress, "dress_1")->currencyValue, 10);
    engine::LogCapture log;
    GameDataManager::OverwriteItemCostDataV2("no version here");
    EXPECT_TRUE(log.Contains("Unable to read the price list"));
    EXPECT_EQ(GameDataManager::GetItemCost(Category::Dress, "dress_1")->currencyValue, 10);
}

TEST_F(GameDataManagerTest, CataloguesComeFromTheBuiltInObjectOrElseTheText) {
    auto& offline = GameDataManager::EventsContest(GameMode::SinglePlayer);
    ASSERT_EQ(offline.eventData().size(), 1u);
    EXPECT_EQ(offline.EventName(0), "From text");
    // Canvas names are matched without regard to case, and "swim" is the content name of Beach.
    // The order of the text is kept, also when categories are excluded.
    EXPECT_EQ(offline.Category(0),
              (std::vector<Category>{Category::Dress, Category::Hair, Category::Beach, Category::Shoes}));
    const std::vector<Category> except = {Category::Hair};
    EXPECT_EQ(offline.Category(0, &except), (std::vector<Category>{Category::Dress, Category::Beach, Category::Shoes}));
    auto& online = GameDataManager::EventsContest(GameMode::Multiplayer);
    EXPECT_EQ(online.EventName(4), "Built in");
    EXPECT_EQ(online.EventName(9), "");  // unknown id: logged, empty text
    // The scene's own catalogue object wins.
    ResetContentModel();
    EventsContestDataObject scene;
    EventData e;
    e.id = 2;
    e.name = "Scene";
    scene.InitOutfitInfo({e});
    ContentContext::onlineEventsContest = &scene;
    // Compares addresses: the scene's object itself must be returned, not a copy with equal
    // contents.
    EXPECT_EQ(&GameDataManager::EventsContest(GameMode::Multiplayer), &scene);
    // The scene object is local to this test, so the shared pointer is cleared before it goes out
    // of scope.
    ContentContext::onlineEventsContest = nullptr;
}

TEST_F(GameDataManagerTest, OutfitLookupsAndTheSpecialEventLayout) {
    EXPECT_EQ(GameDataManager::GetOutfitLayerName(Category::Dress, "dress_1"), "dress");
    EXPECT_EQ(GameDataManager::GetOutfitLayerName(Category::Dress, "dress_2"), "");
    EXPECT_EQ(GameDataManager::GetOutfitInfo(Category::Dress, "dress_2"), nullptr);
    // The fixture writes a layout for dresses only. A category without a file, and None, still
    // give a usable object with no layers.
    EXPECT_TRUE(GameDataManager::GetOutfitData(Category::Beach).outfitLayerDatas.empty());
    EXPECT_TRUE(GameDataManager::GetOutfitData(Category::None).outfitLayerDatas.empty());
    SpecialEventHandler handler;
    testing_support::GiveLevelsData(handler).outfitLayers[Category::Top].outfitLayerDatas = {
        OutfitInfo("top_1", 3, "b")};
    SpecialEventHandler::instance = &handler;
    ContentContext::gameMode = GameMode::SpecialEvents;
    // No built-in layout for tops exists in this content, so a hit can only come from the event's
    // layers.
    EXPECT_NE(GameDataManager::GetOutfitInfo(Category::Top, "top_1"), nullptr);
    EXPECT_NE(GameDataManager::GetOutfitInfo(Category::Dress, "dress_1"), nullptr);  // falls back to built-in
}

TEST_F(GameDataManagerTest, MissingResourcesLeaveEmptyTablesWithErrors) {
    // Declared first so that the folder outlives the load. It replaces the content the fixture
    // wrote, and every resource is then missing.
    testing_support::TempDir empty;
    engine::Paths::SetContent(empty.Path());
    engine::LogCapture log;
    GameDataManager::Init();
    EXPECT_TRUE(log.Contains("No built-in resource locked_item_data"));
    EXPECT_TRUE(GameDataManager::GetLevelOrderList(GameMode::SinglePlayer).empty());
    // Each lookup must still give its usual miss value on a table that was never filled: -1 for
    // the order, 1 for the multiplier, and a catalogue without events.
    EXPECT_EQ(GameDataManager::GetLevelOrder(GameMode::SinglePlayer, 0), -1);
    EXPECT_FLOAT_EQ(GameDataManager::GetCoinMultiplierForLevel(0, GameMode::SinglePlayer), 1.0f);
    EXPECT_FALSE(GameDataManager::EventsContest(GameMode::SinglePlayer).CheckEventDataList());
}

}  // namespace
