/*
 * Turns store calls into SQL along two paths. Reads borrow a connection through ReaderLease, copy
 * the rows out and give the connection back. Changes are lambdas handed to the write batcher, and
 * those that may issue several changing statements also go through WriteBatcher::Atomically. Reads
 * check failed() after stepping, because next() returns false both at the end of the rows and on
 * an error. The idle reader list is shared between calling threads under readersMutex_.
 */
#include "server/storage/SqliteStore.h"

#include "server/storage/DatabaseCheck.h"
#include "server/storage/Schema.h"
#include "server/storage/SqliteConnection.h"
#include "server/storage/StoreClock.h"
#include "server/storage/WalCheckpointer.h"
#include "server/storage/WalLimit.h"
#include "server/storage/WriteBatcher.h"

#include <spdlog/spdlog.h>


namespace {

// Adds each count to the stored row of its kind, identifier and version, or starts that row. A
// stored used_count of 3 and an incoming 2 give 5, and a key listed twice is added twice. A
// failure returns with the earlier rows already applied, which is why AddPlays calls this inside
// Atomically.
bool AddPlaysIn(SqliteConnection& db, StatsKind kind, const std::vector<PlayCount>& plays) {
    for (const PlayCount& play : plays) {
        // The handle resets the cached statement at the end of each pass, so the next row can bind
        // to it again.
        auto q = db.query(
            "INSERT INTO play_stats (kind, identifier, app_version, used_count, time_spent) "
            "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (kind, identifier, app_version) DO UPDATE "
            "SET used_count = used_count + excluded.used_count, "
            "time_spent = time_spent + excluded.time_spent");
        if (!q || !q->bind(1, StatsKindText(kind))
                       .bind(2, play.identifier)
                       .bind(3, play.appVersion)
                       .bind(4, play.usedCount)
                       .bind(5, play.timeSpent)
                       .run())
            return false;
    }
    return true;
}

bool InsertSettingsIn(SqliteConnection& db, const std::vector<SettingRow>& settings) {
    for (const SettingRow& setting : settings) {
        auto q = db.query(
            "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        if (!q || !q->bind(1, setting.key).bind(2, setting.value).run()) return false;
    }
    return true;
}

// Seeds an empty table only. A single stored row blocks the whole list, so stored values are kept
// and new keys are not merged in.
bool SeedSettingsIn(SqliteConnection& db, const std::vector<SettingRow>& settings) {
    auto count = db.query("SELECT count(*) FROM settings");
    // An aggregate without GROUP BY yields one row even for an empty table, so having no row here
    // means an error.
    if (!count || !count->next()) return false;
    if (count->integer(0) > 0) return true;
    return InsertSettingsIn(db, settings);
}

// Positions are renumbered from 0 in list order, which is the order Featured() reads back. An
// empty list just clears the table.
bool ReplaceFeaturedIn(SqliteConnection& db, const std::vector<std::string>& identifiers) {
    if (!db.exec("DELETE FROM featured")) return false;
    std::int64_t position = 0;
    for (const std::string& id : identifiers) {
        auto q = db.query("INSERT INTO featured (position, identifier) VALUES (?1, ?2)");
        if (!q || !q->bind(1, position++).bind(2, id).run()) return false;
    }
    return true;
}

}  // namespace

// Borrows an idle reader connection (opening one when none is idle) and gives it back.
class SqliteStore::ReaderLease {
public:
    // The lease must be declared before the queries made on it. Locals are destroyed in reverse
    // order, so each query is reset, ending its read, before the connection goes back to the pool
    // for another thread.
    explicit ReaderLease(SqliteStore& store) : store_(store), db_(store.AcquireReader()) {}
    ~ReaderLease() {
        if (db_) store_.ReleaseReader(std::move(db_));
    }
    ReaderLease(const ReaderLease&) = delete;
    ReaderLease& operator=(const ReaderLease&) = delete;
    SqliteConnection* operator->() const { return db_.get(); }
    explicit operator bool() const { return db_ != nullptr; }

private:
    SqliteStore& store_;
    std::unique_ptr<SqliteConnection> db_;
};

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, const StoreLimits& limits) {
    // The check comes before the first connection because opening one creates a missing file.
    if (!DatabaseCheck::Verify(path)) return nullptr;
    auto writer = SqliteConnection::Open(path);
    if (!writer || !Schema::Migrate(*writer)) return nullptr;
    // Checkpoints are the checkpointer's job, off the commit path.
    if (!writer->exec("PRAGMA wal_autocheckpoint=0")) return nullptr;
    auto checkpointer = SqliteConnection::Open(path);
    if (!checkpointer) return nullptr;
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<SqliteStore>(new SqliteStore(path, limits, std::move(writer), std::move(checkpointer)));
}

