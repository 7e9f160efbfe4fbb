/*
 * Carries out the store's operations as SQL over pooled connections, with values bound as
 * parameters. Single statements that return no rows go through Write; the other operations borrow
 * a lease themselves and hold it until they return. The list reads give nullopt when there was no
 * connection or the query failed, so an empty list means that the query ran and found nothing.
 * Operations that decide on what they read do so inside a transaction, whose callback returns
 * false to give up what it changed.
 */
#include "server/storage/PostgresStore.h"

#include "server/storage/PgSchema.h"
#include "server/storage/StoreClock.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

using Values = PgConnection::Values;

// Shared by SetSetting, where it replaces a value, and SeedSettings, where a key listed twice ends
// up with its last value.
constexpr const char* kUpsertSetting =
    "INSERT INTO settings (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// Entries of one batch with the same key added up, in key order: concurrent batches then lock
// their rows in the same order and never wait on each other in a circle.
std::map<std::tuple<std::string, std::string>, std::pair<std::int64_t, std::int64_t>> Merged(
    const std::vector<PlayCount>& plays) {
    std::map<std::tuple<std::string, std::string>, std::pair<std::int64_t, std::int64_t>> merged;
    for (const PlayCount& play : plays) {
        // A missing entry starts at 0 and 0, so two plays of one identifier and version with
        // counts 2 and 3 and times 10 and 20 become one entry of 5 and 30.
        auto& sums = merged[{play.identifier, play.appVersion}];
        sums.first += play.usedCount;
        sums.second += play.timeSpent;
    }
    return merged;
}

}  // namespace

std::unique_ptr<PostgresStore> PostgresStore::Open(const std::string& uri, const StoreLimits& limits,
                                                   std::size_t connections) {
    // The migration runs on a connection outside the pool, dropped on return. The pool itself
    // starts empty and connects at the first Acquire.
    auto first = PgConnection::Open(uri);
    if (!first || !PgSchema::Migrate(*first)) return nullptr;
    return std::unique_ptr<PostgresStore>(new PostgresStore(uri, limits, connections));
}

PostgresStore::PostgresStore(std::string uri, const StoreLimits& limits, std::size_t connections)
    : limits_(limits), pool_(std::move(uri), connections) {}

bool PostgresStore::Write(const std::string& sql, const Values& values) {
    auto db = pool_.Acquire();
    // The && keeps an empty lease from being dereferenced; false stands for no connection as well
    // as for a failed statement.
    return db && db->run(sql, values);
}

bool PostgresStore::UpsertDevice(std::string_view deviceId, std::string_view name, const std::string& now) {
    // $3 fills both times of a new row. The update part leaves out first_seen, so a known device
    // keeps it.
    return Write(
        "INSERT INTO devices (device_id, name, first_seen, last_seen) VALUES ($1, $2, $3, $3) "
        "ON CONFLICT (device_id) DO UPDATE SET name = excluded.name, last_seen = excluded.last_seen",
        Values().text(deviceId).text(name).text(now));
}

DeviceLookup PostgresStore::LoadDevice(std::string_view deviceId) {
    DeviceLookup lookup;
    auto db = pool_.Acquire();
    // Both failures return the lookup with its default outcome; Unknown is set only once the query
    // ran and found no row.
    if (!db) return lookup;
    const auto rows =
        db->run("SELECT id, name, first_seen, last_seen FROM devices WHERE device_id = $1", Values().text(deviceId));
    if (!rows) return lookup;
    if (rows.rows() == 0) {
        lookup.outcome = DeviceLookup::Outcome::Unknown;
        return lookup;
    }
    lookup.outcome = DeviceLookup::Outcome::Found;
    lookup.row = {rows.integer(0, 0), rows.text(0, 1), rows.text(0, 2), rows.text(0, 3)};
    return lookup;
}

bool PostgresStore::MarkSeen(std::int64_t device, const std::string& now) {
    return Write("UPDATE devices SET last_seen = $1 WHERE id = $2", Values().text(now).integer(device));
}

