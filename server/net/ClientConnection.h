#pragma once
// One client connection as the connection layer keeps it: the socket, the bytes received and
// not yet handed on, and where the connection stands in reading its next request. Owned by the
// reactor while it reads, by one worker while a request is answered.
#include "server/net/RequestHead.h"
#include "server/net/SocketChannel.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

class ClientConnection {
public:
    using Clock = std::chrono::steady_clock;

    enum class Phase {
        Handshake,  // TLS handshake under way
        Idle,       // waiting for a request's first byte
        Head,       // reading the head
        Body,       // head read, reading the body
        Queued,     // a whole request waits for a worker
        Answering,  // a whole request is with a worker
        Draining,   // refused: reading what the client still sends, so that it reads the refusal
    };

    ClientConnection(std::unique_ptr<SocketChannel> channel, std::string peerAddress, int peerPort);

    SocketChannel& channel() { return *channel_; }
    const std::string& peerAddress() const { return peerAddress_; }
    int peerPort() const { return peerPort_; }

    Phase phase() const { return phase_; }
    Clock::time_point deadline() const { return deadline_; }
    // Enters a phase whose time runs out at `deadline`.
    void Enter(Phase phase, Clock::time_point deadline);

    // Bytes received and not yet consumed by a request.
    std::string& inbox() { return inbox_; }
    // The head of the request being read, scanned once more bytes arrived.
    const RequestHead& Scan();
    // Bytes of the request being read (head and body) once its head is complete.
    std::size_t requestLength() const { return head_.headLength + head_.contentLength; }
    std::size_t bodyLength() const { return head_.contentLength; }
    // Removes the "Expect" line once the connection layer has answered it itself.
    void DropExpectLine();
    // Drops the answered request's bytes and forgets its head.
    void ConsumeRequest();

    // The client closed its side (it may still read the answer).
    bool peerClosed = false;
    // Set by the worker: the connection can carry another request.
    bool keepOpen = false;
    // Set by the worker: the body length of the request it answered, and that plus the bytes
    // of the answer.
    std::size_t answeredBodyLength = 0;
    std::size_t answeredBytes = 0;
    std::size_t requestsServed = 0;

private:
    std::unique_ptr<SocketChannel> channel_;
    std::string peerAddress_;
    int peerPort_;
    Phase phase_ = Phase::Idle;
    Clock::time_point deadline_{};
    std::string inbox_;
    RequestHead head_;
    std::size_t scannedUpTo_ = 0;
};
