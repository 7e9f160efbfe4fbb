#pragma once
// One sequins-server process serving on a free loopback port, with environment variables of
// its own; killed with the object if it still runs.
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

class ServerProgram {
public:
    // Starts the program and waits for its "listening on" line; port() is 0 when it never came.
    ServerProgram(std::vector<std::string> args, const std::vector<std::pair<std::string, std::string>>& environment,
                  std::filesystem::path log);
    ~ServerProgram();
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    int port() const { return port_; }
    std::string log() const;
    // SIGTERM; the exit status, or -1 when it did not end within five seconds.
    int Stop();

private:
    std::filesystem::path log_;
    pid_t pid_ = 0;
    int port_ = 0;
};
