// Scoring one full look: the per-item scores of the eleven scored categories (drawn on a
// fresh visit, then read from the visit's cache) and the look's whole-number score.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "QuietBenchmarkMain.h"
#include "engine/Random.h"
#include "scoring/ScoreCalculator.h"
#include "scoring/Scoring.h"

namespace {

const std::array<std::string, 11> kLook = {"dress_12", "top_3",  "bottom_7", "shoes_21", "bag_4",  "accessory_9",
                                           "jewellery_2", "prop_5", "eyes_8", "lips_1", "bg_6"};
constexpr std::array<ItemType, 11> kClasses = {ItemType::PERFECT, ItemType::FREE,   ItemType::FREE,
                                               ItemType::HOT,     ItemType::LOCKED, ItemType::FREE,
                                               ItemType::RELEVANTLOCKED, ItemType::FREE, ItemType::RELEVANTUNLOCKED,
                                               ItemType::FREE,    ItemType::FREE};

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
            default: ++counts.freeItem; break;
        }
    }
    benchmark::DoNotOptimize(perItem);
    return ScoreCalculator::ScoreFromCounts(scoring, 25, counts);
}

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
    ScoreLook(scoring);
    for (auto _ : state) benchmark::DoNotOptimize(ScoreLook(scoring));
}
BENCHMARK(BM_ScoreFullLookCached)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