// Members are initialised in the order the header declares them, so path_ is already filled when
// the log's name is built from it. The parameter path has been moved from by then and must not be
// used in its place.
SqliteStore::SqliteStore(std::string path, const StoreLimits& limits, std::unique_ptr<SqliteConnection> writer,
                         std::unique_ptr<SqliteConnection> checkpointer)
    : path_(std::move(path)),
      limits_(limits),
      writes_(std::make_unique<WriteBatcher>(std::move(writer),
                                             [wal = WalLimit(path_ + "-wal", limits.walBytes)](SqliteConnection& db) {
                                                 wal.Enforce(db);
                                             })),
      checkpointer_(std::make_unique<WalCheckpointer>(std::move(checkpointer))) {}

// Defined here, where WriteBatcher and WalCheckpointer are complete types. Members go in reverse
// order, so the checkpoint thread is joined before the batcher is destroyed.
SqliteStore::~SqliteStore() = default;

// Takes the most recently returned connection. The pool has no upper bound: it grows to the
// largest number of leases held at one time. Null means a new connection could not be opened.
std::unique_ptr<SqliteConnection> SqliteStore::AcquireReader() {
    {
        std::lock_guard lock(readersMutex_);
        if (!idleReaders_.empty()) {
            auto db = std::move(idleReaders_.back());
            idleReaders_.pop_back();
            return db;
        }
    }
    // Opened outside the lock, so a slow open does not hold up other readers.
    return SqliteConnection::Open(path_);
}

void SqliteStore::ReleaseReader(std::unique_ptr<SqliteConnection> connection) {
    std::lock_guard lock(readersMutex_);
    idleReaders_.push_back(std::move(connection));
}

// ?3 fills both times of a new row. For a known device the conflict branch renews the name and
// last_seen and leaves first_seen and the id alone.
bool SqliteStore::UpsertDevice(std::string_view deviceId, std::string_view name, const std::string& now) {
    return writes_->Run([&](SqliteConnection& db) {
        auto q = db.query(
            "INSERT INTO devices (device_id, name, first_seen, last_seen) VALUES (?1, ?2, ?3, ?3) "
            "ON CONFLICT (device_id) DO UPDATE SET name = excluded.name, last_seen = excluded.last_seen");
        return q && q->bind(1, deviceId).bind(2, name).bind(3, now).run();
    });
}

// The outcome starts as Failed, so each early return reports a failure. Unknown is set only when
// the query ended without a row and without an error, which keeps a storage error from passing for
// a new device.
DeviceLookup SqliteStore::LoadDevice(std::string_view deviceId) {
    DeviceLookup lookup;
    ReaderLease db(*this);
    if (!db) return lookup;
    auto q = db->query("SELECT id, name, first_seen, last_seen FROM devices WHERE device_id = ?1");
    if (!q) return lookup;
    q->bind(1, deviceId);
    if (q->next()) {
        lookup.outcome = DeviceLookup::Outcome::Found;
        lookup.row = {q->integer(0), q->text(1), q->text(2), q->text(3)};
    } else if (!q->failed()) {
        lookup.outcome = DeviceLookup::Outcome::Unknown;
    }
    return lookup;
}

// An id that matches no row still counts as success, since the update itself ran without error.
bool SqliteStore::MarkSeen(std::int64_t device, const std::string& now) {
    return writes_->Run([&](SqliteConnection& db) {
        auto q = db.query("UPDATE devices SET last_seen = ?1 WHERE id = ?2");
        return q && q->bind(1, now).bind(2, device).run();
    });
}

// Stores or replaces one design within the limits. The design being saved is left out of the
// device's totals, so replacing it counts its new size and not the old one as well.
SaveOutcome SqliteStore::SaveDesign(std::int64_t device, std::string_view designId, std::string_view body) {
    // Needs no database state, so an oversized body is refused before it reaches the writer. A
    // body of exactly designBytes is accepted.
    if (body.size() > limits_.designBytes) return SaveOutcome::OverLimit;
    const std::string now = StoreClock::Now();
    bool overLimit = false;
    const bool ok = writes_->Run([&](SqliteConnection& db) {
        // The device's other designs, read inside the write so that concurrent submissions of
        // one device cannot pass the limits together.
        auto others = db.query(
            "SELECT count(*), coalesce(sum(bytes), 0) FROM own_designs WHERE device = ?1 AND design_id != ?2");
        if (!others || !others->bind(1, device).bind(2, designId).next()) return false;
        // With a limit of 500, 499 other designs plus this one pass and 500 others are refused.
        // Bytes work the same way: the sum may equal bytesPerDevice but not exceed it.
        overLimit = static_cast<std::size_t>(others->integer(0)) + 1 > limits_.designsPerDevice ||
                    static_cast<std::size_t>(others->integer(1)) + body.size() > limits_.bytesPerDevice;
        // Returning false leaves the design unwritten. The captured flag lets the code after Run
        // tell this refusal from a database error.
        if (overLimit) return false;
        auto q = db.query(
            "INSERT INTO own_designs (device, design_id, body, created, modified, bytes) "
            "VALUES (?1, ?2, ?3, ?4, ?4, ?5) ON CONFLICT (device, design_id) "
            "DO UPDATE SET body = excluded.body, modified = excluded.modified, bytes = excluded.bytes");
        return q && q->bind(1, device)
                        .bind(2, designId)
                        .bind(3, body)
                        .bind(4, now)
                        .bind(5, static_cast<std::int64_t>(body.size()))
                        .run();
    });
    if (ok) return SaveOutcome::Saved;
    return overLimit ? SaveOutcome::OverLimit : SaveOutcome::Failed;
}

