#pragma once
// What one concrete component kind remembers about the kinds it is asked about: whether an
// instance of it is also an instance of kind number n (its own kind, a base, or not). Asking a
// component "are you a T" by dynamic_cast costs a walk of the class hierarchy, with string
// compares inside; the answer is a property of the concrete class, so it is decided once, from
// the first instance asked about, and then read back as one byte.
//
// Kinds are shared by every world in the process, so the answers are atomics: threads that ask
// at once decide the same answer and store the same byte. The first kinds' answers sit in the
// kind itself, one load away; the answers about later kinds sit in chunks of doubling size that
// are made on first use and never move, so a reader needs no lock and any number of kinds fits.

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>

namespace overmatch {

class KindAnswers {
public:
    enum Answer : std::uint8_t { kUnknown = 0, kNo = 1, kYes = 2 };

    KindAnswers() = default;
    KindAnswers(const KindAnswers&) = delete;
    KindAnswers& operator=(const KindAnswers&) = delete;
    ~KindAnswers();

    Answer Find(std::uint32_t kind) const {
        if (kind < kNear) return static_cast<Answer>(near_[kind].load(std::memory_order_relaxed));
        const Place p = PlaceOf(kind);
        const std::atomic<std::uint8_t>* chunk = far_[p.chunk].load(std::memory_order_acquire);
        return chunk ? static_cast<Answer>(chunk[p.offset].load(std::memory_order_relaxed)) : kUnknown;
    }
    void Store(std::uint32_t kind, bool yes);

private:
    // More kinds than a whole game and its tests describe.
    static constexpr std::uint32_t kNear = 256;
    struct Place {
        std::uint32_t chunk;
        std::uint32_t offset;
    };
    // Far chunk c holds kNear << c answers, for the kinds after those of the chunks before it.
    static constexpr std::uint32_t kChunks = 24;  // enough for every 32-bit kind number
    static Place PlaceOf(std::uint32_t kind) {
        const std::uint64_t n = std::uint64_t{kind};  // at least kNear
        const auto chunk = static_cast<std::uint32_t>(std::bit_width(n) - std::bit_width(kNear));
        return {chunk, static_cast<std::uint32_t>(n - (std::uint64_t{kNear} << chunk))};
    }

    std::array<std::atomic<std::uint8_t>, kNear> near_{};
    std::array<std::atomic<std::atomic<std::uint8_t>*>, kChunks> far_{};
};

}  // namespace overmatch
