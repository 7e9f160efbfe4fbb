#pragma once
// The address of one end of a socket as text and port. IPv4 clients reaching an IPv6 socket
// are given in their IPv4 form, so one client has one address whichever way it came in.
#include <optional>
#include <string>

struct sockaddr;

struct SocketAddress {
    std::string ip;
    int port = 0;

    static std::optional<SocketAddress> From(const sockaddr* address);
    static std::optional<SocketAddress> Local(int fd);
    static std::optional<SocketAddress> Peer(int fd);
    // 127.0.0.0/8 and ::1.
    bool IsLoopback() const;
};
