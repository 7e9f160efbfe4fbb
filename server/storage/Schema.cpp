#include "server/storage/Schema.h"

#include "server/storage/SqliteConnection.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cstdint>

namespace {

// Step i brings the database from version i to version i + 1. Append; never edit a shipped step.
constexpr std::array<const char*, 4> kSteps = {
    R"sql(
    CREATE TABLE devices (
        id INTEGER PRIMARY KEY,
        device_id TEXT NOT NULL UNIQUE,
        name TEXT NOT NULL,
        first_seen TEXT NOT NULL,
        last_seen TEXT NOT NULL
    );
    CREATE TABLE own_designs (
        id INTEGER PRIMARY KEY,
        device INTEGER NOT NULL REFERENCES devices(id) ON DELETE CASCADE,
        design_id TEXT NOT NULL,
        body TEXT NOT NULL,
        created TEXT NOT NULL,
        modified TEXT NOT NULL,
        UNIQUE (device, design_id)
    );
    CREATE TABLE play_stats (
        kind TEXT NOT NULL,
        identifier TEXT NOT NULL,
        app_version TEXT NOT NULL,
        used_count INTEGER NOT NULL,
        time_spent INTEGER NOT NULL,
        PRIMARY KEY (kind, identifier, app_version)
    ) WITHOUT ROWID;
    CREATE TABLE ratings (
        id INTEGER PRIMARY KEY,
        device INTEGER NOT NULL REFERENCES devices(id) ON DELETE CASCADE,
        rating INTEGER NOT NULL,
        msg TEXT NOT NULL,
        rating_group TEXT NOT NULL,
        created TEXT NOT NULL
    );
    CREATE TABLE featured (
        position INTEGER PRIMARY KEY,
        identifier TEXT NOT NULL
    );
    )sql",
    // The size of each stored design, so that a device's total is read from an index instead
    // of from every body.
    R"sql(
    ALTER TABLE own_designs ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0;
    UPDATE own_designs SET bytes = length(CAST(body AS BLOB));
    CREATE INDEX own_designs_bytes ON own_designs (device, bytes);
    )sql",
    // The remote settings, shared by every server process over the database. Values are JSON
    // texts: a boolean, an integer or a text.
    R"sql(
    CREATE TABLE settings (
        key TEXT PRIMARY KEY,
        value TEXT NOT NULL
    ) WITHOUT ROWID;
    )sql",
    // Push messages: what operators sent, and per device its token and the last message it
    // took.
    R"sql(
    CREATE TABLE push_messages (
        id INTEGER PRIMARY KEY,
        sender TEXT NOT NULL,
        text TEXT NOT NULL,
        created TEXT NOT NULL
    );
    CREATE TABLE push_tokens (
        device INTEGER PRIMARY KEY REFERENCES devices(id) ON DELETE CASCADE,
        token TEXT NOT NULL,
        delivered INTEGER NOT NULL,
        updated TEXT NOT NULL
    );
    )sql",
};

std::int64_t StoredVersion(SqliteConnection& db) {
    auto q = db.query("SELECT version FROM schema_version");
    if (!q || !q->next()) return 0;
    return q->integer(0);
}

// Runs step `from` inside the caller's transaction.
bool ApplyStep(SqliteConnection& db, std::int64_t from) {
    if (!db.exec(kSteps[static_cast<size_t>(from)])) return false;
    auto q = db.query("UPDATE schema_version SET version = ?1");
    return q && q->bind(1, from + 1).run();
}

// One step per transaction, the version read under the write lock so that two processes
// starting on one file never apply a step twice. 1: a step was applied, 0: up to date, -1: failed.
int MigrateOneStep(SqliteConnection& db) {
    if (!db.exec("BEGIN IMMEDIATE")) return -1;
    if (!db.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);"
                 "INSERT INTO schema_version (version) SELECT 0 WHERE NOT EXISTS "
                 "(SELECT 1 FROM schema_version);")) {
        db.exec("ROLLBACK");
        return -1;
    }
    const std::int64_t version = StoredVersion(db);
    if (version > Schema::LatestVersion()) {
        spdlog::error("storage: database version {} is newer than this server ({})", version,
                      Schema::LatestVersion());
        db.exec("ROLLBACK");
        return -1;
    }
    if (version == Schema::LatestVersion()) return db.exec("COMMIT") ? 0 : -1;
    if (ApplyStep(db, version) && db.exec("COMMIT")) return 1;
    db.exec("ROLLBACK");
    spdlog::error("storage: migration to version {} failed", version + 1);
    return -1;
}

}  // namespace

int Schema::LatestVersion() { return static_cast<int>(kSteps.size()); }

bool Schema::Migrate(SqliteConnection& db) {
    for (;;) {
        const int result = MigrateOneStep(db);
        if (result <= 0) return result == 0;
    }
}
