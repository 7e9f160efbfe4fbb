#pragma once
// The sequins-server program on 127.0.0.1 (a free port) with its own database in a scratch
// folder and the app's shipped catalogue, for tests of the app against the real server. Its
// operator commands run on the same database before it starts.
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace home_test {

class ServerProcess {
public:
    ServerProcess();
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Runs an operator command (say {"featured", "set", "colors_mint"}); its exit status.
    int Command(const std::vector<std::string>& args);
    // Runs an operator command (say {"ratings"}); what it printed, empty when it failed.
    std::string Output(const std::vector<std::string>& args);
    // Starts serving; false (with the log in `log()`) when it did not say where it listens.
    bool Start();
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string log() const;

private:
    std::vector<std::string> Common() const;

    std::filesystem::path folder_;
    pid_t pid_ = 0;
    int port_ = 0;
};

}  // namespace home_test
