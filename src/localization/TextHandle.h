#pragma once
// A source text resolved once against a language database, so that finding its meaning in a
// language is then an index into the database's table of meanings instead of lowering, hashing
// and comparing the text each time a screen or the language changes.
//
// It remembers which state of the records it was resolved against: once they change (or in
// another database), it finds nothing, and its holder resolves the text again. Only the
// database makes one, so a handle that names the records as they are always lies within their
// table.

#include <cstdint>
#include <string>

namespace overmatch {

class LanguageDatabase;

class TextHandle {
public:
    // Resolved against nothing: current in no database.
    TextHandle() = default;

private:
    friend class LanguageDatabase;
    TextHandle(const std::string* const* row, std::uint64_t records) : row_(row), records_(records) {}

    // The text's row of meanings in the table, read only while the records are as they were.
    const std::string* const* row_ = nullptr;
    // 0 is never a state of the records.
    std::uint64_t records_ = 0;
};

}  // namespace overmatch
