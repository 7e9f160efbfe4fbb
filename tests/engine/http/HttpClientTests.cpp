// The polled HTTP transport against a real server on 127.0.0.1.
#include "engine/platform/http/HttpClient.h"

#include "tests/support/ScriptableServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using testing_support::ScriptableServer;

// Polls the way the frame loop does, a frame every millisecond of real time, until the request
// ends; false when it did not end in time.
template <class Pred>
bool PollUntil(HttpClient& client, Pred done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < until) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more after the loop, so a request that ended in the last poll before the limit
    // still counts as done.
    return done();
}

bool PollUntilDone(HttpClient& client, const HttpRequest& request) {
    return PollUntil(client, [&] { return request.isDone(); });
}

// Waits until the server holds back at least `count` answers. Tests that cancel or overlap
// requests call this first, so that they act on a transfer that has reached the server and not on
// one still connecting.
bool PollUntilHeld(HttpClient& client, const ScriptableServer& server, size_t count = 1) {
    return PollUntil(client, [&] { return server.heldCount() >= count; });
}

class HttpClientTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the client goes before the server it talks to.
    ScriptableServer server;
    HttpClient client;
    // The base URL ends in a slash, so paths are passed without a leading one: "page" here reaches
    // the answer scripted for "/page".
    std::string Url(const std::string& path) const { return server.baseUrl() + path; }
};

TEST_F(HttpClientTest, RawPostSendsBodyAndHeadersAsGiven) {
    server.Script("/api/v1/stats", {200, "answer text"});
    // The plus, slash, equals sign, line break and non-ASCII character would all change under form
    // encoding, so equality on the server side shows that the body went out byte for byte.
    const std::string body = "q2R+/bodyÿ=\n{\"a\": 1}";
    auto request = client.Post(Url("api/v1/stats"), body, {{"User-Agent", "Android"}, {"deviceid", "abc=="}});
    // Posting starts the request but does not finish it; the end is seen after polling.
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(PollUntilDone(client, *request));

    EXPECT_FALSE(request->hasError()) << request->error();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->text(), "answer text");
    ASSERT_EQ(server.requests().size(), 1u);
    const auto got = server.requests()[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.body, body);
    EXPECT_EQ(got.Header("User-Agent"), "Android");
    EXPECT_EQ(got.Header("deviceid"), "abc==");
    // The caller gave neither header, and HTTP libraries may add them to a POST by themselves. The
    // raw post must send no such extras.
    EXPECT_FALSE(got.HasHeader("Content-Type"));
    EXPECT_FALSE(got.HasHeader("Expect"));
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, FormPostIsUrlEncoded) {
    // No answer is scripted for this path, because the test looks just at what the server
    // received.
    auto request = client.PostForm(Url("api/v1/devices/init"), {{"data", "a+b/c==&x"}}, {{"User-Agent", "Android"}});
    ASSERT_TRUE(PollUntilDone(client, *request));
    ASSERT_EQ(server.requests().size(), 1u);
    const auto got = server.requests()[0];
    // An unescaped plus would be decoded as a space and an unescaped ampersand would begin a new
    // field, so both must arrive as percent codes.
    EXPECT_EQ(got.body, "data=a%2Bb%2Fc%3D%3D%26x");
    EXPECT_EQ(got.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(got.Header("User-Agent"), "Android");
}

// Empty input gives an empty string, and an empty value keeps its equals sign. A space becomes %20
// and not a plus, and é becomes its two UTF-8 bytes, %C3%A9. Keys are encoded like values, as "b
// c" shows, and fields keep their order.
TEST(HttpClientForm, EncodesEveryField) {
    struct Case {
        engine::HttpHeaders fields;
        std::string encoded;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"data", ""}}, "data="},
        {{{"data", "{\"device_name\":\"Ann's phone\"}"}}, "data=%7B%22device_name%22%3A%22Ann%27s%20phone%22%7D"},
        {{{"a", "1"}, {"b c", "é"}}, "a=1&b%20c=%C3%A9"},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpClient::EncodeForm(c.fields), c.encoded);
}

TEST_F(HttpClientTest, GetCarriesHeaders) {
    server.Script("/page", {200, "<html></html>"});
    auto request = client.Get(Url("page"), {{"X-Probe", "1"}});
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_EQ(request->text(), "<html></html>");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].Header("X-Probe"), "1");
}

TEST_F(HttpClientTest, HttpErrorStatusIsAnErrorWithTheTextKept) {
    server.Script("/x", {500, "broken"});
    server.Script("/y", {404, ""});
    server.Script("/z", {302, ""});
    // All three requests are started before the first poll, so they are in flight together, and
    // each must end with its own status.
    auto failed = client.Post(Url("x"), "b");
    auto missing = client.Post(Url("y"), "b");
    auto redirectWithoutTarget = client.Post(Url("z"), "b");
    ASSERT_TRUE(PollUntilDone(client, *failed));
    ASSERT_TRUE(PollUntilDone(client, *missing));
    ASSERT_TRUE(PollUntilDone(client, *redirectWithoutTarget));
    EXPECT_EQ(failed->error(), "HTTP error 500");
    EXPECT_EQ(failed->status(), 500);
    EXPECT_EQ(failed->text(), "broken");
    EXPECT_EQ(missing->error(), "HTTP error 404");
    // A redirect that names no target cannot be followed, and 302 alone does not count as a
    // failure, unlike 404 and 500.
    EXPECT_FALSE(redirectWithoutTarget->hasError());
}