// An empty list means the device has no designs, while nullopt means the read failed. Rows
// gathered before an error are dropped, so a caller never takes a partial list for the full one.
// The other list reads follow the same rule.
std::optional<std::vector<DesignRow>> SqliteStore::Designs(std::int64_t device) {
    ReaderLease db(*this);
    if (!db) return std::nullopt;
    auto q = db->query("SELECT id, body FROM own_designs WHERE device = ?1 ORDER BY id");
    if (!q) return std::nullopt;
    q->bind(1, device);
    std::vector<DesignRow> rows;
    while (q->next()) rows.push_back({q->integer(0), q->text(1)});
    if (q->failed()) return std::nullopt;
    return rows;
}

// Deleting a design that is not there also succeeds, so a repeated request is harmless.
bool SqliteStore::DeleteDesign(std::int64_t device, std::string_view designId) {
    return writes_->Run([&](SqliteConnection& db) {
        auto q = db.query("DELETE FROM own_designs WHERE device = ?1 AND design_id = ?2");
        return q && q->bind(1, device).bind(2, designId).run();
    });
}

bool SqliteStore::AddPlays(StatsKind kind, const std::vector<PlayCount>& plays) {
    return writes_->Run([&](SqliteConnection& db) {
        return WriteBatcher::Atomically(db, [&] { return AddPlaysIn(db, kind, plays); });
    });
}

std::optional<std::vector<PlayTotal>> SqliteStore::PlayTotals() {
    ReaderLease db(*this);
    if (!db) return std::nullopt;
    auto q = db->query(
        "SELECT kind, identifier, app_version, used_count, time_spent FROM play_stats "
        "ORDER BY kind, identifier, app_version");
    if (!q) return std::nullopt;
    std::vector<PlayTotal> totals;
    while (q->next()) {
        // Reverses StatsKindText; any text other than "featured" reads as All.
        const StatsKind kind = q->text(0) == "featured" ? StatsKind::Featured : StatsKind::All;
        totals.push_back({kind, {q->text(1), q->text(2), q->integer(3), q->integer(4)}});
    }
    if (q->failed()) return std::nullopt;
    return totals;
}

bool SqliteStore::AddRating(std::int64_t device, std::int64_t rating, std::string_view msg,
                            std::string_view ratingGroup) {
    // Taken before the write is queued, so the stored time is that of the call and not of its turn
    // on the writer.
    const std::string now = StoreClock::Now();
    return writes_->Run([&](SqliteConnection& db) {
        auto q = db.query(
            "INSERT INTO ratings (device, rating, msg, rating_group, created) VALUES (?1, ?2, ?3, ?4, ?5)");
        return q && q->bind(1, device).bind(2, rating).bind(3, msg).bind(4, ratingGroup).bind(5, now).run();
    });
}

std::optional<std::vector<RatingRow>> SqliteStore::Ratings() {
    ReaderLease db(*this);
    if (!db) return std::nullopt;
    auto q = db->query("SELECT id, rating, msg, rating_group, created FROM ratings ORDER BY id");
    if (!q) return std::nullopt;
    std::vector<RatingRow> rows;
    while (q->next()) rows.push_back({q->integer(0), q->integer(1), q->text(2), q->text(3), q->text(4)});
    if (q->failed()) return std::nullopt;
    return rows;
}

std::optional<std::vector<std::string>> SqliteStore::Featured() {
    ReaderLease db(*this);
    if (!db) return std::nullopt;
    auto q = db->query("SELECT identifier FROM featured ORDER BY position");
    if (!q) return std::nullopt;
    std::vector<std::string> ids;
    while (q->next()) ids.push_back(q->text(0));
    if (q->failed()) return std::nullopt;
    return ids;
}

