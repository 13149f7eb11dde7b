/*
 * Checks how a look's item counts become a whole-number score, and how scoring settings are
 * loaded, replaced or refused. Ranges and its two shorthands write the settings as JSON text,
 * OnRemoteConfigFetched hands that text to a Scoring, and the tests read back scores, single item
 * draws or the stored ScoreData. A range whose min equals its max makes the draw predictable, so
 * exact scores can be worked out by hand. Wider ranges depend on the shared engine::Random state,
 * which is seeded before drawing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Random.h"
#include "core/ScoreCalculator.h"
#include "core/Scoring.h"
#include "support/TempDir.h"

namespace {

// Nothing here orders the two bounds, so a case can write a falling range such as {9, 2} to have
// it refused.
struct R {
    int min, max;
};

// A remote text with every range given; perfect defaults to {1,1}.
std::string Ranges(R target, R levels, R free, R relevantUnlocked, R relevantLocked, R locked, R hot,
                   R perfect = {1, 1}) {
    // A braced list made only of pairs that start with a string becomes a JSON object, here and in
    // the outer list below.
    auto range = [](R r) { return nlohmann::json{{"min", r.min}, {"max", r.max}}; };
    return nlohmann::json{{"topScoreTarget", range(target)},
                          {"levelNumberRange", range(levels)},
                          {"freeItemScoreRange", range(free)},
                          {"relevantUnlockedItemScoreRange", range(relevantUnlocked)},
                          {"relevantLockedItemScoreRange", range(relevantLocked)},
                          {"lockedItemScoreRange", range(locked)},
                          {"hotItemScoreRange", range(hot)},
                          {"perfectItemScoreRange", range(perfect)}}
        .dump();
}

// Flat target 10 over levels 1..10; class c scores c (free 1 ... perfect 6).
std::string Classes() { return Ranges({10, 10}, {1, 10}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}); }
// Flat target 10; free items score v.
std::string Free(int v, R target = {10, 10}) { return Ranges(target, {1, 10}, {v, v}, {1, 1}, {1, 1}, {1, 1}, {1, 1}); }

// The packaged configurations are read from the source tree's assets.
class LookScoring : public ::testing::Test {
    // gtest builds a new fixture object for each test, so this is set up before the body runs and
    // destroyed after it.
    testing_support::TempDataDir m_data;
};

}  // namespace

// With n items whose draws add up to s, the expected score is s / (max(n, 2) x target) x 10,
// rounded half to even. Three perfect items at 6 against target 10 give 18 / 30 x 10 = 6.
TEST_F(LookScoring, FormulaTableOnSeededDraws) {
    // The counts are listed as free, relevant unlocked, relevant locked, locked, hot, perfect.
    // With flat ranges lo equals hi; a gap between them is for settings whose draws vary with the
    // seed.
    struct Case {
        const char* name;
        std::string remote;  // empty: the packaged single-player data
        bool refused;        // the remote text is refused and the packaged data kept
        int level;
        LookClassCounts counts;
        float lo, hi;  // the whole-number result, both included
    };
    const LookClassCounts none{};
    // A look whose draws add up to nothing, with no items or a missing range, is expected to score
    // 1, while a small positive result that rounds down stays 0: 2 / (2 x 40) x 10 = 0.25. At the
    // top, 60 / 30 x 10 = 20 is held to 10. On the sloping target, level 6 gives 7.5, cut to 7,
    // and 15 / 21 x 10 = 7.14 scores 7.
    const Case cases[] = {
        {"EmptyLookScoresOne", "", false, 1, none, 1, 1},
        {"FreeCountsAsFree", Classes(), false, 1, {3, 0, 0, 0, 0, 0}, 1, 1},
        {"RelevantUnlockedCount", Classes(), false, 1, {0, 3, 0, 0, 0, 0}, 2, 2},
        {"RelevantLockedCount", Classes(), false, 1, {0, 0, 3, 0, 0, 0}, 3, 3},
        {"LockedCount", Classes(), false, 1, {0, 0, 0, 3, 0, 0}, 4, 4},
        {"HotCount", Classes(), false, 1, {0, 0, 0, 0, 3, 0}, 5, 5},
        {"PerfectCount", Classes(), false, 1, {0, 0, 0, 0, 0, 3}, 6, 6},
        // 5 / (2 x 10) x 10 = 2.5, half to even.
        {"OneItemDividesByTwoAndHalfGoesEven", Free(5), false, 1, {1, 0, 0, 0, 0, 0}, 2, 2},
        {"HalfGoesUpToEven", Free(7), false, 1, {1, 0, 0, 0, 0, 0}, 4, 4},
        {"TwoItemsDivideByTwo", Free(5), false, 1, {2, 0, 0, 0, 0, 0}, 5, 5},
        {"ThreeItemsDivideByThree", Free(5), false, 1, {3, 0, 0, 0, 0, 0}, 5, 5},
        // Target line from (1, 5) to (11, 10).
        {"TargetAtRangeStart",
         Ranges({5, 10}, {1, 11}, {5, 5}, {1, 1}, {1, 1}, {1, 1}, {1, 1}),
         false,
         1,
         {3, 0, 0, 0, 0, 0},
         10,
         10},
        {"TargetMidwayTruncated",
         Ranges({5, 10}, {1, 11}, {5, 5}, {1, 1}, {1, 1}, {1, 1}, {1, 1}),
         false,
         6,
         {3, 0, 0, 0, 0, 0},
         7,
         7},
        {"TargetAtRangeEnd",
         Ranges({5, 10}, {1, 11}, {5, 5}, {1, 1}, {1, 1}, {1, 1}, {1, 1}),
         false,
         11,
         {3, 0, 0, 0, 0, 0},
         5,
         5},
        {"LevelAboveRangeUsesRangeEnd",
         Ranges({5, 10}, {1, 11}, {5, 5}, {1, 1}, {1, 1}, {1, 1}, {1, 1}),
         false,
         500,
         {3, 0, 0, 0, 0, 0},
         5,
         5},
        // Line from (5, 5) to (15, 10): level 1 has target 3; 3 / 9 x 10 = 3.33.
        {"LevelBelowRangeContinuesLine",
         Ranges({5, 10}, {5, 15}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}),
         false,
         1,
         {3, 0, 0, 0, 0, 0},
         3,
         3},
        {"CappedAtTopTarget",
         Ranges({10, 10}, {1, 10}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {20, 20}),
         false,
         1,
         {0, 0, 0, 0, 0, 3},
         10,
         10},
        {"QuarterRoundsToZeroAndStays", Free(1, {40, 40}), false, 1, {2, 0, 0, 0, 0, 0}, 0, 0},
        {"HalfRoundsToZeroAndStays", Free(2, {40, 40}), false, 1, {2, 0, 0, 0, 0, 0}, 0, 0},
        {"NegativeDrawsNeverGoBelowZero", Free(-5), false, 1, {3, 0, 0, 0, 0, 0}, 0, 0},
        {"MissingRangeReadsZero",
         R"({"topScoreTarget":{"min":10,"max":10},"levelNumberRange":{"min":1,"max":10}})",
         false,
         1,
         {0, 0, 0, 0, 0, 3},
         1,
         1},
        // Packaged data, level 1, target 6: three free items of one draw 3..5 give 5, 7 or 8.
        {"PackagedDrawsStayInRange", "", false, 1, {3, 0, 0, 0, 0, 0}, 5, 8},
        // Packaged data at level 60 (target 10): perfect draws 10..12 always cap at 10. Each refused
        // text would score 1 if it were taken.
        {"RefusedFlatLevelRange",
         Ranges({1, 1}, {5, 5}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}),
         true,
         60,
         {0, 0, 0, 0, 0, 3},
         10,
         10},
        {"RefusedFallingLevelRange",
         Ranges({10, 10}, {9, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}),
         true,
         60,
         {0, 0, 0, 0, 0, 3},
         10,
         10},
        {"RefusedZeroTargetInUse",
         Ranges({0, 10}, {1, 10}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}),
         true,
         60,
         {0, 0, 0, 0, 0, 3},
         10,
         10},
        {"RefusedMissingTarget", R"({"levelNumberRange":{"min":1,"max":10}})", true, 60, {0, 0, 0, 0, 0, 3}, 10, 10},
        {"RefusedRangeMinAboveMax",
         Ranges({10, 10}, {1, 10}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {3, 2}),
         true,
         60,
         {0, 0, 0, 0, 0, 3},
         10,
         10},
        {"RefusedHugeBound",
         Ranges({10, 10}, {1, 10}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 2000000000}),
         true,
         60,
         {0, 0, 0, 0, 0, 3},
         10,
         10},
        {"RefusedNotJson", "{broken", true, 60, {0, 0, 0, 0, 0, 3}, 10, 10},
        {"RefusedTextBound", R"({"topScoreTarget":{"min":"1","max":10}})", true, 60, {0, 0, 0, 0, 0, 3}, 10, 10},
    };
    // Each case gets its own Scoring, so settings taken in one case cannot carry over into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scoring scoring{Scoring::AssetPath};
        // A copy, not a reference: it has to keep the packaged values while the remote text is
        // applied.
        const ScoreData packaged = scoring.scoreData;
        // A refusal must both throw and leave the data whole; comparing the full ScoreData also
        // catches a text that was applied in part before the error.
        if (c.refused) {
            EXPECT_THROW(scoring.OnRemoteConfigFetched(c.remote), std::runtime_error);
            EXPECT_EQ(scoring.scoreData, packaged);
        } else {
            // Also called with the empty text, which leaves the packaged data in place.
            scoring.OnRemoteConfigFetched(c.remote);
        }
        // Flat ranges give one result for all twenty seeds. The packaged free range varies: one
        // draw of 3, 4 or 5 shared by three items gives 9, 12 or 15 over 18, times 10, so 5, 7 or
        // 8.
        for (unsigned seed = 1; seed <= 20; ++seed) {
            engine::Random::InitState(seed);
            const float score = ScoreCalculator::ScoreFromCounts(scoring, c.level, c.counts);
            EXPECT_GE(score, c.lo);
            EXPECT_LE(score, c.hi);
            // The cast to int drops any fraction, so the two sides are equal only for a whole
            // number.
            EXPECT_EQ(score, static_cast<float>(static_cast<int>(score)));
        }
    }
}

// GetScorePerItem remembers a draw under the item's id alone, not its type. Free draws stop at
// 1000 and perfect ones are 2000, so a fresh draw could not pass for the remembered one by chance.
TEST_F(LookScoring, AnItemKeepsItsFirstDrawUntilTheNextVisit) {
    Scoring scoring;
    scoring.OnRemoteConfigFetched(Ranges({10, 10}, {1, 10}, {1, 1000}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {2000, 2000}));
    engine::Random::InitState(7);
    const int first = scoring.GetScorePerItem("dress_3", ItemType::FREE);
    // A later class (or another configuration's draws) does not change it.
    EXPECT_EQ(scoring.GetScorePerItem("dress_3", ItemType::PERFECT), first);
    EXPECT_EQ(scoring.GetScorePerItem("Dress_3", ItemType::PERFECT), 2000);  // ids are case-sensitive
    // The repeated request for dress_3 added no entry. ASSERT ends the test on a wrong size,
    // before the list is indexed.
    ASSERT_EQ(scoring.cachedScreList.size(), 2u);
    EXPECT_EQ(scoring.cachedScreList[0].itemName, "dress_3");
    // InitScoring starts the next visit by emptying the remembered draws, so the same id is drawn
    // again below, this time as perfect.
    scoring.InitScoring();
    EXPECT_TRUE(scoring.cachedScreList.empty());
    EXPECT_EQ(scoring.GetScorePerItem("dress_3", ItemType::PERFECT), 2000);
    // NONE and a value outside the enum have no range of their own and give 1 instead of failing.
    EXPECT_EQ(scoring.GetRandomRange(ItemType::NONE), 1);
    EXPECT_EQ(scoring.GetRandomRange(static_cast<ItemType>(42)), 1);
}

// GetScore cuts the fraction off, while ScoreFromCounts rounds: the same 3.5 becomes 3 here and 4
// in the HalfGoesUpToEven case. The two are therefore not interchangeable.
TEST_F(LookScoring, FourClassFormRoundsDown) {
    Scoring scoring;
    scoring.OnRemoteConfigFetched(Free(7));
    // 7 / 20 x 10 = 3.5
    EXPECT_EQ(scoring.GetScore(1, 2, 1, 0, 0, 0), 3);
}

// Empty text counts as nothing received: no exception and no change. Starting from the second
// packaged file also shows that the data does not fall back to the first, as the two differ.
TEST_F(LookScoring, EmptyRemoteTextKeepsData) {
    Scoring scoring{Scoring::AssetPath_SE};
    const ScoreData before = scoring.scoreData;
    scoring.OnRemoteConfigFetched("");
    EXPECT_EQ(scoring.scoreData, before);
}

TEST_F(LookScoring, PackagedConfigurationsAreUsableAndRoundTrip) {
    for (const char* path : {Scoring::AssetPath, Scoring::AssetPath_SE}) {
        SCOPED_TRACE(path);
        // Has to exist before the Scoring is built, because errors logged while loading the file
        // are what it must catch.
        engine::LogCapture log;
        Scoring scoring{path};
        EXPECT_TRUE(scoring.scoreData.Problem().empty());
        // Writing and reading back must lose nothing, or the equality below fails.
        const ScoreData again = ScoreData::FromJson(scoring.scoreData.ToJson());
        EXPECT_EQ(again, scoring.scoreData);
        // ordered_json keeps the keys as written. The plain json type sorts them, which would put
        // freeItemScoreRange first and hide the written order.
        const auto doc = nlohmann::ordered_json::parse(scoring.scoreData.ToJson());
        EXPECT_EQ(doc.begin().key(), "topScoreTarget");
        EXPECT_EQ(doc.size(), 8u);
        EXPECT_EQ(log.Count(engine::kErrorPrefix), 0);
    }
    // Guards against both paths leading to the same settings, which the loop above would not
    // notice.
    EXPECT_NE(Scoring{Scoring::AssetPath}.scoreData, Scoring{Scoring::AssetPath_SE}.scoreData);
}
