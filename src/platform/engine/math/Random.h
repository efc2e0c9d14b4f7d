#pragma once
// The world's one source of random draws, seeded by the host so that a run can be repeated.
// A small explicit generator (xoshiro256**) keeps sequences identical across standard libraries.

#include <cstdint>

namespace overmatch {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);
    // One step of splitmix64 on `x`: values that differ in a bit come out unrelated, so a seed
    // mixed with a run's own numbers (a session, a level) gives each its own stream.
    static std::uint64_t Mix(std::uint64_t x);

    std::uint64_t Next();
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();

private:
    std::uint64_t s_[4]{};
};

}  // namespace overmatch
