// sequins-server over HTTPS: the app's calls with the certificate checked, nothing answered in
// the clear, handshakes bound by the head time like any other read, and a certificate that
// cannot be used refused at start.
#include "DeviceClient.h"
#include "RawHttpClient.h"
#include "ServerHarness.h"

#include "tests/support/TestCertificate.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using testing_support::TestCertificate;

constexpr const char* kPhone = "phone-0001-abcd";

// The certificate is shared by the suite, while each test gets a new server that reads the same
// files.
class ServerTls : public ::testing::Test {
protected:
    // One certificate for the suite: making keys is the slow part.
    static void SetUpTestSuite() {
        // Held by pointer, so that the folder and certificate are made when the suite starts and
        // removed when it ends, not with the program's static objects.
        folder_ = new std::filesystem::path(ServerHarness::MakeFolder());
        certificate_ = new TestCertificate(*folder_);
    }
    static void TearDownTestSuite() {
        delete certificate_;
        std::error_code ignored;
        // The path is still needed here, so `folder_` is deleted last.
        std::filesystem::remove_all(*folder_, ignored);
        delete folder_;
    }
    static TestCertificate& Certificate() { return *certificate_; }

    static inline std::filesystem::path* folder_ = nullptr;
    static inline TestCertificate* certificate_ = nullptr;

    // Built for each test after SetUpTestSuite has run, so Certificate() has an object to return.
    // The head time of one second keeps the waits below short.
    ServerHarness server{[](ServerConfig& c) {
        c.tlsCertificate = Certificate().certificateFile();
        c.tlsKey = Certificate().keyFile();
        c.limits.head = 1000ms;
    }};
};

TEST_F(ServerTls, TheAppsCallsWorkOverHttps) {
    ASSERT_TRUE(Certificate().ok());
    DeviceClient phone(server.port(), kPhone, Certificate().caFile());
    ASSERT_EQ(phone.Register().status(), 200);
    SequinJson design;
    design.ID = "0--tls";
    ASSERT_EQ(phone.Submit(design).status(), 200);
    const auto own = phone.Own();
    ASSERT_TRUE(own);
    ASSERT_EQ(own->size(), 1u);
    EXPECT_EQ(own->front().ID, "0--tls");
}

TEST_F(ServerTls, NothingIsAnsweredInTheClear) {
    RawHttpClient plain(server.port());
    // The connection itself is accepted and the send succeeds, but these bytes are no TLS
    // handshake, so a close must follow without any answer.
    ASSERT_TRUE(plain.Send("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    EXPECT_FALSE(plain.Read(1000ms));
    EXPECT_TRUE(plain.ClosedBy(2000ms));
}

TEST_F(ServerTls, AHandshakeNeverBegunIsCutOffAndOthersAreServed) {
    std::vector<std::unique_ptr<RawHttpClient>> silent;
    // These clients connect and send nothing, from an address other than the phone's.
    for (int i = 0; i < 20; ++i) silent.push_back(std::make_unique<RawHttpClient>(server.port(), "127.0.0.2"));
    DeviceClient phone(server.port(), kPhone, Certificate().caFile());
    EXPECT_EQ(phone.Register().status(), 200);
    // With a head time of 1000 ms, three seconds leave room for the server to close each one.
    for (auto& s : silent) EXPECT_TRUE(s->ClosedBy(3000ms));
}

TEST(ServerTlsSettings, ACertificateThatCannotBeUsedIsRefusedAtStart) {
    // Two folders keep the files of one certificate from overwriting those of the other.
    const auto folder = ServerHarness::MakeFolder();
    TestCertificate one(folder);
    const auto otherFolder = ServerHarness::MakeFolder();
    TestCertificate other(otherFolder);
    // Both pairs must be good, or a refusal below could come from a broken file instead of the
    // case under test.
    ASSERT_TRUE(one.ok() && other.ok());
    ServerConfig config;
    config.port = 0;
    config.databasePath = (folder / "server.sqlite").string();
    struct Case {
        std::string certificate;
        std::string key;
    };
    // In turn: a key that belongs to another certificate, a missing certificate file, and a
    // missing key file.
    for (const Case& c : {Case{one.certificateFile(), other.keyFile()}, Case{(folder / "missing.pem").string(), one.keyFile()},
                          Case{one.certificateFile(), (folder / "missing.pem").string()}}) {
        config.tlsCertificate = c.certificate;
        config.tlsKey = c.key;
        EXPECT_FALSE(SequinServer::Create(config)) << c.certificate << " " << c.key;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::remove_all(otherFolder, ignored);
}

}  // namespace
