#pragma once
// Settings of sequins-server: built-in defaults, then the configuration file, then flags.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string databasePath = DefaultDatabasePath();
    std::string cataloguePath = DefaultCataloguePath();
    // The "deviceid" header is encrypted with this key; the app's built-in value by default.
    std::string headerKey;
    std::size_t bodyLimit = 1024 * 1024;
    int threads = DefaultThreads();
    // Served as-is by GET api/v1/remote-settings: a JSON object of typed values.
    std::string remoteSettingsJson = "{}";
    bool logRequests = true;

    ServerConfig();

    // Applies the keys found in a JSON configuration file; none (with a message on standard
    // error) when the file is unreadable or a value has the wrong type.
    static std::optional<ServerConfig> FromFile(const std::string& path, ServerConfig base);
    // "HOST:PORT" with PORT in 0…65535 (0 picks a free port).
    bool SetListen(std::string_view hostPort);

    static std::string DefaultDatabasePath();
    static std::string DefaultCataloguePath();
    static int DefaultThreads();
};
