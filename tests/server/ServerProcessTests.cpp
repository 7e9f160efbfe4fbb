// The sequins-server program itself: it logs one line per request without secrets, stops
// cleanly and in bounded time on SIGINT and SIGTERM, refuses a damaged or emptied database
// with a way to restore it, and backs the database up while serving.
#include "DeviceClient.h"
#include "RawHttpClient.h"
#include "ServerHarness.h"
#include "ServerProgram.h"

#include "server/storage/ServerStore.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ServerProcess : public ::testing::Test {
protected:
    ~ServerProcess() override {
        program.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Runs the program with these arguments, its standard error into the log (and its
    // standard output into `out` when given).
    void Spawn(std::vector<std::string> args, const std::filesystem::path& out = {}) {
        program = std::make_unique<ServerProgram>(std::move(args), log, ServerProgram::Options{{}, out, false});
        ASSERT_TRUE(program->spawned());
    }

    std::vector<std::string> ServeArgs() const {
        return {"--listen", "127.0.0.1:0", "--db", db, "--catalogue", (folder / "none.json").string()};
    }

    // Starts the program on a free port and waits for its "listening on" line.
    void Launch() {
        Spawn(ServeArgs());
        port = program->WaitForListening();
        ASSERT_NE(port, 0) << ReadAll(log);
    }

    // The exit code once the program ended, or -1 when it did not end within the time.
    int WaitForExit() { return program->WaitForExit(); }

    // The exit code after the signal, or -1 when the program did not end in time.
    int StopWith(int signal) { return program->Stop(signal); }

    // A database that served a device with a design, then closed.
    void ServeOneDesign() {
        auto store = ServerStore::Open(db);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->RegisterDevice("phone-0001-abcd", "Phone"));
        ASSERT_EQ(store->SaveDesign(store->FindDevice("phone-0001-abcd").row.id, "0--a", R"({"ID":"0--a"})"),
                  SaveOutcome::Saved);
    }

    std::filesystem::path folder = ServerHarness::MakeFolder();
    std::filesystem::path log = folder / "server.log";
    std::string db = (folder / "server.sqlite").string();
    std::unique_ptr<ServerProgram> program;
    int port = 0;
};

TEST_F(ServerProcess, LogsEachRequestWithoutSecrets) {
    Launch();
    std::string header;
    {
        // Closed before the stop, which otherwise waits out the idle kept-alive connection.
        DeviceClient phone(port, "secret-device-4242");
        header = phone.Header();
        ASSERT_EQ(phone.Register("Secret Name").status(), 200);
        ASSERT_TRUE(phone.Own());
        EXPECT_EQ(phone.RawText("api/v1/sequins/submit_own", header, "%%%").http, 400);
    }
    ASSERT_EQ(StopWith(SIGTERM), 0);

    const std::string text = ReadAll(log);
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(POST /api/v1/devices/init 200 [0-9.]+ ms)"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(POST /api/v1/sequins/own 200 [0-9.]+ ms)"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(POST /api/v1/sequins/submit_own 400 [0-9.]+ ms)"))) << text;
    for (const std::string& secret : {std::string("secret-device-4242"), std::string("Secret Name"), header})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

TEST_F(ServerProcess, StopsCleanlyOnSigint) {
    Launch();
    httplib::Client client("127.0.0.1", port);
    ASSERT_TRUE(client.Get("/health"));
    EXPECT_EQ(StopWith(SIGINT), 0);
    // A clean close checkpoints the write-ahead log into the database and removes it.
    EXPECT_FALSE(std::filesystem::exists(folder / "server.sqlite-wal"));
}

TEST_F(ServerProcess, StopsInBoundedTimeOnSigtermWhileSlowClientsHoldConnections) {
    Launch();
    std::vector<std::unique_ptr<RawHttpClient>> slow;
    for (int i = 0; i < 60; ++i) {
        slow.push_back(std::make_unique<RawHttpClient>(port, "127.0.0." + std::to_string(2 + i / 20)));
        slow.back()->Send("POST /api/v1/sequins/own HTTP/1.1\r\nHost: x\r\n");
    }
    // One more client halfway through its body.
    RawHttpClient body(port, "127.0.0.9");
    body.Send("POST /api/v1/stats HTTP/1.1\r\nContent-Length: 1000\r\n\r\n[");
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(StopWith(SIGTERM), 0) << ReadAll(log);
    for (auto& s : slow) EXPECT_TRUE(s->ClosedBy(100ms));
}

TEST_F(ServerProcess, RefusesADatabaseTruncatedToNothingAndSaysHowToRestoreIt) {
    ServeOneDesign();
    std::filesystem::resize_file(db, 0);
    Spawn(ServeArgs());
    EXPECT_EQ(WaitForExit(), 1);
    const std::string text = ReadAll(log);
    EXPECT_NE(text.find(db + " exists but holds no tables"), std::string::npos) << text;
    EXPECT_NE(text.find("backup"), std::string::npos) << text;
    EXPECT_EQ(std::filesystem::file_size(db), 0u);
}

TEST_F(ServerProcess, RefusesADatabaseDamagedInTheMiddle) {
    {
        auto store = ServerStore::Open(db);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->RegisterDevice("phone-0001-abcd", "Phone"));
        const auto device = store->FindDevice("phone-0001-abcd").row.id;
        // Enough rows for the tables and their indexes to span many pages.
        for (int i = 0; i < 400; ++i)
            ASSERT_EQ(store->SaveDesign(device, std::to_string(i) + "--d", std::string(300, 'a' + i % 26)),
                      SaveOutcome::Saved);
    }
    const auto size = std::filesystem::file_size(db);
    ASSERT_GT(size, 16u * 4096u);
    {
        std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(size / 2 / 4096 * 4096));
        const std::string garbage(4096, '\x5a');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    Spawn(ServeArgs());
    EXPECT_EQ(WaitForExit(), 1);
    const std::string text = ReadAll(log);
    EXPECT_NE(text.find(db + " is damaged"), std::string::npos) << text;
    EXPECT_NE(text.find("backup"), std::string::npos) << text;
}

