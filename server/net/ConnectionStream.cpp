/*
 * Feeds a buffered request to the HTTP library and sends the answer out through the connection's
 * channel. Reads advance an offset through the inbox, while writes share one fixed deadline, which
 * a long series of small writes does not extend, and one failure flag.
 */
#include "server/net/ConnectionStream.h"

#include "server/net/SocketAddress.h"

#include <algorithm>
#include <cstring>

ConnectionStream::ConnectionStream(ClientConnection& connection, std::chrono::steady_clock::time_point writeDeadline)
    : connection_(connection), writeDeadline_(writeDeadline), end_(connection.requestLength()) {}

bool ConnectionStream::is_readable() const { return offset_ < end_; }

bool ConnectionStream::is_writable() const { return !failed_; }

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    // With 20 bytes left, a read asking for 100 gets 20 and the next gets 0, the end of the
    // stream.
    const std::size_t n = std::min(size, end_ - offset_);
    std::memcpy(ptr, connection_.inbox().data() + offset_, n);
    offset_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    // A failed write may have sent part of its bytes, so nothing more may follow it.
    if (failed_) return -1;
    if (!connection_.channel().WriteAll(std::string_view(ptr, size), writeDeadline_)) {
        failed_ = true;
        return -1;
    }
    written_ += size;
    return static_cast<ssize_t>(size);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = connection_.peerAddress();
    port = connection_.peerPort();
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    const auto local = SocketAddress::Local(connection_.channel().fd());
    ip = local ? local->ip : std::string();
    port = local ? local->port : 0;
}

socket_t ConnectionStream::socket() const { return connection_.channel().fd(); }
