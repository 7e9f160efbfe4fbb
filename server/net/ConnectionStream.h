#pragma once
// One request of a connection as the HTTP library reads it: the request's bytes, already
// received whole, and the socket for the answer, written within a deadline. Reading past the
// request gives nothing, so the library never waits on the client.
#include "server/net/ClientConnection.h"

#include <httplib.h>

#include <chrono>
#include <cstddef>

class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(ClientConnection& connection, std::chrono::steady_clock::time_point writeDeadline);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override;

    // True when an answer could not be written in time.
    bool failed() const { return failed_; }
    std::size_t written() const { return written_; }

private:
    ClientConnection& connection_;
    std::chrono::steady_clock::time_point writeDeadline_;
    std::size_t offset_ = 0;
    std::size_t end_;
    std::size_t written_ = 0;
    bool failed_ = false;
};