SaveOutcome PostgresStore::SaveDesign(std::int64_t device, std::string_view designId, std::string_view body) {
    // Checked before a connection is borrowed, since a body too large by itself needs no database.
    // Exactly designBytes still passes.
    if (body.size() > limits_.designBytes) return SaveOutcome::OverLimit;
    auto db = pool_.Acquire();
    if (!db) return SaveOutcome::Failed;
    const std::string now = StoreClock::Now();
    // Kept outside the callback because the transaction reports only true or false; this flag
    // tells a refused design from a failed save afterwards.
    bool overLimit = false;
    const bool saved = db->transaction([&] {
        // The device's row is locked first, so that its submissions through any process are
        // counted one after the other.
        if (!db->run("SELECT id FROM devices WHERE id = $1 FOR UPDATE", Values().integer(device))) return false;
        // The design being saved is left out, as its old body is about to be replaced. Over no
        // rows sum gives NULL, which coalesce turns into 0.
        const auto others = db->run(
            "SELECT count(*), coalesce(sum(bytes), 0) FROM own_designs WHERE device = $1 AND design_id <> $2",
            Values().integer(device).text(designId));
        if (!others || others.rows() != 1) return false;
        // The new design is added to what the others take up. With designsPerDevice at 10, nine
        // others give 9 + 1 = 10 and pass, ten give 11 and are refused. Bytes are compared the
        // same way, so a limit may be reached exactly.
        overLimit = static_cast<std::size_t>(others.integer(0, 0)) + 1 > limits_.designsPerDevice ||
                    static_cast<std::size_t>(others.integer(0, 1)) + body.size() > limits_.bytesPerDevice;
        if (overLimit) return false;
        // A resubmission keeps created, which the update part leaves out, while $4 moves modified.
        // bytes must change together with body, because the sum above relies on it instead of
        // measuring the bodies.
        return static_cast<bool>(db->run(
            "INSERT INTO own_designs (device, design_id, body, created, modified, bytes) "
            "VALUES ($1, $2, $3, $4, $4, $5) ON CONFLICT (device, design_id) "
            "DO UPDATE SET body = excluded.body, modified = excluded.modified, bytes = excluded.bytes",
            Values().integer(device).text(designId).text(body).text(now).integer(
                static_cast<std::int64_t>(body.size()))));
    });
    if (saved) return SaveOutcome::Saved;
    return overLimit ? SaveOutcome::OverLimit : SaveOutcome::Failed;
}

std::optional<std::vector<DesignRow>> PostgresStore::Designs(std::int64_t device) {
    auto db = pool_.Acquire();
    if (!db) return std::nullopt;
    // A resubmission keeps its record id, so a changed design also keeps its place in this order.
    const auto rows = db->run("SELECT id, body FROM own_designs WHERE device = $1 ORDER BY id", Values().integer(device));
    if (!rows) return std::nullopt;
    std::vector<DesignRow> designs;
    for (int r = 0; r < rows.rows(); ++r) designs.push_back({rows.integer(r, 0), rows.text(r, 1)});
    return designs;
}

bool PostgresStore::DeleteDesign(std::int64_t device, std::string_view designId) {
    return Write("DELETE FROM own_designs WHERE device = $1 AND design_id = $2",
                 Values().integer(device).text(designId));
}

bool PostgresStore::AddPlays(StatsKind kind, const std::vector<PlayCount>& plays) {
    auto db = pool_.Acquire();
    if (!db) return false;
    return db->transaction([&] {
        // Each merged entry adds to its stored row: used_count 7 and an entry of 5 make 12, where
        // play_stats names the stored value and excluded the one offered for insertion. A failed
        // entry returns false, so the entries before it are not kept either.
        for (const auto& [key, sums] : Merged(plays)) {
            if (!db->run("INSERT INTO play_stats (kind, identifier, app_version, used_count, time_spent) "
                         "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (kind, identifier, app_version) DO UPDATE "
                         "SET used_count = play_stats.used_count + excluded.used_count, "
                         "time_spent = play_stats.time_spent + excluded.time_spent",
                         Values()
                             .text(StatsKindText(kind))
                             .text(std::get<0>(key))
                             .text(std::get<1>(key))
                             .integer(sums.first)
                             .integer(sums.second)))
                return false;
        }
        return true;
    });
}

