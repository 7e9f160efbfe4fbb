// The connection layer on its own, with small limits and a router of test routes: requests
// are read whole before a worker sees them, slow, idle and greedy clients are cut off at their
// deadlines and limits, large bodies wait their turn behind small calls, and a stop answers
// what was read.
#include "RawHttpClient.h"

#include "server/net/ConnectionReactor.h"
#include "server/net/HttpRouter.h"
#include "server/net/ListenSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The tests rely on how these values relate. A large body starts at 1024 bytes and the body limit
// is 4096, so kLargeBody falls between the two. The deadlines are about a second, so a test can
// wait past one without running long.
ConnectionLimits SmallLimits() {
    ConnectionLimits limits;
    limits.idle = 1000ms;
    limits.head = 1000ms;
    limits.body = 1000ms;
    limits.write = 2000ms;
    limits.headBytes = 2048;
    limits.bodyBytes = 4096;
    limits.largeBody = 1024;
    limits.perAddress = 4;
    limits.total = 64;
    return limits;
}

// Above largeBody (1024) and below bodyBytes (4096): such a body is accepted but queues as a large
// one. Changing either limit past 2000 would turn the hold tests into something else.
constexpr std::size_t kLargeBody = 2000;

std::string Get(const std::string& path, const std::string& extra = "") {
    // `extra` goes in front of the blank line that ends the head, so each header line in it must
    // bring its own \r\n.
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

std::string Echo(const std::string& body, const std::string& extra = "") {
    // Content-Length is taken from the body itself, so the framing stays right for a body of any
    // size, including one over the limit.
    return "POST /echo HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "Content-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

class ConnectionReactorTest : public ::testing::Test {
protected:
    ConnectionReactorTest() {
        router.Get("/health", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        router.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        });
        router.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // A promise can be set only once and a second set_value throws, so a test may request
            // /slow a single time.
            slowStarted.set_value();
            std::this_thread::sleep_for(500ms);
            res.set_content("slow done", "text/plain");
        });
        // Held until the test lets it go; answers the size of the body.
        router.Post("/hold", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before the wait, so `holding` tells how many requests have reached a worker,
            // even while none has been answered.
            ++holding;
            // Each handler waits on its own copy, the way a shared_future is meant to be shared
            // between threads.
            const std::shared_future<void> mine = released;
            mine.wait();
            res.set_content(std::to_string(req.body.size()), "text/plain");
        });
        auto listener = ListenSocket::Bind("127.0.0.1", 0);
        // Port 0 lets the system pick a free port. It has to be read here, before the listener is
        // moved into the reactor.
        port = listener->address().port;
        reactor = std::make_unique<ConnectionReactor>(std::move(listener), SmallLimits(), nullptr, router, 4);
        reactor->Start();
    }
    ~ConnectionReactorTest() override {
        // Holds are let go before Stop: a worker parked in /hold cannot finish its request until
        // then. Tests that stop the reactor themselves reach this Stop as a second call.
        ReleaseHolds();
        reactor->Stop();
    }

    void ReleaseHolds() {
        // Tests may release early and the destructor releases again; the exchange turns the later
        // call into a no-op, where a second set_value would throw. The flag is a plain bool
        // because only the test's own thread comes here.
        if (std::exchange(holdsReleased, true)) return;
        releaseHolds.set_value();
    }

    bool WaitForHolds(int count) {
        // Polls for at most 200 × 10 ms = 2 s, so a request that never reaches a worker fails the
        // test instead of hanging it.
        for (int i = 0; i < 200 && holding < count; ++i) std::this_thread::sleep_for(10ms);
        return holding >= count;
    }

    // `count` clients, each from an address of its own, sending a large body to /hold.
    std::vector<std::unique_ptr<RawHttpClient>> SendLargeHolds(int count) {
        std::vector<std::unique_ptr<RawHttpClient>> clients;
        for (int i = 0; i < count; ++i) {
            // Four clients get addresses ending in 2, 3, 4 and 5, so neither the per-address limit
            // nor turn-taking within one address affects the result.
            clients.push_back(std::make_unique<RawHttpClient>(port, "127.0.0." + std::to_string(2 + i)));
            EXPECT_TRUE(clients.back()->Send(
                "POST /hold HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(kLargeBody) +
                "\r\n\r\n" + std::string(kLargeBody, 'b')));
        }
        return clients;
    }

    // A fresh client from another address answers at once: the layer still serves.
    void ExpectOthersServed() {
        // No test holds connections from this address, so its per-address count cannot be what
        // refuses the call.
        RawHttpClient other(port, "127.0.0.9");
        ASSERT_TRUE(other.Send(Get("/health")));
        const auto answer = other.Read(2000ms);
        // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
    }

    HttpRouter router;
    std::promise<void> slowStarted;
    std::atomic<int> holding{0};
    std::promise<void> releaseHolds;
    // Initialised from releaseHolds, so it must stay declared after it.
    std::shared_future<void> released = releaseHolds.get_future().share();
    bool holdsReleased = false;
    int port = 0;
    // Declared last and so destroyed first, while the router and the promises its handlers use
    // still exist.
    std::unique_ptr<ConnectionReactor> reactor;
};

