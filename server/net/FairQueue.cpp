/*
 * Picks the next request to run, round-robin over client addresses and in arrival order within
 * one. Push files a request under its address, Next takes one and counts it as busy, and Done must
 * follow once for each request taken, with the same body length, or the counts drift. Only bare
 * pointers are held, so a connection must outlive its wait here.
 */
#include "server/net/FairQueue.h"

#include "server/net/ClientConnection.h"

#include <algorithm>

FairQueue::FairQueue(std::size_t workers, std::size_t largeWorkers, std::size_t largeBytes)
    : workers_(std::max<std::size_t>(1, workers)),
      largeWorkers_(std::clamp<std::size_t>(largeWorkers, 1, workers_)),
      largeBytes_(largeBytes) {}

void FairQueue::Push(ClientConnection& connection) {
    auto& queue = byAddress_[connection.peerAddress()];
    // An address stands in turns_ exactly while its queue has requests, which lets Next call
    // front() unchecked.
    if (queue.empty()) turns_.push_back(connection.peerAddress());
    queue.push_back(&connection);
    ++waiting_;
}

bool FairQueue::MayTake(const ClientConnection& connection) const {
    return !IsLarge(connection.bodyLength()) || busyLarge_ < largeWorkers_;
}

ClientConnection* FairQueue::Next() {
    if (busy_ >= workers_) return nullptr;
    // One round over the addresses at most: each is looked at once.
    for (std::size_t looked = 0; looked < turns_.size(); ++looked) {
        const std::string address = std::move(turns_.front());
        turns_.pop_front();
        auto found = byAddress_.find(address);
        ClientConnection* next = found->second.front();
        // A large request that must wait also holds back later small ones from its own address.
        if (!MayTake(*next)) {
            turns_.push_back(address);
            continue;
        }
        found->second.pop_front();
        if (found->second.empty()) byAddress_.erase(found);
        else turns_.push_back(address);
        --waiting_;
        ++busy_;
        if (IsLarge(next->bodyLength())) ++busyLarge_;
        return next;
    }
    return nullptr;
}

void FairQueue::Done(std::size_t bodyBytes) {
    --busy_;
    if (IsLarge(bodyBytes)) --busyLarge_;
}
