/*
 * Opens a listening socket by resolving the host and trying the addresses found until one both
 * binds and listens. The descriptor then belongs to the ListenSocket, which closes it when
 * destroyed; when Bind fails it returns null and leaves no descriptor open.
 */
#include "server/net/ListenSocket.h"

#include <netdb.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

int BindOne(const addrinfo& candidate) {
    const int fd = ::socket(candidate.ai_family, candidate.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            candidate.ai_protocol);
    if (fd < 0) return -1;
    int yes = 1;
    // Lets a restarted server bind its port while old connections still linger in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Many devices connecting at once would overflow a short backlog and retry a second later.
    if (::bind(fd, candidate.ai_addr, candidate.ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) return fd;
    ::close(fd);
    return -1;
}

}  // namespace

std::unique_ptr<ListenSocket> ListenSocket::Bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // With a null host this yields the wildcard address, so an empty host listens on all
    // interfaces; with a host given it has no effect.
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int error = getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found)) {
        spdlog::error("http: cannot resolve {}: {}", host, gai_strerror(error));
        return nullptr;
    }
    int fd = -1;
    for (const addrinfo* candidate = found; candidate != nullptr && fd < 0; candidate = candidate->ai_next)
        fd = BindOne(*candidate);
    freeaddrinfo(found);
    if (fd < 0) {
        spdlog::error("http: cannot listen on {}:{}: {}", host, port, std::strerror(errno));
        return nullptr;
    }
    // Read back from the socket because port 0 gets its real number only when bound.
    auto address = SocketAddress::Local(fd);
    if (!address) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<ListenSocket>(new ListenSocket(fd, std::move(*address)));
}

ListenSocket::~ListenSocket() { ::close(fd_); }
