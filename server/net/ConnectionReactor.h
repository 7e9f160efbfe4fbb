#pragma once
// The server's connections, read on one thread and answered on a pool of workers. The reactor
// accepts, reads each request whole (head, then body) without blocking, and only then hands it
// to a worker, which runs the HTTP library on it and writes the answer; a kept-alive
// connection then comes back to wait for its next request. Slow or idle clients thus hold a
// socket and a buffer, never a worker, and run out of time at fixed deadlines. Connections are
// bounded per client address and in all; whole requests wait for a worker in a fair queue.
#include "server/net/ConnectionLimits.h"
#include "server/net/FairQueue.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class ClientConnection;
class HttpRouter;
class ListenSocket;
class TlsContext;

namespace httplib {
class ThreadPool;
}

class ConnectionReactor {
public:
    // tls: none for plain HTTP.
    ConnectionReactor(std::unique_ptr<ListenSocket> listener, const ConnectionLimits& limits,
                      const TlsContext* tls, HttpRouter& router, int workers);
    ~ConnectionReactor();
    ConnectionReactor(const ConnectionReactor&) = delete;
    ConnectionReactor& operator=(const ConnectionReactor&) = delete;

    void Start();
    // Stops accepting and drops every connection whose request has not arrived whole; requests
    // already read are answered first. Returns once they are, within the write limit.
    void Stop();

private:
    using Clock = std::chrono::steady_clock;
    using Owned = std::unique_ptr<ClientConnection>;

    void Loop();
    void Accept();
    void Admit(int fd, const std::string& ip, int port);
    void OnEvent(ClientConnection& connection);
    // Reads what arrived and moves the connection on; false when it was closed.
    bool ReadAndAdvance(ClientConnection& connection);
    void Advance(ClientConnection& connection);
    void Refuse(ClientConnection& connection, int status);
    void Enqueue(ClientConnection& connection);
    // Hands queued requests to the workers that are free.
    void Pump();
    void Dispatch(ClientConnection& connection);
    void NoteLargeAnswers(const std::vector<Owned>& answered);
    void ReturnMemory();
    void Answer(Owned connection);
    void TakeReturned();
    void SweepDeadlines();
    void BeginStop();
    void Watch(ClientConnection& connection, bool added);
    void Close(ClientConnection& connection);
    void Release(const std::string& ip);
    void Wake();
    std::size_t Count() const { return connections_.size() + queue_.busy(); }

    std::unique_ptr<ListenSocket> listener_;
    ConnectionLimits limits_;
    const TlsContext* tls_;
    HttpRouter& router_;
    std::unique_ptr<httplib::ThreadPool> workers_;
    int epoll_ = -1;
    int wake_ = -1;
    std::thread thread_;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> stopping_{false};
    bool acceptPaused_ = false;
    Clock::time_point acceptResumes_{};
    Clock::time_point nextSweep_{};

    // Reactor thread only.
    std::unordered_map<int, Owned> connections_;
    std::unordered_map<std::string, std::size_t> perAddress_;
    FairQueue queue_;
    Clock::time_point lastTrim_{};
    bool trimPending_ = false;
    std::size_t refusedSinceLog_ = 0;
    Clock::time_point lastRefusalLog_{};

    std::mutex returnedMutex_;
    std::vector<Owned> returned_;
};
