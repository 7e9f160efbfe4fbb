#pragma once
// One prepared SQLite statement. Values go in only through bind(), never into the SQL text.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

class SqliteStatement {
public:
    explicit SqliteStatement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int index, std::string_view text);
    SqliteStatement& bind(int index, std::int64_t value);

    // True while a row is available; false at the end or on an error (see failed()).
    bool next();
    // Steps to the end; false on an error.
    bool run();
    std::string text(int column) const;
    std::int64_t integer(int column) const;

    bool failed() const { return failed_; }
    // Ends the statement's read or write so it holds no transaction open between uses.
    void reset();

private:
    sqlite3_stmt* stmt_;
    bool failed_ = false;
};