// The delete and the inserts form one unit inside Atomically, so a failed insert does not leave a
// half-filled list.
bool SqliteStore::SetFeatured(const std::vector<std::string>& identifiers) {
    return writes_->Run([&](SqliteConnection& db) {
        return WriteBatcher::Atomically(db, [&] { return ReplaceFeaturedIn(db, identifiers); });
    });
}

std::optional<std::vector<SettingRow>> SqliteStore::Settings() {
    ReaderLease db(*this);
    if (!db) return std::nullopt;
    auto q = db->query("SELECT key, value FROM settings ORDER BY key");
    if (!q) return std::nullopt;
    std::vector<SettingRow> rows;
    while (q->next()) rows.push_back({q->text(0), q->text(1)});
    if (q->failed()) return std::nullopt;
    return rows;
}

// A single row is a single statement, so this goes without the Atomically that SeedSettings needs.
bool SqliteStore::SetSetting(const SettingRow& setting) {
    return writes_->Run([&](SqliteConnection& db) { return InsertSettingsIn(db, {setting}); });
}

bool SqliteStore::SeedSettings(const std::vector<SettingRow>& settings) {
    return writes_->Run([&](SqliteConnection& db) {
        return WriteBatcher::Atomically(db, [&] { return SeedSettingsIn(db, settings); });
    });
}

// A device's first token starts at the newest message id, so it receives only later messages. With
// messages up to id 40, delivered starts at 40 and the first one taken is 41. A changed token
// keeps the old delivered value, so messages not yet taken stay due.
bool SqliteStore::SetPushToken(std::int64_t device, std::string_view token) {
    const std::string now = StoreClock::Now();
    return writes_->Run([&](SqliteConnection& db) {
        auto q = db.query(
            "INSERT INTO push_tokens (device, token, delivered, updated) "
            "VALUES (?1, ?2, (SELECT coalesce(max(id), 0) FROM push_messages), ?3) "
            "ON CONFLICT (device) DO UPDATE SET token = excluded.token, updated = excluded.updated");
        return q && q->bind(1, device).bind(2, token).bind(3, now).run();
    });
}

// Reads the next batch and moves the device's delivered mark in the same write, so two calls for
// one device cannot take the same messages. At most kPushBatch are taken, and the rest wait for
// the next call.
PushTake SqliteStore::TakePushMessages(std::int64_t device, std::string_view token) {
    PushTake taken;
    const bool ok = writes_->Run([&](SqliteConnection& db) {
        // The list lives outside the lambda, so it is emptied first in case the lambda runs more
        // than once.
        taken.messages.clear();
        auto kept = db.query("SELECT token, delivered FROM push_tokens WHERE device = ?1");
        if (!kept) return false;
        const bool found = kept->bind(1, device).next();
        if (kept->failed()) return false;
        if (!found || kept->text(0) != token) {
            taken.outcome = PushTake::Outcome::UnknownToken;
            // A wrong or absent token is an answer, not a failure. Returning false would turn it
            // into Failed below.
            return true;
        }
        // Read before the reset, which discards the current row.
        const std::int64_t delivered = kept->integer(1);
        kept->reset();
        auto q = db.query("SELECT id, sender, text FROM push_messages WHERE id > ?1 ORDER BY id LIMIT ?2");
        if (!q) return false;
        q->bind(1, delivered).bind(2, std::int64_t{kPushBatch});
        while (q->next()) taken.messages.push_back({q->integer(0), q->text(1), q->text(2)});
        if (q->failed()) return false;
        taken.outcome = PushTake::Outcome::Taken;
        if (taken.messages.empty()) return true;
        auto mark = db.query("UPDATE push_tokens SET delivered = ?1 WHERE device = ?2");
        // Ids ascend, so the last one covers the batch: after taking 41, 42 and 45 the mark is 45
        // and the next call asks for ids above it.
        return mark && mark->bind(1, taken.messages.back().id).bind(2, device).run();
    });
    // If the mark was not stored, the messages are withheld too; they remain due and a later call
    // can take them.
    if (!ok) return {};
    return taken;
}

std::optional<std::int64_t> SqliteStore::AddPushMessage(std::string_view sender, std::string_view text) {
    const std::string now = StoreClock::Now();
    std::int64_t id = 0;
    const bool ok = writes_->Run([&](SqliteConnection& db) {
        auto q = db.query("INSERT INTO push_messages (sender, text, created) VALUES (?1, ?2, ?3) RETURNING id");
        // RETURNING makes the insert yield a row, so success is next() being true, where run()
        // would step past the id.
        if (!q || !q->bind(1, sender).bind(2, text).bind(3, now).next()) return false;
        id = q->integer(0);
        // Ends the insert, which is still active after handing out its row, before the surrounding
        // transaction goes on.
        q->reset();
        return true;
    });
    if (!ok) return std::nullopt;
    return id;
}
