#pragma once
// A real sequins-server in the test process: a fresh store (an SQLite file, or a PostgreSQL
// database) and a catalogue in a temporary folder, listening on 127.0.0.1 on a free port.
#include "StoreKind.h"

#include "server/ServerConfig.h"
#include "server/http/SequinServer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class ServerHarness {
public:
    // adjust may change the settings (body limit, remote settings, …) before the start.
    explicit ServerHarness(const std::function<void(ServerConfig&)>& adjust = {})
        : ServerHarness(StoreKind::Sqlite, adjust) {}
    explicit ServerHarness(StoreKind kind, const std::function<void(ServerConfig&)>& adjust = {});
    ~ServerHarness();
    ServerHarness(const ServerHarness&) = delete;
    ServerHarness& operator=(const ServerHarness&) = delete;

    int port() const { return port_; }
    ServerStore& store() { return server_->store(); }
    const ServerConfig& config() const { return config_; }
    const std::filesystem::path& folder() const { return folder_; }

    // The catalogue written for every harness: categories "trending" (two entries) and "fruits".
    static std::string CatalogueText();
    static std::filesystem::path MakeFolder();

private:
    std::filesystem::path folder_;
    ServerConfig config_;
    std::unique_ptr<SequinServer> server_;
    int port_ = 0;
};
