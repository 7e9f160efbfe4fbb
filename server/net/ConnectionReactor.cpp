/*
 * Accepts connections and reads requests on one epoll thread, and has a pool of workers answer
 * them. A connection moves from the map to a worker once its request is whole, and comes back
 * through a locked list and a wake-up descriptor, so one thread at a time owns it. Advance decides
 * after each read whether to wait, refuse or queue, and the sweep ends what has run out of time.
 * Stop only raises a flag: the loop closes the connections itself and runs on until queued and
 * running requests are answered.
 */
#include "server/net/ConnectionReactor.h"

#include "server/net/ClientConnection.h"
#include "server/net/ConnectionStream.h"
#include "server/net/HttpRouter.h"
#include "server/net/ListenSocket.h"
#include "server/net/TlsContext.h"

#include <fmt/core.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <spdlog/spdlog.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

using Clock = std::chrono::steady_clock;
using Phase = ClientConnection::Phase;

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kMaxEvents = 256;
// Longest wait of the loop and shortest gap between two sweeps, so a deadline is noticed slightly
// late rather than to the millisecond.
constexpr auto kTick = std::chrono::milliseconds(100);
// How long a refused client may go on sending before the connection is closed under it.
constexpr auto kDrainTime = std::chrono::milliseconds(1000);
// Accepting stops this long when the process is out of file descriptors.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
// Memory freed by large requests goes back to the system at most this often.
constexpr auto kTrimInterval = std::chrono::seconds(1);

// The default stands for 503, the one other status this file sends.
const char* Reason(int status) {
    switch (status) {
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    default: return "Service Unavailable";
    }
}

// Built by hand because a refused request never reaches the router. For 413 the body is
// {"status":413}, so Content-Length is 14.
std::string Refusal(int status) {
    const std::string body = fmt::format(R"({{"status":{}}})", status);
    return fmt::format("HTTP/1.1 {} {}\r\nConnection: close\r\nContent-Type: application/json\r\n"
                       "Content-Length: {}\r\n\r\n{}",
                       status, Reason(status), body.size(), body);
}

// Descriptors beyond these stay for the database, logs and the listening socket.
std::size_t DescriptorBound(std::size_t wanted) {
    // With 1024 connections wanted, a soft limit of 1024 allows 960, a limit of 4096 allows all
    // 1024, and a limit of 64 or less still allows one.
    constexpr rlim_t kReserve = 64;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return wanted;
    if (limit.rlim_cur <= kReserve) return 1;
    return std::min<std::size_t>(wanted, limit.rlim_cur - kReserve);
}

}  // namespace

// At least one worker exists, and at least one may take large bodies: 8 workers give 2 for them, 3
// workers give 1.
ConnectionReactor::ConnectionReactor(std::unique_ptr<ListenSocket> listener, const ConnectionLimits& limits,
                                     const TlsContext* tls, HttpRouter& router, int workers)
    : listener_(std::move(listener)),
      limits_(limits),
      tls_(tls),
      router_(router),
      workers_(std::make_unique<httplib::ThreadPool>(static_cast<size_t>(std::max(1, workers)))),
      queue_(static_cast<std::size_t>(std::max(1, workers)), static_cast<std::size_t>(std::max(1, workers / 4)),
             limits.largeBody) {
    limits_.total = DescriptorBound(limits_.total);
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Registered without edge triggering, so a descriptor is reported again for as long as it
    // stays ready.
    epoll_event listen{EPOLLIN, {.fd = listener_->fd()}};
    epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_->fd(), &listen);
    epoll_event wake{EPOLLIN, {.fd = wake_}};
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &wake);
}

// Stop comes first because the loop and the workers use the descriptors closed below.
ConnectionReactor::~ConnectionReactor() {
    Stop();
    // Connections still open belong to a reactor that never ran.
    connections_.clear();
    ::close(wake_);
    ::close(epoll_);
}

void ConnectionReactor::Start() {
    if (thread_.joinable()) return;
    thread_ = std::thread([this] { Loop(); });
}

// The loop is joined before the pool is shut down, since it still hands queued requests to the
// workers. The pool has to end before the wake descriptor is closed, because a worker writes to it
// as its last step. The null pool marks the work as done, so a second call returns at once.
void ConnectionReactor::Stop() {
    if (workers_ == nullptr) return;
    // Set before waking, so that the woken loop finds it.
    stopRequested_ = true;
    Wake();
    if (thread_.joinable()) thread_.join();
    workers_->shutdown();
    workers_.reset();
}

