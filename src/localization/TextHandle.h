#pragma once
// A source text resolved once against a language database, so that finding its meaning in a
// language is then an index into the database's table of meanings instead of lowering, hashing
// and comparing the text each time a screen or the language changes.
//
// It remembers which state of the records it was resolved against: once they change (or in
// another database), it finds nothing, and its holder resolves the text again. Only the
// database makes one, so a handle that names the records as they are always lies within their
// table.

#include <cstddef>
#include <cstdint>

namespace overmatch {

class LanguageDatabase;

class TextHandle {
public:
    // Resolved against nothing: current in no database.
    TextHandle() = default;

private:
    friend class LanguageDatabase;
    TextHandle(std::size_t row, std::uint64_t records) : row_(row), records_(records) {}

    // The text's row in the table, read only while the records are as they were.
    std::size_t row_ = 0;
    // 0 is never a state of the records.
    std::uint64_t records_ = 0;
};

}  // namespace overmatch
