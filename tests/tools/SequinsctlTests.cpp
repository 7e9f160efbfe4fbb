// sequinsctl as a program: usage errors, the offline cipher helpers, exit codes against a
// scriptable server on 127.0.0.1, and a whole round against a real sequins-server.
#include "app/records/APIProfileSequin.h"
#include "app/records/JsonForm.h"
#include "app/records/SequinCategories.h"
#include "app/records/TamblinAES.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/server/ServerHarness.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HelpText.h"
#include "tests/support/ScriptableServer.h"
#include "tests/support/TestCertificate.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using CtlResult = testing_support::ChildProcess::Result;
using Reply = testing_support::ScriptableServer::Reply;

// Ctl() runs as this device and Sealed() encrypts for it; the two must agree, or the program could
// not open the scripted answers.
constexpr const char* kDevice = "ctl-device-0001";
constexpr const char* kFeatured = "/api/v1/sequins/featured";
constexpr const char* kInit = "/api/v1/devices/init";

// Encrypts a JSON answer with the key derived from the device identifier. A failed encryption
// gives an empty body.
std::string Sealed(const std::string& json) {
    return TamblinAES::AesEncrypt(json, TamblinAES::GenerateKey(kDevice)).value_or(std::string());
}

// GoogleTest builds a new fixture for each test, so no registration carries over from one test to
// the next. Within a test the runs share the data folder, so what one run stores there is found by
// the next.
class SequinsctlTest : public ::testing::Test {
protected:
    // sequinsctl with this test's data directory and device, against `server`.
    CtlResult Ctl(const std::string& server, std::vector<std::string> args) {
        // The shared options stand before the command. A test that needs another option puts it in
        // `args` ahead of its command, as the HTTPS test does with --ca-file.
        std::vector<std::string> all{"--server", server, "--data-dir", (data / "device").string(), "--device-id", kDevice};
        all.insert(all.end(), args.begin(), args.end());
        return testing_support::ChildProcess::Run(SEQUINSCTL_BINARY, all, scratch.path());
    }
    // Passes the arguments alone, for help and the offline helpers, which need neither server nor
    // data directory.
    CtlResult Bare(const std::vector<std::string>& args) {
        return testing_support::ChildProcess::Run(SEQUINSCTL_BINARY, args, scratch.path());
    }

    platform_tests::TempFolder data;
    platform_tests::TempFolder scratch;
};

// The address given refuses connections, which other tests see as exit code 4, so a 2 here shows
// that the arguments were judged before any attempt to connect.
TEST_F(SequinsctlTest, UsageErrorsExitTwoAndSayWhatIsWrong) {
    // Well-formed JSON, but a list, so the case that uses it fails on the shape and not on the
    // syntax or a missing file.
    const std::string notStats = data.Write("list.json", "[1, 2]").string();
    // Each `says` is a fragment to be found in standard error, so the wording around it may
    // change.
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{}, "give a command, one of: register, featured"},
        {{"bogus"}, "bogus"},
        {{"--bogus"}, "--bogus"},
        {{"--bogus", "register"}, "--bogus"},
        {{"register", "extra"}, "extra"},
        {{"rate", "five", "nice"}, "STARS"},
        {{"rate", "5"}, "COMMENT"},
        {{"submit", (data / "missing.json").string()}, "missing.json"},
        {{"stats", notStats}, "statistics"},
        {{"--device-id", "ab", "register"}, "--device-id"},
        {{"--device-id", std::string(257, 'x'), "register"}, "--device-id"},
        {{"device-key", "ab"}, "device identifier"},
        {{"encrypt", "--key", "short", "text"}, "16, 24 or 32"},
        {{"decrypt", "text"}, "--key"},
    };
    for (const auto& c : cases) {
        const CtlResult r = Ctl(testing_support::ScriptableServer::RefusingUrl(), c.args);
        EXPECT_EQ(r.code, 2) << testing::PrintToString(c.args);
        EXPECT_EQ(r.out, "") << testing::PrintToString(c.args);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << testing::PrintToString(c.args) << "\n" << r.err;
    }
}

