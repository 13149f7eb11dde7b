#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Random.h"
#include "core/ScoreCalculator.h"
#include "core/Scoring.h"
#include "support/TempDir.h"

namespace {

using MyGame::Category;

// Class c's items all score c (free 1 ... perfect 6); flat target 10 over levels 1..10.
std::string ClassScores() {
    auto r = [](int v) { return nlohmann::json{{"min", v}, {"max", v}}; };
    return nlohmann::json{{"topScoreTarget", {{"min", 10}, {"max", 10}}},
                          {"levelNumberRange", {{"min", 1}, {"max", 10}}},
                          {"freeItemScoreRange", r(1)},
                          {"relevantUnlockedItemScoreRange", r(2)},
                          {"relevantLockedItemScoreRange", r(3)},
                          {"lockedItemScoreRange", r(4)},
                          {"hotItemScoreRange", r(5)},
                          {"perfectItemScoreRange", r(6)}}
        .dump();
}

// A level with its looks, item lists and lock tests in plain tables.
struct FakeLevel : ScoringLevelContext {
    MyGame::GameMode mode = MyGame::GameMode::SinglePlayer;
    int contestId = 0;
    std::vector<Category> categories;
    std::map<Category, int> stored, player, opponent;
    std::set<std::string> perfect, hot, closet;
    // Lock tests answer by (id, isBot).
    std::set<std::pair<std::string, bool>> relevantLocked, relevantUnlocked, locked;
    std::vector<std::string> applied;
    std::map<Category, int> canvas;
    int closetFlag = 0;
    Scoring scoring, scoringSE;

