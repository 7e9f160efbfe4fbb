// Whole requests waiting for a worker: taken in turns by client address, and large bodies held
// to their share of the workers.
#include "server/net/ClientConnection.h"
#include "server/net/FairQueue.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

constexpr std::size_t kLarge = 1000;

class FairQueueTest : public ::testing::Test {
protected:
    // A connection from `address` whose whole request (with a body of `body` bytes) is read.
    ClientConnection& Request(const std::string& address, std::size_t body) {
        int ends[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        ::close(ends[1]);
        auto connection =
            std::make_unique<ClientConnection>(std::make_unique<SocketChannel>(ends[0], nullptr), address, 1);
        connection->inbox() = "POST /x HTTP/1.1\r\nContent-Length: " + std::to_string(body) + "\r\n\r\n" +
                              std::string(body, 'b');
        connection->Scan();
        connections.push_back(std::move(connection));
        return *connections.back();
    }

    std::vector<std::unique_ptr<ClientConnection>> connections;
};

TEST_F(FairQueueTest, AddressesTakeTurnsAndWorkersAreNotOverbooked) {
    FairQueue queue(2, 2, kLarge);
    ClientConnection& a1 = Request("10.0.0.1", 1);
    ClientConnection& a2 = Request("10.0.0.1", 1);
    ClientConnection& a3 = Request("10.0.0.1", 1);
    ClientConnection& b1 = Request("10.0.0.2", 1);
    for (ClientConnection* c : {&a1, &a2, &a3, &b1}) queue.Push(*c);
    EXPECT_EQ(queue.Next(), &a1);
    // The other address goes next, though it came last.
    EXPECT_EQ(queue.Next(), &b1);
    EXPECT_EQ(queue.Next(), nullptr);
    queue.Done(1);
    EXPECT_EQ(queue.Next(), &a2);
    queue.Done(1);
    queue.Done(1);
    EXPECT_EQ(queue.Next(), &a3);
    EXPECT_EQ(queue.Next(), nullptr);
    EXPECT_TRUE(queue.empty());
}

TEST_F(FairQueueTest, LargeBodiesTakeOnlyTheirShareAndSmallOnesPassThem) {
    FairQueue queue(4, 1, kLarge);
    ClientConnection& large1 = Request("10.0.0.1", kLarge + 1);
    ClientConnection& large2 = Request("10.0.0.3", kLarge + 1);
    ClientConnection& small = Request("10.0.0.2", kLarge);
    for (ClientConnection* c : {&large1, &large2, &small}) queue.Push(*c);
    EXPECT_EQ(queue.Next(), &large1);
    EXPECT_EQ(queue.Next(), &small);
    // Workers are free, but the large share is taken.
    EXPECT_EQ(queue.Next(), nullptr);
    EXPECT_FALSE(queue.empty());
    queue.Done(kLarge);
    EXPECT_EQ(queue.Next(), nullptr);
    queue.Done(kLarge + 1);
    EXPECT_EQ(queue.Next(), &large2);
}

}  // namespace
