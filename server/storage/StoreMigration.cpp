/*
 * Copies the tables in kTables order from an SQLite file into PostgreSQL. Both stores are first
 * opened once to prepare their schemas, then plain connections do the work. For each table the
 * target is checked, the rows are copied and the target is counted again, all inside one target
 * transaction that the first failure abandons. The source stays in one read transaction
 * throughout, so its counts and rows belong together.
 */
#include "server/storage/StoreMigration.h"

#include "server/storage/PgConnection.h"
#include "server/storage/PostgresStore.h"
#include "server/storage/SqliteConnection.h"
#include "server/storage/SqliteStore.h"

#include <filesystem>

namespace {

// Names and columns are pasted into SQL text, so they must stay constants. columnCount has to
// equal the number of names in columns, because it sets both the placeholders and the values read
// per row.
struct Table {
    const char* name;
    const char* columns;
    int columnCount;
    // The identity column whose sequence must continue after the copied ids, or none.
    const char* identity;
};

// Parents before the rows that refer to them.
constexpr Table kTables[] = {
    {"devices", "id, device_id, name, first_seen, last_seen", 5, "id"},
    {"own_designs", "id, device, design_id, body, created, modified, bytes", 7, "id"},
    {"play_stats", "kind, identifier, app_version, used_count, time_spent", 5, nullptr},
    {"ratings", "id, device, rating, msg, rating_group, created", 6, "id"},
    {"featured", "position, identifier", 2, nullptr},
    {"settings", "key, value", 2, nullptr},
    {"push_messages", "id, sender, text, created", 4, "id"},
    {"push_tokens", "device, token, delivered, updated", 4, nullptr},
};

// Builds PostgreSQL's numbered parameters: a count of 3 gives "$1, $2, $3".
std::string Placeholders(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += (i > 1 ? ", $" : "$") + std::to_string(i);
    return text;
}

std::optional<std::int64_t> SourceCount(SqliteConnection& source, const Table& table) {
    auto q = source.query(std::string("SELECT count(*) FROM ") + table.name);
    if (!q || !q->next()) return std::nullopt;
    return q->integer(0);
}

std::optional<std::int64_t> TargetCount(PgConnection& target, const Table& table) {
    const auto rows = target.run(std::string("SELECT count(*) FROM ") + table.name);
    if (!rows || rows.rows() != 1) return std::nullopt;
    return rows.integer(0, 0);
}

// Reads and inserts one row at a time, so a large table is not held in memory. The same column
// list serves the select and the insert, which keeps value c matched to parameter c + 1.
bool CopyRows(SqliteConnection& source, PgConnection& target, const Table& table) {
    auto q = source.query(std::string("SELECT ") + table.columns + " FROM " + table.name);
    if (!q) return false;
    const std::string insert = std::string("INSERT INTO ") + table.name + " (" + table.columns + ") VALUES (" +
                               Placeholders(table.columnCount) + ")";
    while (q->next()) {
        PgConnection::Values values;
        // Integers travel as text too; SQLite renders them as decimal digits.
        for (int c = 0; c < table.columnCount; ++c) values.text(q->text(c));
        if (!target.run(insert, values)) return false;
    }
    // The loop also ends on a read error, which must not pass for the end of the table.
    if (q->failed()) return false;
    if (table.identity == nullptr) return true;
    const std::string name = table.name;
    // Inserting explicit ids does not advance the sequence. With false as the last argument the
    // next id is the given value itself: a highest id of 41 gives 42, and an empty table gives 1.
    return static_cast<bool>(target.run("SELECT setval(pg_get_serial_sequence('" + name + "', '" + table.identity +
                                        "'), coalesce(max(" + table.identity + "), 0) + 1, false) FROM " + name));
}

}  // namespace

std::optional<std::vector<StoreMigration::TableCount>> StoreMigration::Copy(const std::string& file,
                                                                             const std::string& uri,
                                                                             std::string& error) {
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing)) {
        error = "no database file " + file;
        return std::nullopt;
    }
    // Opening each store checks it and brings its schema up to date.
    if (!SqliteStore::Open(file) || !PostgresStore::Open(uri, {}, 1)) {
        error = "a database could not be opened";
        return std::nullopt;
    }
    // The two stores opened above were temporaries and are closed by now.
    auto source = SqliteConnection::Open(file);
    auto target = PgConnection::Open(uri);
    // One read transaction: a server still writing to the file cannot split the copy.
    if (!source || !target || !source->exec("BEGIN")) {
        error = "a database could not be opened";
        return std::nullopt;
    }
    std::vector<TableCount> counts;
    const bool committed = target->transaction([&] {
        for (const Table& table : kTables) {
            // Counted before copying, both to refuse a target that holds data and to know how many
            // settings were there.
            const auto before = TargetCount(*target, table);
            const auto rows = SourceCount(*source, table);
            if (!before || !rows) {
                error = std::string("the rows of ") + table.name + " could not be counted";
                return false;
            }
            const bool isSettings = std::string_view(table.name) == "settings";
            // Settings are the one table that may already have rows. They are cleared only when
            // the file has some to put in their place.
            if (isSettings && *rows > 0 && !target->exec("DELETE FROM settings")) return false;
            if (!isSettings && *before > 0) {
                error = std::string("the target already holds ") + table.name + "; give an empty database";
                return false;
            }
            if (!CopyRows(*source, *target, table)) {
                error = std::string("copying ") + table.name + " failed";
                return false;
            }
            const auto after = TargetCount(*target, table);
            // With 12 settings in the target and none in the file, the 12 stay and are expected.
            // With 9 in the file, the 12 were deleted and 9 are expected.
            const std::int64_t expected = isSettings && *rows == 0 ? *before : *rows;
            if (!after || *after != expected) {
                error = std::string("the count of ") + table.name + " differs after the copy";
                return false;
            }
            counts.push_back({table.name, *rows, *after});
        }
        return true;
    });
    // Only ends the read transaction; nothing was written to the source, so the result does not
    // matter.
    source->exec("COMMIT");
    if (!committed) {
        // Covers failures that set no text of their own, such as the commit itself.
        if (error.empty()) error = "the copy could not be committed";
        return std::nullopt;
    }
    return counts;
}
