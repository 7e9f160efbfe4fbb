#pragma once
// The connections of one PostgreSQL store, at most a fixed number at once (one per worker
// thread serves every request without waiting). A connection the server closed is dropped
// instead of handed out, and a new one is opened in its place, so a database that comes back
// after a restart is used again without restarting this process.
#include "server/storage/PgConnection.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class PgPool {
public:
    // Borrows a connection for one request and gives it back.
    class Lease {
    public:
        Lease(PgPool& pool, std::unique_ptr<PgConnection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        ~Lease() { pool_.Release(std::move(connection_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        explicit operator bool() const { return connection_ != nullptr; }
        PgConnection* operator->() const { return connection_.get(); }
        PgConnection& operator*() const { return *connection_; }

    private:
        PgPool& pool_;
        std::unique_ptr<PgConnection> connection_;
    };

    // The URI is kept for new connections and never written anywhere.
    PgPool(std::string uri, std::size_t capacity);

    // An empty lease when no connection can be opened.
    Lease Acquire();

private:
    void Release(std::unique_ptr<PgConnection> connection);

    std::string uri_;
    std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::vector<std::unique_ptr<PgConnection>> idle_;
    std::size_t open_ = 0;
};
