// The request builders: exact bodies before encryption, the form body, the two headers on
// every endpoint, the statistics array text, and the small utilities.
#include "app/net/APIs.h"

#include "app/records/JsonForm.h"
#include "app/records/SequinJson.h"
#include "app/records/StatsHolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/http/HttpClient.h"
#include "tests/app/net/ApiTestSupport.h"
#include "tests/support/ScriptableServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <thread>
#include <vector>

namespace {

using net_tests::UnsealBody;

// Builds requests from the fixed test configuration. The tests on this fixture inspect the
// returned APIRequest and send nothing, so no server has to listen at the configured address.
class APIsTest : public ::testing::Test {
protected:
    APIs apis{net_tests::TestConfig()};
};

// `build` is a callable and not a finished request, so the request is created inside the loop,
// where SCOPED_TRACE names the failing case. `path` is relative to the base URL, and `plain` is
// the body before encryption.
struct RawCase {
    const char* name;
    std::function<APIRequest()> build;
    std::string path;
    std::string plain;
};

TEST_F(APIsTest, RawBodiesAreExactBeforeEncryption) {
    SequinJson pj;
    pj.ID = "own-7";
    pj.Name = "Mine";
    // Whitespace is part of the expectation: the featured and image bodies have a space after the
    // colon, the delete and rating bodies don't. The escaped cases feed quotes, backslashes and a
    // line break through the builders. The first argument of GetSpecificImage does not show up in
    // its body.
    const RawCase cases[] = {
        {"delete", [this] { return apis.DeleteCustomSequin("12-HeartMask-x"); }, "api/v1/sequins/delete_own",
         R"({"ID":"12-HeartMask-x"})"},
        {"delete escaped", [this] { return apis.DeleteCustomSequin("a\"b\\c\n"); }, "api/v1/sequins/delete_own",
         R"({"ID":"a\"b\\c\n"})"},
        {"featured", [this] { return apis.GetFeaturedItems(); }, "api/v1/sequins/featured",
         R"({"app_version": "1.4.2"})"},
        {"image", [this] { return apis.GetSpecificImage("unused", "5f1\"x"); }, "api/v1/sequins/image_own",
         R"({"_id": "5f1\"x"})"},
        {"rating", [this] { return apis.PostRating(4, "so \"good\"", "1.4.0"); }, "api/v1/feed/submit",
         R"({"rating":4,"msg":"so \"good\"","rating_group":"1.4.0"})"},
        {"submit", [this, pj] { return apis.PostCustomSequin(pj); }, "api/v1/sequins/submit_own", JsonForm::Write(pj)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const APIRequest request = c.build();
        EXPECT_EQ(request.url, "http://127.0.0.1:9/base/" + c.path);
        EXPECT_FALSE(request.isForm);
        // UnsealBody decrypts with the key generated from the test device id, so this also proves
        // that the body was encrypted under the configured device's key.
        EXPECT_EQ(UnsealBody(request.body), c.plain);
        // Deterministic cipher: the body is exactly the encryption of the plain text.
        EXPECT_EQ(request.body, apis.Encrypt(c.plain));
    }
}

TEST_F(APIsTest, SubmittedDesignIsItsJsonForm) {
    SequinJson pj;
    pj.ID = "own-7";
    const auto plain = UnsealBody(apis.PostCustomSequin(pj).body);
    ASSERT_TRUE(plain.has_value());
    // rfind with position 0 can match only at the start, so this is a "starts with" check. It
    // fixes the order of the first fields, category before ID before Name, and shows that empty
    // fields are written and not left out.
    EXPECT_EQ(plain->rfind(R"({"category":"","ID":"own-7","Name":"",)", 0), 0u) << *plain;
}

