#include "engine/platform/Random.h"

#include <random>

namespace quill {

namespace {
struct Gen {
    uint32_t seed = 5489u;
    std::mt19937 engine{5489u};
};
Gen& G() {
    static Gen g;
    return g;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    G().seed = seed;
    G().engine.seed(seed);
}

uint32_t Random::seed() { return G().seed; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Own mapping instead of std::uniform_int_distribution: its results differ between
    // standard libraries, and a seed must mean the same battle everywhere.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t r = (static_cast<uint64_t>(G().engine()) << 32) | G().engine();
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::value() {
    // 24 bits give every float step in [0, 1], both ends included.
    uint32_t r = G().engine() >> 8;
    return static_cast<float>(r) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace quill
