/*
 * Keeps the received bytes of one connection in step with the scanned head of its current request,
 * so that head and body lengths stay true as bytes arrive, are cut out or are consumed.
 */
#include "server/net/ClientConnection.h"

#include <algorithm>

ClientConnection::ClientConnection(std::unique_ptr<SocketChannel> channel, std::string peerAddress, int peerPort)
    : channel_(std::move(channel)), peerAddress_(std::move(peerAddress)), peerPort_(peerPort) {
    if (!channel_->isOpen()) phase_ = Phase::Handshake;
}

void ClientConnection::Enter(Phase phase, Clock::time_point deadline) {
    phase_ = phase;
    deadline_ = deadline;
}

const RequestHead& ClientConnection::Scan() {
    if (head_.state != RequestHead::State::Incomplete) return head_;
    head_ = RequestHead::Scan(inbox_, scannedUpTo_);
    // The next scan resumes here instead of rereading the whole head for every few bytes.
    if (head_.state == RequestHead::State::Incomplete) scannedUpTo_ = RequestHead::ResumePoint(inbox_);
    return head_;
}

void ClientConnection::DropExpectLine() {
    if (!head_.expectsContinue) return;
    inbox_.erase(head_.expectOffset, head_.expectLength);
    // The head shrinks with the buffer, or requestLength would reach into the next request.
    head_.headLength -= head_.expectLength;
    head_.expectsContinue = false;
}

void ClientConnection::ConsumeRequest() {
    inbox_.erase(0, std::min(inbox_.size(), requestLength()));
    // A kept-alive connection does not hold on to the room of a large body it no longer has.
    constexpr std::size_t kKeptRoom = 64 * 1024;
    if (inbox_.capacity() > kKeptRoom && inbox_.size() < kKeptRoom) inbox_.shrink_to_fit();
    head_ = RequestHead{};
    scannedUpTo_ = 0;
}