// These three calls send a form with a single "data" field instead of a raw body. The configured
// device name contains quotes, a backslash and a line break, so the plain text is valid JSON only
// if the name is escaped.
TEST_F(APIsTest, FormEndpointsCarryTheEncryptedDeviceName) {
    const std::pair<std::function<APIRequest()>, std::string> cases[] = {
        {[this] { return apis.InitDevice(); }, "api/v1/devices/init"},
        {[this] { return apis.GetDevicePutties(); }, "api/v1/sequins/own"},
        {[this] { return apis.GetCategoriezedSlime(); }, "api/v1/sequins/all"},
    };
    for (const auto& [build, path] : cases) {
        SCOPED_TRACE(path);
        const APIRequest request = build();
        EXPECT_EQ(request.url, "http://127.0.0.1:9/base/" + path);
        // The fatal checks here and on the next line guard the access to form[0] below.
        ASSERT_TRUE(request.isForm);
        ASSERT_EQ(request.form.size(), 1u);
        EXPECT_EQ(request.form[0].first, "data");
        EXPECT_EQ(UnsealBody(request.form[0].second), R"({"device_name":"Ann's \"phone\"\\\n"})");
    }
    // RegistrationUrl must name the same address as the request InitDevice builds, so a change to
    // one needs the other.
    EXPECT_EQ(apis.RegistrationUrl(), apis.InitDevice().url);
}

TEST_F(APIsTest, EveryEndpointHasExactlyTheTwoHeaders) {
    // An empty holder is enough, because the headers don't depend on the body. The two lambdas
    // that use it capture by reference, as the statistics calls write into the holder they are
    // given.
    StatsHolder stats;
    const std::function<APIRequest()> builders[] = {
        [this] { return apis.InitDevice(); },
        [this] { return apis.GetDevicePutties(); },
        [this] { return apis.PostCustomSequin(SequinJson{}); },
        [this] { return apis.DeleteCustomSequin("x"); },
        [this] { return apis.GetFeaturedItems(); },
        [&] { return apis.PostState(stats); },
        [&] { return apis.PostFeaturedState(stats); },
        [this] { return apis.PostRating(5, "", "1"); },
        [this] { return apis.GetCategoriezedSlime(); },
        [this] { return apis.GetSpecificImage("a", "b"); },
    };
    for (const auto& build : builders) {
        const APIRequest request = build();
        SCOPED_TRACE(request.url);
        // Fatal, since both headers are read by index below. The order is fixed as well:
        // User-Agent first, then deviceid.
        ASSERT_EQ(request.headers.size(), 2u);
        EXPECT_EQ(request.headers[0], (std::pair<std::string, std::string>{"User-Agent", "Android"}));
        EXPECT_EQ(request.headers[1].first, "deviceid");
        // The device header is opened with the default header key and not with the key of the
        // bodies. That body key is generated from the device id, which is just what this header
        // carries.
        EXPECT_EQ(net_tests::Unseal(request.headers[1].second, std::string(TamblinAES::DefaultHeaderKey())),
                  R"({"device_id":"3f2a9c1e-77b0-4d5e-9a61-0c8e2b4d6f10"})");
    }
}

// Replaces the header key and checks both directions: the new key opens the header, and the
// default key no longer does.
TEST_F(APIsTest, HeaderKeyComesFromTheConfiguration) {
    APIsConfig c = net_tests::TestConfig();
    c.headerKey = "0000111122223333";
    const std::string header = APIs(c).CommonHeader()[1].second;
    EXPECT_EQ(net_tests::Unseal(header, "0000111122223333"),
              R"({"device_id":"3f2a9c1e-77b0-4d5e-9a61-0c8e2b4d6f10"})");
    // Unseal gives none when decryption fails or when the decrypted text doesn't end in
    // well-formed filler.
    EXPECT_FALSE(net_tests::Unseal(header, std::string(TamblinAES::DefaultHeaderKey())).has_value());
}

TEST_F(APIsTest, BaseUrlGetsItsFinalSlash) {
    for (const std::string url : {"http://h:1/x", "http://h:1/x/"}) {
        const APIs configured(net_tests::TestConfig(url));
        EXPECT_EQ(configured._url(), "http://h:1/x/");
        EXPECT_EQ(configured.GetFeaturedItems().url, "http://h:1/x/api/v1/sequins/featured");
    }
}

TEST_F(APIsTest, WithoutAServerNoCallHasAnAddress) {
    // An empty base URL must stay empty. If it got the final slash or an endpoint path, the calls
    // would carry a relative address instead of the empty one that marks "no server".
    const APIs none(net_tests::TestConfig(""));
    StatsHolder stats;
    for (const APIRequest& request : {none.InitDevice(), none.GetDevicePutties(), none.GetFeaturedItems(),
                                      none.PostState(stats), none.DeleteCustomSequin("x"), none.PostPushToken("t"),
                                      none.GetPushMessages("t"), none.PostRating(3, "ok", "1.0")})
        EXPECT_EQ(request.url, "") << request.body;
    EXPECT_EQ(none.RemoteSettingsUrl(), "");
    // The counterpart with a configured server, which shows that the empty addresses above come
    // from the configuration and not from these calls.
    EXPECT_EQ(apis.RemoteSettingsUrl(), "http://127.0.0.1:9/base/api/v1/remote-settings");
    EXPECT_EQ(apis.PostPushToken("t").url, "http://127.0.0.1:9/base/api/v1/push/register");
    EXPECT_EQ(apis.GetPushMessages("t").url, "http://127.0.0.1:9/base/api/v1/push/messages");
}

TEST_F(APIsTest, StatisticsOfAnEmptyHolderAreThePlaceholder) {
    StatsHolder empty;
    // In the placeholder used_count is the string "0", while real entries write it as a number.
    EXPECT_EQ(apis.StatsArrayText(empty), R"([{"identifier": "fruitsslime-WaterMelon", "used_count": "0"}])");
    EXPECT_EQ(UnsealBody(apis.PostState(empty).body), std::string(APIs::kEmptyStatsBody));
}

TEST_F(APIsTest, StatisticsAreTheArrayOfEntriesStampedWithTheVersion) {
    StatsHolder stats;
    // One entry has no version and the other an older one. Both must come out as 1.4.2, so
    // stamping overwrites and doesn't just fill gaps.
    stats.holder = {{"fruits-Apple", 3, 20, ""}, {"shapes-Star", 1, 5, "0.9"}};
    const std::string expected =
        R"([{"identifier":"fruits-Apple","used_count":3,"time_spent":20,"app_version":"1.4.2"},)"
        R"({"identifier":"shapes-Star","used_count":1,"time_spent":5,"app_version":"1.4.2"}])";
    const APIRequest state = apis.PostState(stats);
    EXPECT_EQ(state.url, "http://127.0.0.1:9/base/api/v1/stats");
    EXPECT_EQ(UnsealBody(state.body), expected);
    // The caller's entries now carry the version too.
    EXPECT_EQ(stats.holder[0].app_version, "1.4.2");
    EXPECT_EQ(stats.holder[1].app_version, "1.4.2");

    const APIRequest featured = apis.PostFeaturedState(stats);
    EXPECT_EQ(featured.url, "http://127.0.0.1:9/base/api/v1/stats/featured");
    // The second call finds entries already stamped with the same version, so its text is
    // unchanged, and equal text under the same key gives an equal body.
    EXPECT_EQ(featured.body, state.body);
}

// The wire form servers already read: the holder written as JSON, then a scan that keeps
// what lies between "[" and "]" (brackets included).
std::string ScannedArray(const StatsHolder& stats) {
    // Both brackets are appended, and each one switches copying on or off. For example
    // {"holder":[{"a":1}]} gives [{"a":1}]. The scan knows nothing of strings: a "]" inside an
    // identifier would end the copying early, so it serves as a reference only for identifiers
    // without brackets.
    std::string out;
    bool copying = false;
    for (char c : JsonForm::Write(stats)) {
        if (c == '[' || c == ']') {
            copying = c == '[';
            out += c;
        } else if (copying) {
            out += c;
        }
    }
    return out;
}

TEST_F(APIsTest, StatisticsTextIsTheScannedArrayForPlainIdentifiers) {
    // The holders cover a single entry, several entries with escaped characters, and the extremes:
    // an empty identifier, non-ASCII letters and the largest 32-bit signed number.
    const std::vector<std::vector<CategoryStats>> holders = {
        {{"fruits-Apple", 1, 0, ""}},
        {{"a", 1, 10, ""}, {"b c", 2, 7, "x"}, {"q\"uote\\", 1, 3, ""}},
        {{"", 0, 0, ""}, {"h\xc3\xa9-\u00e9t\u00e9", 1, 2147483647, ""}},
    };
    for (const auto& entries : holders) {
        StatsHolder stats{entries};
        const std::string text = apis.StatsArrayText(stats);  // stamps the version first
        EXPECT_EQ(text, ScannedArray(stats));
    }
}

TEST_F(APIsTest, BracketsInAnIdentifierStayInsideItsString) {
    StatsHolder stats;
    // One identifier holds a closing and the other an opening bracket. The plain scan above would
    // cut the first entry off after "odd", so here the expected text is written out.
    stats.holder = {{"odd]name", 1, 2, ""}, {"[next", 1, 1, ""}};
    const std::string text = apis.StatsArrayText(stats);
    EXPECT_EQ(text, R"([{"identifier":"odd]name","used_count":1,"time_spent":2,"app_version":"1.4.2"},)"
                    R"({"identifier":"[next","used_count":1,"time_spent":1,"app_version":"1.4.2"}])");
    // The whole body reads back as the two entries.
    const auto back = JsonForm::Read<StatsHolder>(R"({"holder":)" + text + "}");
    ASSERT_TRUE(back);
    // The comparison includes app_version. It holds because StatsArrayText stamped the entries of
    // `stats` in place before writing them.
    EXPECT_EQ(back->holder, stats.holder);
}

// The stored store name selects one of the four configured links. The match is exact: "GooglePlay"
// is not "googleplay" and gets the web link, as does an empty value.
TEST(APIsUtilities, InternalAppLinkFollowsTheStoredStore) {
    const APIs apis(net_tests::TestConfig());
    engine::PlayerPrefs prefs{std::filesystem::path()};
    const std::pair<const char*, const char*> cases[] = {
        {"googleplay", "market://details?id=toy"},
        {"amazon", "amzn://apps/android?p=toy"},
        {"apple", "itms-apps://itunes.apple.com/app/id1"},
        {"", "https://example.org/toy"},
        {"GooglePlay", "https://example.org/toy"},
    };
    for (const auto& [store, link] : cases) {
        prefs.SetString("store", store);
        EXPECT_EQ(apis.InternalAppLink(prefs), link) << store;
    }
    // A key that is absent is a different state from the empty string tested above, and it must
    // lead to the web link too.
    prefs.DeleteKey("store");
    EXPECT_EQ(apis.InternalAppLink(prefs), "https://example.org/toy");
    EXPECT_TRUE(APIs::CheckConnectivity());
}

TEST(APIsUtilities, JsonStringContentEscapesWhatWouldBreakTheBody) {
    EXPECT_EQ(APIs::JsonStringContent("plain"), "plain");
    EXPECT_EQ(APIs::JsonStringContent("q\"b\\t\x01"), R"(q\"b\\t\u0001)");
    EXPECT_EQ(APIs::JsonStringContent("h\xc3\xa9"), "h\xc3\xa9");
    // The byte 0xFF can't occur in UTF-8. It is replaced by U+FFFD, whose three bytes are EF BF
    // BD, so the body stays valid text.
    EXPECT_EQ(APIs::JsonStringContent("bad\xff"), "bad\xef\xbf\xbd");
}

TEST(APIsOnTheWire, FormRequestArrivesWithHeadersAndEncryptedData) {
    testing_support::ScriptableServer server;
    const APIs apis(net_tests::TestConfig(server.baseUrl()));
    engine::HttpClient http;
    const APIRequest request = apis.InitDevice();
    // Send only starts the transfer. It advances through the Poll calls below, so waiting without
    // polling would never finish.
    auto sent = request.Send(http);
    // Limits the wait to five seconds, so a stuck transfer fails at the isDone check instead of
    // hanging the run.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!sent->isDone() && std::chrono::steady_clock::now() < until) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(sent->isDone());
    ASSERT_EQ(server.requests().size(), 1u);
    const auto got = server.requests()[0];
    EXPECT_EQ(got.path, "/api/v1/devices/init");
    EXPECT_EQ(got.Header("User-Agent"), "Android");
    // Compared with the request as built, so the encrypted header value must survive the transport
    // unchanged.
    EXPECT_EQ(got.Header("deviceid"), request.headers[1].second);
    EXPECT_EQ(got.body, engine::HttpClient::EncodeForm(request.form));
}

}  // namespace
