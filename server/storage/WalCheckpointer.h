#pragma once
// Copies the write-ahead log back into the database on a thread of its own. A checkpoint ends
// in a sync to disk, which would otherwise stall whichever request's commit happened to
// trigger it. Passive checkpoints never wait, so under steady reads they may never reach the
// log's end and the log would only grow; once it passes its size limit a full checkpoint
// waits for the readers, copies everything and truncates the file.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class SqliteConnection;

class WalCheckpointer {
public:
    WalCheckpointer(std::unique_ptr<SqliteConnection> connection, std::string walPath, std::size_t walLimit);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

private:
    void Loop();
    std::size_t WalSize() const;

    std::unique_ptr<SqliteConnection> db_;
    std::string walPath_;
    std::size_t walLimit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};
