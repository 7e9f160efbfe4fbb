/*
 * Turns socket addresses into numeric text and a host-order port. Local and Peer ask the kernel
 * for one end of a descriptor and hand the answer to From, which reads IPv4 and IPv6 and gives
 * nothing for another family, such as a Unix socket. IsLoopback works from the stored text alone.
 */
#include "server/net/SocketAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

std::optional<SocketAddress> SocketAddress::From(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        return SocketAddress{text, ntohs(v4->sin_port)};
    }
    if (address->sa_family != AF_INET6) return std::nullopt;
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    const int port = ntohs(v6->sin6_port);
    if (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr)) {
        in_addr v4{};
        std::memcpy(&v4, v6->sin6_addr.s6_addr + 12, sizeof v4);
        inet_ntop(AF_INET, &v4, text, sizeof text);
    } else {
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    }
    return SocketAddress{text, port};
}

std::optional<SocketAddress> SocketAddress::Local(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return std::nullopt;
    return From(reinterpret_cast<const sockaddr*>(&address));
}

std::optional<SocketAddress> SocketAddress::Peer(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return std::nullopt;
    return From(reinterpret_cast<const sockaddr*>(&address));
}

bool SocketAddress::IsLoopback() const {
    in_addr v4{};
    if (inet_pton(AF_INET, ip.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    return ip == "::1";
}
