#include "server/storage/WalCheckpointer.h"

#include "server/storage/SqliteConnection.h"

#include <spdlog/spdlog.h>
#include <sys/stat.h>

namespace {

// The size is looked at often, so a log that grows fast is caught early; the passive
// checkpoint runs every few looks.
constexpr auto kLook = std::chrono::milliseconds(50);
constexpr int kLooksPerPassive = 5;

}  // namespace

WalCheckpointer::WalCheckpointer(std::unique_ptr<SqliteConnection> connection, std::string walPath,
                                 std::size_t walLimit)
    : db_(std::move(connection)), walPath_(std::move(walPath)), walLimit_(walLimit), thread_([this] { Loop(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::size_t WalCheckpointer::WalSize() const {
    struct stat info {};
    if (::stat(walPath_.c_str(), &info) != 0) return 0;
    return static_cast<std::size_t>(info.st_size);
}

void WalCheckpointer::Loop() {
    int looks = 0;
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, kLook, [this] { return stopping_; })) {
        lock.unlock();
        if (WalSize() > walLimit_) {
            // Waits (through the busy timeout) for readers on older snapshots and holds off
            // writers while it copies, then leaves an empty log.
            if (!db_->exec("PRAGMA wal_checkpoint(TRUNCATE)"))
                spdlog::warn("storage: the write-ahead log passed {} bytes and could not be truncated", walLimit_);
            looks = 0;
        } else if (++looks >= kLooksPerPassive) {
            // Passive: never waits for readers or the writer, copies what it can.
            db_->exec("PRAGMA wal_checkpoint(PASSIVE)");
            looks = 0;
        }
        lock.lock();
    }
}
