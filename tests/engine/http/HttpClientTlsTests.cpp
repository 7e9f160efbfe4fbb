// HTTPS through the polled transport: an answer comes only from a server whose certificate
// chains to a trusted authority and carries the name in the URL.
#include "engine/platform/http/HttpClient.h"

#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestCertificate.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using engine::HttpClient;
using testing_support::TestCertificate;

// A TLS server on 127.0.0.1 with a certificate for the given names.
class TlsServer {
public:
    // The port is bound before the thread starts, so it is known by the time Url is called. The
    // constructor returns once the server reports that it is running, so a test can connect
    // straight away.
    explicit TlsServer(const std::vector<std::string>& names) : certificate(folder.path(), names) {
        server = std::make_unique<httplib::SSLServer>(certificate.certificateFile().c_str(), certificate.keyFile().c_str());
        server->Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("over tls", "text/plain"); });
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TlsServer() {
        // Stopping makes the listening call return, which lets the join finish. Destroying a
        // thread that is still joinable would terminate the program.
        server->stop();
        thread.join();
    }
    std::string Url(const std::string& host = "127.0.0.1") const {
        return "https://" + host + ":" + std::to_string(port) + "/hello";
    }

    // Order matters here: the certificate is built from the folder's path, so the folder must be
    // declared first and is destroyed last.
    platform_tests::TempFolder folder;
    TestCertificate certificate;
    std::unique_ptr<httplib::SSLServer> server;
    int port = 0;
    std::thread thread;
};

// Polls as the frame loop does until the request ends.
std::shared_ptr<engine::HttpRequest> Fetch(HttpClient& client, const std::string& url) {
    // After ten seconds the request is returned even if it has not ended, so callers check isDone
    // before they read the result.
    auto request = client.Get(url);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->isDone() && std::chrono::steady_clock::now() < until) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request;
}

TEST(HttpClientTls, AnswersFromAServerTheTrustedAuthorityVouchesFor) {
    // The certificate carries both names, so the same server must be accepted under either host in
    // the URL.
    TlsServer server({"127.0.0.1", "localhost"});
    ASSERT_TRUE(server.certificate.ok());
    HttpClient client;
    client.SetCaFile(server.certificate.caFile());
    for (const char* host : {"127.0.0.1", "localhost"}) {
        const auto request = Fetch(client, server.Url(host));
        ASSERT_TRUE(request->isDone());
        EXPECT_FALSE(request->hasError()) << host << ": " << request->error();
        EXPECT_EQ(request->text(), "over tls");
    }
}

TEST(HttpClientTls, RefusesACertificateNoTrustedAuthoritySigned) {
    TlsServer server({"127.0.0.1"});
    ASSERT_TRUE(server.certificate.ok());
    // No authority file is set on this client. The name does match the URL, so the unknown signer
    // is the one reason left for the refusal.
    HttpClient client;
    const auto request = Fetch(client, server.Url());
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->hasError());
    EXPECT_EQ(request->text(), "");
}

TEST(HttpClientTls, RefusesACertificateForAnotherName) {
    TlsServer server({"other.example"});
    ASSERT_TRUE(server.certificate.ok());
    HttpClient client;
    client.SetCaFile(server.certificate.caFile());
    const auto request = Fetch(client, server.Url());
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->hasError());
    EXPECT_EQ(request->text(), "");
}

}  // namespace
