#pragma once
// What one concrete component kind remembers about the kinds it is asked about: whether an
// instance of it is also an instance of kind number n (its own kind, a base, or not). Asking a
// component "are you a T" by dynamic_cast costs a walk of the class hierarchy, with string
// compares inside; the answer is a property of the concrete class, so it is decided once, from
// the first instance asked about, and then read back as one byte.
//
// Kinds are shared by every world in the process, so the answers are atomics: threads that ask
// at once decide the same answer and store the same byte. The table grows in chunks of doubling
// size that never move once made, so a reader needs no lock, and any number of kinds fits.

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
        const Place p = PlaceOf(kind);
        const std::atomic<std::uint8_t>* chunk = chunks_[p.chunk].load(std::memory_order_acquire);
        return chunk ? static_cast<Answer>(chunk[p.offset].load(std::memory_order_relaxed)) : kUnknown;
    }
    void Store(std::uint32_t kind, bool yes);

private:
    struct Place {
        std::uint32_t chunk;
        std::uint32_t offset;
    };
    // Chunk c holds kFirstChunk << c answers, for the kinds after those of the chunks before it.
    static constexpr std::uint64_t kFirstChunk = 64;
    static constexpr std::uint32_t kChunks = 27;  // enough for every 32-bit kind number
    static Place PlaceOf(std::uint32_t kind) {
        const std::uint64_t n = std::uint64_t{kind} + kFirstChunk;
        const auto chunk = static_cast<std::uint32_t>(std::bit_width(n) - std::bit_width(kFirstChunk));
        return {chunk, static_cast<std::uint32_t>(n - (kFirstChunk << chunk))};
    }

    std::array<std::atomic<std::atomic<std::uint8_t>*>, kChunks> chunks_{};
};

}  // namespace overmatch
