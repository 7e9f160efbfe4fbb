#pragma once
// All writes of the server go through one connection, and writes that arrive while a
// transaction is open join it (group commit): on this kind of machine a commit costs far more
// than a row, so many devices submitting at once do not queue behind one commit each.
// A write must change all or nothing on its own, so that one that fails leaves the others of
// its transaction intact: a single statement does; several statements go through Atomically.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class SqliteConnection;

class WriteBatcher {
public:
    using Write = std::function<bool(SqliteConnection&)>;
    // Runs on the writer's connection after each commit, before the next transaction opens.
    using AfterCommit = std::function<void(SqliteConnection&)>;

    explicit WriteBatcher(std::unique_ptr<SqliteConnection> connection, AfterCommit afterCommit = {});
    ~WriteBatcher();

    // Runs the write in the next committed transaction; true once it is committed.
    bool Run(const Write& write);
    // Inside a write: runs body in a savepoint, undoing what it did when it fails.
    static bool Atomically(SqliteConnection& db, const std::function<bool()>& body);

private:
    struct Pending;
    // Opens a transaction, runs queued writes until none are left (or the batch is full) and
    // commits; the writes it took.
    std::vector<Pending*> CommitQueued();
    std::vector<Pending*> TakeQueued();

    std::unique_ptr<SqliteConnection> db_;
    AfterCommit afterCommit_;
    std::mutex mutex_;
    std::condition_variable committed_;
    std::vector<Pending*> queue_;
    bool committing_ = false;
};
