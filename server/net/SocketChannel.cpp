/*
 * Moves bytes over one non-blocking socket, through OpenSSL when there is a TLS session and with
 * recv and send otherwise, and maps both kinds of outcome to the same Io values. A TLS channel
 * must finish Handshake before data flows. Each operation that would block leaves the direction it
 * needs in waitsForWrite_, which WaitReady turns into the event to poll for; WriteAll is the loop
 * that joins Write and WaitReady.
 */
#include "server/net/SocketChannel.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

SocketChannel::SocketChannel(int fd, ssl_st* tls) : fd_(fd), tls_(tls), open_(tls == nullptr) {}

SocketChannel::~SocketChannel() {
    if (tls_ != nullptr) {
        // A close notify when the session is up; no waiting for the peer's.
        if (open_) SSL_shutdown(tls_);
        SSL_free(tls_);
    }
    ::close(fd_);
}

// Must directly follow the failed OpenSSL call on the same thread, since SSL_get_error also looks
// at that thread's error queue.
SocketChannel::Io SocketChannel::TlsResult(int result) {
    const int error = SSL_get_error(tls_, result);
    waitsForWrite_ = error == SSL_ERROR_WANT_WRITE;
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return Io::WouldBlock;
    // Entries left in the queue would make a later SSL_get_error on this thread, even for another
    // connection, report a failure that is not its own.
    ERR_clear_error();
    if (error == SSL_ERROR_ZERO_RETURN) return Io::Closed;
    // A peer that closes without a close notify has ended the stream all the same.
    if (error == SSL_ERROR_SYSCALL && result == 0) return Io::Closed;
    return Io::Failed;
}

SocketChannel::Io SocketChannel::Handshake() {
    if (open_) return Io::Done;
    const int result = SSL_do_handshake(tls_);
    if (result == 1) {
        open_ = true;
        waitsForWrite_ = false;
        return Io::Done;
    }
    const Io io = TlsResult(result);
    // A peer that leaves before the session is up has not ended a stream in good order, so the
    // handshake reports a failure.
    return io == Io::Closed ? Io::Failed : io;
}

SocketChannel::Io SocketChannel::Read(std::string& into, std::size_t most) {
    const std::size_t before = into.size();
    // The string is grown first so that the bytes land in it directly, then cut back to what
    // arrived. With 10 bytes held, most at 100 and 30 received, its size goes 10, 110, 40; on
    // failure it returns to 10.
    into.resize(before + most);
    char* target = into.data() + before;
    if (tls_ != nullptr) {
        std::size_t got = 0;
        const int result = SSL_read_ex(tls_, target, most, &got);
        into.resize(before + (result == 1 ? got : 0));
        if (result == 1) return Io::Done;
        return TlsResult(result);
    }
    waitsForWrite_ = false;
    const ssize_t got = ::recv(fd_, target, most, 0);
    into.resize(before + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (got > 0) return Io::Done;
    if (got == 0) return Io::Closed;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return Io::WouldBlock;
    return Io::Failed;
}

SocketChannel::Io SocketChannel::Write(std::string_view data, std::size_t& written) {
    if (data.empty()) return Io::Done;
    if (tls_ != nullptr) {
        std::size_t put = 0;
        const int result = SSL_write_ex(tls_, data.data(), data.size(), &put);
        if (result == 1) {
            written += put;
            return Io::Done;
        }
        return TlsResult(result);
    }
    waitsForWrite_ = true;
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE, which
    // by default ends the process; this way it is an ordinary error.
    const ssize_t put = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
    if (put >= 0) {
        written += static_cast<std::size_t>(put);
        return Io::Done;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return Io::WouldBlock;
    return Io::Failed;
}

bool SocketChannel::WaitReady(Clock::time_point deadline) const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Also keeps a negative timeout from poll, which would take it as waiting without end. Less
    // than a whole millisecond left counts as passed.
    if (left <= 0) return false;
    pollfd p{fd_, static_cast<short>(waitsForWrite_ ? POLLOUT : POLLIN), 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    return ready > 0 && (p.revents & (POLLERR | POLLNVAL)) == 0;
}

bool SocketChannel::WriteAll(std::string_view data, Clock::time_point deadline) {
    std::size_t written = 0;
    while (written < data.size()) {
        // After a partial write the next round starts behind the bytes taken: 4 of 10 sent leaves
        // data from offset 4. After a WouldBlock, written is unchanged, so the same bytes are
        // offered again, as OpenSSL requires of a repeated write.
        const Io io = Write(data.substr(written), written);
        if (io == Io::Done) continue;
        if (io != Io::WouldBlock || !WaitReady(deadline)) return false;
    }
    return true;
}
