/*
 * Records answers for Find to read without a lock, adding a far chunk on the first store into it.
 */
#include "platform/engine/reflection/KindAnswers.h"

namespace overmatch {

KindAnswers::~KindAnswers() {
    for (auto& chunk : far_) delete[] chunk.load(std::memory_order_relaxed);
}

void KindAnswers::Store(std::uint32_t kind, bool yes) {
    const Answer answer = yes ? kYes : kNo;
    if (kind < kNear) {
        near_[kind].store(answer, std::memory_order_relaxed);
        return;
    }
    // Kind 700 gives chunk 1, offset 700 - 512 = 188.
    const Place p = PlaceOf(kind);
    std::atomic<std::uint8_t>* chunk = far_[p.chunk].load(std::memory_order_acquire);
    if (!chunk) {
        // The trailing () zeroes the chunk, so its other answers read as kUnknown.
        auto* made = new std::atomic<std::uint8_t>[std::uint64_t{kNear} << p.chunk]();
        // Another thread may have made the chunk meanwhile: its chunk stays, this one goes.
        if (far_[p.chunk].compare_exchange_strong(chunk, made, std::memory_order_acq_rel)) {
            chunk = made;
        } else {
            // The failed exchange loaded the winner's pointer into `chunk`, so the store below
            // lands there.
            delete[] made;
        }
    }
    chunk[p.offset].store(answer, std::memory_order_relaxed);
}

}  // namespace overmatch