std::optional<std::vector<PlayTotal>> PostgresStore::PlayTotals() {
    auto db = pool_.Acquire();
    if (!db) return std::nullopt;
    // Byte order, as SQLite sorts texts.
    const auto rows = db->run(
        "SELECT kind, identifier, app_version, used_count, time_spent FROM play_stats "
        "ORDER BY kind COLLATE \"C\", identifier COLLATE \"C\", app_version COLLATE \"C\"");
    if (!rows) return std::nullopt;
    std::vector<PlayTotal> totals;
    for (int r = 0; r < rows.rows(); ++r) {
        // Any text but "featured" is read as All, so what StatsKindText writes for Featured must
        // stay in step with this literal, or those totals would be reported under All.
        const StatsKind kind = rows.text(r, 0) == "featured" ? StatsKind::Featured : StatsKind::All;
        totals.push_back({kind, {rows.text(r, 1), rows.text(r, 2), rows.integer(r, 3), rows.integer(r, 4)}});
    }
    return totals;
}

bool PostgresStore::AddRating(std::int64_t device, std::int64_t rating, std::string_view msg,
                              std::string_view ratingGroup) {
    return Write("INSERT INTO ratings (device, rating, msg, rating_group, created) VALUES ($1, $2, $3, $4, $5)",
                 Values().integer(device).integer(rating).text(msg).text(ratingGroup).text(StoreClock::Now()));
}

std::optional<std::vector<RatingRow>> PostgresStore::Ratings() {
    auto db = pool_.Acquire();
    if (!db) return std::nullopt;
    const auto rows = db->run("SELECT id, rating, msg, rating_group, created FROM ratings ORDER BY id");
    if (!rows) return std::nullopt;
    std::vector<RatingRow> ratings;
    for (int r = 0; r < rows.rows(); ++r)
        ratings.push_back({rows.integer(r, 0), rows.integer(r, 1), rows.text(r, 2), rows.text(r, 3), rows.text(r, 4)});
    return ratings;
}

std::optional<std::vector<std::string>> PostgresStore::Featured() {
    auto db = pool_.Acquire();
    if (!db) return std::nullopt;
    // SetFeatured numbers the rows in list order; without ORDER BY the server may return them in
    // any order.
    const auto rows = db->run("SELECT identifier FROM featured ORDER BY position");
    if (!rows) return std::nullopt;
    std::vector<std::string> ids;
    for (int r = 0; r < rows.rows(); ++r) ids.push_back(rows.text(r, 0));
    return ids;
}

bool PostgresStore::SetFeatured(const std::vector<std::string>& identifiers) {
    auto db = pool_.Acquire();
    if (!db) return false;
    // EXCLUSIVE mode still lets plain SELECTs through, so Featured goes on answering with the old
    // list until the commit.
    return db->transaction([&] {
        // Two operators replacing the list at once: one list wins whole.
        if (!db->exec("LOCK TABLE featured IN EXCLUSIVE MODE") || !db->exec("DELETE FROM featured")) return false;
        // Positions follow the vector from 0: a list of "a" and "b" is stored as (0, a) and (1,
        // b). For an empty vector only the DELETE takes effect, which clears the list.
        std::int64_t position = 0;
        for (const std::string& id : identifiers) {
            if (!db->run("INSERT INTO featured (position, identifier) VALUES ($1, $2)",
                         Values().integer(position++).text(id)))
                return false;
        }
        return true;
    });
}

std::optional<std::vector<SettingRow>> PostgresStore::Settings() {
    auto db = pool_.Acquire();
    if (!db) return std::nullopt;
    const auto rows = db->run("SELECT key, value FROM settings ORDER BY key COLLATE \"C\"");
    if (!rows) return std::nullopt;
    std::vector<SettingRow> settings;
    for (int r = 0; r < rows.rows(); ++r) settings.push_back({rows.text(r, 0), rows.text(r, 1)});
    return settings;
}

bool PostgresStore::SetSetting(const SettingRow& setting) {
    return Write(kUpsertSetting, Values().text(setting.key).text(setting.value));
}

