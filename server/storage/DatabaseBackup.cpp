/*
 * Copies a SQLite database into a file beside the destination and renames it into place once it is
 * complete. Copy runs the sequence: WriteCopy opens both databases, copies the pages and checks
 * the result, then the file is synced, renamed, and its folder synced. The order matters, because
 * a rename before the file's sync could leave the final name on incomplete data after a power
 * loss. Each step reports through the shared error text.
 */
#include "server/storage/DatabaseBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

namespace {

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, Closer>;

Database OpenFile(const std::string& path, int flags, std::string& error) {
    sqlite3* db = nullptr;
    // Without SQLite's own mutex a connection must not be used by two threads at once; here each
    // stays within one call of WriteCopy.
    if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite usually hands back a connection even when opening fails, and it must be closed
        // after its message is read. Closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // A lock held by another connection is retried for up to 5000 ms before a call reports
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db, 5000);
    return Database(db);
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = sqlite3_errmsg(db);
    return false;
}

// All pages in one step: one read transaction, so the copy is one snapshot even while the
// server writes (a step-by-step copy would restart on every commit of another process).
bool CopyPages(sqlite3* from, sqlite3* to, std::string& error) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) {
        error = sqlite3_errmsg(to);
        return false;
    }
    int rc = SQLITE_OK;
    do {
        // The argument -1 asks for all remaining pages. Busy and locked are not final for a
        // backup, so the step is repeated after a pause of 20 ms; SQLITE_DONE or another error
        // ends the loop.
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(20);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE) return true;
    error = sqlite3_errstr(rc);
    return false;
}

bool QuickCheckPasses(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    // The order of the conditions matters: a column may be read only after a step has produced a
    // row. A sound database gives the single row "ok".
    bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
              sqlite3_step(stmt) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    return ok;
}

// Serves both files and folders; the caller adds O_DIRECTORY for a folder.
bool Sync(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool WriteCopy(const std::string& source, const std::string& partial, std::string& error) {
    // Without SQLITE_OPEN_CREATE a source that is gone by now is an error, not a new empty
    // database. Both connections close when this function returns, so Copy syncs and renames a
    // file that is no longer open here.
    Database from = OpenFile(source, SQLITE_OPEN_READWRITE, error);
    if (!from) return false;
    Database to = OpenFile(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!to || !CopyPages(from.get(), to.get(), error)) return false;
    // The copy stands alone: a single file, without a write-ahead log beside it.
    if (!Exec(to.get(), "PRAGMA journal_mode=DELETE", error)) return false;
    if (!QuickCheckPasses(to.get())) {
        error = "the copy does not pass the quick check";
        return false;
    }
    return true;
}

}  // namespace

bool DatabaseBackup::Copy(const std::string& source, const std::string& destination, std::string& error) {
    std::error_code ignored;
    if (!std::filesystem::exists(source, ignored)) {
        error = source + " does not exist";
        return false;
    }
    const std::filesystem::path target(destination);
    std::filesystem::path partial = target;
    // Appends to the whole name, so data/a.db gives data/a.db.partial. Staying in the same folder
    // keeps the rename within one file system, where it replaces the target in one step.
    partial += ".partial";
    std::filesystem::remove(partial, ignored);
    if (!WriteCopy(source, partial.string(), error) || !Sync(partial, O_RDONLY)) {
        // WriteCopy sets a text for each of its failures, so an empty one means that the sync
        // failed.
        if (error.empty()) error = "cannot sync " + partial.string();
        std::filesystem::remove(partial, ignored);
        return false;
    }
    std::error_code renamed;
    std::filesystem::rename(partial, target, renamed);
    if (renamed) {
        error = "cannot name the copy " + destination + ": " + renamed.message();
        std::filesystem::remove(partial, ignored);
        return false;
    }
    // A bare name such as a.db has no parent path, so the current folder is synced. Syncing the
    // folder is what makes the rename itself last through a power loss.
    const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    if (!Sync(folder, O_RDONLY | O_DIRECTORY)) {
        error = "cannot sync the folder of " + destination;
        return false;
    }
    return true;
}
