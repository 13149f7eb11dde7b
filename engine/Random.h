#pragma once
// The one shared random source of the game: every random draw goes through it. A fixed-step
// run seeds it from kFixedStepSeed, so the run repeats exactly; tests may seed it themselves.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static constexpr std::uint32_t kFixedStepSeed = 20261230u;
    // Restarts the shared generator from a fixed seed.
    static void InitState(std::uint32_t seed);
    // A uniformly distributed integer from min to max, both included (max below min: min).
    static std::int32_t Range(std::int32_t min, std::int32_t maxInclusive);
    static std::mt19937& Generator();
};

}  // namespace engine
