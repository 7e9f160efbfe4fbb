// Settings from the configuration file and the listen address.
#include "ServerHarness.h"

#include "server/ServerConfig.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace {

class ServerConfigFile : public ::testing::Test {
protected:
    ~ServerConfigFile() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::optional<ServerConfig> Load(const std::string& text) {
        const auto path = (folder / "config.json").string();
        std::ofstream(path) << text;
        return ServerConfig::FromFile(path, ServerConfig{});
    }
    std::filesystem::path folder = ServerHarness::MakeFolder();
};

TEST_F(ServerConfigFile, KeysOverrideTheDefaults) {
    const auto config = Load(R"({"listen":"0.0.0.0:9000","db":"/tmp/x.sqlite","header_key":"0123456789abcdef",
        "body_limit":2048,"threads":4,"remote_settings":{"googleplay_has_banner":true,
        "googleplay_interstitial_out_timer":10,"googleplay_rewarded_video_type":"interstitial"}})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->host, "0.0.0.0");
    EXPECT_EQ(config->port, 9000);
    EXPECT_EQ(config->databasePath, "/tmp/x.sqlite");
    EXPECT_EQ(config->headerKey, "0123456789abcdef");
    EXPECT_EQ(config->limits.bodyBytes, 2048u);
    EXPECT_EQ(config->threads, 4);
    EXPECT_EQ(nlohmann::json::parse(config->remoteSettingsJson).at("googleplay_interstitial_out_timer"), 10);
}

TEST_F(ServerConfigFile, MissingKeysKeepTheBuiltInValues) {
    const auto config = Load("{}");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->headerKey, "a5c9b0f4d2e7c3b8");
    EXPECT_EQ(config->limits.bodyBytes, 1024u * 1024u);
    EXPECT_EQ(config->port, 8080);
    EXPECT_EQ(config->remoteSettingsJson, "{}");
}

TEST_F(ServerConfigFile, WrongValuesAreRefused) {
    for (const char* text : {
             "not json",
             "[]",
             R"({"listen":"no-port"})",
             R"({"header_key":"short"})",
             R"({"body_limit":-1})",
             R"({"body_limit":"big"})",
             R"({"threads":0})",
             R"({"remote_settings":[1]})",
             R"({"remote_settings":{"googleplay_has_banner":[true]}})",
             R"({"remote_settings":{"googleplay_has_banner":null}})",
             R"({"head_seconds":0})",
             R"({"idle_seconds":-2})",
             R"({"write_seconds":"soon"})",
             R"({"connections_per_address":0})",
             R"({"device_designs":-5})",
             R"({"tls_certificate":"cert.pem"})",
             R"({"tls_key":"key.pem"})",
             R"({"allow_plain_http":"yes"})",
         }) {
        EXPECT_FALSE(Load(text)) << text;
    }
}

TEST_F(ServerConfigFile, LimitsAndTlsComeFromTheFile) {
    const auto config = Load(R"({"idle_seconds":2.5,"head_seconds":3,"body_seconds":30,"write_seconds":4,
        "head_limit":4096,"connections_per_address":8,"max_connections":100,"design_limit":1000,
        "device_designs":7,"device_bytes":9000,"wal_limit":123456,"tls_certificate":"/etc/c.pem",
        "tls_key":"/etc/k.pem","allow_plain_http":true})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->limits.idle, std::chrono::milliseconds(2500));
    EXPECT_EQ(config->limits.head, std::chrono::milliseconds(3000));
    EXPECT_EQ(config->limits.body, std::chrono::milliseconds(30000));
    EXPECT_EQ(config->limits.write, std::chrono::milliseconds(4000));
    EXPECT_EQ(config->limits.headBytes, 4096u);
    EXPECT_EQ(config->limits.perAddress, 8u);
    EXPECT_EQ(config->limits.total, 100u);
    EXPECT_EQ(config->storeLimits.designBytes, 1000u);
    EXPECT_EQ(config->storeLimits.designsPerDevice, 7u);
    EXPECT_EQ(config->storeLimits.bytesPerDevice, 9000u);
    EXPECT_EQ(config->storeLimits.walBytes, 123456u);
    EXPECT_TRUE(config->servesTls());
    EXPECT_EQ(config->tlsKey, "/etc/k.pem");
    EXPECT_TRUE(config->allowPlainHttp);
}

TEST(ServerConfigExample, TheShippedExampleLoads) {
    const auto config = ServerConfig::FromFile(SEQUINS_SERVER_EXAMPLE_CONFIG, ServerConfig{});
    ASSERT_TRUE(config);
    EXPECT_EQ(nlohmann::json::parse(config->remoteSettingsJson).at("googleplay_has_banner"), false);
}

TEST(ServerListen, HostAndPort) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int port;
    };
    for (const Case& c : {Case{"127.0.0.1:8080", true, "127.0.0.1", 8080}, Case{"[::1]:0", true, "::1", 0},
                          Case{"localhost:65535", true, "localhost", 65535}, Case{"127.0.0.1", false, "", 0},
                          Case{":80", false, "", 0}, Case{"h:65536", false, "", 0}, Case{"h:-1", false, "", 0},
                          Case{"h:80x", false, "", 0}}) {
        ServerConfig config;
        EXPECT_EQ(config.SetListen(c.text), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(config.host, c.host) << c.text;
            EXPECT_EQ(config.port, c.port) << c.text;
        }
    }
}

}  // namespace