bool PostgresStore::SeedSettings(const std::vector<SettingRow>& settings) {
    auto db = pool_.Acquire();
    if (!db) return false;
    return db->transaction([&] {
        // Servers starting together: the first seeds, the others find its settings.
        if (!db->exec("LOCK TABLE settings IN EXCLUSIVE MODE")) return false;
        // Counted only once the lock is held; counted before it, two servers could both see 0 and
        // both write their settings.
        const auto count = db->run("SELECT count(*) FROM settings");
        if (!count || count.rows() != 1) return false;
        // A single stored setting is enough to leave the table alone, so entries new in the given
        // list are not added to a store that already has settings. This is a success, not a
        // failure.
        if (count.integer(0, 0) > 0) return true;
        for (const SettingRow& setting : settings)
            if (!db->run(kUpsertSetting, Values().text(setting.key).text(setting.value))) return false;
        return true;
    });
}

bool PostgresStore::SetPushToken(std::int64_t device, std::string_view token) {
    // A device's first token sets delivered to the highest message id, or 0 when there is none:
    // with messages up to 41 it is given only ids above 41. The update part leaves delivered out,
    // so a replaced token continues from the old mark.
    return Write("INSERT INTO push_tokens (device, token, delivered, updated) "
                 "VALUES ($1, $2, (SELECT coalesce(max(id), 0) FROM push_messages), $3) "
                 "ON CONFLICT (device) DO UPDATE SET token = excluded.token, updated = excluded.updated",
                 Values().integer(device).text(token).text(StoreClock::Now()));
}

PushTake PostgresStore::TakePushMessages(std::int64_t device, std::string_view token) {
    auto db = pool_.Acquire();
    if (!db) return {};
    PushTake taken;
    const bool committed = db->transaction([&] {
        // Should the callback run more than once, messages from an earlier run must not add to
        // this one.
        taken.messages.clear();
        // The device's row is locked, so that two processes never hand one message out twice.
        const auto kept =
            db->run("SELECT token, delivered FROM push_tokens WHERE device = $1 FOR UPDATE", Values().integer(device));
        if (!kept) return false;
        // A device without a kept token and one with a different token are answered alike. Nothing
        // failed, so the callback returns true and leaves the mark where it is.
        if (kept.rows() != 1 || kept.text(0, 0) != token) {
            taken.outcome = PushTake::Outcome::UnknownToken;
            return true;
        }
        // delivered is the last id handed out. With 41 kept and ids 42 to 200 waiting, this call
        // takes the 100 messages 42 to 141 and the next one starts at 142.
        const auto rows = db->run("SELECT id, sender, text FROM push_messages WHERE id > $1 ORDER BY id LIMIT $2",
                                  Values().integer(kept.integer(0, 1)).integer(kPushBatch));
        if (!rows) return false;
        for (int r = 0; r < rows.rows(); ++r)
            taken.messages.push_back({rows.integer(r, 0), rows.text(r, 1), rows.text(r, 2)});
        taken.outcome = PushTake::Outcome::Taken;
        // Without new messages the mark stays, and back() below must not be called on an empty
        // vector.
        if (taken.messages.empty()) return true;
        // The rows came in id order, so the last one holds the highest id taken; messages cut off
        // by the LIMIT lie above the new mark.
        return static_cast<bool>(db->run("UPDATE push_tokens SET delivered = $1 WHERE device = $2",
                                         Values().integer(taken.messages.back().id).integer(device)));
    });
    // Without a commit the messages do not count as delivered, so those gathered are dropped here
    // instead of being handed out now and again later.
    if (!committed) return {};
    return taken;
}

std::optional<std::int64_t> PostgresStore::AddPushMessage(std::string_view sender, std::string_view text) {
    auto db = pool_.Acquire();
    if (!db) return std::nullopt;
    // One row serves all devices: nothing is queued for each, as TakePushMessages compares this id
    // with the device's own mark.
    const auto rows = db->run("INSERT INTO push_messages (sender, text, created) VALUES ($1, $2, $3) RETURNING id",
                              Values().text(sender).text(text).text(StoreClock::Now()));
    if (!rows || rows.rows() != 1) return std::nullopt;
    return rows.integer(0, 0);
}
