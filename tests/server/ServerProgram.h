#pragma once
// One sequins-server process: its standard error into a log file, its standard output into a
// file or nowhere, environment variables of its own; killed with the object if it still runs.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

class ServerProgram {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;
    struct Options {
        Environment environment;
        std::filesystem::path out;  // standard output; /dev/null when empty
        // Waits for the "listening on 127.0.0.1:PORT" line of a program that serves.
        bool waitForListening = true;
    };

    ServerProgram(std::vector<std::string> args, std::filesystem::path log, Options options);
    // Serving on a free loopback port: port() is 0 when the "listening on" line never came.
    ServerProgram(std::vector<std::string> args, const Environment& environment, std::filesystem::path log)
        : ServerProgram(std::move(args), std::move(log), Options{environment, {}, true}) {}
    ~ServerProgram();
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    bool spawned() const { return spawned_; }
    int port() const { return port_; }
    std::string log() const;
    // Waits up to ten seconds for "listening on `address`:PORT"; the port, 0 when it did not come.
    int WaitForListening(const std::string& address = "127.0.0.1");
    // The exit status once the program ended; -1 when it did not end within `within` or was
    // ended by a signal.
    int WaitForExit(std::chrono::milliseconds within = std::chrono::seconds(5));
    // Sends `signal`, then as WaitForExit.
    int Stop(int signal = SIGTERM);

private:
    std::filesystem::path log_;
    pid_t pid_ = 0;
    bool spawned_ = false;
    int port_ = 0;
};
