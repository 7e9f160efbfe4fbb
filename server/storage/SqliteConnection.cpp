#include "server/storage/SqliteConnection.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

namespace {

constexpr int kBusyTimeoutMs = 5000;

// WAL lets readers run beside the one writer; NORMAL sync is durable across a process crash,
// which is what a WAL database needs.
constexpr const char* kPragmas[] = {
    "PRAGMA journal_mode=WAL",
    "PRAGMA synchronous=NORMAL",
    "PRAGMA foreign_keys=ON",
    // Reads of database pages through a memory map cost no system call; the tables of a busy
    // server outgrow the default page cache of 2 MiB, and every miss would be one.
    "PRAGMA mmap_size=268435456",
    "PRAGMA cache_size=-16384",
};

}  // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::Open(const std::string& path) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        spdlog::error("storage: cannot open {}: {}", path, db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db));
    for (const char* pragma : kPragmas) {
        if (!connection->exec(pragma)) return nullptr;
    }
    return connection;
}

SqliteConnection::~SqliteConnection() {
    statements_.clear();
    sqlite3_close(db_);
}

SqliteConnection::Query SqliteConnection::query(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return Query(found->second.get());
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &stmt, nullptr) != SQLITE_OK) {
        spdlog::error("storage: cannot prepare statement: {}", sqlite3_errmsg(db_));
        sqlite3_finalize(stmt);
        return Query(nullptr);
    }
    auto& slot = statements_[sql];
    slot = std::make_unique<SqliteStatement>(stmt);
    return Query(slot.get());
}

bool SqliteConnection::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        spdlog::error("storage: {}", error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        return false;
    }
    return true;
}
