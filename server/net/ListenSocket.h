#pragma once
// The server's listening socket, bound and listening, non-blocking.
#include "server/net/SocketAddress.h"

#include <memory>
#include <string>

class ListenSocket {
public:
    // Binds host:port (port 0 picks a free one); none, with a message, when it cannot.
    static std::unique_ptr<ListenSocket> Bind(const std::string& host, int port);
    ~ListenSocket();
    ListenSocket(const ListenSocket&) = delete;
    ListenSocket& operator=(const ListenSocket&) = delete;

    int fd() const { return fd_; }
    const SocketAddress& address() const { return address_; }

private:
    ListenSocket(int fd, SocketAddress address) : fd_(fd), address_(std::move(address)) {}
    int fd_;
    SocketAddress address_;
};
