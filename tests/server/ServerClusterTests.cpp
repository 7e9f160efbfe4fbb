// Several sequins-server processes over one PostgreSQL database, as behind a load balancer:
// any process answers for any device, nothing is lost when devices spread over them, the
// operator's commands reach all of them, and a database that goes away costs server errors
// until it is back, never the process.
#include "DeviceClient.h"
#include "ServerHarness.h"
#include "ServerProgram.h"

#include "server/storage/ServerStore.h"
#include "server/storage/SqliteStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PostgresCluster.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <set>
#include <thread>

using testing_support::ChildProcess;
using testing_support::PostgresCluster;

namespace {

SequinJson Design(const std::string& id) {
    SequinJson design;
    design.ID = id;
    design.Name = "design " + id;
    return design;
}

class ServerCluster : public ::testing::Test {
protected:
    ServerCluster() {
        std::ofstream(folder / "catalogue.json") << ServerHarness::CatalogueText();
        // Few workers (and so few connections each); every test device comes from loopback.
        std::ofstream(folder / "config.json") << R"({"threads": 6, "connections_per_address": 200,
            "log_requests": true, "remote_settings": {"googleplay_has_banner": false}})";
    }
    ~ServerCluster() override {
        servers.clear();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The URI as an operator would give it, with a password the test server does not ask for
    // and that no log may show.
    std::string SecretUri() const {
        const std::string plain = database;
        return plain.substr(0, plain.find("sequins@")) + "sequins:" + kPassword + "@" +
               plain.substr(plain.find("sequins@") + 8);
    }

    ServerProgram& Serve() {
        const std::string name = "server-" + std::to_string(servers.size()) + ".log";
        servers.push_back(std::make_unique<ServerProgram>(
            std::vector<std::string>{"--listen", "127.0.0.1:0", "--config", (folder / "config.json").string(),
                                     "--catalogue", (folder / "catalogue.json").string()},
            std::vector<std::pair<std::string, std::string>>{{"SEQUINS_SERVER_DB", SecretUri()}}, folder / name));
        EXPECT_NE(servers.back()->port(), 0) << servers.back()->log();
        return *servers.back();
    }

    ChildProcess::Result Command(const std::vector<std::string>& args) {
        std::vector<std::string> all{"--db", SecretUri(), "--catalogue", (folder / "catalogue.json").string()};
        all.insert(all.end(), args.begin(), args.end());
        return ChildProcess::Run(SEQUINS_SERVER_BINARY, all, folder);
    }

    static constexpr const char* kPassword = "never-logged-7731";
    std::filesystem::path folder = ServerHarness::MakeFolder();
    std::string database = FreshDatabase(StoreKind::Postgres, folder);
    std::vector<std::unique_ptr<ServerProgram>> servers;
};

TEST_F(ServerCluster, ADeviceRegisteredThroughOneIsServedByTheOther) {
    ServerProgram& first = Serve();
    ServerProgram& second = Serve();
    DeviceClient throughFirst(first.port(), "phone-0001-abcd");
    DeviceClient throughSecond(second.port(), "phone-0001-abcd");
    // The second has been asked before the device existed.
    ASSERT_EQ(throughSecond.Submit(Design("0--early")).status(), 401);

    ASSERT_EQ(throughFirst.Register().status(), 200);
    ASSERT_EQ(throughFirst.Submit(Design("0--a")).status(), 200);
    const auto listed = throughSecond.Own();
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ(listed->front().ID, "0--a");

    ASSERT_EQ(throughSecond.Delete("0--a").status(), 200);
    const auto after = throughFirst.Own();
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->empty());

    for (ServerProgram* server : {&first, &second}) {
        EXPECT_EQ(server->Stop(), 0);
        EXPECT_EQ(server->log().find(kPassword), std::string::npos) << server->log();
    }
}

