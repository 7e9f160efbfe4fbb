#pragma once
// Copies the write-ahead log back into the database on a thread of its own. A checkpoint ends
// in a sync to disk, which would otherwise stall whichever request's commit happened to
// trigger it.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class SqliteConnection;

class WalCheckpointer {
public:
    explicit WalCheckpointer(std::unique_ptr<SqliteConnection> connection);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

private:
    void Loop();

    std::unique_ptr<SqliteConnection> db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};
