/*
 * Stores the preferences in one SQLite table and reads them back. Open tries the file, and when
 * the failure points at the file itself, moves it away and tries once more with a fresh one.
 * TryOpen checks the file, makes the table and loads the rows, and gives out the database only
 * when all three succeed. Write runs Apply inside a transaction, so one failing change takes back
 * those before it.
 */
#include "engine/platform/PrefsDatabase.h"

#include "engine/core/Log.h"

#include <fmt/chrono.h>
#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <optional>
#include <system_error>

namespace engine {
namespace {

// The value column has no declared type, so SQLite keeps each integer, real or text as it was
// bound, without converting it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";

// Finalizes at the end of the scope, which matters for closing: sqlite3_close refuses while a
// statement of the connection is still open.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        Log::Warningf("PlayerPrefs: cannot prepare \"{}\": {}", sql, sqlite3_errmsg(db));
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The text is fetched before its byte count because the fetch may convert the value and change
    // its length. The count keeps a NUL inside a text, and a NULL column reads as empty.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// The value of one row, or nothing for a type this store never writes.
std::optional<PlayerPrefs::Value> ReadValue(sqlite3_stmt* row) {
    const std::string type = ColumnText(row, 1);
    if (type == "int") {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        // Checked before narrowing: a row holding 3000000000 is skipped by Load instead of turning
        // into some other int.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
        return PlayerPrefs::Value(static_cast<int>(value));
    }
    if (type == "float") return PlayerPrefs::Value(static_cast<float>(sqlite3_column_double(row, 2)));
    if (type == "string") return PlayerPrefs::Value(ColumnText(row, 2));
    return std::nullopt;
}

void BindValue(sqlite3_stmt* statement, const PlayerPrefs::Value& value) {
    // The type names are NUL-terminated literals, so SQLite may measure them itself and keep the
    // pointer without a copy.
    sqlite3_bind_text(statement, 2, PlayerPrefs::TypeName(value).data(), -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, 3, static_cast<double>(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        // SQLite keeps only the pointer, so the string must stay unchanged until the statement has
        // run. Passing the size stores texts with a NUL inside whole.
        sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
}

// A file held by another connection or a lack of memory says nothing about the file itself;
// every other failure to open or read it does.
bool IsDamage(int code) {
    // The low byte holds the primary code, with details above it: 261, SQLITE_BUSY_RECOVERY, gives
    // 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary != SQLITE_BUSY && primary != SQLITE_LOCKED && primary != SQLITE_NOMEM;
}

bool StepDone(sqlite3* db, sqlite3_stmt* statement) {
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    Log::Warningf("PlayerPrefs: write failed: {}", sqlite3_errmsg(db));
    return false;
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file, Values& values) {
    bool damaged = false;
    if (auto db = TryOpen(file, values, damaged)) return db;
    // A load that failed midway may have left rows here, which must not mix with a fresh or
    // memory-only store.
    values.clear();
    std::error_code error;
    if (damaged && std::filesystem::exists(file, error)) {
        Log::Warningf("PlayerPrefs: {} cannot be read; it is moved aside and the store starts empty", file.string());
        MoveAside(file);
        if (auto db = TryOpen(file, values, damaged)) return db;
    }
    Log::Warningf("PlayerPrefs: cannot use {}; preferences are kept in memory only", file.string());
    return nullptr;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::TryOpen(const std::filesystem::path& file, Values& values,
                                                      bool& damaged) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle is owned from here on, even when the open failed.
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
    if (rc != SQLITE_OK) {
        Log::Warningf("PlayerPrefs: cannot open {}: {}", file.string(), sqlite3_errstr(rc));
        damaged = IsDamage(rc);
        return nullptr;
    }
    // Calls wait up to two seconds for a lock held elsewhere before they report SQLITE_BUSY.
    sqlite3_busy_timeout(raw, 2000);
    // The check comes first, so no table is created in a file already found damaged.
    if (db->Check() && db->Exec(kSchema) && db->Load(values)) return db;
    // The error code has to be read here, while db still holds the connection; returning destroys
    // db and closes it.
    damaged = db->failedCheck_ || IsDamage(sqlite3_errcode(raw));
    return nullptr;
}

// Also runs for a handle whose open failed, and accepts the null one SQLite gives when it has no
// memory for it.
PrefsDatabase::~PrefsDatabase() { sqlite3_close(db_); }

// A file that is not a database fails here already; a damaged one fails the check.
bool PrefsDatabase::Check() {
    Statement check = Prepare(db_, "PRAGMA quick_check");
    // The first row is "ok" for a sound file and otherwise names a problem. Without a row there is
    // no verdict, and TryOpen judges by the error code instead.
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return false;
    const std::string verdict = ColumnText(check.get(), 0);
    if (verdict == "ok") return true;
    Log::Warningf("PlayerPrefs: integrity check failed: {}", verdict);
    failedCheck_ = true;
    return false;
}

bool PrefsDatabase::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    Log::Warningf("PlayerPrefs: \"{}\" failed: {}", sql, message ? message : sqlite3_errmsg(db_));
    sqlite3_free(message);
    return false;
}

bool PrefsDatabase::Load(Values& values) {
    Statement rows = Prepare(db_, "SELECT key, type, value FROM prefs");
    if (!rows) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key = ColumnText(rows.get(), 0);
        // A row with an unknown type or an out-of-range integer does not fail the load. It stays
        // in the file until its key is set again or everything is deleted, and that is saved;
        // DeleteKey does not reach it, as the key is not in the map.
        if (auto value = ReadValue(rows.get())) {
            values.insert_or_assign(std::move(key), std::move(*value));
        } else {
            Log::Warningf("PlayerPrefs: ignoring the unreadable value of \"{}\"", key);
        }
    }
    if (rc == SQLITE_DONE) return true;
    Log::Warningf("PlayerPrefs: reading failed: {}", sqlite3_errmsg(db_));
    return false;
}

bool PrefsDatabase::Write(bool clearFirst, const std::vector<Change>& changes) {
    // IMMEDIATE takes the write lock at the start, so a file locked by another writer fails here,
    // before any change is made.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    if (Apply(clearFirst, changes) && Exec("COMMIT")) return true;
    // Needed after a failed COMMIT as well, which can leave the transaction open; the next BEGIN
    // would then fail.
    Exec("ROLLBACK");
    return false;
}

bool PrefsDatabase::Apply(bool clearFirst, const std::vector<Change>& changes) {
    if (clearFirst && !Exec("DELETE FROM prefs")) return false;
    Statement put = Prepare(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    Statement erase = Prepare(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!put || !erase) return false;
    for (const auto& [key, value] : changes) {
        sqlite3_stmt* statement = value ? put.get() : erase.get();
        // A statement that has run takes new values only after a reset. Clearing the bindings
        // drops the pointers left from the previous change.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (value) BindValue(statement, *value);
        if (!StepDone(db_, statement)) return false;
    }
    return true;
}

// The damaged file is kept for inspection under a new name, with its journal files.
void PrefsDatabase::MoveAside(const std::filesystem::path& file) {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    std::filesystem::path aside = file;
    aside += fmt::format(".corrupt-{:%Y%m%d-%H%M%S}", now);
    std::error_code error;
    // A second move within the same second finds its name taken and gets "-2" appended, then "-3"
    // and so on.
    for (int n = 2; std::filesystem::exists(aside, error); ++n) {
        aside = file;
        aside += fmt::format(".corrupt-{:%Y%m%d-%H%M%S}-{}", now, n);
    }
    // SQLite finds journal files by the database's name plus a suffix. Left behind, they could be
    // taken for the fresh file's own; renamed alike, they still belong to the kept copy.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        auto from = file;
        from += suffix;
        auto to = aside;
        to += suffix;
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, to, error);
        if (error) Log::Warningf("PlayerPrefs: cannot move {} aside: {}", from.string(), error.message());
    }
    Log::Warningf("PlayerPrefs: the unreadable store was kept as {}", aside.string());
}

}  // namespace engine
