// The connectivity probe as a routine on the frame loop, against a real server and a port on
// which nothing listens.
#include "app/net/APIs.h"

#include "engine/core/Component.h"
#include "tests/app/net/ApiTestSupport.h"
#include "tests/support/ScriptableServer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

struct Host : engine::Component {};

// Steps frames (with a little real time for the loopback transfer) until the probe answered.
// The probe goes out through the world's client, which the world polls.
std::optional<bool> Probe(const std::string& url) {
    testing_support::TestWorld tw;
    APIsConfig config = net_tests::TestConfig();
    config.connectivityUrl = url;
    const APIs apis(config);

    std::optional<bool> answer;
    auto& host = tw.world().CreateObject("Host").AddComponent<Host>();
    host.StartRoutine(apis.CheckInternetConnection(tw.services().http(), [&answer](bool ok) { answer = ok; }));
    for (int frame = 0; frame < 5000 && !answer; ++frame) {
        tw.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answer;
}

TEST(CheckInternetConnection, AnyAnswerMeansConnected) {
    testing_support::ScriptableServer server;
    server.Script("/ok", {200, "<html>"});
    server.Script("/missing", {404, ""});
    EXPECT_EQ(Probe(server.baseUrl() + "ok"), true);
    EXPECT_EQ(Probe(server.baseUrl() + "missing"), true);
    EXPECT_EQ(server.requests().at(0).method, "GET");
}

TEST(CheckInternetConnection, UnreachablePageMeansOffline) {
    EXPECT_EQ(Probe(testing_support::ScriptableServer::RefusingUrl() + "page"), false);
}

}  // namespace
