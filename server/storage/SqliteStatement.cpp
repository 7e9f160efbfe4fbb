/*
 * Wraps the sqlite3 C calls so that errors stick: a failed bind or step sets failed_, further
 * steps are refused, and reset() clears the flag for the next use.
 */
#include "server/storage/SqliteStatement.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end before the statement runs.
SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        failed_ = true;
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) failed_ = true;
    return *this;
}

bool SqliteStatement::next() {
    // A failed bind in a chain surfaces here, before the statement can run with a value unset.
    if (failed_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        failed_ = true;
        spdlog::warn("storage: statement failed: {}", sqlite3_errmsg(sqlite3_db_handle(stmt_)));
    }
    return false;
}

bool SqliteStatement::run() {
    while (next()) {
    }
    return !failed_;
}

std::string SqliteStatement::text(int column) const {
    // The text call comes first, so the byte count is that of the UTF-8 form. NULL reads as an
    // empty string.
    const auto* bytes = sqlite3_column_text(stmt_, column);
    if (bytes == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(bytes),
                       static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    failed_ = false;
}