// Help is read from standard error, although the exit code is 0. The commands are listed by hand,
// so a new one is checked only once it is added here.
TEST_F(SequinsctlTest, HelpOfEveryCommandDocumentsEveryOptionAndArgument) {
    const CtlResult top = Bare({"--help"});
    ASSERT_EQ(top.code, 0);
    EXPECT_NE(top.err.find("Exit status"), std::string::npos) << top.err;
    for (const char* command : {"", "register", "featured", "own", "submit", "delete", "stats", "stats-featured",
                                "rate", "encrypt", "decrypt", "device-key"}) {
        std::vector<std::string> args{command, "--help"};
        // The empty name stands for the program's own help: its blank argument is removed, which
        // leaves just --help.
        if (*command == '\0') args.erase(args.begin());
        const CtlResult r = Bare(args);
        EXPECT_EQ(r.code, 0) << command;
        EXPECT_EQ(testing_support::HelpText::Undocumented(r.err), std::vector<std::string>{}) << r.err;
    }
    EXPECT_NE(Bare({"encrypt", "--help"}).err.find("--key KEY REQUIRED"), std::string::npos);
}

// The helpers print JSON strings, quotes and escapes included, so each output is parsed before it
// is compared. The cipher text can be compared directly because the same text and key give the
// same result.
TEST_F(SequinsctlTest, OfflineHelpersPrintJsonTexts) {
    const std::string key(TamblinAES::DefaultHeaderKey());
    const CtlResult sealed = Bare({"encrypt", "--key", key, R"({"device_id":"x"})"});
    ASSERT_EQ(sealed.code, 0) << sealed.err;
    const std::string cipher = nlohmann::json::parse(sealed.out).get<std::string>();
    EXPECT_EQ(cipher, TamblinAES::AesEncrypt(R"({"device_id":"x"})", key));

    const CtlResult plain = Bare({"decrypt", "--key", key, cipher});
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(nlohmann::json::parse(plain.out), R"({"device_id":"x"})");

    const CtlResult deviceKey = Bare({"device-key", kDevice});
    ASSERT_EQ(deviceKey.code, 0);
    EXPECT_EQ(nlohmann::json::parse(deviceKey.out), TamblinAES::GenerateKey(kDevice));

    // The command line itself is complete and only the content cannot be decrypted, hence 4 and
    // not the 2 of a usage error.
    const CtlResult garbage = Bare({"decrypt", "--key", key, "not base64!"});
    EXPECT_EQ(garbage.code, 4);
    EXPECT_EQ(garbage.out, "");
}

TEST_F(SequinsctlTest, CallsBeforeRegistrationAreDroppedWithExitThree) {
    testing_support::ScriptableServer server;
    const CtlResult r = Ctl(server.baseUrl(), {"featured"});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("register"), std::string::npos);
    // No request arrived at all, so the 3 is the program's own decision and not the server's
    // answer.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(SequinsctlTest, RegistrationHoldsAcrossRunsAndFeaturedPrintsTheTrendingRow) {
    testing_support::ScriptableServer server;
    // Answers whatever path has no script, which covers the registration. The reply scripted for
    // the featured path below takes precedence over it.
    server.SetDefault({200, Sealed(R"({"status":200})")});
    const CtlResult registered = Ctl(server.baseUrl(), {"register"});
    ASSERT_EQ(registered.code, 0) << registered.err;
    EXPECT_EQ(nlohmann::json::parse(registered.out), nlohmann::json::parse(R"({"status":200})"));

    // One identifier the catalogue has and one it lacks. Both must come back in this order, so the
    // unknown one keeps its place.
    server.Script(kFeatured, {200, Sealed(R"({"status":200,"data":[{"identifier":"trend_rainbow_heart"},)"
                                          R"({"identifier":"not-in-the-catalogue"}]})")});
    const CtlResult featured = Ctl(server.baseUrl(), {"featured"});
    ASSERT_EQ(featured.code, 0) << featured.err;
    const auto trending = JsonForm::Read<SequinCategories>(featured.out);
    ASSERT_TRUE(trending);
    EXPECT_EQ(trending->identifier, "Trending");
    ASSERT_EQ(trending->slimes.size(), 2u);
    EXPECT_EQ(trending->slimes[0].identifier, "trend_rainbow_heart");
    // The empty entry of an identifier the catalogue lacks.
    EXPECT_EQ(trending->slimes[1].identifier, "");
    EXPECT_EQ(trending->slimes[1].name, "");
    // Two runs made one registration request: the second run relied on what the first had stored.
    EXPECT_EQ(server.CountFor(kInit), 1u);
}