TEST_F(ConnectionReactorTest, KeptAliveConnectionCarriesRequestAfterRequest) {
    RawHttpClient client(port);
    for (const std::string body : {"one", "two", "three"}) {
        ASSERT_TRUE(client.Send(Echo(body)));
        const auto answer = client.Read();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, body);
    }
}

TEST_F(ConnectionReactorTest, PipelinedRequestsAreAnsweredInOrder) {
    RawHttpClient client(port);
    // All three go out before any answer is read, so the server has to keep the later ones apart
    // from the first and hold back their answers until their turn.
    ASSERT_TRUE(client.Send(Echo("first") + Get("/health") + Echo("third")));
    for (const std::string expected : {"first", "ok", "third"}) {
        const auto answer = client.Read();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, expected);
    }
}

TEST_F(ConnectionReactorTest, AClientThatHalfClosesAfterItsRequestIsAnswered) {
    RawHttpClient client(port);
    ASSERT_TRUE(client.Send(Echo("still here")));
    // Ends only the sending side; the client can still read. The server must not take this end of
    // input for a client that has gone away.
    client.HalfClose();
    const auto answer = client.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "still here");
    EXPECT_TRUE(client.ClosedBy(1000ms));
}

TEST_F(ConnectionReactorTest, AHeadSentLineByLineIsCutOffAtItsDeadline) {
    RawHttpClient slow(port, "127.0.0.2");
    ASSERT_TRUE(slow.Send("GET /health HTTP/1.1\r\n"));
    // Fifteen rounds of 200 ms make 3 s, three times the 1000 ms head deadline. The lines add up
    // to some 200 bytes, far below headBytes, so only the deadline can end this request.
    std::optional<RawAnswer> answer;
    // One header line every 200 ms, each in time for a per-read timeout, never ending the head.
    for (int line = 0; line < 15 && !answer; ++line) {
        // The result is ignored, because the server may already have answered and closed while the
        // loop is still sending.
        slow.Send("X-Line-" + std::to_string(line) + ": 1\r\n");
        answer = slow.Read(200ms);
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 408);
    EXPECT_TRUE(slow.ClosedBy(2000ms));
    ExpectOthersServed();
}

TEST_F(ConnectionReactorTest, ABodyThatTricklesInIsCutOffAtItsDeadline) {
    RawHttpClient slow(port, "127.0.0.2");
    ASSERT_TRUE(slow.Send("POST /echo HTTP/1.1\r\nContent-Length: 100\r\n\r\n"));
    std::optional<RawAnswer> answer;
    for (int part = 0; part < 15 && !answer; ++part) {
        // At most 15 of the 100 announced bytes are ever sent, so the body never completes and
        // /echo cannot be what answers.
        slow.Send("x");
        answer = slow.Read(200ms);
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 408);
}

TEST_F(ConnectionReactorTest, IdleConnectionsAreClosedAndTakeNoWorker) {
    std::vector<std::unique_ptr<RawHttpClient>> idle;
    // i / 4 puts four connections on each of three addresses, exactly the per-address limit; a
    // fifth on one of them would be refused rather than left idle.
    for (int i = 0; i < 12; ++i) idle.push_back(std::make_unique<RawHttpClient>(port, "127.0.0." + std::to_string(20 + i / 4)));
    // Three times as many idle connections as workers, and requests still go through.
    ExpectOthersServed();
    // The wait allows 1.5 s beyond the idle limit of 1000 ms.
    for (auto& connection : idle) EXPECT_TRUE(connection->ClosedBy(2500ms));
}

TEST_F(ConnectionReactorTest, ConnectionsPerAddressAreBounded) {
    std::vector<std::unique_ptr<RawHttpClient>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<RawHttpClient>(port, "127.0.0.2"));
        // Served, so the connection is surely counted before the next one comes.
        ASSERT_TRUE(held.back()->Send(Get("/health")));
        ASSERT_TRUE(held.back()->Read());
    }
    // The fifth connection from this address. It sends nothing, so the 503 comes from connecting
    // alone.
    RawHttpClient oneTooMany(port, "127.0.0.2");
    const auto refused = oneTooMany.Read(2000ms);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_TRUE(oneTooMany.ClosedBy(1000ms));
    ExpectOthersServed();

    held.pop_back();
    std::optional<RawAnswer> again;
    // The slot comes free once the server has seen the close.
    for (int attempt = 0; attempt < 20 && !(again && again->status == 200); ++attempt) {
        std::this_thread::sleep_for(50ms);
        // Each attempt needs a new connection, since a refused one is closed by the server.
        RawHttpClient next(port, "127.0.0.2");
        next.Send(Get("/health"));
        again = next.Read(1000ms);
    }
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
}