void ConnectionReactor::Wake() {
    const std::uint64_t one = 1;
    // The result can be ignored: the write would block only with the counter full, and then the
    // descriptor is readable anyway.
    [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
}

// Once stopping, goes on until no worker is busy and the queue is empty. An interrupted wait gives
// a negative count, which skips the events but not the housekeeping below.
void ConnectionReactor::Loop() {
    epoll_event events[kMaxEvents];
    while (!stopping_ || queue_.busy() > 0 || !queue_.empty()) {
        const int ready = epoll_wait(epoll_, events, kMaxEvents, static_cast<int>(kTick.count()));
        for (int i = 0; i < ready; ++i) {
            const int fd = events[i].data.fd;
            if (listener_ && fd == listener_->fd()) {
                Accept();
            } else if (fd == wake_) {
                std::uint64_t count = 0;
                // Reading resets the counter; otherwise the descriptor would stay ready and the
                // loop would spin.
                [[maybe_unused]] const auto read = ::read(wake_, &count, sizeof count);
            } else if (const auto found = connections_.find(fd); found != connections_.end()) {
                OnEvent(*found->second);
            }
        }
        TakeReturned();
        // The second flag belongs to the loop and makes BeginStop run once.
        if (stopRequested_ && !stopping_) BeginStop();
        SweepDeadlines();
    }
}

// Takes all waiting connections until accept4 fails, normally because none is left.
void ConnectionReactor::Accept() {
    for (;;) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        const int fd = accept4(listener_->fd(), reinterpret_cast<sockaddr*>(&address), &length,
                               SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                spdlog::warn("http: out of descriptors; accepting again shortly");
                // The waiting connection would keep the listener ready and the loop spinning on
                // the same error. SweepDeadlines puts the listener back after the pause.
                epoll_ctl(epoll_, EPOLL_CTL_DEL, listener_->fd(), nullptr);
                acceptPaused_ = true;
                acceptResumes_ = Clock::now() + kAcceptPause;
            }
            return;
        }
        const auto peer = SocketAddress::From(reinterpret_cast<const sockaddr*>(&address));
        if (!peer) {
            ::close(fd);
            continue;
        }
        Admit(fd, peer->ip, peer->port);
    }
}

void ConnectionReactor::Admit(int fd, const std::string& ip, int port) {
    // Creates a zero entry for a new address, which the refusal below removes again so that
    // refused addresses leave nothing behind.
    std::size_t& fromAddress = perAddress_[ip];
    // With 32 per address, the 33rd connection open at the same time is refused.
    if (Count() >= limits_.total || fromAddress >= limits_.perAddress) {
        if (fromAddress == 0) perAddress_.erase(ip);
        // Plain clients are told; a TLS client would need a handshake first, which is what
        // is being saved.
        if (tls_ == nullptr) {
            const std::string refusal = Refusal(503);
            // One attempt that does not wait; MSG_NOSIGNAL keeps a client that has already gone
            // from raising SIGPIPE.
            [[maybe_unused]] const auto sent = ::send(fd, refusal.data(), refusal.size(), MSG_NOSIGNAL);
        }
        ::close(fd);
        ++refusedSinceLog_;
        // A flood of refusals gives at most one line a second, which carries the number since the
        // last line.
        if (Clock::now() - lastRefusalLog_ >= std::chrono::seconds(1)) {
            spdlog::warn("http: refused {} connections over the limits ({} per address, {} in all)",
                         refusedSinceLog_, limits_.perAddress, limits_.total);
            refusedSinceLog_ = 0;
            lastRefusalLog_ = Clock::now();
        }
        return;
    }
    int yes = 1;
    // Head and body of an answer go out in separate writes; without this each one waits for
    // the client's delayed acknowledgement.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    ssl_st* session = nullptr;
    if (tls_ != nullptr && (session = tls_->NewSession(fd)) == nullptr) {
        ::close(fd);
        return;
    }
    // Counted only now that the connection is sure to be kept; Close takes it back through
    // Release.
    ++fromAddress;
    auto connection = std::make_unique<ClientConnection>(std::make_unique<SocketChannel>(fd, session), ip, port);
    const auto now = Clock::now();
    if (tls_ != nullptr) connection->Enter(Phase::Handshake, now + limits_.head);
    else connection->Enter(Phase::Idle, now + limits_.idle);
    // The reference stays valid after the move, because the object itself does not leave the heap.
    ClientConnection& added = *connection;
    connections_.emplace(fd, std::move(connection));
    Watch(added, true);
}