TEST_F(ServerCluster, FiftyDevicesSpreadOverBothLoseNoSubmission) {
    constexpr int kDevices = 50;
    constexpr int kSubmissions = 20;
    const int ports[] = {Serve().port(), Serve().port()};
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int d = 0; d < kDevices; ++d) {
        threads.emplace_back([&, d] {
            const std::string id = "load-device-" + std::to_string(1000 + d);
            DeviceClient clients[] = {DeviceClient(ports[d % 2], id), DeviceClient(ports[1 - d % 2], id)};
            if (clients[0].Register().status() != 200) ++refused;
            for (int i = 0; i < kSubmissions; ++i) {
                // Every other call goes to the other process, as a balancer without affinity does.
                if (clients[i % 2].Submit(Design(std::to_string(i) + "--" + id)).status() != 200) ++refused;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(refused.load(), 0);

    std::set<std::string> recordIds;
    for (int d = 0; d < kDevices; ++d) {
        const std::string id = "load-device-" + std::to_string(1000 + d);
        const auto own = DeviceClient(ports[d % 2], id).Own();
        ASSERT_TRUE(own) << id;
        ASSERT_EQ(own->size(), static_cast<size_t>(kSubmissions)) << id;
        for (const SequinJsonOwnResponse& design : *own) recordIds.insert(design._id);
    }
    EXPECT_EQ(recordIds.size(), static_cast<size_t>(kDevices * kSubmissions));
}

TEST_F(ServerCluster, TheOperatorsSettingsReachEveryProcess) {
    ServerProgram& first = Serve();
    ServerProgram& second = Serve();
    const ChildProcess::Result set = Command({"settings", "set", "googleplay_has_banner", "true"});
    ASSERT_EQ(set.code, 0) << set.err;
    ASSERT_EQ(Command({"settings", "set", "googleplay_rewarded_video_type", "video"}).code, 0);
    for (ServerProgram* server : {&first, &second}) {
        httplib::Client client("127.0.0.1", server->port());
        const auto result = client.Get("/api/v1/remote-settings");
        ASSERT_TRUE(result);
        const auto settings = nlohmann::json::parse(result->body);
        EXPECT_EQ(settings.at("googleplay_has_banner"), true);
        EXPECT_EQ(settings.at("googleplay_rewarded_video_type"), "video");
    }
    const ChildProcess::Result listed = Command({"settings", "list"});
    EXPECT_EQ(listed.out, "googleplay_has_banner\ttrue\ngoogleplay_rewarded_video_type\t\"video\"\n");
}

TEST_F(ServerCluster, AFileMovedIntoPostgresIsServedFromThere) {
    const std::string file = (folder / "old.sqlite").string();
    {
        auto old = SqliteStore::Open(file);
        ASSERT_TRUE(old);
        ASSERT_TRUE(old->RegisterDevice("phone-0001-abcd", "Phone"));
        ASSERT_EQ(old->SaveDesign(old->FindDevice("phone-0001-abcd").row.id, "0--a", R"({"ID":"0--a"})"),
                  SaveOutcome::Saved);
    }
    const ChildProcess::Result moved = ChildProcess::Run(SEQUINS_SERVER_BINARY, {"migrate", "--from", file, "--to", SecretUri()}, folder);
    ASSERT_EQ(moved.code, 0) << moved.err;
    EXPECT_NE(moved.out.find("devices\t1\t1\n"), std::string::npos) << moved.out;
    EXPECT_NE(moved.out.find("own_designs\t1\t1\n"), std::string::npos) << moved.out;

    const ChildProcess::Result again = ChildProcess::Run(SEQUINS_SERVER_BINARY, {"migrate", "--from", file, "--to", SecretUri()}, folder);
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.err.find("nothing was copied"), std::string::npos) << again.err;

    DeviceClient phone(Serve().port(), "phone-0001-abcd");
    const auto own = phone.Own();
    ASSERT_TRUE(own);
    ASSERT_EQ(own->size(), 1u);
    EXPECT_EQ(own->front().ID, "0--a");
}

TEST(ServerOutage, RequestsFailWithAServerErrorUntilTheDatabaseIsBack) {
    std::string error;
    auto cluster = PostgresCluster::Start(error);
    ASSERT_TRUE(cluster) << error;
    const std::filesystem::path folder = ServerHarness::MakeFolder();
    ServerProgram server({"--listen", "127.0.0.1:0", "--db", cluster->CreateDatabase(), "--catalogue",
                          (folder / "none.json").string()},
                         {}, folder / "server.log");
    ASSERT_NE(server.port(), 0) << server.log();
    DeviceClient phone(server.port(), "phone-0001-abcd");
    ASSERT_EQ(phone.Register().status(), 200);
    ASSERT_EQ(phone.Submit(Design("0--a")).status(), 200);

    ASSERT_TRUE(cluster->Stop());
    EXPECT_EQ(phone.Submit(Design("1--b")).http, 500);
    EXPECT_EQ(DeviceClient(server.port(), "phone-0002-abcd").Register().http, 500);
    EXPECT_EQ(httplib::Client("127.0.0.1", server.port()).Get("/api/v1/remote-settings")->status, 500);

    ASSERT_TRUE(cluster->Resume());
    EXPECT_EQ(phone.Submit(Design("2--c")).status(), 200);
    const auto own = phone.Own();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->size(), 2u);
    EXPECT_EQ(server.Stop(), 0);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
