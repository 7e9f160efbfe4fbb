#pragma once
// sequins-server as a component: the database, the catalogue and the endpoints behind an HTTP
// server with a pool of worker threads. Tests run it in their own process on port 0.
#include "server/ServerConfig.h"

#include <memory>
#include <optional>

class ServerStore;

class SequinServer {
public:
    // Opens the database (migrating it) and loads the catalogue; none when the database fails.
    static std::unique_ptr<SequinServer> Create(const ServerConfig& config);
    ~SequinServer();
    SequinServer(const SequinServer&) = delete;
    SequinServer& operator=(const SequinServer&) = delete;

    // Binds the configured address and serves on a background thread; the bound port (the
    // configured one, or a free one for port 0), none when the address cannot be bound.
    std::optional<int> Start();
    // Stops accepting, lets the workers finish their requests and joins the serving thread.
    void Stop();

    ServerStore& store();

private:
    struct Impl;
    explicit SequinServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
