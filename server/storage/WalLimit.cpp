/*
 * Compares the log file's size with the limit and checkpoints only above it.
 */
#include "server/storage/WalLimit.h"

#include "server/storage/SqliteConnection.h"

#include <spdlog/spdlog.h>
#include <sys/stat.h>

void WalLimit::Enforce(SqliteConnection& writer) const {
    struct stat info {};
    // A log that cannot be examined, such as a missing one, is left alone.
    if (::stat(walPath_.c_str(), &info) != 0 || static_cast<std::size_t>(info.st_size) <= bytes_) return;
    if (!writer.exec("PRAGMA wal_checkpoint(TRUNCATE)"))
        spdlog::warn("storage: the write-ahead log passed {} bytes and could not be truncated", bytes_);
}
