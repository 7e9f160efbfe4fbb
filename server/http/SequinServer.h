#pragma once
// sequins-server as a component: the database, the catalogue and the endpoints behind the
// connection layer (plain HTTP or HTTPS) and its pool of workers. Tests run it in their own
// process on port 0.
#include "server/ServerConfig.h"

#include <memory>
#include <optional>

class ServerStore;

class SequinServer {
public:
    // Opens the database (checking and migrating it), loads the catalogue and, for HTTPS, the
    // certificate; none when one of them fails.
    static std::unique_ptr<SequinServer> Create(const ServerConfig& config);
    ~SequinServer();
    SequinServer(const SequinServer&) = delete;
    SequinServer& operator=(const SequinServer&) = delete;

    // Binds the configured address and serves on background threads; the bound port (the
    // configured one, or a free one for port 0), none when the address cannot be bound or
    // would serve plain HTTP beyond loopback without leave.
    std::optional<int> Start();
    // Stops accepting and drops connections whose request has not arrived whole; requests
    // already read are answered. Bounded by the write time limit, whatever clients do.
    void Stop();

    ServerStore& store();

private:
    struct Impl;
    explicit SequinServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
