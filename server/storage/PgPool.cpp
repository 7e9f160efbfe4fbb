/*
 * Lends connections under one mutex, with open_ counting those idle, lent out or being opened.
 * Acquire takes the most recently returned one or opens another; a Lease's destructor hands it to
 * Release, which wakes one waiter.
 */
#include "server/storage/PgPool.h"

#include <algorithm>

PgPool::PgPool(std::string uri, std::size_t capacity) : uri_(std::move(uri)), capacity_(std::max<std::size_t>(1, capacity)) {}

PgPool::Lease PgPool::Acquire() {
    std::unique_lock lock(mutex_);
    for (;;) {
        while (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            if (connection->usable()) return Lease(*this, std::move(connection));
            --open_;
        }
        if (open_ < capacity_) break;
        released_.wait(lock);
    }
    // Connecting takes a round trip or more; other threads go on meanwhile.
    ++open_;
    lock.unlock();
    auto connection = PgConnection::Open(uri_);
    if (!connection) {
        // The place counted before connecting is given back here, because Release ignores an empty
        // lease.
        lock.lock();
        --open_;
        released_.notify_one();
    }
    return Lease(*this, std::move(connection));
}

void PgPool::Release(std::unique_ptr<PgConnection> connection) {
    if (!connection) return;
    std::lock_guard lock(mutex_);
    if (connection->usable()) {
        idle_.push_back(std::move(connection));
    } else {
        --open_;
    }
    released_.notify_one();
}
