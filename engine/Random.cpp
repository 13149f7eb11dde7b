/*
 * Holds one generator, seeded from the system on first use; draws advance its single sequence
 * until InitState restarts it.
 */
#include "engine/Random.h"

namespace engine {

std::mt19937& Random::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

std::int32_t Random::Range(std::int32_t min, std::int32_t maxInclusive) {
    // The distribution requires min <= max. Returning here also leaves the generator's sequence
    // where it was.
    if (maxInclusive <= min) return min;
    std::uniform_int_distribution<std::int32_t> dist(min, maxInclusive);
    return dist(Generator());
}

}  // namespace engine
