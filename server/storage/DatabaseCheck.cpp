/*
 * Decides at start-up whether the database file may be used, and logs the reason and the way to
 * restore it when not. Verify opens the file and has QuickCheck count the schema entries and, if
 * there are some, run SQLite's check. The count separates three cases: negative for unreadable,
 * zero for empty, positive for a file whose findings decide.
 */
#include "server/storage/DatabaseCheck.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <filesystem>
#include <vector>

namespace {

// The quick check's findings, or the error that kept it from running; "ok" when sound.
std::vector<std::string> QuickCheck(sqlite3* db, std::string& tablesError, long long& tables) {
    std::vector<std::string> findings;
    sqlite3_stmt* stmt = nullptr;
    tables = -1;
    // SQLite reads little or nothing of a file on opening it, so this query is often the first to
    // notice that the file is not a database.
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        tables = sqlite3_column_int64(stmt, 0);
    else
        tablesError = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    // With no count or a count of zero the caller has its answer, and an empty list of findings
    // goes unread.
    if (tables <= 0) return findings;
    // A few findings say enough; the full list can be long.
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(5)", -1, &stmt, nullptr) != SQLITE_OK) {
        findings.push_back(sqlite3_errmsg(db));
        return findings;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        findings.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    // A check that breaks off adds its error to the rows so far, so even an "ok" followed by an
    // error makes two findings and is not taken as sound.
    if (rc != SQLITE_DONE) findings.push_back(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    return findings;
}

}  // namespace

// The -wal and -shm files belong to the database being replaced; left in place, SQLite could apply
// the old log to the restored copy.
std::string DatabaseCheck::RestoreAdvice(const std::string& path) {
    return fmt::format(
        "to restore it, stop the server, copy the latest backup (made with `sequins-server --db {0} backup FILE`) "
        "over {0}, remove {0}-wal and {0}-shm if present, and start again; to start with no data at all, "
        "move {0} aside",
        path);
}

bool DatabaseCheck::Verify(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return true;
    sqlite3* db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so the check itself does not create a database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        spdlog::error("storage: cannot open the database {}: {}", path, db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return false;
    }
    std::string tablesError;
    long long tables = -1;
    const std::vector<std::string> findings = QuickCheck(db, tablesError, tables);
    // The findings and the error text are copies, so they outlive the connection and can be
    // reported after it is closed.
    sqlite3_close(db);
    if (tables < 0) {
        spdlog::error("storage: {} is not a readable database ({}); {}", path, tablesError, RestoreAdvice(path));
        return false;
    }
    if (tables == 0) {
        spdlog::error("storage: {} exists but holds no tables: it was emptied, or is not this server's database; {}",
                      path, RestoreAdvice(path));
        return false;
    }
    // Sound means exactly one finding that reads "ok"; otherwise the findings are joined, as in
    // "first; second".
    if (findings.size() == 1 && findings.front() == "ok") return true;
    std::string text;
    for (const std::string& finding : findings) text += (text.empty() ? "" : "; ") + finding;
    spdlog::error("storage: {} is damaged ({}); {}", path, text, RestoreAdvice(path));
    return false;
}
