#pragma once
// A source text resolved once against a language database, so that finding its meaning in a
// language is then an index into the database's table of meanings instead of lowering, hashing
// and comparing the text each time a screen or the language changes.
//
// It remembers which state of the records it was resolved against: once they change (or in
// another database), it finds nothing, and its holder resolves the text again.

#include <cstdint>
#include <limits>

namespace overmatch {

struct TextHandle {
    // The row of a text the database holds no record of.
    static constexpr std::uint32_t kNoRow = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t row = kNoRow;
    // 0 is never a state of the records: a handle never resolved is out of date everywhere.
    std::uint64_t records = 0;
};

}  // namespace overmatch
