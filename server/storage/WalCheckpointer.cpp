/*
 * Runs a passive checkpoint every 250 ms on its own thread until the destructor sets stopping_,
 * wakes the thread and joins it.
 */
#include "server/storage/WalCheckpointer.h"

#include "server/storage/SqliteConnection.h"

#include <chrono>

namespace {

constexpr auto kInterval = std::chrono::milliseconds(250);

}  // namespace

WalCheckpointer::WalCheckpointer(std::unique_ptr<SqliteConnection> connection)
    : db_(std::move(connection)), thread_([this] { Loop(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void WalCheckpointer::Loop() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, kInterval, [this] { return stopping_; })) {
        // Unlocked during the checkpoint so that the destructor can set the flag meanwhile; it is
        // seen at the next wait.
        lock.unlock();
        // Passive: never waits for readers or the writer, copies what it can.
        db_->exec("PRAGMA wal_checkpoint(PASSIVE)");
        lock.lock();
    }
}
