#pragma once
// One SQLite connection with its cache of prepared statements. A connection is used by one
// thread at a time; the store hands them out.
#include "server/storage/SqliteStatement.h"

#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;

class SqliteConnection {
public:
    // Opens (creating) the file in WAL mode; none when the file cannot be opened as a database.
    static std::unique_ptr<SqliteConnection> Open(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // A cached statement that is reset when the handle goes out of scope.
    class Query {
    public:
        explicit Query(SqliteStatement* statement) : statement_(statement) {}
        ~Query() {
            if (statement_) statement_->reset();
        }
        Query(const Query&) = delete;
        Query& operator=(const Query&) = delete;
        explicit operator bool() const { return statement_ != nullptr; }
        SqliteStatement* operator->() const { return statement_; }

    private:
        SqliteStatement* statement_;
    };

    // The SQL text is a constant of the caller; values are bound on the result.
    Query query(const std::string& sql);
    // For fixed statements without values (schema, pragmas, transaction control).
    bool exec(const char* sql);

private:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    sqlite3* db_;
    std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> statements_;
};