// Watches one direction at a time. A TLS read or handshake may have to write first, and waiting
// for input would then stall it.
void ConnectionReactor::Watch(ClientConnection& connection, bool added) {
    const bool wantsWrite = connection.channel().waitsForWrite();
    epoll_event interest{static_cast<std::uint32_t>((wantsWrite ? EPOLLOUT : EPOLLIN) | EPOLLRDHUP),
                         {.fd = connection.channel().fd()}};
    epoll_ctl(epoll_, added ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, connection.channel().fd(), &interest);
}

void ConnectionReactor::OnEvent(ClientConnection& connection) {
    if (connection.phase() == Phase::Handshake) {
        const SocketChannel::Io io = connection.channel().Handshake();
        if (io == SocketChannel::Io::WouldBlock) {
            Watch(connection, false);
            return;
        }
        if (io != SocketChannel::Io::Done) {
            Close(connection);
            return;
        }
        // A finished handshake starts the idle time and goes straight on to reading, as the TLS
        // layer may already hold request bytes that the socket will not announce again.
        connection.Enter(Phase::Idle, Clock::now() + limits_.idle);
        Watch(connection, false);
    }
    ReadAndAdvance(connection);
}

// Returns false when the connection was closed or went to a worker; the caller must not touch it
// then. A connection still waiting in the queue gives true.
bool ConnectionReactor::ReadAndAdvance(ClientConnection& connection) {
    // Never more than one request and one chunk: what follows waits in the socket.
    const std::size_t most = limits_.headBytes + limits_.bodyBytes + kReadChunk;
    std::string& inbox = connection.inbox();
    bool wantedWrite = connection.channel().waitsForWrite();
    while (!connection.peerClosed && inbox.size() < most) {
        const SocketChannel::Io io = connection.channel().Read(inbox, kReadChunk);
        if (io == SocketChannel::Io::WouldBlock) break;
        // Bytes read before the close stay in the inbox, since they may complete a request that
        // still gets its answer.
        if (io == SocketChannel::Io::Closed) connection.peerClosed = true;
        if (io == SocketChannel::Io::Failed) {
            Close(connection);
            return false;
        }
        // After a refusal the input is read only to be thrown away.
        if (connection.phase() == Phase::Draining) inbox.clear();
    }
    if (connection.channel().waitsForWrite() != wantedWrite) Watch(connection, false);
    if (connection.phase() == Phase::Draining) {
        if (!connection.peerClosed) return true;
        Close(connection);
        return false;
    }
    // Noted beforehand, because Advance may destroy the connection or give it away.
    const int fd = connection.channel().fd();
    Advance(connection);
    return connections_.count(fd) > 0;
}

// Called after every read and able to go on from any point of a request. The connection may be
// gone when it returns.
void ConnectionReactor::Advance(ClientConnection& connection) {
    std::string& inbox = connection.inbox();
    const auto now = Clock::now();
    if (inbox.empty()) {
        // A half-closed connection still gets the answer of a request it sent whole (which
        // is dispatched below before this point is reached); an empty one is done.
        if (connection.peerClosed) Close(connection);
        return;
    }
    // The head's time starts with the first byte and later bytes do not renew it, because the
    // phase is no longer Idle.
    if (connection.phase() == Phase::Idle) connection.Enter(Phase::Head, now + limits_.head);
    const RequestHead& head = connection.Scan();
    switch (head.state) {
    case RequestHead::State::Incomplete:
        if (inbox.size() > limits_.headBytes) Refuse(connection, 431);
        else if (connection.peerClosed) Close(connection);
        return;
    case RequestHead::State::Malformed: Refuse(connection, 400); return;
    case RequestHead::State::LengthRequired: Refuse(connection, 411); return;
    case RequestHead::State::Complete: break;
    }
    // Checked again for complete heads: one of 20 KB can arrive in a single read and never be seen
    // incomplete.
    if (head.headLength > limits_.headBytes) {
        Refuse(connection, 431);
        return;
    }
    // Refused before a client that asked first sends the body, and before reading it otherwise.
    if (head.contentLength > limits_.bodyBytes) {
        Refuse(connection, 413);
        return;
    }
    // Happens once per request, as the phase is Body from here on; more body bytes do not extend
    // the deadline.
    if (connection.phase() == Phase::Head) {
        connection.Enter(Phase::Body, now + limits_.body);
        // Room for the whole request and one read beyond it, so that the buffer does not
        // double its way up to twice the body.
        inbox.reserve(connection.requestLength() + kReadChunk);
        if (head.expectsContinue) {
            // A client that has already sent the whole body needs no go-ahead, but the line is
            // removed either way.
            if (inbox.size() < connection.requestLength()) {
                std::size_t written = 0;
                connection.channel().Write(kContinue, written);
            }
            // Answered here, so the library must not answer it again.
            connection.DropExpectLine();
        }
    }
    // Bytes beyond this length belong to a following request and stay in the inbox until this one
    // is answered.
    if (inbox.size() >= connection.requestLength()) Enqueue(connection);
    else if (connection.peerClosed) Close(connection);
}