    MyGame::GameMode GameMode() const override { return mode; }
    int ContestId() const override { return contestId; }
    std::vector<Category> ItemCategory() const override { return categories; }
    int StoredItemIndex(Category c) const override { return stored.count(c) ? stored.at(c) : 0; }
    int DressIndex(bool opp, Category c) const override {
        const auto& look = opp ? opponent : player;
        return look.count(c) ? look.at(c) : 0;
    }
    bool IsClosetItem(Category, const std::string& id) const override { return closet.count(id) > 0; }
    void SetClosetItem() override { closetFlag = 1; }
    void ResetModelAppliedItem() override { applied.clear(); }
    void InitModelAppliedItem(const std::string& id, Category) override { applied.push_back(id); }
    void InitUpdateCanvasScore() override { canvas.clear(); }
    void UpdateCanvasScore(Category c, int score) override { canvas[c] = score; }
    bool IsItemPerfect(const std::string& id) const override { return perfect.count(id) > 0; }
    bool IsItemHot(const std::string& id) const override { return hot.count(id) > 0; }
    bool IsItemRelevantLocked(const std::string& id, bool bot) const override {
        return relevantLocked.count({id, bot}) > 0;
    }
    bool IsItemRelevantUnLocked(const std::string& id, bool bot) const override {
        return relevantUnlocked.count({id, bot}) > 0;
    }
    bool IsItemLocked(const std::string& id, bool bot) const override { return locked.count({id, bot}) > 0; }
    Scoring& GetScoring(MyGame::GameMode m) override {
        return m == MyGame::GameMode::SpecialEvents ? scoringSE : scoring;
    }
};

class ScoringPass : public ::testing::Test {
protected:
    testing_support::TempDataDir data;
    FakeLevel level;
    void SetUp() override {
        level.scoring.OnRemoteConfigFetched(ClassScores());
        level.categories = {Category::Hair, Category::Dress,    Category::Shoes,
                            Category::Bag,  Category::Skintone, Category::Jewellery};
        level.stored = {{Category::Hair, 3}, {Category::Skintone, -1}};
        engine::Random::InitState(3);
    }
};

TEST_F(ScoringPass, ClassesCountsAndByProductsPerLook) {
    struct Case {
        const char* name;
        bool opponent;
        std::map<Category, int> look;
        // Class set-up: dress_1 perfect, shoes_2 hot, bag_3 relevant locked (bot test), jewellery_4
        // relevant unlocked (player test), bag_5 locked (both).
        float score;
        std::map<Category, int> canvas;
        std::vector<std::string> applied;  // only the player's look fills it
    };
    const Case cases[] = {
        // Hair and Skintone are never scored but listed for the player; 0 items: 0 scores 1.
        {"EmptyPlayerLook", false, {}, 1, {}, {"hair_3", "skintone_-1"}},
        // Dress perfect 6 + shoes hot 5 over 2 items: 11 / 20 x 10 = 5.5 -> 6.
        {"PerfectAndHot",
         false,
         {{Category::Dress, 1}, {Category::Shoes, 2}},
         6,
         {{Category::Dress, 6}, {Category::Shoes, 5}},
         {"hair_3", "dress_1", "shoes_2", "skintone_-1"}},
        // The bot's relevant-locked test holds for bag_3; the player's does not: free.
        {"BotRelevantLocked", true, {{Category::Bag, 3}}, 2, {{Category::Bag, 3}}, {}},
        {"PlayerSameItemIsFree",
         false,
         {{Category::Bag, 3}},
         0,
         {{Category::Bag, 1}},
         {"hair_3", "bag_3", "skintone_-1"}},
        // Player's relevant-unlocked (2) and locked (4), one index -1 skipped: 6 / 20 x 10 = 3.
        {"PlayerUnlockedAndLocked",
         false,
         {{Category::Jewellery, 4}, {Category::Bag, 5}, {Category::Shoes, -1}},
         3,
         {{Category::Jewellery, 2}, {Category::Bag, 4}},
         {"hair_3", "bag_5", "skintone_-1", "jewellery_4"}},
        // Three items divide by 3: (6 + 5 + 4) / 30 x 10 = 5.
        {"ThreeItemsDivideByThree",
         true,
         {{Category::Dress, 1}, {Category::Shoes, 2}, {Category::Bag, 5}},
         5,
         {{Category::Dress, 6}, {Category::Shoes, 5}, {Category::Bag, 4}},
         {}},
    };
    level.perfect = {"dress_1"};
    level.hot = {"shoes_2"};
    level.relevantLocked = {{"bag_3", true}};
    level.relevantUnlocked = {{"jewellery_4", false}};
    level.locked = {{"bag_5", false}, {"bag_5", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level.scoring.InitScoring();  // a new visit: per-item scores drawn afresh
        level.applied = {"stale"};
        level.canvas = {{Category::Prop, 9}};
        (c.opponent ? level.opponent : level.player) = c.look;
        ScoreCalculator calculator(level);
        EXPECT_EQ(calculator.CalculateScore_V2(c.opponent), c.score);
        EXPECT_EQ(level.canvas, c.canvas);
        if (c.opponent) EXPECT_EQ(level.applied, std::vector<std::string>{"stale"});
        else EXPECT_EQ(level.applied, c.applied);
    }
}

TEST_F(ScoringPass, PerItemScoresAreSharedBetweenLooksAndKeepTheirFirstClass) {
    level.player = {{Category::Dress, 1}};
    level.opponent = {{Category::Dress, 1}};
    level.perfect = {"dress_1"};
    ScoreCalculator calculator(level);
    calculator.CalculateScore_V2(false);
    EXPECT_EQ(level.canvas[Category::Dress], 6);
    // The item is no longer perfect: the total counts it free, the canvas keeps the first draw.
    level.perfect.clear();
    EXPECT_EQ(calculator.CalculateScore_V2(true), 0);  // 1 / 20 x 10 = 0.5 -> 0, stays 0
    EXPECT_EQ(level.canvas[Category::Dress], 6);
}

TEST_F(ScoringPass, ModeLevelAndClosetFlag) {
    // Special events score with their own configuration; level number is contestId + 1.
    level.scoringSE.OnRemoteConfigFetched(
        R"({"topScoreTarget":{"min":5,"max":10},"levelNumberRange":{"min":1,"max":11},
            "freeItemScoreRange":{"min":5,"max":5}})");
    level.mode = MyGame::GameMode::SpecialEvents;
    level.player = {{Category::Dress, 2}, {Category::Shoes, 3}, {Category::Bag, 4}};
    level.closet = {"shoes_3"};
    ScoreCalculator calculator(level);
    level.contestId = 0;  // target 5: 15 / 15 x 10 = 10
    EXPECT_EQ(calculator.CalculateScore_V2(false), 10);
    EXPECT_EQ(level.closetFlag, 1);
    level.contestId = 5;  // level 6, target 7: 15 / 21 x 10 = 7.1
    EXPECT_EQ(calculator.CalculateScore_V2(false), 7);
    // Nothing sets the flag back.
    level.closet.clear();
    calculator.CalculateScore_V2(true);
    EXPECT_EQ(level.closetFlag, 1);
}

TEST_F(ScoringPass, InstanceIsTheFirstLiveCalculator) {
    EXPECT_EQ(ScoreCalculator::instance, nullptr);
    {
        ScoreCalculator first(level);
        ScoreCalculator second(level);
        EXPECT_EQ(ScoreCalculator::instance, &first);
    }
    EXPECT_EQ(ScoreCalculator::instance, nullptr);
}

}  // namespace
