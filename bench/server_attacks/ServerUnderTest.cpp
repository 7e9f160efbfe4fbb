/*
 * Runs the server binary as a child process in a temporary folder and cleans up both at the end.
 * The constructor writes the configuration, starts the child with stderr sent to a log file, and
 * polls that log for the port the system chose. If the start fails or no listening line appears in
 * time, the port stays 0.
 */
#include "bench/server_attacks/ServerUnderTest.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ServerUnderTest::ServerUnderTest(const std::string& binary)
    : folder_(std::filesystem::temp_directory_path() / ("sequins-attack-run-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_);
    const auto log = folder_ / "server.log";
    // Requests are not logged: one line per refused request would measure the log.
    std::ofstream(folder_ / "server.json") << R"({"log_requests": false})";
    std::vector<std::string> args = {binary, "--listen", "127.0.0.1:0", "--db", (folder_ / "server.sqlite").string(),
                                     "--config", (folder_ / "server.json").string()};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the spawn; the
    // list has to end with a null pointer.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned) return;
    const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    // Up to 1000 tries with 10 ms between them, so about 10 s at most.
    for (int i = 0; i < 1000 && port_ == 0; ++i) {
        std::smatch match;
        const std::string text = ReadAll(log);
        if (std::regex_search(text, match, listening)) port_ = std::stoi(match[1]);
        else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ServerUnderTest::~ServerUnderTest() {
    // A pid of 0 must not reach kill, which would then signal the caller's own process group.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Reaps the child and makes sure it has ended before its folder is deleted.
        waitpid(pid_, nullptr, 0);
    }
    // The error code overload reports failures without throwing, which matters in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

double ServerUnderTest::ResidentMiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The kernel gives this value in kB: "VmRSS: 51200 kB" becomes 50. stod skips the leading
        // blanks and stops at the unit.
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}
