// The sequins-server program itself: it logs one line per request without secrets, stops
// cleanly and in bounded time on SIGINT and SIGTERM, refuses a damaged or emptied database
// with a way to restore it, and backs the database up while serving.
#include "DeviceClient.h"
#include "RawHttpClient.h"
#include "ServerHarness.h"

#include "server/storage/ServerStore.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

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
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Runs the program with these arguments, its standard error into the log (and its
    // standard output into `out` when given).
    void Spawn(std::vector<std::string> args, const std::filesystem::path& out = {}) {
        args.insert(args.begin(), SEQUINS_SERVER_BINARY);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (!out.empty()) posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    std::vector<std::string> ServeArgs() const {
        return {"--listen", "127.0.0.1:0", "--db", db, "--catalogue", (folder / "none.json").string()};
    }

    // Starts the program on a free port and waits for its "listening on" line.
    void Launch() {
        Spawn(ServeArgs());
        const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
        for (int i = 0; i < 500 && port == 0; ++i) {
            std::smatch match;
            const std::string text = ReadAll(log);
            if (std::regex_search(text, match, listening)) port = std::stoi(match[1]);
            else std::this_thread::sleep_for(10ms);
        }
        ASSERT_NE(port, 0) << ReadAll(log);
    }

    // The exit code once the program ended, or -1 when it did not end within the time.
    int WaitForExit(std::chrono::milliseconds within = 5000ms) {
        for (auto waited = 0ms; waited < within; waited += 10ms) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

    // The exit code after the signal, or -1 when the program did not end in time.
    int StopWith(int signal) {
        kill(pid, signal);
        return WaitForExit();
    }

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
    pid_t pid = 0;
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
    const pid_t serving = pid;
    const auto copy = folder / "copy.sqlite";
    Spawn({"--db", db, "backup", copy.string()}, folder / "backup.out");
    EXPECT_EQ(WaitForExit(), 0) << ReadAll(log);
    writing = false;
    writer.join();
    pid = serving;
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
    const std::regex listening("listening on 0\\.0\\.0\\.0:[0-9]+");
    bool started = false;
    for (int i = 0; i < 500 && !started; ++i) {
        started = std::regex_search(ReadAll(log), listening);
        if (!started) std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(started) << ReadAll(log);
    EXPECT_EQ(StopWith(SIGTERM), 0);
}

}  // namespace
