#pragma once
// Settings of sequins-server: built-in defaults, then the configuration file, then flags.
#include "server/net/ConnectionLimits.h"
#include "server/storage/StoreLimits.h"

#include <optional>
#include <string>
#include <string_view>

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8080;
    // An SQLite file, or a "postgresql://" URI that several servers share. A URI may hold a
    // password: it is never logged (and is better given in SEQUINS_SERVER_DB or libpq's
    // PGPASSWORD than on a command line that every user can list).
    std::string databasePath = DefaultDatabasePath();
    std::string cataloguePath = DefaultCataloguePath();
    // The "deviceid" header is encrypted with this key; the app's built-in value by default.
    std::string headerKey;
    // Time, size and count bounds of connections and requests (the body limit among them).
    ConnectionLimits limits;
    StoreLimits storeLimits;
    int threads = DefaultThreads();
    // Seeds a store that holds no remote settings yet (they live in the store from then on and
    // are changed with `settings set`): a JSON object of typed values.
    std::string remoteSettingsJson = "{}";
    bool logRequests = true;
    // HTTPS when both are set: PEM files of the certificate chain and of its private key.
    std::string tlsCertificate;
    std::string tlsKey;
    // Plain HTTP on an address other than loopback, for a TLS proxy on another machine; without
    // it such a server refuses to start, since the protocol's identity would travel readable.
    bool allowPlainHttp = false;

    ServerConfig();

    // Applies the keys found in a JSON configuration file; none (with a message on standard
    // error) when the file is unreadable or a value has the wrong type.
    static std::optional<ServerConfig> FromFile(const std::string& path, ServerConfig base);
    // "HOST:PORT" with PORT in 0…65535 (0 picks a free port).
    bool SetListen(std::string_view hostPort);
    bool servesTls() const { return !tlsCertificate.empty(); }

    static std::string DefaultDatabasePath();
    static std::string DefaultCataloguePath();
    static int DefaultThreads();
};