// Sends the refusal, closes the sending side and then drains until the client closes or kDrainTime
// is over. If the client has closed already, the connection is gone on return.
void ConnectionReactor::Refuse(ClientConnection& connection, int status) {
    spdlog::debug("http: refused a request from {} with {}", connection.peerAddress(), status);
    std::size_t written = 0;
    connection.channel().Write(Refusal(status), written);
    ::shutdown(connection.channel().fd(), SHUT_WR);
    // Closing now, with the client's bytes unread, would reset the connection and could
    // discard the refusal before the client reads it.
    connection.inbox().clear();
    connection.Enter(Phase::Draining, Clock::now() + kDrainTime);
    if (connection.peerClosed) Close(connection);
}

void ConnectionReactor::Enqueue(ClientConnection& connection) {
    // Nothing more is read until the answer is out; what the client sends meanwhile waits in
    // the socket.
    epoll_ctl(epoll_, EPOLL_CTL_DEL, connection.channel().fd(), nullptr);
    // No deadline while queued, so the sweep passes over a request that is merely waiting for a
    // worker.
    connection.Enter(Phase::Queued, Clock::time_point::max());
    queue_.Push(connection);
    Pump();
}

// Needed after each push and after each returned request, since either may let another one start.
void ConnectionReactor::Pump() {
    while (ClientConnection* next = queue_.Next()) Dispatch(*next);
}

void ConnectionReactor::Dispatch(ClientConnection& connection) {
    connection.Enter(Phase::Answering, {});
    auto found = connections_.find(connection.channel().fd());
    // The pool takes a copyable function, which cannot hold a unique_ptr; ownership therefore
    // travels as a raw pointer and is taken up again first thing in the task.
    ClientConnection* raw = found->second.release();
    connections_.erase(found);
    workers_->enqueue([this, raw] { Answer(Owned(raw)); });
}

void ConnectionReactor::NoteLargeAnswers(const std::vector<Owned>& answered) {
    trimPending_ = trimPending_ || std::any_of(answered.begin(), answered.end(), [this](const Owned& c) {
                       return queue_.IsLarge(c->answeredBytes);
                   });
}

void ConnectionReactor::ReturnMemory() {
    // Large requests and answers leave freed memory in the allocator's arenas, which it keeps
    // unless asked to give it back.
    const auto now = Clock::now();
    // A request for trimming that comes too early stays pending for a later sweep.
    if (!trimPending_ || now - lastTrim_ < kTrimInterval) return;
    trimPending_ = false;
    lastTrim_ = now;
    malloc_trim(0);
}

