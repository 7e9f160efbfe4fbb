// Transfers held by routines on the frame loop: awaited to their end, and cancelled when the
// routine holding one is stopped (directly, through its parent, with its object).
#include "engine/platform/http/HttpTransfer.h"

#include "engine/core/Component.h"
#include "engine/platform/http/HttpClient.h"
#include "tests/support/ScriptableServer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpTransfer;
using engine::Routine;
using engine::RoutineHandle;
using testing_support::ScriptableServer;

// Adds nothing to the component; it gives the tests an object on which routines can be started and
// stopped.
struct Host : engine::Component {};

struct Fetch {
    std::shared_ptr<HttpRequest> request;
    std::string answer;
    bool answered = false;
};

// The transfer lives in the routine's frame, so destroying a suspended routine destroys the
// transfer and thereby cancels the request. The URL is taken by value because a reference could
// dangle across a suspension; the client and the Fetch record must outlive the routine.
Routine Fetches(HttpClient& client, std::string url, Fetch& fetch) {
    HttpTransfer transfer(client, client.Get(std::move(url)));
    // The shared request lets a test inspect the outcome after the routine and its transfer are
    // gone.
    fetch.request = transfer.request();
    co_await transfer.Ended();
    fetch.answered = true;
    fetch.answer = transfer->text();
    // Keeps the routine alive for one more frame after the answer, so that a test can stop it
    // while it still holds a finished transfer.
    co_await engine::Wait::NextFrame();
}

// Adds a level above the holder, so that stopping the outer routine has to reach the transfer held
// by the inner one.
Routine AwaitsFetch(HttpClient& client, std::string url, Fetch& fetch) {
    co_await Fetches(client, std::move(url), fetch);
}

class HttpTransferTest : public ::testing::Test {
protected:
    // The client is polled as part of the world's frame, so stepping the world is enough to move
    // transfers along.
    HttpTransferTest() { tw.world().AddFramePoller([this] { client.Poll(); }); }

    // Steps frames, with a little real time for the loopback, until done() holds.
    bool StepUntil(const std::function<bool()>& done) {
        // The frame limit makes a transfer that never ends fail the test instead of hanging it;
        // with the sleeps it allows at least five seconds.
        for (int frame = 0; frame < 5000 && !done(); ++frame) {
            tw.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    ScriptableServer server;
    HttpClient client;
    // Declared after the client so that the world is destroyed first, along with its poller and
    // any routine whose transfer still refers to the client.
    testing_support::TestWorld tw;
    Host& host = tw.world().CreateObject("host").AddComponent<Host>();
    std::string Url(const std::string& path) const { return server.baseUrl() + path; }
};

TEST_F(HttpTransferTest, AwaitedTransferGoesOnWithItsAnswerAndEndingLeavesItAlone) {
    server.Script("/page", {200, "the answer"});
    Fetch fetch;
    const RoutineHandle routine = host.StartRoutine(AwaitsFetch(client, Url("page"), fetch));
    ASSERT_TRUE(StepUntil([&] { return fetch.answered; }));
    EXPECT_EQ(fetch.answer, "the answer");
    host.StopRoutine(routine);  // stopped after the transfer ended: nothing is cancelled
    EXPECT_FALSE(fetch.request->hasError());
    EXPECT_EQ(fetch.request->text(), "the answer");
}

TEST_F(HttpTransferTest, StoppingTheRoutineThatAwaitsTheHolderCancelsTheTransfer) {
    struct Case {
        const char* name;
        bool throughParent;
        std::function<void(RoutineHandle&)> stop;
    };
    const Case cases[] = {
        {"holder stopped", false, [this](RoutineHandle& h) { host.StopRoutine(h); }},
        {"parent stopped", true, [this](RoutineHandle& h) { host.StopRoutine(h); }},
        {"object deactivated", true, [this](RoutineHandle&) { host.gameObject().SetActive(false); }},
        {"object destroyed", true, [this](RoutineHandle&) {
             // Destroying is completed by the frame step, so the step is part of this stop action
             // and the checks after it can expect the cancellation at once.
             tw.world().Destroy(host.gameObject());
             tw.Step();
         }},  // last: the host is gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case starts the held count at zero, so waiting for exactly one
        // held answer works every time.
        ScriptableServer slow;
        slow.Script("/slow", {200, "too late", true});
        // The deactivation case leaves the object inactive, and the next case needs it active to
        // start its routine.
        host.gameObject().SetActive(true);
        Fetch fetch;
        const std::string url = slow.baseUrl() + "slow";
        RoutineHandle routine = host.StartRoutine(c.throughParent ? AwaitsFetch(client, url, fetch)
                                                                  : Fetches(client, url, fetch));
        ASSERT_TRUE(StepUntil([&] { return slow.heldCount() == 1; }));
        ASSERT_EQ(client.inFlight(), 1u);
        c.stop(routine);
        EXPECT_TRUE(fetch.request->isDone());
        EXPECT_EQ(fetch.request->error(), "cancelled");
        EXPECT_EQ(client.inFlight(), 0u);
        // The answer is released and a few frames are run to show that a stopped routine does not
        // resume past its await.
        slow.Release();
        tw.Step(3);
        EXPECT_FALSE(fetch.answered);
    }
}

}  // namespace
