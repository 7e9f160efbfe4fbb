#pragma once
// A throwaway PostgreSQL server for tests and benchmarks: a cluster made by initdb in a fresh
// temporary folder, listening on a free loopback port and on a socket in that folder, with
// password-less logins for the user "sequins" from this machine only. It runs as the user
// running the tests, or as an unprivileged one (SEQUINS_PG_USER, else "postgres") when that
// is root, which PostgreSQL refuses to run as. Stopped and removed with the object, and also
// when the process that made it dies without getting there.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace testing_support {

class PostgresCluster {
public:
    struct Options {
        // Off for tests: nothing is synced to disk, which no test sees. On: data and log are
        // synced but a commit does not wait for its log flush, as safe as the SQLite store's
        // write-ahead log (a crash may lose the last commits, never the database).
        bool crashSafe = false;
        int maxConnections = 100;
    };

    // None, with `error` saying why, when the server's programs are missing or it fails to start.
    static std::unique_ptr<PostgresCluster> Start(const Options& options, std::string& error);
    static std::unique_ptr<PostgresCluster> Start(std::string& error) { return Start(Options{}, error); }
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // A new empty database, and its URI; empty when it could not be made.
    std::string CreateDatabase();
    std::string Uri(const std::string& database) const;

    // A server that goes away (fast shutdown: connections are closed) and comes back on the
    // same port.
    bool Stop();
    bool Resume();

    int port() const { return port_; }

private:
    PostgresCluster(std::filesystem::path folder, Options options) : folder_(std::move(folder)), options_(options) {}
    bool Initialise(std::string& error);
    bool Launch(std::string& error);
    void StartWatchdog();

    std::filesystem::path folder_;
    Options options_;
    int port_ = 0;
    int databases_ = 0;
    int watchdogPipe_ = -1;
    int watchdog_ = -1;
    bool running_ = false;
};

}  // namespace testing_support
