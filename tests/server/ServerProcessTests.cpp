// The sequins-server program itself: it logs one line per request without secrets and stops
// cleanly on SIGINT and SIGTERM.
#include "DeviceClient.h"
#include "ServerHarness.h"

#include <gtest/gtest.h>
#include <httplib.h>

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

    // Starts the program on a free port and waits for its "listening on" line.
    void Launch() {
        const std::string db = (folder / "server.sqlite").string();
        std::vector<std::string> args = {SEQUINS_SERVER_BINARY, "--listen", "127.0.0.1:0", "--db", db,
                                         "--catalogue", (folder / "none.json").string()};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
        for (int i = 0; i < 500 && port == 0; ++i) {
            std::smatch match;
            const std::string text = ReadAll(log);
            if (std::regex_search(text, match, listening)) port = std::stoi(match[1]);
            else std::this_thread::sleep_for(10ms);
        }
        ASSERT_NE(port, 0) << ReadAll(log);
    }

    // The exit code after the signal, or -1 when the program did not end in time.
    int StopWith(int signal) {
        kill(pid, signal);
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

    std::filesystem::path folder = ServerHarness::MakeFolder();
    std::filesystem::path log = folder / "server.log";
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

}  // namespace