// Runs on a worker and shares the list of returned connections with the loop, under its mutex. An
// exception leaves served false, so the connection comes back to be closed instead of being lost.
void ConnectionReactor::Answer(Owned connection) {
    ConnectionStream stream(*connection, Clock::now() + limits_.write);
    // Settled before serving because the router is told whether this is the last answer. With a
    // limit of 1000, the request that finds 999 served is the last.
    const bool last = connection->peerClosed || stopping_ ||
                      connection->requestsServed + 1 >= limits_.requestsPerConnection;
    bool closeRequested = false;
    bool served = false;
    try {
        served = router_.Serve(stream, last, closeRequested);
    } catch (const std::exception& e) {
        spdlog::error("http: a request from {} failed: {}", connection->peerAddress(), e.what());
    }
    // Both numbers have to be taken before ConsumeRequest, which resets the lengths they come
    // from.
    connection->answeredBodyLength = connection->bodyLength();
    connection->answeredBytes = connection->requestLength() + stream.written();
    connection->ConsumeRequest();
    ++connection->requestsServed;
    connection->keepOpen = served && !last && !closeRequested && !stream.failed();
    {
        std::lock_guard lock(returnedMutex_);
        returned_.push_back(std::move(connection));
    }
    // Spares the connection waiting for the next tick.
    Wake();
}

void ConnectionReactor::TakeReturned() {
    std::vector<Owned> back;
    {
        std::lock_guard lock(returnedMutex_);
        // Swapping keeps the lock short; the work below runs without holding up the workers.
        back.swap(returned_);
    }
    // All finished requests are reported before anything new is started. The saved body length is
    // used because the connection's own has been reset.
    for (const Owned& connection : back) queue_.Done(connection->answeredBodyLength);
    NoteLargeAnswers(back);
    for (Owned& connection : back) {
        if (!connection->keepOpen || stopping_) {
            Close(*connection);
            continue;
        }
        connection->Enter(Phase::Idle, Clock::now() + limits_.idle);
        ClientConnection& kept = *connection;
        connections_.emplace(kept.channel().fd(), std::move(connection));
        // Added rather than modified, since Enqueue took the descriptor out of epoll.
        Watch(kept, true);
        // A pipelined request, or bytes the TLS layer holds, would not wake the socket.
        ReadAndAdvance(kept);
    }
    Pump();
}

void ConnectionReactor::SweepDeadlines() {
    const auto now = Clock::now();
    // Checked in every round, ahead of the gate below, so accepting resumes without waiting for a
    // sweep.
    if (acceptPaused_ && now >= acceptResumes_ && listener_) {
        epoll_event listen{EPOLLIN, {.fd = listener_->fd()}};
        epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_->fd(), &listen);
        acceptPaused_ = false;
    }
    // Under load the loop turns far more often than once a tick; this keeps it from walking all
    // connections each time.
    if (now < nextSweep_) return;
    nextSweep_ = now + kTick;
    ReturnMemory();
    // Gathered first, because Refuse and Close can erase from the map being walked.
    std::vector<ClientConnection*> late;
    for (const auto& [fd, connection] : connections_) {
        if (connection->deadline() <= now) late.push_back(connection.get());
    }
    for (ClientConnection* connection : late) {
        const Phase phase = connection->phase();
        // Only a client in the middle of a request is told 408; idle, handshaking and draining
        // connections are simply closed.
        if (phase == Phase::Head || phase == Phase::Body) Refuse(*connection, 408);
        else Close(*connection);
    }
}

// Requests read whole (queued or with a worker) are still answered.
void ConnectionReactor::BeginStop() {
    stopping_ = true;
    if (listener_) epoll_ctl(epoll_, EPOLL_CTL_DEL, listener_->fd(), nullptr);
    listener_.reset();
    std::vector<ClientConnection*> unread;
    for (const auto& [fd, connection] : connections_) {
        // Queued connections are still in the map and must stay for Dispatch; those with a worker
        // are not in it and are closed when they return.
        if (connection->phase() != Phase::Queued) unread.push_back(connection.get());
    }
    for (ClientConnection* connection : unread) Close(*connection);
}

void ConnectionReactor::Release(const std::string& ip) {
    const auto found = perAddress_.find(ip);
    if (found == perAddress_.end()) return;
    // Dropping the entry at zero keeps the map to addresses that have connections open.
    if (--found->second == 0) perAddress_.erase(found);
}

void ConnectionReactor::Close(ClientConnection& connection) {
    Release(connection.peerAddress());
    const int fd = connection.channel().fd();
    // Only a connection held by the map is removed here, and erasing destroys it, so the caller's
    // reference is dead afterwards.
    if (const auto found = connections_.find(fd); found != connections_.end() && found->second.get() == &connection) {
        epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
        connections_.erase(found);
        return;
    }
    // A connection back from a worker is owned by the caller's list and dies with it.
}
