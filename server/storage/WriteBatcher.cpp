#include "server/storage/WriteBatcher.h"

#include "server/storage/SqliteConnection.h"

#include <spdlog/spdlog.h>

namespace {

// Bounds how long the first writes of a batch wait for the commit.
constexpr size_t kMaxBatch = 256;

// Transaction control through the statement cache: parsing these texts for every commit
// costs about as much as the row being written.
bool Control(SqliteConnection& db, const char* sql) {
    auto q = db.query(sql);
    return q && q->run();
}

}  // namespace

struct WriteBatcher::Pending {
    const Write& write;
    bool ok = false;
    bool done = false;
};

WriteBatcher::WriteBatcher(std::unique_ptr<SqliteConnection> connection, AfterCommit afterCommit)
    : db_(std::move(connection)), afterCommit_(std::move(afterCommit)) {}

WriteBatcher::~WriteBatcher() = default;

bool WriteBatcher::Run(const Write& write) {
    Pending pending{write};
    std::unique_lock lock(mutex_);
    queue_.push_back(&pending);
    // A waiter that finds no commit under way commits everything queued, its own write
    // included; the others wait for the transaction that took theirs.
    while (!pending.done) {
        if (committing_) {
            committed_.wait(lock);
            continue;
        }
        committing_ = true;
        lock.unlock();
        const std::vector<Pending*> batch = CommitQueued();
        if (afterCommit_) afterCommit_(*db_);
        lock.lock();
        committing_ = false;
        for (Pending* p : batch) p->done = true;
        committed_.notify_all();
    }
    return pending.ok;
}

bool WriteBatcher::Atomically(SqliteConnection& db, const std::function<bool()>& body) {
    if (!Control(db, "SAVEPOINT one_write")) return false;
    const bool ok = body();
    if (!ok) Control(db, "ROLLBACK TO one_write");
    Control(db, "RELEASE one_write");
    return ok;
}

std::vector<WriteBatcher::Pending*> WriteBatcher::TakeQueued() {
    std::lock_guard lock(mutex_);
    std::vector<Pending*> taken;
    taken.swap(queue_);
    return taken;
}

std::vector<WriteBatcher::Pending*> WriteBatcher::CommitQueued() {
    if (!Control(*db_, "BEGIN IMMEDIATE")) return TakeQueued();
    std::vector<Pending*> batch;
    while (batch.size() < kMaxBatch) {
        const std::vector<Pending*> arrived = TakeQueued();
        if (arrived.empty()) break;
        for (Pending* p : arrived) {
            batch.push_back(p);
            p->ok = p->write(*db_);
        }
    }
    if (Control(*db_, "COMMIT")) return batch;
    spdlog::error("storage: a transaction of {} writes could not be committed", batch.size());
    Control(*db_, "ROLLBACK");
    for (Pending* p : batch) p->ok = false;
    return batch;
}
