#pragma once
// One prepared SQLite statement, finalized with its scope, and the reading of the profile's
// columns. Values and keys only ever reach SQLite as bound parameters.

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace overmatch {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void BindText(int index, std::string_view text);
    void BindValue(int index, const PreferenceValue& value);

    // SQLITE_ROW, SQLITE_DONE, or the error of the prepare, a bind or the step.
    int Step();
    // Makes the statement ready to bind and step again, as one transaction's writes reuse it.
    void Reset();

    // Columns of the row the last step reached.
    int Int(int column) const;
    std::string Text(int column) const;  // empty for NULL
    // The file's contents are outside input: an integer beyond int or a real beyond float is not
    // a value the game wrote, and converting it would be undefined, so it reads as nothing.
    std::optional<PreferenceValue> Value(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    int error_;
};

}  // namespace overmatch
