#pragma once
// sequins-server as its own process on a fresh database, so that its memory is its own: the
// resident size is read from /proc while attacks run against it.
#include <filesystem>
#include <string>
#include <sys/types.h>

class ServerUnderTest {
public:
    // Starts the program on 127.0.0.1 and a free port; check port() != 0.
    explicit ServerUnderTest(const std::string& binary);
    ~ServerUnderTest();
    ServerUnderTest(const ServerUnderTest&) = delete;
    ServerUnderTest& operator=(const ServerUnderTest&) = delete;

    int port() const { return port_; }
    // Resident memory in MiB, 0 once the process is gone.
    double ResidentMiB() const;

private:
    std::filesystem::path folder_;
    pid_t pid_ = 0;
    int port_ = 0;
};