TEST_F(ConnectionReactorTest, ExpectContinueOverTheLimitIsRefusedBeforeTheBody) {
    RawHttpClient client(port);
    // 5000 is over the 4096 limit. The client sends no body, so the refusal must rest on the head
    // alone.
    ASSERT_TRUE(client.Send("POST /echo HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 5000\r\n\r\n"));
    const auto answer = client.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 413);
    EXPECT_TRUE(client.ClosedBy(2000ms));
}

TEST_F(ConnectionReactorTest, ExpectContinueWithinTheLimitGetsContinueThenTheAnswer) {
    RawHttpClient client(port);
    ASSERT_TRUE(client.Send("POST /echo HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n"));
    const auto interim = client.Read();
    ASSERT_TRUE(interim);
    EXPECT_EQ(interim->status, 100);
    // The body goes out only after the interim 100, as a client that asked for it would do.
    ASSERT_TRUE(client.Send("hello"));
    const auto answer = client.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "hello");
    // Nothing further: the library did not answer the expectation a second time.
    EXPECT_FALSE(client.Read(300ms));
}

TEST_F(ConnectionReactorTest, RequestsTheLayerCannotFrameAreRefused) {
    struct Case {
        std::string bytes;
        int status;
    };
    // In order: a body of 5000 over 4096; a complete head over 2048; a head that passes 2048
    // without ever ending, which must be refused without waiting for its blank line; a chunked
    // body, which has no Content-Length; and two lengths that disagree about where the body ends.
    for (const Case& c : {Case{Echo(std::string(5000, 'b')), 413},
                          Case{Get("/health", "X-Big: " + std::string(3000, 'h') + "\r\n"), 431},
                          Case{"GET /health HTTP/1.1\r\nX: " + std::string(3000, 'h'), 431},
                          Case{"POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 411},
                          Case{"POST /echo HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", 400}}) {
        // A refusal closes the connection, so no case can reuse the one before.
        RawHttpClient client(port);
        ASSERT_TRUE(client.Send(c.bytes));
        const auto answer = client.Read();
        ASSERT_TRUE(answer) << c.status;
        EXPECT_EQ(answer->status, c.status);
        EXPECT_TRUE(client.ClosedBy(2000ms)) << c.status;
    }
}

TEST_F(ConnectionReactorTest, StopAnswersWhatWasReadAndDropsTheRest) {
    RawHttpClient reading(port, "127.0.0.2");
    ASSERT_TRUE(reading.Send(Get("/slow")));
    // Waits until the handler runs, so the stop is sure to find this request already with a
    // worker.
    ASSERT_EQ(slowStarted.get_future().wait_for(2000ms), std::future_status::ready);
    RawHttpClient unread(port, "127.0.0.3");
    // No blank line follows, so this request is never whole and counts as unread when the stop
    // comes.
    ASSERT_TRUE(unread.Send("GET /health HTTP/1.1\r\n"));
    // Gives the reactor time to accept the connection and read the partial head.
    std::this_thread::sleep_for(50ms);

    // On a thread of its own, so the answer can be read while the stop is still under way.
    std::thread stopping([this] { reactor->Stop(); });
    const auto answer = reading.Read(2000ms);
    EXPECT_TRUE(unread.ClosedBy(1000ms));
    // Joined before the first ASSERT: returning from the test with a joinable std::thread would
    // terminate the program.
    stopping.join();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "slow done");
    EXPECT_TRUE(reading.ClosedBy(1000ms));
    // Once stopped, the port no longer accepts connections.
    EXPECT_FALSE(RawHttpClient(port).connected());
}

// Four large bodies from four addresses: one runs, three wait, and a small call goes past
// them to a free worker.
TEST_F(ConnectionReactorTest, ASmallCallPassesLargeBodiesWaitingForAWorker) {
    std::vector<std::unique_ptr<RawHttpClient>> large = SendLargeHolds(4);
    ASSERT_TRUE(WaitForHolds(1));
    // Time for a second large request to reach a worker if the queue let it. With four workers,
    // three are free, so a count of 1 shows that the large share is what holds the others back.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(holding.load(), 1);
    ExpectOthersServed();
    // The future stays ready from here on, so the three waiting requests pass through /hold
    // without stopping when their turn comes.
    ReleaseHolds();
    for (auto& client : large) {
        const auto answer = client->Read(2000ms);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->body, std::to_string(kLargeBody));
    }
}

TEST_F(ConnectionReactorTest, StopAnswersRequestsStillWaitingForAWorker) {
    std::vector<std::unique_ptr<RawHttpClient>> large = SendLargeHolds(3);
    ASSERT_TRUE(WaitForHolds(1));
    std::this_thread::sleep_for(100ms);
    std::thread stopping([this] { reactor->Stop(); });
    // Lets the stop begin while one request is held and two are queued; releasing earlier could
    // let them finish before it.
    std::this_thread::sleep_for(100ms);
    ReleaseHolds();
    for (auto& client : large) {
        const auto answer = client->Read(2000ms);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_TRUE(client->ClosedBy(1000ms));
    }
    stopping.join();
}

}  // namespace
