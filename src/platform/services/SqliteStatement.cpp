#include "platform/services/SqliteStatement.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace overmatch {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql)
    : error_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::BindText(int index, std::string_view text) {
    if (error_ != SQLITE_OK) return;
    // A null pointer would bind SQL NULL instead of the empty string.
    const char* data = text.data() != nullptr ? text.data() : "";
    error_ = sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::BindValue(int index, const PreferenceValue& value) {
    if (error_ != SQLITE_OK) return;
    if (auto* i = std::get_if<int>(&value)) {
        error_ = sqlite3_bind_int(stmt_, index, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        error_ = sqlite3_bind_double(stmt_, index, *f);
    } else {
        BindText(index, std::get<std::string>(value));
    }
}

int SqliteStatement::Step() { return error_ != SQLITE_OK ? error_ : sqlite3_step(stmt_); }

void SqliteStatement::Reset() {
    if (stmt_ == nullptr) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    error_ = SQLITE_OK;
}

int SqliteStatement::Int(int column) const { return sqlite3_column_int(stmt_, column); }

std::string SqliteStatement::Text(int column) const {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::optional<PreferenceValue> SqliteStatement::Value(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 value = sqlite3_column_int64(stmt_, column);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return static_cast<int>(value);
        }
        case SQLITE_FLOAT: {
            double value = sqlite3_column_double(stmt_, column);
            if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
                return std::nullopt;
            }
            return static_cast<float>(value);
        }
        case SQLITE_TEXT:
            return Text(column);
        default:
            return std::nullopt;
    }
}

}  // namespace overmatch
