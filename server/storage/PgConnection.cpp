/*
 * Wraps a libpq connection: Open connects, run executes a statement with values and exec one
 * without. run gets a statement's name from Prepared, which prepares a new SQL text and remembers
 * it, then wraps the rows in a Result that frees them. Failures are logged here and reach the
 * caller as an empty Result or false. The remembered names are valid only on this connection, as
 * prepared statements live in the server's session.
 */
#include "server/storage/PgConnection.h"

#include <libpq-fe.h>
#include <spdlog/spdlog.h>

#include <charconv>

namespace {

// The server's message without its trailing line break.
std::string Message(const PGconn* connection) {
    std::string text = PQerrorMessage(connection);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

PgConnection::Values& PgConnection::Values::text(std::string_view value) {
    // Keeps its own copy, so the caller's text may go away before the statement runs. Returning
    // the object lets calls be chained in the order of $1, $2.
    texts_.emplace_back(value);
    return *this;
}

PgConnection::Values& PgConnection::Values::integer(std::int64_t value) {
    texts_.push_back(std::to_string(value));
    return *this;
}

PgConnection::Result::Result(pg_result* result) : result_(result) {}

PgConnection::Result::~Result() {
    if (result_) PQclear(result_);
}

// The source is emptied so that PQclear runs once for each result.
PgConnection::Result::Result(Result&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }

// Zero stands for a failed statement as well as for one without rows; the bool conversion tells
// them apart.
int PgConnection::Result::rows() const { return result_ ? PQntuples(result_) : 0; }

std::string PgConnection::Result::text(int row, int column) const {
    // An SQL NULL comes out as an empty text, since libpq gives an empty value of length 0 for it.
    // The result must not be empty, and row and column must be in range.
    return std::string(PQgetvalue(result_, row, column), static_cast<size_t>(PQgetlength(result_, row, column)));
}

std::int64_t PgConnection::Result::integer(int row, int column) const {
    const char* value = PQgetvalue(result_, row, column);
    std::int64_t number = 0;
    // The number stays 0 when the text does not start with digits or a minus sign, as with NULL,
    // or does not fit 64 bits.
    std::from_chars(value, value + PQgetlength(result_, row, column), number);
    return number;
}

std::unique_ptr<PgConnection> PgConnection::Open(const std::string& uri) {
    PGconn* connection = PQconnectdb(uri.c_str());
    if (connection == nullptr) {
        spdlog::error("storage: no memory for a PostgreSQL connection");
        return nullptr;
    }
    if (PQstatus(connection) != CONNECTION_OK) {
        // libpq's messages name the host, port and user, never the password.
        spdlog::error("storage: cannot connect to PostgreSQL: {}", Message(connection));
        // libpq returns an object even for a failed connection. It must be finished, and only
        // after its message has been read.
        PQfinish(connection);
        return nullptr;
    }
    // Notices (an existing table skipped, …) are not the operator's concern.
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
    return std::unique_ptr<PgConnection>(new PgConnection(connection));
}

PgConnection::~PgConnection() { PQfinish(connection_); }

void PgConnection::Warn(const char* what) const { spdlog::warn("storage: {}: {}", what, Message(connection_)); }

std::optional<std::string> PgConnection::Prepared(const std::string& sql, int valueCount) {
    if (const auto known = statements_.find(sql); known != statements_.end()) return known->second;
    // Names count up with the statements known: s0, s1, s2. A failed prepare is not stored, so its
    // name is free for the next attempt.
    std::string name = "s" + std::to_string(statements_.size());
    // No parameter types are given, so the server infers them from the statement.
    PGresult* prepared = PQprepare(connection_, name.c_str(), sql.c_str(), valueCount, nullptr);
    const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
    PQclear(prepared);
    if (!ok) {
        Warn("a statement could not be prepared");
        return std::nullopt;
    }
    return statements_.emplace(sql, std::move(name)).first->second;
}

PgConnection::Result PgConnection::run(const std::string& sql, const Values& values) {
    const std::vector<std::string>& texts = values.texts();
    std::vector<const char*> pointers;
    pointers.reserve(texts.size());
    // These pointers lead into the strings of values, which must stay unchanged until
    // PQexecPrepared returns.
    for (const std::string& text : texts) pointers.push_back(text.c_str());
    const auto name = Prepared(sql, static_cast<int>(texts.size()));
    if (!name) return Result(nullptr);
    PGresult* result = PQexecPrepared(connection_, name->c_str(), static_cast<int>(texts.size()),
                                      pointers.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    // PGRES_TUPLES_OK is the success of a statement that returns rows, even if there are none;
    // PGRES_COMMAND_OK is that of one that cannot return rows.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        Warn("a statement failed");
        PQclear(result);
        return Result(nullptr);
    }
    return Result(result);
}

bool PgConnection::exec(const char* sql) {
    PGresult* result = PQexec(connection_, sql);
    // The status is copied out before the result is freed; Warn takes its message from the
    // connection, so it still works afterwards.
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return true;
    Warn("a statement failed");
    return false;
}

// Meant for a moment between requests: within an open transaction the last test gives false even
// on a healthy connection.
bool PgConnection::usable() {
    if (PQstatus(connection_) != CONNECTION_OK) return false;
    // A server that shut down has sent its farewell and closed the socket: reading it now
    // marks the connection bad instead of failing the next request on it.
    if (PQconsumeInput(connection_) != 1 || PQstatus(connection_) != CONNECTION_OK) return false;
    // A transaction left open by a failure would swallow the next request's statements.
    return PQtransactionStatus(connection_) == PQTRANS_IDLE;
}
