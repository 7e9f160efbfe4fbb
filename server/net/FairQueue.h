#pragma once
// Requests that have arrived whole and wait for a worker. They are taken in turns by client
// address, so that one address with many requests does not keep another waiting behind them;
// and requests with large bodies (the app sends none) hold only a share of the workers, so a
// small call always finds one free soon however many large ones are queued.
#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

class ClientConnection;

class FairQueue {
public:
    // Bodies above largeBytes count as large; at most largeWorkers of them run at once.
    FairQueue(std::size_t workers, std::size_t largeWorkers, std::size_t largeBytes);

    void Push(ClientConnection& connection);
    // The request a free worker takes now, or none (no worker free, or only large requests
    // waiting while the large ones' share is taken).
    ClientConnection* Next();
    // A worker finished a request whose body had this many bytes.
    void Done(std::size_t bodyBytes);

    bool empty() const { return waiting_ == 0; }
    std::size_t busy() const { return busy_; }
    bool IsLarge(std::size_t bodyBytes) const { return bodyBytes > largeBytes_; }

private:
    bool MayTake(const ClientConnection& connection) const;

    std::size_t workers_;
    std::size_t largeWorkers_;
    std::size_t largeBytes_;
    std::unordered_map<std::string, std::deque<ClientConnection*>> byAddress_;
    // Addresses with waiting requests, in the order of their next turn.
    std::deque<std::string> turns_;
    std::size_t waiting_ = 0;
    std::size_t busy_ = 0;
    std::size_t busyLarge_ = 0;
};