TEST_F(ServerProcess, BacksUpTheDatabaseWhileServingWrites) {
    Launch();
    DeviceClient phone(port, "phone-0001-abcd");
    ASSERT_EQ(phone.Register().status(), 200);
    std::atomic<int> acknowledged{0};
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        DeviceClient device(port, "phone-0001-abcd");
        for (int i = 0; writing && i < 400; ++i) {
            SequinJson design;
            design.ID = std::to_string(i) + "--w";
            if (device.Submit(design).status() == 200) ++acknowledged;
        }
    });
    while (acknowledged < 20) std::this_thread::sleep_for(5ms);
    const int before = acknowledged;
    std::unique_ptr<ServerProgram> serving = std::move(program);
    const auto copy = folder / "copy.sqlite";
    Spawn({"--db", db, "backup", copy.string()}, folder / "backup.out");
    EXPECT_EQ(WaitForExit(), 0) << ReadAll(log);
    writing = false;
    writer.join();
    program = std::move(serving);
    EXPECT_EQ(StopWith(SIGTERM), 0);

    EXPECT_FALSE(std::filesystem::exists(copy.string() + "-wal"));
    auto restored = ServerStore::Open(copy.string());
    ASSERT_TRUE(restored);
    const DeviceLookup device = restored->FindDevice("phone-0001-abcd");
    ASSERT_EQ(device.outcome, DeviceLookup::Outcome::Found);
    const auto designs = restored->Designs(device.row.id).value();
    EXPECT_GE(static_cast<int>(designs.size()), before);
    EXPECT_LE(static_cast<int>(designs.size()), acknowledged.load());
}

TEST_F(ServerProcess, RefusesPlainHttpBeyondLoopbackUnlessAllowed) {
    Spawn({"--listen", "0.0.0.0:0", "--db", db});
    EXPECT_EQ(WaitForExit(), 1);
    EXPECT_NE(ReadAll(log).find("tls_certificate"), std::string::npos) << ReadAll(log);

    const auto config = folder / "config.json";
    std::ofstream(config) << R"({"allow_plain_http": true})";
    Spawn({"--listen", "0.0.0.0:0", "--db", db, "--config", config.string()});
    EXPECT_NE(program->WaitForListening("0.0.0.0"), 0) << ReadAll(log);
    EXPECT_EQ(StopWith(SIGTERM), 0);
}

}  // namespace
