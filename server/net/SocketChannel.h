#pragma once
// One accepted socket, plain or under TLS, always non-blocking: reads and writes do what they
// can at once and say when the socket must become readable or writable first. Closes the
// socket (and frees the TLS session) when destroyed.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

struct ssl_st;

class SocketChannel {
public:
    enum class Io { Done, WouldBlock, Closed, Failed };

    // Takes ownership of fd and of the TLS session (none for plain HTTP).
    SocketChannel(int fd, ssl_st* tls);
    ~SocketChannel();
    SocketChannel(const SocketChannel&) = delete;
    SocketChannel& operator=(const SocketChannel&) = delete;

    int fd() const { return fd_; }
    bool isTls() const { return tls_ != nullptr; }
    // True once the TLS handshake has finished (always for plain sockets).
    bool isOpen() const { return open_; }
    // After a WouldBlock: the operation waits for the socket to become writable (TLS may need
    // to write while reading and the other way round).
    bool waitsForWrite() const { return waitsForWrite_; }

    // One step of the TLS handshake.
    Io Handshake();
    // Appends what is available, at most `most` bytes; Done when something was read.
    Io Read(std::string& into, std::size_t most);
    // Writes what the socket takes at once; `written` grows by the bytes taken.
    Io Write(std::string_view data, std::size_t& written);
    // Writes all of data, waiting for the socket as needed until the deadline.
    bool WriteAll(std::string_view data, std::chrono::steady_clock::time_point deadline);
    // Waits until the socket is ready for the pending operation or the deadline passes.
    bool WaitReady(std::chrono::steady_clock::time_point deadline) const;

private:
    Io TlsResult(int result);

    int fd_;
    ssl_st* tls_;
    bool open_;
    bool waitsForWrite_ = false;
};
