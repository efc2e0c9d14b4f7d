/*
 * Produces a repeatable stream of numbers: Seed spreads one value over the state words, Next
 * advances them by the xoshiro256** steps, and Value and both Range methods draw from Next.
 */
#include "platform/engine/math/Random.h"

namespace overmatch {

namespace {
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

std::uint64_t Random::Mix(std::uint64_t x) {
    std::uint64_t z = x + kGolden;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Random::Seed(std::uint64_t seed) {
    // Mix maps different inputs to different outputs, so the words cannot all be zero, a state
    // Next would never leave.
    for (auto& s : s_) {
        s = Mix(seed);
        seed += kGolden;
    }
}

std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing, so the stream does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 6, UINT64_MAX % 6 is 3, so the top four values of r are drawn again.
    std::uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

// 24 bits fit a float exactly, and dividing by their largest value lets both 0 and 1 occur.
float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace overmatch
