#pragma once
// One connection to a PostgreSQL server with its prepared statements. Every statement that
// takes values is prepared once per connection and run with its values apart from the text.
// A connection is used by one thread at a time; the pool hands them out.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

class PgConnection {
public:
    // Values of one statement, in order, as texts ($1, $2, …).
    class Values {
    public:
        Values& text(std::string_view value);
        Values& integer(std::int64_t value);
        const std::vector<std::string>& texts() const { return texts_; }

    private:
        std::vector<std::string> texts_;
    };

    // The rows of a statement that succeeded; texts of the text format.
    class Result {
    public:
        explicit Result(pg_result* result);
        ~Result();
        Result(Result&& other) noexcept;
        Result& operator=(Result&&) = delete;
        Result(const Result&) = delete;
        Result& operator=(const Result&) = delete;

        explicit operator bool() const { return result_ != nullptr; }
        int rows() const;
        std::string text(int row, int column) const;
        std::int64_t integer(int row, int column) const;

    private:
        pg_result* result_;
    };

    // None (with a message that shows no password) when the server cannot be reached or
    // refuses the login.
    static std::unique_ptr<PgConnection> Open(const std::string& uri);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // The SQL text is a constant of the caller; an empty result when the statement failed.
    Result run(const std::string& sql, const Values& values = {});
    // For fixed statements without values (schema, transaction control).
    bool exec(const char* sql);
    // Runs body between BEGIN and COMMIT, rolling back when it fails; true once committed.
    template <class Body>
    bool transaction(Body&& body) {
        if (!exec("BEGIN")) return false;
        if (body() && exec("COMMIT")) return true;
        exec("ROLLBACK");
        return false;
    }

    // False once the server went away or closed this connection (a restart, an administrator);
    // reads what the server sent without waiting.
    bool usable();

private:
    explicit PgConnection(pg_conn* connection) : connection_(connection) {}
    std::optional<std::string> Prepared(const std::string& sql, int valueCount);
    void Warn(const char* what) const;

    pg_conn* connection_;
    std::unordered_map<std::string, std::string> statements_;
};