TEST(HttpClientRefused, NoListenerGivesTransportError) {
    HttpClient client;
    auto request = client.Post(ScriptableServer::RefusingUrl() + "api/v1/stats", "b");
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_TRUE(request->hasError());
    // No response arrived, so the status stays 0. That tells a transport failure from an HTTP
    // error, which keeps the server's status.
    EXPECT_EQ(request->status(), 0);
    EXPECT_TRUE(request->text().empty());
}

TEST(HttpClientRefused, NonHttpSchemeIsRejected) {
    HttpClient client;
    // The refusal is reported through the request, as with other failures, so a caller gets an
    // object to wait on even for a scheme that is not accepted.
    auto request = client.Get("file:///etc/hostname");
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_TRUE(request->hasError());
    EXPECT_TRUE(request->text().empty());
}

TEST_F(HttpClientTest, AnswerAboveTheCapIsAnError) {
    client.SetMaxAnswerBytes(10000);
    struct Case {
        size_t size;
        bool chunked;
        bool fails;
    };
    // The cap is inclusive: 10000 bytes pass and 10001 fail. A chunked answer does not announce
    // its size up front, so the limit must also hold while the data is arriving, which the 50000
    // byte case checks.
    const Case cases[] = {{10000, false, false}, {10001, false, true}, {10000, true, false}, {50000, true, true}};
    for (const auto& c : cases) {
        server.Script("/big", {200, std::string(c.size, 'z'), false, "text/plain", c.chunked});
        auto request = client.Post(Url("big"), "b");
        ASSERT_TRUE(PollUntilDone(client, *request));
        SCOPED_TRACE(testing::Message() << c.size << (c.chunked ? " chunked" : " sized"));
        EXPECT_EQ(request->hasError(), c.fails) << request->error();
        // An answer over the cap leaves no partial text behind, whereas an HTTP error status keeps
        // its text.
        EXPECT_EQ(request->text().size(), c.fails ? 0u : c.size);
        if (c.fails) {
            EXPECT_EQ(request->error(), "answer larger than 10000 bytes");
        }
    }
}

TEST_F(HttpClientTest, HeldAnswerStaysPendingUntilReleased) {
    server.Script("/slow", {200, "late", true});
    auto request = client.Post(Url("slow"), "b");
    ASSERT_TRUE(PollUntilHeld(client, server));
    // The server already holds the answer, so these polls show that polling alone neither ends the
    // request nor drops it.
    for (int frame = 0; frame < 50; ++frame) client.Poll();
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(client.inFlight(), 1u);

    server.Release();
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_EQ(request->text(), "late");
}

TEST_F(HttpClientTest, RequestsInFlightFinishIndependently) {
    server.Script("/slow", {200, "slow", true});
    server.Script("/fast", {200, "fast"});
    auto slow = client.Post(Url("slow"), "1");
    // The slow request must be held at the server before the fast one starts; otherwise the test
    // could pass without the two overlapping.
    ASSERT_TRUE(PollUntilHeld(client, server));
    auto fast = client.Post(Url("fast"), "2");
    ASSERT_TRUE(PollUntilDone(client, *fast));
    EXPECT_EQ(fast->text(), "fast");
    EXPECT_FALSE(slow->isDone());
    server.Release();
    ASSERT_TRUE(PollUntilDone(client, *slow));
    EXPECT_EQ(slow->text(), "slow");
}

TEST_F(HttpClientTest, CancelEndsTheTransfer) {
    server.Script("/slow", {200, "never seen", true});
    auto request = client.Post(Url("slow"), "b");
    ASSERT_TRUE(PollUntilHeld(client, server));
    // Cancelling takes effect within the call: the request is done and no longer in flight before
    // another poll.
    client.Cancel(*request);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "cancelled");
    EXPECT_EQ(client.inFlight(), 0u);
    // The late answer is let go and polled for, to check that it does not overwrite the cancelled
    // state.
    server.Release();
    client.Poll();
    EXPECT_EQ(request->error(), "cancelled");
}

// Uses no fixture because the client has to die while the server still lives. The shared pointer
// keeps the request readable after its client is gone, and destroying the client must end the
// request just as Cancel does.
TEST(HttpClientLifetime, PendingRequestsEndWithTheClient) {
    ScriptableServer server;
    server.Script("/slow", {200, "", true});
    std::shared_ptr<HttpRequest> request;
    {
        HttpClient client;
        request = client.Post(server.baseUrl() + "slow", "b");
        ASSERT_TRUE(PollUntilHeld(client, server));
    }
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "cancelled");
    server.Release();
}

}  // namespace
