// Scoring one full look: the per-item scores of the eleven scored categories (drawn on a
// fresh visit, then read from the visit's cache) and the look's whole-number score; and the
// whole scoring pass over a level's thirteen categories through the level's tests.
#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "QuietBenchmarkMain.h"
#include "engine/Random.h"
#include "core/ScoreCalculator.h"
#include "core/Scoring.h"

namespace {

// Entry i here pairs with entry i of kClasses, so a change in order must be made in both. The
// fixed size of 11 will not catch a dropped id: std::array fills the missing tail with empty
// strings.
const std::array<std::string, 11> kLook = {"dress_12",    "top_3",  "bottom_7", "shoes_21", "bag_4", "accessory_9",
                                           "jewellery_2", "prop_5", "eyes_8",   "lips_1",   "bg_6"};
// The mix reaches every case of the switch in ScoreLook: one each of PERFECT, HOT, LOCKED,
// RELEVANTLOCKED and RELEVANTUNLOCKED, and six FREE, which add up to the eleven ids.
constexpr std::array<ItemType, 11> kClasses = {ItemType::PERFECT,
                                               ItemType::FREE,
                                               ItemType::FREE,
                                               ItemType::HOT,
                                               ItemType::LOCKED,
                                               ItemType::FREE,
                                               ItemType::RELEVANTLOCKED,
                                               ItemType::FREE,
                                               ItemType::RELEVANTUNLOCKED,
                                               ItemType::FREE,
                                               ItemType::FREE};

// Does two separate pieces of work: it asks the scoring for each item's own score, and it tallies
// the classes into counts. The returned look score is worked out from the counts and the scoring;
// the per-item sum does not enter it.
float ScoreLook(Scoring& scoring) {
    LookClassCounts counts;
    int perItem = 0;
    for (std::size_t i = 0; i < kLook.size(); ++i) {
        perItem += scoring.GetScorePerItem(kLook[i], kClasses[i]);
        switch (kClasses[i]) {
            case ItemType::PERFECT: ++counts.perfectItem; break;
            case ItemType::HOT: ++counts.hotItem; break;
            case ItemType::RELEVANTLOCKED: ++counts.relevantLockedItem; break;
            case ItemType::RELEVANTUNLOCKED: ++counts.relevantUnlockedItem; break;
            case ItemType::LOCKED: ++counts.lockedItem; break;
            // FREE has no case of its own and lands here, so with kClasses as it stands freeItem
            // ends at 6 and the other five counters at 1.
            default: ++counts.freeItem; break;
        }
    }
    // Nothing else reads the sum, so this keeps the optimiser from treating the per-item work as
    // dead.
    benchmark::DoNotOptimize(perItem);
    return ScoreCalculator::ScoreFromCounts(scoring, 25, counts);
}

// The seed is set once, outside the loop: iterations go on through one random sequence instead of
// replaying the same draws. InitScoring sits inside the loop to start each iteration on a new
// visit, so its own cost is part of the figure.
void BM_ScoreFullLookFreshVisit(benchmark::State& state) {
    Scoring scoring;
    engine::Random::InitState(1);
    for (auto _ : state) {
        scoring.InitScoring();
        benchmark::DoNotOptimize(ScoreLook(scoring));
    }
}
BENCHMARK(BM_ScoreFullLookFreshVisit)->Unit(benchmark::kMicrosecond);

void BM_ScoreFullLookCached(benchmark::State& state) {
    Scoring scoring;
    engine::Random::InitState(1);
    // This untimed call fills the cache for kLook. Without it the first timed iteration would do
    // the drawing too.
    ScoreLook(scoring);
    for (auto _ : state) benchmark::DoNotOptimize(ScoreLook(scoring));
}
BENCHMARK(BM_ScoreFullLookCached)->Unit(benchmark::kMicrosecond);

// A level whose tests answer from small sets, as the level context's lists do.
struct BenchLevel : ScoringLevelContext {
    // GetScoring hands out this very object, so calling InitScoring on it between passes resets
    // what the calculator works with.
    Scoring scoring;
    std::map<MyGame::Category, int> look;
    // The ids repeat entries of kLook: dress_12, shoes_21 and bag_4 answer to one test each.
    std::set<std::string> perfect{"dress_12"}, hot{"shoes_21"}, locked{"bag_4"};
    std::map<MyGame::Category, int> canvas;
    std::vector<std::string> applied;
    MyGame::GameMode GameMode() const override { return MyGame::GameMode::SinglePlayer; }
    int ContestId() const override { return 24; }
    std::vector<MyGame::Category> ItemCategory() const override {
        using C = MyGame::Category;
        // These are the eleven categories of the look plus Hair and Skintone.
        return {C::Hair,      C::Dress, C::Top,  C::Bottom, C::Shoes, C::Bag,     C::Accessory,
                C::Jewellery, C::Prop,  C::Eyes, C::Lips,   C::BG,    C::Skintone};
    }
    int StoredItemIndex(MyGame::Category) const override { return 2; }
    // A category missing from look gives 0; in the benchmark below that happens for Hair and
    // Skintone, while Dress gives 12.
    int DressIndex(bool, MyGame::Category c) const override {
        auto it = look.find(c);
        return it == look.end() ? 0 : it->second;
    }
    bool IsClosetItem(MyGame::Category, const std::string&) const override { return false; }
    void SetClosetItem() override {}
    void ResetModelAppliedItem() override { applied.clear(); }
    void InitModelAppliedItem(const std::string& id, MyGame::Category) override { applied.push_back(id); }
    void InitUpdateCanvasScore() override { canvas.clear(); }
    void UpdateCanvasScore(MyGame::Category c, int score) override { canvas[c] = score; }
    bool IsItemPerfect(const std::string& id) const override { return perfect.count(id) > 0; }
    bool IsItemHot(const std::string& id) const override { return hot.count(id) > 0; }
    bool IsItemRelevantLocked(const std::string&, bool) const override { return false; }
    bool IsItemRelevantUnLocked(const std::string&, bool) const override { return false; }
    bool IsItemLocked(const std::string& id, bool) const override { return locked.count(id) > 0; }
    Scoring& GetScoring(MyGame::GameMode) override { return scoring; }
};

void BM_CalculateScoreFullPass(benchmark::State& state) {
    using C = MyGame::Category;
    BenchLevel level;
    level.look = {{C::Dress, 12},    {C::Top, 3},  {C::Bottom, 7}, {C::Shoes, 21}, {C::Bag, 4}, {C::Accessory, 9},
                  {C::Jewellery, 2}, {C::Prop, 5}, {C::Eyes, 8},   {C::Lips, 1},   {C::BG, 6}};
    ScoreCalculator calculator(level);
    engine::Random::InitState(1);
    for (auto _ : state) {
        // Resets the visit before each pass; otherwise later passes could read item scores kept
        // from the first.
        level.scoring.InitScoring();
        benchmark::DoNotOptimize(calculator.CalculateScore_V2(false));
    }
}
BENCHMARK(BM_CalculateScoreFullPass)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
