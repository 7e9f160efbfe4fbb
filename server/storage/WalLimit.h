#pragma once
// Keeps the write-ahead log near a size. Passive checkpoints never wait, so under steady reads
// they may never reach the log's end and the log would only grow. Once it passes the limit,
// the writer itself, between two transactions, runs a full checkpoint that waits for the
// readers on older snapshots, copies everything back and truncates the file; writes wait for
// that one checkpoint, and no writer can starve it.
#include <cstddef>
#include <string>

class SqliteConnection;

class WalLimit {
public:
    WalLimit(std::string walPath, std::size_t bytes) : walPath_(std::move(walPath)), bytes_(bytes) {}

    // Called on the writer's connection after a commit.
    void Enforce(SqliteConnection& writer) const;

private:
    std::string walPath_;
    std::size_t bytes_;
};