TEST_F(SequinsctlTest, ExitCodesOfFailedCalls) {
    testing_support::ScriptableServer server;
    server.SetDefault({200, Sealed(R"({"status":200})")});
    // Without a registration the cases below would end with code 3 before any request went out.
    ASSERT_EQ(Ctl(server.baseUrl(), {"register"}).code, 0);

    // `attempts` counts the requests one run makes to the featured path: a 401 inside a sealed
    // answer is tried three times, the other failures once. The `true` in the last reply is its
    // `hold` field.
    struct Case {
        const char* name;
        Reply reply;
        int code;
        std::size_t attempts;
        const char* says;
    } cases[] = {
        {"refused", {200, Sealed(R"({"status":401})")}, 5, 3, "refused"},
        {"bad request", {400, Sealed(R"({"status":400})")}, 5, 1, "refused"},
        {"garbage", {200, "garbage"}, 4, 1, "no answer"},
        {"http error", {502, ""}, 4, 1, "no answer"},
        {"too late", {200, Sealed(R"({"status":200})"), true}, 4, 1, "no answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the featured path gets the case's reply. Other paths keep succeeding, so a
        // registration made between two attempts would not fail the run.
        server.SetHandler([&c](const auto& r) { return r.path == kFeatured ? c.reply : Reply{200, Sealed(R"({"status":200})")}; });
        // The server's log spans all cases, so the earlier count is subtracted: after the first
        // case it stands at 3, and the second case's single request makes it 4, a difference of 1.
        const std::size_t before = server.CountFor(kFeatured);
        const CtlResult r = Ctl(server.baseUrl(), {"featured"});
        // Reached only after the program has ended, so in the held case it gave up waiting by
        // itself. The call then frees the server's waiting thread before the next case.
        server.Release();
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(server.CountFor(kFeatured) - before, c.attempts);
    }
    // Shares code 4 with the useless answers above; only the message tells a missing connection
    // from a bad answer.
    const CtlResult offline = Ctl(testing_support::ScriptableServer::RefusingUrl(), {"featured"});
    EXPECT_EQ(offline.code, 4);
    EXPECT_NE(offline.err.find("could not be reached"), std::string::npos) << offline.err;
}

// A rating goes out as the app's rating dialog sends it: nothing before registration, then one
// attempt whatever the answer, its end turned into the exit status.
TEST_F(SequinsctlTest, RateSendsOnceAndExitsWithHowTheTransferEnded) {
    constexpr const char* kFeed = "/api/v1/feed/submit";
    testing_support::ScriptableServer server;
    server.SetDefault({200, Sealed(R"({"status":200})")});
    // The server would accept anything, so the refusal must come from the program.
    const CtlResult unregistered = Ctl(server.baseUrl(), {"rate", "3", "nice"});
    EXPECT_EQ(unregistered.code, 3) << unregistered.err;
    EXPECT_NE(unregistered.err.find("register"), std::string::npos) << unregistered.err;
    EXPECT_TRUE(server.requests().empty()) << "nothing sent, no registration either";
    ASSERT_EQ(Ctl(server.baseUrl(), {"register"}).code, 0);

    const struct {
        const char* name;
        Reply reply;
        int code;
    } cases[] = {
        {"accepted", {200, Sealed(R"({"status":200})")}, 0},
        {"refused in the answer", {200, Sealed(R"({"status":401})")}, 5},
        {"bad request", {400, Sealed(R"({"status":400})")}, 5},
        {"server error", {502, ""}, 4},
        {"garbage", {200, "garbage"}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every path gets the case's reply here, registrations included, so the log is what shows
        // whether one was attempted.
        server.SetHandler([&c](const auto&) { return c.reply; });
        const std::size_t feeds = server.CountFor(kFeed), inits = server.CountFor(kInit);
        const CtlResult r = Ctl(server.baseUrl(), {"rate", "3", "nice"});
        EXPECT_EQ(r.code, c.code) << r.err;
        // Compared as text, not as parsed JSON, so the compact form and the final newline count as
        // well. A failed run must leave standard output empty.
        EXPECT_EQ(r.out, c.code == 0 ? "{\"status\":200}\n" : "");
        EXPECT_EQ(server.CountFor(kFeed) - feeds, 1u) << "one attempt";
        EXPECT_EQ(server.CountFor(kInit) - inits, 0u) << "no registration after a refusal";
    }
    EXPECT_EQ(Ctl(testing_support::ScriptableServer::RefusingUrl(), {"rate", "3", "nice"}).code, 4);
}

// The real server refuses what it cannot accept; that is not a network failure.
TEST_F(SequinsctlTest, RefusalsOfTheRealServerAreNotNetworkFailures) {
    ServerHarness harness;
    const std::string url = "http://127.0.0.1:" + std::to_string(harness.port()) + "/";
    ASSERT_EQ(Ctl(url, {"register"}).code, 0);
    // A value the program's own check turns down would give code 2. Nine stars pass that check, so
    // the refusal comes from the server.
    const CtlResult tooMany = Ctl(url, {"rate", "9", "hello"});
    EXPECT_EQ(tooMany.code, 5) << tooMany.err;
    EXPECT_NE(tooMany.err.find("refused"), std::string::npos) << tooMany.err;
    EXPECT_EQ(tooMany.out, "");
    // The same device is accepted right afterwards, so the refusal concerned the rating and not
    // the registration.
    const CtlResult fine = Ctl(url, {"rate", "4", "hello"});
    EXPECT_EQ(fine.code, 0) << fine.err;
}

// register → own → submit → own → delete → own against the real server.
TEST_F(SequinsctlTest, RoundTripWithTheServer) {
    ServerHarness harness;
    const std::string url = "http://127.0.0.1:" + std::to_string(harness.port()) + "/";
    // The command prints the bare list, which is wrapped to fit the record: an output of [] is
    // read as {"data":[]}. Each call is a new run of the program, so the list comes from the
    // server's state at that moment.
    const auto own = [&] {
        const CtlResult r = Ctl(url, {"own"});
        EXPECT_EQ(r.code, 0) << r.err;
        return JsonForm::Read<APIProfileSequin>(R"({"data":)" + r.out + "}").value_or(APIProfileSequin{});
    };

    ASSERT_EQ(Ctl(url, {"register"}).code, 0);
    EXPECT_EQ(own().data->size(), 0u);

    // The identifier contains spaces. It must come back unchanged in the listing and still find
    // the design when it is deleted.
    const std::string design = data.Write("design.json", R"({"ID":"0-Heart-1-2-2024 3-04-05 PM","Name":"Mine"})").string();
    const CtlResult submitted = Ctl(url, {"submit", design});
    ASSERT_EQ(submitted.code, 0) << submitted.err;

    const APIProfileSequin listed = own();
    ASSERT_EQ(listed.data->size(), 1u);
    EXPECT_EQ(listed.data->at(0).ID, "0-Heart-1-2-2024 3-04-05 PM");
    EXPECT_EQ(listed.data->at(0).Name, "Mine");
    // The design file has no `_id`, so a value here was added after the file was read.
    EXPECT_FALSE(listed.data->at(0)._id.empty());

    const std::string stats = data.Write("stats.json", R"({"holder":[{"identifier":"a","used_count":1,"time_spent":4}]})").string();
    // Only acceptance is checked, not what becomes of the numbers.
    EXPECT_EQ(Ctl(url, {"stats", stats}).code, 0);

    const CtlResult deleted = Ctl(url, {"delete", "0-Heart-1-2-2024 3-04-05 PM"});
    ASSERT_EQ(deleted.code, 0) << deleted.err;
    EXPECT_EQ(own().data->size(), 0u);
}

// Over HTTPS the server's certificate is checked: trusted through --ca-file, refused without.
TEST_F(SequinsctlTest, TalksHttpsOnlyToAServerItCanTrust) {
    testing_support::TestCertificate certificate(scratch.path());
    ASSERT_TRUE(certificate.ok());
    ServerHarness harness([&](ServerConfig& c) {
        c.tlsCertificate = certificate.certificateFile();
        c.tlsKey = certificate.keyFile();
    });
    const std::string url = "https://127.0.0.1:" + std::to_string(harness.port()) + "/";
    // Also registers the device. Otherwise the next run would stop with code 3 before it opened a
    // connection and would say nothing about the certificate.
    const CtlResult trusted = Ctl(url, {"--ca-file", certificate.caFile(), "register"});
    EXPECT_EQ(trusted.code, 0) << trusted.err;
    const CtlResult untrusted = Ctl(url, {"featured"});
    EXPECT_EQ(untrusted.code, 4) << untrusted.err;
    EXPECT_EQ(untrusted.out, "");
}

}  // namespace
